/*
 * Keeps the messages of a translation file in a map from message to sequence number, and moves
 * them between TS files, XLIFF files and the compiled form. The message is itself the key, so
 * changing one means replacing the map entry, while its number remembers the order of insertion.
 * For a TS file, load() runs TsReader, which collects element texts and calls insert(), and then
 * makes the source locations absolute; tsContent() does the reverse, grouping by context and
 * writing locations relative to the target folder. Key texts are bytes with a flag for UTF-8,
 * translations are QString. release() filters the messages and feeds a Translator, which writes
 * the result.
 */
#include "translationcatalog.h"

#include "dialogseam.h"
#include "pluralrules.h"
#include "translator.h"
#include "xliffreadhandler.h"
#include "xliffwriter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>
#include <QVector>
#include <QXmlStreamReader>

#include <cstdio>

// A context's own comment is stored as a message with this source text. TsReader creates it, and
// tsContent() turns it back into a comment element of the context.
const char *const TranslationCatalog::contextCommentSource = "QT_LINGUIST_INTERNAL_CONTEXT_COMMENT";

namespace
{

// Two spellings are understood, utf8="true" and encoding="UTF-8", both compared exactly. The first
// of these attributes met decides; without either the text counts as not marked.
bool utf8FromAttributes(const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.qualifiedName() == QLatin1String("utf8"))
            return attribute.value() == QLatin1String("true");
        if (attribute.qualifiedName() == QLatin1String("encoding"))
            return attribute.value() == QLatin1String("UTF-8");
    }
    return false;
}

bool beyondLatin1(const QString &text)
{
    // U+00E9 still fits in one Latin-1 byte, U+20AC does not.
    for (const QChar c : text)
        if (c.unicode() > 0xff)
            return true;
    return false;
}

} // namespace

// Reads a TS file into a catalogue, element by element. Entity declarations are refused, so
// a file cannot make the reader expand text without bound; nothing outside the file is read.
class TsReader
{
public:
    explicit TsReader(TranslationCatalog *catalogue) : m_catalogue(catalogue) {}

    // Messages go into the catalogue as they are read, so those before a parse error remain there.
    // The language is set only after the whole file has been read without error.
    bool read(QIODevice *device)
    {
        QXmlStreamReader xml(device);
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::DTD:
                // A plain <!DOCTYPE TS> passes, since it declares nothing. Raising an error makes
                // atEnd() true, which ends the loop.
                if (!xml.entityDeclarations().isEmpty())
                    xml.raiseError(QStringLiteral("entity declarations are not allowed"));
                break;
            case QXmlStreamReader::StartElement:
                startElement(xml.qualifiedName(), xml.attributes());
                break;
            case QXmlStreamReader::EndElement:
                endElement(xml.qualifiedName());
                break;
            case QXmlStreamReader::Characters:
                // Appended, because one text may come in several pieces, with byte elements
                // between them. Carriage returns are removed, so line ends are single newlines.
                m_text += xml.text().toString().remove(QLatin1Char('\r'));
                break;
            case QXmlStreamReader::EntityReference:
                // Ignored, an unresolved reference would silently vanish from the text.
                xml.raiseError(QStringLiteral("undefined entity"));
                break;
            default:
                break;
            }
        }
        if (xml.hasError()) {
            m_error = QStringLiteral("Parse error at line %1, column %2 (%3).")
                          .arg(xml.lineNumber())
                          .arg(xml.columnNumber())
                          .arg(xml.errorString());
            return false;
        }
        m_catalogue->setLanguageCode(m_language);
        return true;
    }

    QString error() const { return m_error; }

