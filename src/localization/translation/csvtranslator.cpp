#include "csvtranslator.h"

#include "dialogseam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace
{

struct CSVTranslationRow {
    QString key;
    QString text;
    int number = 0;
    QString comment;
};

bool csvRowLessThan(const CSVTranslationRow &a, const CSVTranslationRow &b)
{
    if (a.text.isEmpty() != b.text.isEmpty())
        return a.text.isEmpty();
    return a.key.compare(b.key, Qt::CaseInsensitive) < 0;
}

bool isWordCharacter(QChar ch)
{
    return ch.isLetterOrNumber() || ch.isMark() || ch == QLatin1Char('_');
}

QString exportTitle()
{
    return QCoreApplication::translate("Translator", "CSV Export");
}

// Codes reach file paths ("%1_%2.ts", "%1/%2.qm"): letters, optionally "_" and a country.
bool isLanguageCode(const QString &code)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z]{2,3}(_[A-Za-z]{2})?$"));
    return shape.match(code).hasMatch();
}

} // namespace

CSVTranslator::CSVTranslator(const CSVTranslatorOptions &options) : m_options(options) {}

QString CSVTranslator::quoteField(const QString &text) const
{
    QString field = text.trimmed();
    const bool empty = field.isEmpty();
    field.replace(m_options.quoteText, m_options.quotePlaceholder);
    if (empty) {
        field = QString(2, m_options.quoteChar);
    } else {
        if (!field.startsWith(m_options.quoteChar))
            field.prepend(m_options.quoteChar);
        if (!field.endsWith(m_options.quoteChar))
            field.append(m_options.quoteChar);
    }
    field.replace(m_options.quotePlaceholder, m_options.escapedQuote);
    return field;
}

QString CSVTranslator::unquoteField(const QString &text) const
{
    QString field = text.trimmed();
    if (field.startsWith(m_options.quoteChar)) {
        field.remove(0, 1);
        if (field.endsWith(m_options.quoteChar))
            field.chop(1);
    }
    field.replace(m_options.escapedQuote, m_options.quotePlaceholder);
    field.replace(m_options.quotePlaceholder, m_options.quoteText);
    return field.trimmed();
}

CSVTranslationEntries CSVTranslator::parseCSV(const QString &input) const
{
    QString text = input;
    CSVTranslationEntries entries;
    QStringList fields;
    const auto store = [&]() {
        CSVTranslationEntry entry;
        entry.text = fields.value(1);
        entry.comment = fields.value(2);
        if (m_options.numberColumn)
            entry.number = QString(fields.value(3)).remove(QLatin1Char('#')).toInt();
        entries.insert(fields.value(0), entry);
        fields.clear();
    };
    int start = 0;
    bool inQuotes = false;
    bool open = true;
    int pos = 0;
    while (pos < text.size()) {
        const QChar ch = text.at(pos);
        if (isWordCharacter(ch) || (ch.isSpace() && ch != m_options.lineEndChar)) {
            ++pos;
            continue;
        }
        if (inQuotes) {
            open = false;
            if (ch == m_options.quoteChar) {
                if (QStringRef(&text, pos, text.size() - pos).startsWith(m_options.escapedQuote)) {
                    text.replace(pos, m_options.escapedQuote.size(), m_options.quotePlaceholder);
                    pos += m_options.quotePlaceholder.size();
                    continue;
                }
                fields.append(unquoteField(text.mid(start, pos - start + 1)));
                inQuotes = false;
                start = pos + 1;
            }
        } else if (ch == m_options.separatorChar) {
            if (open)
                fields.append(unquoteField(text.mid(start, pos - start)));
            open = true;
            start = pos + 1;
        } else if (ch == m_options.quoteChar) {
            inQuotes = true;
            start = pos;
        } else if (ch == m_options.lineEndChar) {
            if (start != pos)
                fields.append(unquoteField(text.mid(start, pos - start + 1)));
            store();
            open = true;
            start = pos + 1;
        }
        ++pos;
    }
    if (!inQuotes && open && start < text.size())
        fields.append(unquoteField(text.mid(start)));
    if (!fields.isEmpty())
        store();
    return entries;
}

bool CSVTranslator::writeCSV(QIODevice *device, const CSVTranslationEntries &entries) const
{
    QVector<CSVTranslationRow> rows;
    rows.reserve(entries.size());
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        rows.append({it.key(), it->text, it->number, it->comment});
    std::stable_sort(rows.begin(), rows.end(), csvRowLessThan);
    for (const CSVTranslationRow &row : qAsConst(rows)) {
        QStringList fields = {quoteField(row.key), quoteField(row.text), quoteField(row.comment)};
        if (m_options.numberColumn)
            fields.append(quoteField(QStringLiteral("#%1").arg(row.number)));
        const QByteArray line = fields.join(QLatin1Char(',')).toUtf8() + '\n';
        if (device->write(line) != line.size())
            return false;
    }
    return true;
}

