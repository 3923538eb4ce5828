/*
 * Keeps the place in a DOM tree where fields are looked up or added, and how deep that place lies.
 * Mappers pass a key and get a child of the current element. Nested records move down with
 * enterElement and, once it has succeeded, must go back with leaveElement and the element held
 * before, or the depth count drifts.
 */
#include "xmlobjectmappingcontext.h"

#include <QDomDocument>

XmlObjectMappingContext::XmlObjectMappingContext(const QDomElement &element, int mode)
    : m_element(element), m_mode(mode)
{
}

XmlObjectMappingContext::~XmlObjectMappingContext() = default;

QString XmlObjectMappingContext::toString() const
{
    return m_element.ownerDocument().toString(4);
}

QString XmlObjectMappingContext::xmlDeclaration()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
}

QDomElement XmlObjectMappingContext::createChildElement(const QString &key, const QDomElement &element)
{
    if (!element.isNull())
        return element;
    if (m_element.isNull() || key.isEmpty())
        return QDomElement();
    QDomElement child = m_element.ownerDocument().createElement(key);
    m_element.appendChild(child);
    return child;
}

QDomElement XmlObjectMappingContext::findChildElement(const QString &key, const QDomElement &element) const
{
    if (!element.isNull())
        return element;
    if (m_element.isNull() || key.isEmpty())
        return QDomElement();
    return m_element.firstChildElement(key);
}

bool XmlObjectMappingContext::enterElement(const QDomElement &element)
{
    // Written, the element's own fields come one level further down: a document written
    // within the bound is always read back.
    const int deepest = isReading() ? maxDepth : maxDepth - 1;
    // Reading, an element at level 255 can still enter one at 256; writing, the last step allowed
    // is from 254 to 255.
    if (m_depth >= deepest) {
        m_tooDeep = true;
        return false;
    }
    m_element = element;
    ++m_depth;
    return true;
}

void XmlObjectMappingContext::leaveElement(const QDomElement &previous)
{
    m_element = previous;
    --m_depth;
}