private:
    void startElement(const QStringRef &name, const QXmlStreamAttributes &attributes)
    {
        // A byte element stands inside a text, so it must return before m_text is cleared below.
        // The pieces "a", value "x1b" and "b" become one text with U+001B in the middle.
        if (name == QLatin1String("byte")) {
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (attribute.qualifiedName() != QLatin1String("value"))
                    continue;
                const QString value = attribute.value().toString();
                // A leading x means hexadecimal, so "x1b" and "27" give the same character. A
                // value that is no number becomes 0 and is refused by the range check.
                const uint code =
                    value.startsWith(QLatin1Char('x')) ? value.midRef(1).toUInt(nullptr, 16) : value.toUInt();
                // Only characters a file can hold again: controls come back as byte elements.
                const bool writable = (code >= 0x01 && code < 0xd800) || (code >= 0xe000 && code <= 0xfffd) ||
                                      (code >= 0x10000 && code <= 0x10ffff);
                // A QChar holds 16 bits, so characters above U+FFFF are built as a surrogate pair.
                if (writable)
                    m_text += code > 0xffff ? QString::fromUcs4(&code, 1) : QString(QChar(ushort(code)));
            }
            return;
        }
        // Text belongs to the innermost element opened last; white space collected between
        // elements is dropped here.
        m_text.clear();
        if (name == QLatin1String("TS")) {
            m_language = attributes.value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("context")) {
            // Nothing of the context before may leak into this one, as the comment of a context is
            // inserted before a message has reset the fields.
            m_context = m_source = m_comment = m_translatorComment = QString();
            m_translations.clear();
            m_contextUtf8 = utf8FromAttributes(attributes);
        } else if (name == QLatin1String("message")) {
            m_inMessage = true;
            // A message counts as finished until its translation element says otherwise.
            m_type = CatalogMessage::Finished;
            m_source = m_comment = m_translatorComment = QString();
            m_translations.clear();
            m_fileName = QString();
            m_line = -1;
            m_messageUtf8 = utf8FromAttributes(attributes);
            m_numerus = attributes.value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("location") && m_inMessage) {
            bool ok = false;
            m_line = attributes.value(QLatin1String("line")).toInt(&ok);
            // -1 stands for no usable line, and tsContent() then writes no location. With several
            // location elements the last one wins, since a message holds a single place.
            if (!ok)
                m_line = -1;
            m_fileName = attributes.value(QLatin1String("filename")).toString();
        } else if (name == QLatin1String("translation")) {
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (attribute.qualifiedName() != QLatin1String("type"))
                    continue;
                // lupdate of Qt 5 marks messages gone from the sources "vanished".
                if (attribute.value() == QLatin1String("unfinished"))
                    m_type = CatalogMessage::Unfinished;
                else if (attribute.value() == QLatin1String("obsolete") ||
                         attribute.value() == QLatin1String("vanished"))
                    m_type = CatalogMessage::Obsolete;
                else
                    m_type = CatalogMessage::Finished;
            }
        }
    }

    // Texts are taken at the end tag, when m_text is complete. A message is stored at its own end
    // tag, once its parts have been seen.
    void endElement(const QStringRef &name)
    {
        if (name == QLatin1String("codec") || name == QLatin1String("defaultcodec")) {
            m_catalogue->setCodec(m_text.toLatin1());
        } else if (name == QLatin1String("name")) {
            m_context = m_text;
        } else if (name == QLatin1String("source")) {
            m_source = m_text;
        } else if (name == QLatin1String("translatorcomment")) {
            m_translatorComment = m_text;
        } else if (name == QLatin1String("comment")) {
            // The same element name serves both levels. Outside a message it is the context's
            // comment, which becomes a message of its own under contextCommentSource.
            if (m_inMessage) {
                m_comment = m_text;
            } else {
                insert(m_context, QString::fromLatin1(TranslationCatalog::contextCommentSource), m_text,
                       m_translatorComment, QString(), 0, {}, m_contextUtf8, CatalogMessage::Unfinished, false);
            }
        } else if (name == QLatin1String("numerusform")) {
            m_translations.append(m_text);
            // Plural forms mark the message as numerus even if its attribute was missing.
            m_numerus = true;
        } else if (name == QLatin1String("translation")) {
            // With plural forms collected, m_text holds just the last form and the white space
            // after it, so it is not taken. Without them it is the translation, added even when
            // empty.
            if (m_translations.isEmpty())
                m_translations.append(m_text);
        } else if (name == QLatin1String("message")) {
            insert(m_context, m_source, m_comment, m_translatorComment, m_fileName, m_line, m_translations,
                   m_messageUtf8, m_type, m_numerus);
            m_inMessage = false;
        }
    }

    // Key texts become UTF-8 bytes when the file says so, and also when Latin-1 cannot hold
    // them: a text is never reduced to question marks.
    void insert(const QString &context, const QString &source, const QString &comment, const QString &translatorComment,
                const QString &fileName, int line, const QStringList &translations, bool utf8,
                CatalogMessage::Type type, bool numerus)
    {
        // A message has one flag for its four key texts, so a single text beyond Latin-1 switches
        // them all: a comment with U+20AC makes a source with U+00E9 two bytes long for that
        // letter.
        const bool asUtf8 = utf8 || beyondLatin1(context) || beyondLatin1(source) || beyondLatin1(comment) ||
                            beyondLatin1(translatorComment);
        const auto bytes = [asUtf8](const QString &text) { return asUtf8 ? text.toUtf8() : text.toLatin1(); };
        m_catalogue->insert(CatalogMessage(bytes(context), bytes(source), bytes(comment), bytes(translatorComment),
                                           fileName, line, translations, asUtf8, type, numerus));
    }

    TranslationCatalog *m_catalogue;
    CatalogMessage::Type m_type = CatalogMessage::Finished;
    // Tells a message's comment and location from those found directly in a context.
    bool m_inMessage = false;
    QString m_language;
    QString m_context;
    QString m_source;
    QString m_comment;
    QString m_translatorComment;
    QStringList m_translations;
    QString m_fileName;
    int m_line = -1;
    // Text gathered since the last start tag other than a byte element.
    QString m_text;
    QString m_error;
    bool m_contextUtf8 = false;
    bool m_messageUtf8 = false;
    bool m_numerus = false;
};

