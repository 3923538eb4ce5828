/*
 * Reads a phrase book from its XML file into a list of phrases and writes that list back. Loading
 * hands the open file to a handler that gathers element texts and, at a closing phrase tag,
 * appends straight to the book's own list, so the list has to be emptied after a failed parse.
 * Saving builds the whole document in memory, escapes the texts and writes it in one go as UTF-8;
 * the overload taking a path wraps the one taking a device in a temporary file. Phrase numbers are
 * not written, so phrases read from a file carry -1.
 */
#include "phrasebook.h"

#include "dialogseam.h"
#include "xmlcontenthandler.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace
{

// Control characters other than tab and line ends cannot stand in an XML file, not even as
// references: written as they are they would make the whole book unreadable.
QString escapePhraseText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Such characters are dropped: a text of a, U+0001 and b is written as ab.
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '\'':
            out += QLatin1String("&apos;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Fills a list it does not own. The end tag alone decides which field a text goes to; unknown
// elements are passed over.
class PhraseBookReadHandler : public XmlContentHandler
{
public:
    explicit PhraseBookReadHandler(QList<Phrase> *phrases) : m_phrases(phrases) {}

protected:
    bool startElement(const QString &, const QString &, const QString &qualifiedName,
                      const QXmlStreamAttributes &) override
    {
        // A phrase starts with empty fields; otherwise one without a definition would take over
        // that of the phrase before it.
        if (qualifiedName == QLatin1String("phrase")) {
            m_source.clear();
            m_target.clear();
            m_definition.clear();
        }
        // White space between elements gathers here too and is thrown away at the next start tag.
        m_text.clear();
        return true;
    }

    bool endElement(const QString &, const QString &, const QString &qualifiedName) override
    {
        if (qualifiedName == QLatin1String("source"))
            m_source = m_text;
        else if (qualifiedName == QLatin1String("target"))
            m_target = m_text;
        else if (qualifiedName == QLatin1String("definition"))
            m_definition = m_text;
        else if (qualifiedName == QLatin1String("phrase"))
            m_phrases->append(Phrase(m_source, m_target, m_definition, -1));
        return true;
    }

    bool characters(const QString &text) override
    {
        // Appended rather than assigned, because a parser may deliver one text in several pieces.
        m_text += text;
        return true;
    }

    void fatalError(qint64 line, qint64 column, const QString &message) override
    {
        // The first error alone is reported, so one bad file gives one message. Without a
        // QApplication no dialog can be shown, and the message goes to stderr.
        if (m_errors++ != 0)
            return;
        const QString text =
            QStringLiteral("Parse error at line %1, column %2 (%3).").arg(line).arg(column).arg(message);
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            DialogSeam::information(nullptr, QStringLiteral("Tarvisk"), text);
        else
            std::fprintf(stderr, "XML error: %s\n", qPrintable(text));
    }

private:
    QList<Phrase> *m_phrases;
    QString m_source;
    QString m_target;
    QString m_definition;
    QString m_text;
    int m_errors = 0;
};

} // namespace

QString PhraseBook::fileTitle() const
{
    return QFileInfo(m_fileName).fileName();
}

bool PhraseBook::load(const QString &fileName)
{
    m_fileName = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    // A file of exactly 67108864 bytes is still read. For a larger one ok stays false and the book
    // is emptied below.
    if (file.size() <= maximumFileSize) {
        PhraseBookReadHandler handler(&m_phrases);
        ok = handler.parse(&file, false, false);
    } else if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        DialogSeam::information(nullptr, QStringLiteral("Tarvisk"),
                                QStringLiteral("The file is larger than %1 MB.").arg(maximumFileSize / (1024 * 1024)));
    }
    if (!ok)
        m_phrases.clear();
    return ok;
}

bool PhraseBook::save(QIODevice *device) const
{
    QString text = QStringLiteral("<!DOCTYPE QPH><QPH>\n");
    for (const Phrase &phrase : m_phrases) {
        text += QLatin1String("<phrase>\n    <source>") + escapePhraseText(phrase.source) +
                QLatin1String("</source>\n    <target>") + escapePhraseText(phrase.target) +
                QLatin1String("</target>\n");
        // An empty definition is left out; the reader then yields an empty one again.
        if (!phrase.definition.isEmpty())
            text += QLatin1String("    <definition>") + escapePhraseText(phrase.definition) +
                    QLatin1String("</definition>\n");
        text += QLatin1String("</phrase>\n");
    }
    text += QLatin1String("</QPH>\n");
    const QByteArray content = text.toUtf8();
    // A failed write returns -1 and a short one a smaller count, so both compare unequal and count
    // as failure.
    return device->write(content) == content.size();
}

bool PhraseBook::save(const QString &fileName) const
{
    // Unbuffered: a buffered QSaveFile can commit a short write and report success.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!save(&file)) {
        // Cancelling discards the temporary file, so the target keeps its old content.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
