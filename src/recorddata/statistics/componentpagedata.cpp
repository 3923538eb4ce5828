/*
 * Reads and writes one statistics page as an ordered list of entries, each holding either a live
 * component or the raw XML of one that could not be built. Reading asks the registry for each
 * "OBJECT" child and falls back to a copy of the element; writing walks the same list, so both
 * sorts go out in the order they came in. The page deletes its live components on destruction, on
 * removal and when a list is read again, so pointers from components() must not be kept across
 * these.
 */
#include "componentpagedata.h"

#include "dyncomponentdata.h"
#include "guilocalizationcontext.h"
#include "xmlobjectmappingregistry.h"

XML_OBJECT_MAPPING_REGISTER(ComponentPageData)

namespace
{

const QString ComponentsKey = QStringLiteral("components");
const QString ObjectTag = QStringLiteral("OBJECT");

// Depth first through all levels below the element. The element's own "val" is not looked at, only
// those of its descendants.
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

ComponentPageData::ComponentPageData() = default;

ComponentPageData::~ComponentPageData()
{
    clearEntries();
}

void ComponentPageData::clearEntries()
{
    // The entries hold raw pointers, so emptying the list alone would leak the components.
    for (const Entry &entry : qAsConst(m_entries))
        delete entry.component;
    m_entries.clear();
}

void ComponentPageData::mapFields(XmlObjectMappingContext &context)
{
    mapString(context, QStringLiteral("title"), &title);
    if (!context.isReading()) {
        QDomElement list = context.createChildElement(ComponentsKey, QDomElement());
        const QDomElement previous = context.element();
        if (list.isNull() || !context.enterElement(list))
            return;
        for (const Entry &entry : qAsConst(m_entries)) {
            if (entry.component)
                writeNestedObject(context, ObjectTag, entry.component);
            else
                list.appendChild(list.ownerDocument().importNode(entry.kept.documentElement(), true));
        }
        // Whatever is mapped next must land beside the list, not inside it.
        context.leaveElement(previous);
        return;
    }
    const QDomElement list = context.findChildElement(ComponentsKey, QDomElement());
    if (list.isNull())
        return;
    const QDomElement previous = context.element();
    if (!context.enterElement(list))
        return;
    // The old entries go only once the list has been entered: a file without one leaves them in
    // place. Without this step a second read would add to the first.
    clearEntries();
    for (QDomElement child = list.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        Entry entry;
        XmlObjectMapping *record = child.tagName() == ObjectTag
                                       ? XmlObjectMappingRegistry::create(child.attribute(QStringLiteral("class")))
                                       : nullptr;
        // The cast gives null for a null record and for a record of another class alike, so one
        // test sorts out every element that has to be kept.
        entry.component = qobject_cast<DynComponentData *>(record);
        if (entry.component) {
            readNestedObject(context, QString(), entry.component, child);
        } else {
            // A registered class that is no page component has been created for nothing and is
            // freed here; deleting null does nothing.
            delete record;
            // The deep copy belongs to the entry's own document, so it does not depend on the
            // document being read.
            entry.kept.appendChild(entry.kept.importNode(child, true));
        }
        m_entries.append(entry);
    }
    context.leaveElement(previous);
}

QList<DynComponentData *> ComponentPageData::components() const
{
    QList<DynComponentData *> result;
    for (const Entry &entry : m_entries)
        if (entry.component)
            result.append(entry.component);
    return result;
}

void ComponentPageData::appendComponent(DynComponentData *component)
{
    // An entry without a component counts as a kept one, so null must not get into the list.
    if (!component)
        return;
    Entry entry;
    entry.component = component;
    m_entries.append(entry);
}

void ComponentPageData::removeComponent(DynComponentData *component)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        // The test for null keeps a null argument from matching a kept entry, whose component is
        // null too.
        if (component && m_entries.at(i).component == component) {
            delete component;
            m_entries.removeAt(i);
            return;
        }
    }
}

int ComponentPageData::keptComponentCount() const
{
    int count = 0;
    for (const Entry &entry : m_entries)
        if (!entry.component)
            ++count;
    return count;
}

void ComponentPageData::localize(GuiLocalizationContext &context)
{
    for (const Entry &entry : qAsConst(m_entries)) {
        if (entry.component)
            entry.component->localize(context);
        // What a kept component names may be a picture of the collection: it stays in use.
        else if (context.mode == GuiLocalizationContext::UsedFiles)
            collectValues(entry.kept.documentElement(), context.usedFiles);
    }
}