namespace
{

// Makes bytes fit to stand in XML. Control bytes other than the newline become byte elements,
// which startElement() reads back: a tab is written as value "x9".
QByteArray byteEscaped(const QByteArray &bytes)
{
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
            // Plain char may be signed; without the cast, bytes from 0x80 would be negative and be
            // taken for control characters.
            if (quint8(byte) >= 0x20 || byte == '\n')
                out += byte;
            else
                out += "<byte value=\"x" + QByteArray::number(quint8(byte), 16) + "\"/>";
        }
    }
    return out;
}

QByteArray translationText(const QString &text)
{
    return byteEscaped(text.toUtf8());
}

QByteArray keyText(const QByteArray &bytes, bool utf8)
{
    // Escaping comes first. Done after the loop, it would turn the & of the references written
    // there into &amp;.
    const QByteArray escaped = byteEscaped(bytes);
    if (utf8)
        return escaped;
    QByteArray out;
    out.reserve(escaped.size());
    for (const char byte : escaped) {
        // The TS file is declared as UTF-8, where a lone byte such as 0xe9 would be malformed. As
        // &#xe9; it names the character with the same number as the byte, so the reader gets the
        // same Latin-1 byte back.
        if (quint8(byte) >= 0x7f)
            out += "&#x" + QByteArray::number(quint8(byte), 16) + ';';
        else
            out += byte;
    }
    return out;
}

} // namespace

TranslationCatalog::TranslationCatalog()
{
    clear();
}

TranslationCatalog::TranslationCatalog(const TranslationCatalog &other)
    : m_messages(other.m_messages), m_codecName(other.m_codecName), m_codec(other.m_codec)
{
}

TranslationCatalog &TranslationCatalog::operator=(const TranslationCatalog &other)
{
    m_messages = other.m_messages;
    m_codecName = other.m_codecName;
    m_codec = other.m_codec;
    return *this;
}

void TranslationCatalog::clear()
{
    m_messages.clear();
    m_codecName = "ISO-8859-1";
    m_codec = nullptr;
}

