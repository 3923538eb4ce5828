#ifndef SOAPMESSAGE_H
#define SOAPMESSAGE_H

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>

// A SOAP 1.1 message built on a DOM: the envelope, its body holding one operation element, and
// the header that the first header item adds after the body. Every text is a DOM text node, so
// the writer escapes it; nothing is pieced together from strings. Elements of a namespace carry
// a prefix of their own, so that the children of no namespace are really of none.
class SoapMessage
{
public:
    static QString envelopeNamespace();

    SoapMessage();

    // Makes the body's operation element; a second call replaces it.
    QDomElement setMethod(const QString &namespaceUri, const QString &name);
    QDomElement method() const { return m_method; }
    // An element of no namespace holding a text, appended to the parent.
    QDomElement addText(QDomElement parent, const QString &name, const QString &text);
    // An element of the namespace, appended to the parent (a structure to fill).
    QDomElement addStructure(QDomElement parent, const QString &namespaceUri, const QString &name);
    // An element of the namespace holding a text, appended to the header (made when missing).
    QDomElement addHeaderItem(const QString &namespaceUri, const QString &name, const QString &text);

    const QDomDocument &document() const { return m_document; }
    // The whole message as UTF-8, indented by the given number of spaces.
    QByteArray toXml(int indent) const;

private:
    QString prefixOf(const QString &namespaceUri);

    QDomDocument m_document;
    QDomElement m_envelope;
    QDomElement m_body;
    QDomElement m_header;
    QDomElement m_method;
    QStringList m_namespaces;
};

#endif // SOAPMESSAGE_H
