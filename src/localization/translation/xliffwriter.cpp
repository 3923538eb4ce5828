/*
 * Builds the whole XLIFF document in memory and then writes it to a device or file. content()
 * sorts the messages, opens and closes file and group elements as the file name or context
 * changes, and hands each message to writeUnit, once or once per plural form. Message texts pass
 * through the escape functions, which turn control characters into ph elements and, for messages
 * not flagged UTF-8, characters from 0x7f up into references. The id counters are plain globals
 * shared by successive documents, so two documents must not be built at the same time on different
 * threads.
 */
#include "xliffwriter.h"

#include "catalogmessage.h"
#include "translationcatalog.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QVector>

#include <algorithm>

namespace
{

// Process-wide, never reset.
int xliffMessageId = 1;
// Raised before use, so the first placeholder is ph1.
int xliffPlaceholderId = 0;
// Index of the next form within a plural message. It goes back to 0 when the message id differs
// from xliffLastWrittenId.
int xliffPluralIndex = 0;
int xliffLastWrittenId = -1;

// Both arrays are indexed by the code less 7 and must stay in step with each other and with the
// reader's letter table.
const char *const controlNames[] = {"bel", "bs", "tab", "lf", "vt", "ff", "cr"};
const char controlLetters[] = "abtnvfr";

QByteArray hexReference(uint code)
{
    return "&#x" + QByteArray::number(code, 16) + ';';
}

// Other control characters are left out: no XML 1.0 reader takes their references, so the
// file would never read again.
QByteArray controlCharMarkup(uchar code)
{
    // Codes 7 to 13 are the ones with a name and a letter. Code 10 gives index 3: the ctype
    // x-ch-lf and, as text, a backslash and 'n', which the reader turns back into code 10.
    if (code < 7 || code > 13)
        return QByteArray();
    return "<ph id=\"ph" + QByteArray::number(++xliffPlaceholderId) + "\" ctype=\"x-ch-" + controlNames[code - 7] +
           "\">\\" + controlLetters[code - 7] + "</ph>";
}

// The entities alone, for attribute values that are not message texts.
QByteArray escapeEntities(const QByteArray &bytes)
{
    // Working byte by byte doesn't split UTF-8 characters: the bytes of a longer sequence are 0x80
    // and up, so none equals one of these five.
    QByteArray out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        switch (byte) {
        case '"':
            out += "&quot;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += byte;
        }
    }
    return out;
}

QByteArray escapeXliffBytes(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative without the cast, count as
        // below 32 and be dropped.
        if (uchar(byte) < 32)
            out += controlCharMarkup(uchar(byte));
        else
            out += escapeEntities(QByteArray(1, byte));
    }
    return out;
}

QByteArray escapeXliffText(const QByteArray &bytes, bool utf8)
{
    // This step comes first: were the references made before it, their ampersands would be escaped
    // again. A Latin-1 byte equals its code point, so 0xe9 can become a reference to e9 directly.
    const QByteArray escaped = escapeXliffBytes(bytes);
    if (utf8)
        return escaped;
    QByteArray out;
    out.reserve(escaped.size());
    for (const char byte : escaped) {
        if (uchar(byte) >= 0x7f)
            out += hexReference(uchar(byte));
        else
            out += byte;
    }
    return out;
}

QByteArray escapedTranslation(const QString &text, bool utf8)
{
    if (utf8)
        return escapeXliffText(text.toUtf8(), true);
    QByteArray out;
    // UCS-4 joins surrogate pairs: U+1F600 gives one reference to 1f600, where references to the
    // two halves would not be valid XML.
    for (const uint code : text.toUcs4()) {
        if (code >= 0x7f)
            out += hexReference(code);
        else
            out += escapeXliffBytes(QByteArray(1, char(code)));
    }
    return out;
}

