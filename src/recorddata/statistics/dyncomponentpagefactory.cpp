/*
 * Finds the page set of a key in the map it was given, and makes and stores one when the key has
 * none.
 */
#include "dyncomponentpagefactory.h"

#include "componentpagedataset.h"
#include "xmlobjectmappingmap.h"

DynComponentPageFactory::DynComponentPageFactory(QObject *parent) : QObject(parent) {}

void DynComponentPageFactory::mapTranslations(GuiLocalizationContext &context)
{
    // The QPointer turns null when the map is destroyed, so this also covers a map that is gone
    // since it was set.
    if (!m_map)
        return;
    const QStringList keys = m_map->keys();
    for (const QString &key : keys)
        if (auto *set = qobject_cast<ComponentPageDataSet *>(m_map->value(key)))
            set->localize(context);
}

ComponentPageDataSet *DynComponentPageFactory::componentPageDataSet(const QString &key)
{
    if (!m_map)
        return nullptr;
    if (auto *set = qobject_cast<ComponentPageDataSet *>(m_map->value(key)))
        return set;
    auto *set = new ComponentPageDataSet;
    if (auto *defaults = qobject_cast<ComponentPageDataSet *>(m_map->value(QStringLiteral("$default"))))
        set->copyFrom(defaults);
    // Stored before it is returned, so that the next call with this key finds the same set.
    m_map->insert(key, set);
    return set;
}