// The name is kept even if no such codec exists, so that saving writes it out again. m_codec stays
// null for an unknown or empty name and for a codec with MIB number 4; decodeText() then uses
// Latin-1.
void TranslationCatalog::setCodec(const QByteArray &name)
{
    m_codecName = name.isEmpty() ? QByteArray("") : name;
    QTextCodec *codec = name.isEmpty() ? nullptr : QTextCodec::codecForName(name);
    m_codec = codec && codec->mibEnum() != 4 ? codec : nullptr;
}

QString TranslationCatalog::decodeText(const QByteArray &bytes, bool utf8) const
{
    // The message's own flag goes before the codec of the file, since its bytes are UTF-8 whatever
    // the file names as its codec.
    if (utf8)
        return QString::fromUtf8(bytes);
    return m_codec ? m_codec->toUnicode(bytes) : QString::fromLatin1(bytes);
}

bool TranslationCatalog::load(const QString &fileName)
{
    // An error left from an earlier load would otherwise be shown again below.
    m_error.clear();
    // The ending alone chooses the format, and with its case: "a.XLF" is read as TS. save()
    // decides by the same test.
    const bool xliff = fileName.endsWith(QLatin1String(".xlf"));
    QFile file(fileName);
    // Gives false without a message, unlike a file that is too large or malformed.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    if (file.size() > maximumFileSize) {
        m_error = QStringLiteral("The file is larger than %1 MB.").arg(maximumFileSize / (1024 * 1024));
    } else if (xliff) {
        XliffReadHandler handler(this);
        ok = handler.parse(&file, true, true);
        m_error = handler.error();
    } else {
        TsReader reader(this);
        ok = reader.read(&file);
        m_error = reader.error();
    }
    // Locations in a TS file are relative to its folder. Making them absolute lets the catalogue
    // be saved to another folder, where tsContent() works out new relative paths.
    if (!xliff)
        makeFileNamesAbsolute(QFileInfo(fileName).absoluteDir());
    if (!m_error.isEmpty()) {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            DialogSeam::information(nullptr, QStringLiteral("Tarvisk"), m_error);
        else
            std::fprintf(stderr, "XML error: %s\n", qPrintable(m_error));
    }
    return ok;
}

bool TranslationCatalog::save(const QString &fileName) const
{
    if (fileName.endsWith(QLatin1String(".xlf")))
        return writeXliffFile(*this, fileName);
    return saveTs(fileName);
}

