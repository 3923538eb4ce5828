#include "soapmessage.h"

QString SoapMessage::envelopeNamespace()
{
    return QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
}

SoapMessage::SoapMessage()
{
    m_document.appendChild(m_document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    m_envelope = m_document.createElementNS(envelopeNamespace(), QStringLiteral("soap:Envelope"));
    m_document.appendChild(m_envelope);
}

QString SoapMessage::prefixOf(const QString &namespaceUri)
{
    // One prefix per namespace, in the order they come; two namespaces that happen to be the
    // same address share one.
    int index = m_namespaces.indexOf(namespaceUri);
    if (index < 0) {
        m_namespaces << namespaceUri;
        index = m_namespaces.size() - 1;
    }
    return QStringLiteral("ns%1").arg(index + 1);
}

QDomElement SoapMessage::setMethod(const QString &namespaceUri, const QString &name)
{
    if (m_body.isNull()) {
        m_body = m_document.createElementNS(envelopeNamespace(), QStringLiteral("soap:Body"));
        // The body comes first, whether or not a header is there already.
        m_envelope.insertBefore(m_body, m_envelope.firstChild());
    }
    QDomElement method = m_document.createElementNS(namespaceUri, prefixOf(namespaceUri) + QLatin1Char(':') + name);
    if (m_method.isNull())
        m_body.appendChild(method);
    else
        m_body.replaceChild(method, m_method);
    m_method = method;
    return m_method;
}

QDomElement SoapMessage::addText(QDomElement parent, const QString &name, const QString &text)
{
    QDomElement element = m_document.createElement(name);
    element.appendChild(m_document.createTextNode(text));
    parent.appendChild(element);
    return element;
}

QDomElement SoapMessage::addStructure(QDomElement parent, const QString &namespaceUri, const QString &name)
{
    QDomElement element = m_document.createElementNS(namespaceUri, prefixOf(namespaceUri) + QLatin1Char(':') + name);
    parent.appendChild(element);
    return element;
}

QDomElement SoapMessage::addHeaderItem(const QString &namespaceUri, const QString &name, const QString &text)
{
    if (m_header.isNull()) {
        m_header = m_document.createElementNS(envelopeNamespace(), QStringLiteral("soap:Header"));
        m_envelope.appendChild(m_header);
    }
    QDomElement element = addStructure(m_header, namespaceUri, name);
    element.appendChild(m_document.createTextNode(text));
    return element;
}

QByteArray SoapMessage::toXml(int indent) const
{
    return m_document.toByteArray(indent);
}