QByteArray dataType(const QString &fileName)
{
    // Without a dot lastIndexOf gives -1 and the whole name is taken, then cut to its last four
    // characters: "Makefile" gives "file" and ends as plaintext. The comparisons below are
    // case-sensitive.
    const QString extension = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1).right(4);
    if (extension == QLatin1String("ui"))
        return "x-trolltech-designer-ui";
    static const char *const cTypes[] = {"c", "h", "cc", "ch", "hh"};
    for (const char *type : cTypes)
        if (extension == QLatin1String(type))
            return "c";
    static const char *const cppTypes[] = {"cpp", "c++", "cxx", "hpp", "h++", "hxx"};
    for (const char *type : cppTypes)
        if (extension == QLatin1String(type))
            return "cpp";
    return "plaintext";
}

// Makes the document text for one catalogue. It keeps a reference to that catalogue, which has to
// outlive it.
class XliffWriter
{
public:
    explicit XliffWriter(const TranslationCatalog &catalogue) : m_catalogue(catalogue)
    {
        languageAndCountry(catalogue.languageCode(), &m_language, &m_country);
    }

    QByteArray content()
    {
        // Ordered by file, context and line; equal keys in the reverse of the catalogue's order.
        QList<CatalogMessage> ordered = m_catalogue.messagesInCatalogueOrder();
        // The reversal needs a stable sort after it: two messages A and B with equal keys become
        // B, A here and must stay so.
        std::reverse(ordered.begin(), ordered.end());
        // Sorting indexes instead of messages leaves the messages in place and lets each key be
        // built once.
        QVector<QString> keys;
        QVector<int> order;
        keys.reserve(ordered.size());
        for (int i = 0; i < ordered.size(); ++i) {
            const CatalogMessage &message = ordered.at(i);
            keys.append(message.fileName() + QString::fromLatin1(message.context()) +
                        QString::number(message.lineNumber()));
            order.append(i);
        }
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys.at(a) < keys.at(b); });

        m_out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                "<xliff version=\"1.1\" xmlns=\"urn:oasis:names:tc:xliff:document:1.1\">\n";
        // The content of the root element starts one level in.
        m_level = 1;
        bool groupOpen = false;
        bool fileOpen = false;
        QString currentFile;
        QByteArray currentContext;
        for (const int index : qAsConst(order)) {
            const CatalogMessage &message = ordered.at(index);
            // A new file also ends the open group, even when the context stays the same, because
            // groups lie inside a file's body. The group is closed before the file so that the
            // elements nest.
            const bool contextChanged = message.context() != currentContext;
            const bool fileChanged = message.fileName() != currentFile;
            if (contextChanged || fileChanged) {
                if (groupOpen)
                    close("</group>\n");
                groupOpen = false;
                if (fileChanged) {
                    if (fileOpen)
                        close("</body></file>\n");
                    currentFile = message.fileName();
                    // The file is declared UTF-8, so names go out as UTF-8.
                    open("<file original=\"" + escapeEntities(currentFile.toUtf8()) + "\" datatype=\"" +
                         dataType(currentFile) + "\" source-language=\"en\" target-language=\"" +
                         escapeEntities(m_catalogue.languageCode().toUtf8()) + "\"><body>\n");
                    fileOpen = true;
                }
                currentContext = message.context();
                open("<group restype=\"x-gettext-domain\" resname=\"" +
                     escapeXliffText(currentContext, message.isUtf8()) + "\">\n");
                groupOpen = true;
            }
            if (!message.isNumerus()) {
                writeUnit(message, xliffMessageId, message.translation());
            } else {
                open("<group restype=\"x-gettext-plurals\">\n");
                // Location and note stand once, before the units. The reader keeps both until the
                // group ends, and writeUnit leaves them out for plurals.
                writeLocation(message);
                writeNote(message);
                const QStringList forms = normalizedTranslations(message, m_language, m_country);
                // A plural without forms still gets one unit, so that its source text is written;
                // value(i) then gives an empty string.
                for (int i = 0; i < qMax(1, forms.size()); ++i)
                    writeUnit(message, xliffMessageId, forms.value(i));
                close("</group>\n");
            }
            // Raised once per message, so the forms of one plural share the number.
            ++xliffMessageId;
        }
        if (groupOpen)
            close("</group>\n");
        if (fileOpen)
            close("</body></file>\n");
        m_out += "</xliff>\n";
        return m_out;
    }