// Builds the whole TS document in memory. The folder is the one the file will stand in and serves
// as the base of the location paths.
QByteArray TranslationCatalog::tsContent(const QString &folder) const
{
    const QDir dir(folder);
    QLocale::Language language = QLocale::C;
    QLocale::Country country = QLocale::AnyCountry;
    languageAndCountry(m_languageCode, &language, &country);
    // Without plural rules for the language the right number of forms is unknown, which decides
    // below whether the forms are normalized.
    const bool knownForms = numerusFormCount(language, country) > 0;

    QByteArray out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS><TS version=\"1.1\"";
    if (!m_languageCode.isEmpty() && m_languageCode != QLatin1String("C"))
        out += " language=\"" + byteEscaped(m_languageCode.toUtf8()) + '"';
    out += ">\n";
    // The default name is left out, and a catalogue with the default codec reads such a file in
    // the same way.
    if (m_codecName != "ISO-8859-1")
        out += "<defaultcodec>" + byteEscaped(m_codecName) + "</defaultcodec>\n";

    // The grouping below needs the messages of one context side by side, which it takes from the
    // key order of the map.
    const QList<CatalogMessage> ordered = m_messages.keys();
    int first = 0;
    while (first < ordered.size()) {
        const QByteArray context = ordered.at(first).context();
        // The group is the range from first up to, not including, end. For contexts A, A, B the
        // first round covers 0 and 1, and the next one starts at 2.
        int end = first;
        while (end < ordered.size() && ordered.at(end).context() == context)
            ++end;
        bool contextUtf8 = ordered.at(first).isUtf8();
        QByteArray contextComment;
        QByteArray contextTranslatorComment;
        // Sorts the group by sequence number, so that messages within a context are written in the
        // order of insertion, while the contexts themselves follow the key order.
        QMap<int, CatalogMessage> bySequence;
        for (int i = first; i < end; ++i) {
            const CatalogMessage &message = ordered.at(i);
            // The pseudo message is pulled out of the group and written as the context's comment,
            // and its flag then decides how the context's texts are encoded. An obsolete one is
            // left out altogether.
            if (message.sourceText() == contextCommentSource) {
                if (message.type() != CatalogMessage::Obsolete) {
                    contextComment = message.comment();
                    contextTranslatorComment = message.translatorComment();
                    contextUtf8 = message.isUtf8();
                }
                continue;
            }
            bySequence.insert(m_messages.value(message), message);
        }
        out += "<context";
        if (contextUtf8)
            out += " encoding=\"UTF-8\"";
        out += ">\n    <name>" + keyText(context, contextUtf8) + "</name>\n";
        if (!contextComment.isEmpty())
            out += "    <comment>" + keyText(contextComment, contextUtf8) + "</comment>\n";
        if (!contextTranslatorComment.isEmpty())
            out +=
                "    <translatorcomment>" + keyText(contextTranslatorComment, contextUtf8) + "</translatorcomment>\n";
        for (const CatalogMessage &message : qAsConst(bySequence)) {
            // An obsolete message is worth keeping for its translation alone; without one it is
            // dropped from the file.
            if (message.type() == CatalogMessage::Obsolete && message.translation().isEmpty())
                continue;
            const bool utf8 = message.isUtf8();
            out += "    <message";
            if (utf8)
                out += " encoding=\"UTF-8\"";
            if (message.isNumerus())
                out += " numerus=\"yes\"";
            out += ">\n";
            if (!message.fileName().isEmpty() && message.lineNumber() >= 0) {
                // Forward slashes keep the file the same on Windows and elsewhere.
                const QString relative = dir.relativeFilePath(message.fileName()).replace(QLatin1Char('\\'), '/');
                out += "        <location filename=\"" + translationText(relative) + "\" line=\"" +
                       QByteArray::number(message.lineNumber()) + "\"/>\n";
            }
            out += "        <source>" + keyText(message.sourceText(), utf8) + "</source>\n";
            if (!message.comment().isEmpty())
                out += "        <comment>" + keyText(message.comment(), utf8) + "</comment>\n";
            if (!message.translatorComment().isEmpty())
                out += "        <translatorcomment>" + keyText(message.translatorComment(), utf8) +
                       "</translatorcomment>\n";
            out += "        <translation";
            // A finished message gets no type attribute, which the reader takes as Finished again.
            if (message.type() == CatalogMessage::Unfinished)
                out += " type=\"unfinished\"";
            else if (message.type() == CatalogMessage::Obsolete)
                out += " type=\"obsolete\"";
            out += '>';
            if (!message.isNumerus()) {
                out += translationText(message.translation());
            } else {
                // Forms of a language without known rules are kept as they are, never dropped.
                const QStringList forms =
                    knownForms ? normalizedTranslations(message, language, country) : message.translations();
                out += '\n';
                // At least one form is written, so a numerus message without translations keeps
                // its shape; value() gives an empty string past the end of the list.
                for (int i = 0; i < qMax(forms.size(), 1); ++i)
                    out += "            <numerusform>" + translationText(forms.value(i)) + "</numerusform>\n";
                out += "        ";
            }
            out += "</translation>\n    </message>\n";
        }
        out += "</context>\n";
        first = end;
    }
    out += "</TS>\n";
    return out;
}