bool CSVTranslator::writeCSV(const QString &path, const CSVTranslationEntries &entries) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        DialogSeam::information(m_options.parentWidget, exportTitle(),
                                QCoreApplication::translate("Translator", "Can't open file for writing, cancel."));
        return false;
    }
    if (!writeCSV(&file, entries) || !file.commit()) {
        file.cancelWriting();
        DialogSeam::information(m_options.parentWidget, exportTitle(),
                                QCoreApplication::translate("Translator", "Can't write the file, cancel."));
        return false;
    }
    return true;
}

bool CSVTranslator::readCSV(const QString &path, CSVTranslationEntries *entries) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() > maximumFileSize) {
        DialogSeam::information(m_options.parentWidget, QCoreApplication::translate("Translator", "CSV Import"),
                                QCoreApplication::translate("Translator", "Can't open file for reading, cancel."));
        return false;
    }
    // Decoded whole: Qt 5's QString::fromUtf8(QByteArray) stops at a NUL, which is a character
    // of its field like any other (the translation files keep it as a byte of their own).
    const QByteArray bytes = file.readAll();
    *entries = parseCSV(QString::fromUtf8(bytes.constData(), bytes.size()));
    return true;
}

QString CSVTranslator::fileNamePattern() const
{
    return m_options.fileNamePrefix + QStringLiteral("_%1_%2.csv");
}

bool CSVTranslator::isValidImportFile(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(
                                         fileNamePattern().arg(QStringLiteral("*"), QStringLiteral("*"))),
                                     QRegularExpression::CaseInsensitiveOption);
    return pattern.match(info.fileName()).hasMatch();
}

bool CSVTranslator::localesFromFileName(const QString &path, QString *source, QString *target)
{
    if (!source->isEmpty() && !target->isEmpty())
        return true;
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return false;
    const int last = path.lastIndexOf(QLatin1Char('_'));
    const int previous = last > 0 ? path.lastIndexOf(QLatin1Char('_'), last - 1) : -1;
    if (last < 0 || previous < 0)
        return false;
    const int dot = path.indexOf(QLatin1Char('.'), last);
    if (dot < 0)
        return false;
    if (source->isEmpty())
        *source = path.mid(previous + 1, last - previous - 1);
    if (target->isEmpty())
        *target = path.mid(last + 1, dot - last - 1);
    if (!isLanguageCode(*source) || !isLanguageCode(*target))
        return false;
    return QLocale(*source).language() != QLocale::C && QLocale(*target).language() != QLocale::C;
}

namespace
{

const QString sessionTag = QStringLiteral("Session");

QString csvFilter()
{
    return QCoreApplication::translate("Translator", "Text CSV (*.csv)");
}

} // namespace

void CSVTranslator::loadSession()
{
    if (!m_options.sessionLoaded) {
        m_options.sessionLoaded = true;
        if (!m_options.sessionFile.isEmpty() && QFileInfo::exists(m_options.sessionFile))
            m_session.loadFromFile(m_options.sessionFile, sessionTag, nullptr);
    }
    if (!m_options.translationsFolder.isEmpty() && !QFileInfo::exists(m_options.translationsFolder))
        QDir().mkpath(m_options.translationsFolder);
}

void CSVTranslator::saveSession()
{
    if (!m_options.sessionFile.isEmpty())
        m_session.saveToFile(m_options.sessionFile, sessionTag, nullptr);
}

QString CSVTranslator::getExportFileName(const QString &sourceCode, const QString &targetCode)
{
    const QString name = fileNamePattern().arg(sourceCode, targetCode);
    QString start = name;
    if (!m_session.importExportFolder.isEmpty())
        start = QStringLiteral("%1/%2").arg(m_session.importExportFolder, name);
    const QString folder = QFileInfo(start).path();
    if (folder.isEmpty() || folder == QLatin1String("."))
        start = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) +
                QLatin1Char('/') + name;
    const QString chosen = DialogSeam::getSaveFileName(
        m_options.parentWidget,
        QCoreApplication::translate("Translator", "Choose a file for exporting the translations"), start, csvFilter());
    if (!chosen.isEmpty())
        m_session.importExportFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

QString CSVTranslator::getImportFileName(const QString &sourceCode, const QString &targetCode)
{
    QString start = fileNamePattern().arg(sourceCode.isEmpty() ? QStringLiteral("*") : sourceCode,
                                          targetCode.isEmpty() ? QStringLiteral("*") : targetCode);
    if (!m_session.importExportFolder.isEmpty())
        start = m_session.importExportFolder + QLatin1Char('/') + start;
    const QString chosen = DialogSeam::getOpenFileName(
        m_options.parentWidget,
        QCoreApplication::translate("Translator", "Choose a file for importing the translations"), start, csvFilter());
    if (!chosen.isEmpty())
        m_session.importExportFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

void CSVTranslator::showExportResult(int count) const
{
    DialogSeam::information(m_options.parentWidget, tr("CSV Export"),
                            tr("Sucessfully export the translations.") + QLatin1Char('\n') +
                                tr("%1 exported words.").arg(count));
}

void CSVTranslator::showImportResult(int count) const
{
    DialogSeam::information(m_options.parentWidget, tr("CSV Import"),
                            tr("Sucessfully import the translations.") + QLatin1Char('\n') +
                                tr("%1 imported texts.").arg(count));
}
