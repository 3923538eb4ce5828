/*
 * Turns the callbacks of an XLIFF parse into messages inserted in a catalogue. Start elements
 * record attributes and push scopes, characters gathers text in m_text, and end elements move that
 * text to the source, comment, line or translations. addMessage then builds one message, at the
 * end of a unit or, for plurals, at the end of the group. File name and context carry over to the
 * next message, while translations and line number are reset after each one. The language reaches
 * the catalogue when the document ends.
 */
#include "xliffreadhandler.h"

#include "catalogmessage.h"
#include "translationcatalog.h"

namespace
{

const char *const xliff11Namespace = "urn:oasis:names:tc:xliff:document:1.1";
const char *const xliff12Namespace = "urn:oasis:names:tc:xliff:document:1.2";

// The control character a placeholder's escape letter stands for, or the letter itself.
QChar unescapedControl(QChar letter)
{
    // The position in the string gives the code, counted from 7: 'n' is at index 3 and gives 10,
    // the line feed. Reordering the letters would change the characters read.
    static const char letters[] = "abtnvfr";
    for (int i = 0; letters[i]; ++i)
        if (letter == QLatin1Char(letters[i]))
            return QChar(ushort(7 + i));
    return letter;
}

bool holdsBeyondLatin1(const QString &text)
{
    // Surrogates lie above 0xff too, so a character outside the basic plane is found without
    // joining its two halves.
    for (const QChar c : text)
        if (c.unicode() > 0xff)
            return true;
    return false;
}

} // namespace

XliffReadHandler::XliffReadHandler(TranslationCatalog *catalogue) : m_catalogue(catalogue) {}

void XliffReadHandler::leaveScope(XliffScope scope)
{
    // A scope below the top stays, so scopes have to be left in the reverse of the order they were
    // entered.
    if (!m_scopes.isEmpty() && m_scopes.last() == scope)
        m_scopes.removeLast();
}

bool XliffReadHandler::acceptedNamespace(const QString &uri) const
{
    return uri == QLatin1String(xliff11Namespace) || uri == QLatin1String(xliff12Namespace);
}

bool XliffReadHandler::startElement(const QString &namespaceUri, const QString &localName, const QString &,
                                    const QXmlStreamAttributes &attributes)
{
    if (!acceptedNamespace(namespaceUri))
        return false;
    const auto attribute = [&attributes](const char *name) { return attributes.value(QLatin1String(name)).toString(); };
    if (localName == QLatin1String("xliff")) {
        enterScope(XliffElement);
    } else if (localName == QLatin1String("file")) {
        m_fileName = attribute("original");
        m_language = attribute("target-language");
    } else if (localName == QLatin1String("group")) {
        enterScope(Group);
        const QString restype = attribute("restype");
        if (restype == QLatin1String("x-gettext-domain")) {
            m_context = attribute("resname");
        } else {
            m_comment.clear();
            // Plurals goes on top of Group; endElement relies on this when it takes both off.
            if (restype == QLatin1String("x-gettext-plurals"))
                enterScope(Plurals);
        }
    } else if (localName == QLatin1String("trans-unit")) {
        // A target without a state leaves this type as it is, and the writer gives obsolete units
        // no state.
        if (attribute("translate") == QLatin1String("no"))
            m_type = CatalogMessage::Obsolete;
        // A plural group's note comes before its units and is the message's comment: without
        // it, the message would be read again as the plain one of the same text.
        if (!inScope(Plurals))
            m_comment.clear();
    } else if (localName == QLatin1String("target")) {
        const QString state = attribute("state");
        if (state == QLatin1String("new"))
            m_type = CatalogMessage::Unfinished;
        else if (state == QLatin1String("final"))
            m_type = CatalogMessage::Finished;
    } else if (localName == QLatin1String("context-group")) {
        if (attribute("purpose") == QLatin1String("location"))
            enterScope(Location);
    } else if (localName == QLatin1String("context")) {
        // The number is read only while Location is the innermost scope, so the contexts of other
        // groups leave m_lineNumber alone.
        if (currentScope() == Location && attribute("context-type") == QLatin1String("linenumber"))
            enterScope(LineNumber);
    } else if (localName == QLatin1String("ph")) {
        enterScope(Placeholder);
    }
    // A ph sits inside a source or target, so the text gathered before it has to survive its
    // start. Outside a placeholder, a new element begins with empty text.
    if (currentScope() != Placeholder) {
        m_text.clear();
        m_inSpaceRun = false;
    }
    return true;
}

