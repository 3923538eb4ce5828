#ifndef XMLCONTENTHANDLER_H
#define XMLCONTENTHANDLER_H

#include <QString>
#include <QXmlStreamAttributes>

class QIODevice;

// An XML document read as a run of callbacks, one per element start and end and per piece of
// text. The files it reads are outside input: entity declarations are refused (so a document
// cannot make the reader expand text without bound), nothing outside the document is fetched,
// and elements nested past maximumDepth end the parse. Any error, the handler's own included,
// reaches fatalError once and makes parse return false.
class XmlContentHandler
{
public:
    static const int maximumDepth = 256;

    virtual ~XmlContentHandler() = default;

    // Namespaces on: elements carry their namespace and local name; off: the qualified name
    // alone. Text made only of white space reaches characters only when reportWhitespace is set.
    bool parse(QIODevice *device, bool namespaces, bool reportWhitespace);

protected:
    // Returning false stops the parse with errorString() as its message.
    virtual bool startElement(const QString &namespaceUri, const QString &localName, const QString &qualifiedName,
                              const QXmlStreamAttributes &attributes) = 0;
    virtual bool endElement(const QString &namespaceUri, const QString &localName, const QString &qualifiedName) = 0;
    virtual bool characters(const QString &text) = 0;
    virtual bool endDocument() { return true; }
    virtual void fatalError(qint64 line, qint64 column, const QString &message) = 0;
    virtual QString errorString() const { return QStringLiteral("error triggered by consumer"); }
};

#endif // XMLCONTENTHANDLER_H