bool TranslationCatalog::saveTs(const QString &fileName) const
{
    // Unbuffered: a buffered QSaveFile can commit a short write and report success.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // Locations are made relative to the folder of the file being written, which may differ from
    // the one the catalogue was loaded from.
    const QByteArray content = tsContent(QFileInfo(fileName).absolutePath());
    // A short write or -1 must not be committed, or a truncated file would replace the old one.
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Adds a message or replaces the one with an equal key. A replaced message keeps its sequence
// number and with it its place in the file: a new version of number 2 is again number 2.
void TranslationCatalog::insert(const CatalogMessage &message)
{
    auto found = m_messages.find(message);
    const int sequence = found == m_messages.end() ? m_messages.size() : found.value();
    // Translation and type are part of the key object, and QMap::insert() on an equal key changes
    // the value only. Without the erase the old translation would stay.
    if (found != m_messages.end())
        m_messages.erase(found);
    m_messages.insert(message, sequence);
}

bool TranslationCatalog::contains(const QByteArray &context, const QByteArray &sourceText,
                                  const QByteArray &comment) const
{
    // The probe carries neutral values in the fields the caller does not give; the lookup relies
    // on the key comparison leaving those out.
    return m_messages.contains(CatalogMessage(context, sourceText, comment, QByteArray(), QString(), -1, {}, false,
                                              CatalogMessage::Unfinished, false));
}

CatalogMessage TranslationCatalog::find(const QByteArray &context, const QByteArray &sourceText,
                                        const QByteArray &comment) const
{
    const auto found = m_messages.find(CatalogMessage(context, sourceText, comment, QByteArray(), QString(), -1, {},
                                                      false, CatalogMessage::Unfinished, false));
    // Returns a copy of the stored key, with its translation and type. A default-constructed
    // message stands for not found.
    return found == m_messages.end() ? CatalogMessage() : found.key();
}

CatalogMessage TranslationCatalog::findAt(const QByteArray &context, const QByteArray &comment, const QString &fileName,
                                          int lineNumber) const
{
    // Messages without a location hold an empty name or a negative line, so such a search is
    // answered at once and matches none of them.
    if (lineNumber < 0 || fileName.isEmpty())
        return CatalogMessage();
    // A location is not part of the lookup key, hence the walk through the whole map. The file
    // name must match exactly, and after loading a TS file the stored names are absolute.
    for (auto it = m_messages.constBegin(); it != m_messages.constEnd(); ++it) {
        const CatalogMessage &message = it.key();
        if (qstrcmp(message.context(), context) == 0 && qstrcmp(message.comment(), comment) == 0 &&
            message.fileName() == fileName && message.lineNumber() == lineNumber)
            return message;
    }
    return CatalogMessage();
}

QList<CatalogMessage> TranslationCatalog::messages() const
{
    // Pointers to the keys spare a copy of each message while they are put in order; they stay
    // valid because the map is not changed in the meantime.
    QVector<const CatalogMessage *> bySequence(m_messages.size(), nullptr);
    for (auto it = m_messages.constBegin(); it != m_messages.constEnd(); ++it)
        if (it.value() >= 0 && it.value() < bySequence.size())
            bySequence[it.value()] = &it.key();
    QList<CatalogMessage> result;
    result.reserve(m_messages.size());
    for (const CatalogMessage *message : qAsConst(bySequence))
        if (message)
            result.append(*message);
    return result;
}

QList<CatalogMessage> TranslationCatalog::finishedMessages() const
{
    // In key order, not in order of insertion. similarTranslationCandidates() walks this list, so
    // the key order decides between equal scores there.
    QList<CatalogMessage> result;
    for (auto it = m_messages.constBegin(); it != m_messages.constEnd(); ++it)
        if (it.key().type() == CatalogMessage::Finished)
            result.append(it.key());
    return result;
}

void TranslationCatalog::stripObsoleteMessages()
{
    // erase() already returns the next entry, so the iterator is advanced only when the message is
    // kept.
    for (auto it = m_messages.begin(); it != m_messages.end();) {
        if (it.key().type() == CatalogMessage::Obsolete)
            it = m_messages.erase(it);
        else
            ++it;
    }
}

void TranslationCatalog::stripEmptyContexts()
{
    for (auto it = m_messages.begin(); it != m_messages.end();) {
        if (it.key().sourceText() == contextCommentSource) {
            auto next = std::next(it);
            if (next == m_messages.end() || next.key().context() != it.key().context()) {
                it = m_messages.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void TranslationCatalog::makeFileNamesAbsolute(const QDir &folder)
{
    // Keys of a QMap cannot be changed in place, so the map is built anew from altered copies. The
    // sequence numbers are carried over, which keeps the order of the file.
    QMap<CatalogMessage, int> rebuilt;
    for (auto it = m_messages.constBegin(); it != m_messages.constEnd(); ++it) {
        CatalogMessage message = it.key();
        if (QFileInfo(message.fileName()).isRelative())
            message.setFileName(folder.absoluteFilePath(message.fileName()));
        // Absolute names are carried over unchanged, so a second call alters nothing.
        rebuilt.insert(message, it.value());
    }
    m_messages = rebuilt;
}

// Writes the compiled catalogue for use at run time. Obsolete messages and those unfinished
// without a translation are left out, unfinished ones with a translation on request.
bool TranslationCatalog::release(QIODevice *device, bool verbose, bool ignoreUnfinished, int saveMode) const
{
    Translator translator;
    QLocale::Language language = QLocale::C;
    QLocale::Country country = QLocale::AnyCountry;
    languageAndCountry(m_languageCode, &language, &country);
    QByteArray rules;
    // For a language without known plural rules the translator is left without any.
    if (lookupPluralRules(language, country, &rules))
        translator.setPluralRules(rules);
    int finished = 0;
    int unfinished = 0;
    int untranslated = 0;
    for (auto it = m_messages.constBegin(); it != m_messages.constEnd(); ++it) {
        const CatalogMessage &message = it.key();
        if (message.type() == CatalogMessage::Obsolete)
            continue;
        if (message.type() == CatalogMessage::Finished)
            ++finished;
        else if (message.translation().isEmpty()) {
            ++untranslated;
            // QTranslator would answer the empty text and the interface show nothing: left out,
            // the source text shows.
            continue;
        } else {
            ++unfinished;
        }
        if (ignoreUnfinished && message.type() == CatalogMessage::Unfinished)
            continue;
        // QTranslator looks keys up as UTF-8: a Latin-1 key of a non-ASCII text would never match.
        const auto utf8Key = [&message](const QByteArray &bytes) {
            return message.isUtf8() ? bytes : QString::fromLatin1(bytes).toUtf8();
        };
        const QByteArray context = utf8Key(message.context());
        const QByteArray sourceText = utf8Key(message.sourceText());
        // A comment nobody else needs is dropped, so the message is found without it.
        if (!message.comment().isEmpty() && !message.context().isEmpty() &&
            !contains(message.context(), message.sourceText(), QByteArray()) &&
            !translator.contains(context, sourceText, QByteArray())) {
            // The plain record carries no translator comment and no location either, just the keys
            // and the translations.
            translator.insertMessage(
                MessageRecord(context, sourceText, QByteArray(), QByteArray(), QString(), -1, message.translations()));
        } else {
            translator.insertMessage(MessageRecord(context, sourceText, utf8Key(message.comment()),
                                                   utf8Key(message.translatorComment()), message.fileName(),
                                                   message.lineNumber(), message.translations()));
        }
    }
    // Any mode other than ReleaseCompact is taken as ReleaseFull, so an unexpected number still
    // gives a defined result.
    const bool saved = translator.save(device, saveMode == Translator::ReleaseCompact ? Translator::ReleaseCompact
                                                                                      : Translator::ReleaseFull);
    // The summary goes to stderr and is printed only once the translator has been saved.
    if (saved && verbose) {
        const int generated = finished + unfinished;
        std::fprintf(stderr, "    Generated %d translation%s (%d finished and %d unfinished)\n", generated,
                     generated == 1 ? "" : "s", finished, unfinished);
        if (untranslated != 0)
            std::fprintf(stderr, "    Ignored %d untranslated source text%s\n", untranslated,
                         untranslated == 1 ? "" : "s");
    }
    return saved;
}

bool TranslationCatalog::release(const QString &fileName, bool verbose, bool ignoreUnfinished, int saveMode) const
{
    // A failed release keeps the catalogue released before.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The device overload does the work; on failure the temporary file is discarded and not put in
    // place of the target.
    if (!release(&file, verbose, ignoreUnfinished, saveMode)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
