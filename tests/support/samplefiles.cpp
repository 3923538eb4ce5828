#include "samplefiles.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace TestSupport
{

namespace
{

const QString expectedSuffix = QStringLiteral(".expected");

// Undoes expectationValue(); false for a backslash before anything else.
bool unescaped(const QString &text, const QString &here, QString *value)
{
    value->clear();
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
            if (next == QLatin1Char('n'))
                value->append(QLatin1Char('\n'));
            else if (next == QLatin1Char('s'))
                value->append(QLatin1Char(' '));
            else if (next == QLatin1Char('\\'))
                value->append(QLatin1Char('\\'));
            else
                return false;
            ++i;
        } else if (text.midRef(i).startsWith(QLatin1String("${here}"))) {
            value->append(here);
            i += 6;
        } else {
            value->append(c);
        }
    }
    return true;
}

} // namespace

QList<SampleFile> sampleFiles(const QString &folder)
{
    QList<SampleFile> files;
    const QString root = QFileInfo(folder).absoluteFilePath();
    QDirIterator it(root, {QLatin1Char('*') + expectedSuffix}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString expected = it.next();
        const QString source = expected.left(expected.size() - expectedSuffix.size());
        files.append({source.mid(root.size() + 1), source, expected});
    }
    std::sort(files.begin(), files.end(), [](const SampleFile &a, const SampleFile &b) { return a.name < b.name; });
    return files;
}

bool readExpectation(const QString &path, QList<SampleSection> *sections, QString *error)
{
    sections->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    const QString here = QFileInfo(path).canonicalPath();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    sections->append(SampleSection());
    for (int number = 1; !in.atEnd(); ++number) {
        const QString line = in.readLine();
        // Keys may start with "#" themselves ("#original_reserved_table_name").
        if (line.trimmed().isEmpty() || line == QLatin1String("#") || line.startsWith(QLatin1String("# ")))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections->append({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        QString value;
        if (equals <= 0 || !unescaped(line.mid(equals + 1), here, &value)) {
            *error = QStringLiteral("%1:%2: not a key=value line: %3").arg(path).arg(number).arg(line);
            return false;
        }
        sections->last().entries.append(qMakePair(line.left(equals), value));
    }
    return true;
}

QString expectationValue(const QString &value)
{
    QString text = QString(value).replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    // Blanks at either end stay visible, and no editor drops them.
    int start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    int end = text.size();
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return QStringLiteral("\\s").repeated(start) + text.mid(start, end - start) +
           QStringLiteral("\\s").repeated(text.size() - end);
}

} // namespace TestSupport