private:
    void indent() { m_out += QByteArray(2 * m_level, ' '); }
    void line(const QByteArray &text)
    {
        indent();
        m_out += text;
    }
    // Writes at the present level and then goes one deeper; close does the reverse, so an
    // element's two tags line up. The text has to bring its own line end.
    void open(const QByteArray &text)
    {
        line(text);
        ++m_level;
    }
    void close(const QByteArray &text)
    {
        --m_level;
        line(text);
    }

    void writeUnit(const CatalogMessage &message, int messageId, const QString &translation)
    {
        QByteArray unitId = QByteArray::number(messageId);
        if (!message.isNumerus()) {
            xliffPluralIndex = 0;
        } else {
            // A different id means another message: a plural numbered 7 with two forms gives
            // msg7[0] and msg7[1], and the next plural starts at [0] again.
            if (messageId != xliffLastWrittenId)
                xliffPluralIndex = 0;
            unitId += '[' + QByteArray::number(xliffPluralIndex++) + ']';
        }
        xliffLastWrittenId = messageId;
        const bool obsolete = message.type() == CatalogMessage::Obsolete;
        open("<trans-unit id=\"msg" + unitId + '"' + (obsolete ? " translate=\"no\"" : "") + ">\n");
        line("<source xml:space=\"preserve\">" + escapeXliffText(message.sourceText(), message.isUtf8()) +
             "</source>\n");
        QByteArray target = "<target xml:space=\"preserve\"";
        // An obsolete unit is marked by its translate attribute alone: a state here would make the
        // reader replace that type with Finished or Unfinished.
        if (!obsolete)
            target += message.type() == CatalogMessage::Finished ? " state=\"final\"" : " state=\"new\"";
        line(target + '>' + escapedTranslation(translation, message.isUtf8()) + "</target>\n");
        if (!message.isNumerus()) {
            writeLocation(message);
            writeNote(message);
        }
        close("</trans-unit>\n");
    }

    void writeLocation(const CatalogMessage &message)
    {
        // -1 stands for no line, as in the reader.
        if (message.lineNumber() == -1)
            return;
        line("<context-group name=\"po-reference\" purpose=\"location\"><context context-type=\"linenumber\">" +
             QByteArray::number(message.lineNumber()) + "</context></context-group>\n");
    }

    void writeNote(const CatalogMessage &message)
    {
        if (!message.comment().isEmpty())
            line("<note>" + escapeXliffText(message.comment(), message.isUtf8()) + "</note>\n");
    }

    const TranslationCatalog &m_catalogue;
    QLocale::Language m_language = QLocale::C;
    QLocale::Country m_country = QLocale::AnyCountry;
    QByteArray m_out;
    // Nesting depth; indent() writes two spaces for each level.
    int m_level = 0;
};

} // namespace

bool writeXliffFile(const TranslationCatalog &catalogue, QIODevice *device)
{
    // The device must already be open for writing. A short write, or the -1 of a failed one,
    // differs from the size and gives false.
    const QByteArray content = XliffWriter(catalogue).content();
    return device->write(content) == content.size();
}

bool writeXliffFile(const TranslationCatalog &catalogue, const QString &fileName)
{
    // Unbuffered: a buffered QSaveFile can commit a short write and report success.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!writeXliffFile(catalogue, &file)) {
        file.cancelWriting();
        return false;
    }
    // The temporary file takes the target's place only here, after the full content was accepted.
    return file.commit();
}
