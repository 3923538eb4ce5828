#ifndef XLIFFREADHANDLER_H
#define XLIFFREADHANDLER_H

#include "xmlcontenthandler.h"

#include <QStringList>
#include <QVector>

class TranslationCatalog;

// Reads an XLIFF 1.1 or 1.2 document into a catalogue: a "x-gettext-domain" group gives the
// context, a "x-gettext-plurals" group one plural message, a "po-reference" context its line,
// a ph element a control character. Elements of another namespace end the parse. Key texts
// that Latin-1 cannot hold are kept as UTF-8 with the message's flag set.
class XliffReadHandler : public XmlContentHandler
{
public:
    enum XliffScope { XliffElement = 0, Group = 1, Location = 2, LineNumber = 4, Placeholder = 5, Plurals = 6 };

    explicit XliffReadHandler(TranslationCatalog *catalogue);

    // "Parse error at line %1, column %2 (%3)." after a failed parse, else empty.
    QString error() const { return m_error; }

protected:
    bool startElement(const QString &namespaceUri, const QString &localName, const QString &qualifiedName,
                      const QXmlStreamAttributes &attributes) override;
    bool endElement(const QString &namespaceUri, const QString &localName, const QString &qualifiedName) override;
    bool characters(const QString &text) override;
    bool endDocument() override;
    void fatalError(qint64 line, qint64 column, const QString &message) override;

private:
    void enterScope(XliffScope scope) { m_scopes.append(scope); }
    // Only the scope on top is left; otherwise nothing happens.
    void leaveScope(XliffScope scope);
    bool inScope(XliffScope scope) const { return m_scopes.contains(scope); }
    int currentScope() const { return m_scopes.isEmpty() ? 0 : m_scopes.last(); }
    bool acceptedNamespace(const QString &uri) const;
    void addMessage(bool plural);

    TranslationCatalog *m_catalogue;
    int m_type = 1;
    QString m_language;
    QString m_context;
    QString m_source;
    QString m_comment;
    QStringList m_translations;
    QString m_fileName;
    int m_lineNumber = -1;
    QString m_text;
    // The gathered text ends in a run of white space made one space.
    bool m_inSpaceRun = false;
    QVector<int> m_scopes;
    QString m_error;
};

#endif // XLIFFREADHANDLER_H
