#include "componentpagedataset.h"

#include "guilocalizationcontext.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(ComponentPageDataSet)

ComponentPageDataSet::ComponentPageDataSet(QObject *parent) : XmlObjectMapping(parent) {}

void ComponentPageDataSet::mapFields(XmlObjectMappingContext &context)
{
    QDomElement element = context.element();
    if (context.isReading()) {
        m_kept = QDomDocument();
        QDomElement root = m_kept.createElement(QStringLiteral("kept"));
        m_kept.appendChild(root);
        for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling())
            root.appendChild(m_kept.importNode(node, true));
        return;
    }
    QDomDocument owner = element.ownerDocument();
    for (QDomNode node = m_kept.documentElement().firstChild(); !node.isNull(); node = node.nextSibling())
        element.appendChild(owner.importNode(node, true));
}

namespace
{
void collectValues(const QDomElement &element, QStringList &values)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString value = child.attribute(QStringLiteral("val"));
        if (!value.isEmpty())
            values.append(value);
        collectValues(child, values);
    }
}
} // namespace

void ComponentPageDataSet::localize(GuiLocalizationContext &context)
{
    if (context.mode == GuiLocalizationContext::UsedFiles)
        collectValues(m_kept.documentElement(), context.usedFiles);
}