bool XliffReadHandler::characters(const QString &text)
{
    if (currentScope() == Placeholder) {
        for (const QChar c : text) {
            // The backslash is first stored as an ordinary character and then overwritten by the
            // control character: a backslash and 't' leave one tab. Since the test looks at
            // m_text, the pair may arrive in two pieces.
            if (m_text.endsWith(QLatin1Char('\\')))
                m_text[m_text.size() - 1] = unescapedControl(c);
            else
                m_text += c;
        }
        // A space after the control character starts a new run and is kept.
        m_inSpaceRun = false;
        return true;
    }
    // Every run of white space becomes one space, at the ends too. The parser may hand one run
    // over in several pieces (beside an entity, say): the run goes on across them, or a file
    // read and written again would read as other texts.
    m_text.reserve(m_text.size() + text.size());
    for (const QChar c : text) {
        if (c.isSpace()) {
            if (!m_inSpaceRun)
                m_text += QLatin1Char(' ');
            m_inSpaceRun = true;
        } else {
            m_text += c;
            m_inSpaceRun = false;
        }
    }
    return true;
}

bool XliffReadHandler::endElement(const QString &namespaceUri, const QString &localName, const QString &)
{
    if (!acceptedNamespace(namespaceUri))
        return false;
    if (localName == QLatin1String("xliff")) {
        leaveScope(XliffElement);
    } else if (localName == QLatin1String("context-group")) {
        leaveScope(Location);
    } else if (localName == QLatin1String("source")) {
        // In a plural group the last unit's source stays, while the targets add up in document
        // order as the forms.
        m_source = m_text;
    } else if (localName == QLatin1String("target")) {
        m_translations.append(m_text);
    } else if (localName == QLatin1String("note")) {
        m_comment = m_text;
    } else if (localName == QLatin1String("context")) {
        if (currentScope() == LineNumber) {
            bool ok = false;
            // Text that is no number gives -1, the same value as a message without a line.
            m_lineNumber = m_text.trimmed().toInt(&ok);
            if (!ok)
                m_lineNumber = -1;
            leaveScope(LineNumber);
        }
    } else if (localName == QLatin1String("ph")) {
        leaveScope(Placeholder);
    } else if (localName == QLatin1String("trans-unit")) {
        if (!inScope(Plurals))
            addMessage(false);
    } else if (localName == QLatin1String("group")) {
        // The units have only filled m_translations so far, so the message is added here. Plurals
        // is left before Group because leaveScope takes off the top scope alone.
        if (inScope(Plurals)) {
            addMessage(true);
            leaveScope(Plurals);
        }
        leaveScope(Group);
    }
    return true;
}

// One flag covers the three key texts: if the source alone holds U+20AC, context and comment
// become UTF-8 as well. Translations are passed as QString and have no part in the choice.
// Clearing them and the line afterwards keeps them out of the next message.
void XliffReadHandler::addMessage(bool plural)
{
    // Latin-1 would turn the rest into question marks: such texts stay UTF-8.
    const bool utf8 = holdsBeyondLatin1(m_context) || holdsBeyondLatin1(m_source) || holdsBeyondLatin1(m_comment);
    const auto bytes = [utf8](const QString &text) { return utf8 ? text.toUtf8() : text.toLatin1(); };
    m_catalogue->insert(CatalogMessage(bytes(m_context), bytes(m_source), bytes(m_comment), QByteArray(), m_fileName,
                                       m_lineNumber, m_translations, utf8, CatalogMessage::Type(m_type), plural));
    m_translations.clear();
    m_lineNumber = -1;
}

bool XliffReadHandler::endDocument()
{
    // Each file element overwrites m_language, so the last one's target-language is used.
    m_catalogue->setLanguageCode(m_language);
    return true;
}

void XliffReadHandler::fatalError(qint64 line, qint64 column, const QString &message)
{
    // The message goes in last, so a percent sign and digit inside it aren't taken for a place to
    // fill.
    m_error = QStringLiteral("Parse error at line %1, column %2 (%3).").arg(line).arg(column).arg(message);
}
