/*
 * Holds the arrangement of a view panel: its view sets, category sorting, default columns and
 * print settings. Two separate passes carry the state: mapFields() handles the shared part as XML,
 * and mapRegistry() moves the splitter sizes and current view indexes to or from a record in the
 * collection's registry. That record matches indexes to sets by position alone, so the sets must
 * already exist, in the same order, when the state is restored. Splitter sizes are kept as
 * comma-separated text between the passes.
 */
#include "viewsplitterdisplaydata.h"

#include "collectionregistry.h"
#include "guilocalizationcontext.h"
#include "viewdisplaydata.h"
#include "viewdisplaydataset.h"
#include "viewsplitterdisplayregistry.h"
#include "xmlobjectmappingmap.h"
#include "xmlobjectmappingregistry.h"

#include <QtDebug>

XML_OBJECT_MAPPING_REGISTER(ViewSplitterDisplayData)

ViewSplitterDisplayData::ViewSplitterDisplayData(QObject *parent) : XmlObjectMapping(parent) {}

void ViewSplitterDisplayData::mapFields(XmlObjectMappingContext &context)
{
    mapObject(context, QStringLiteral("category_sorting"), &category_sorting);
    mapList(context, QStringLiteral("views"), &views);
    mapString(context, QStringLiteral("mask_used_for_default_categories_fields"),
              &mask_used_for_default_categories_fields);
    mapObject(context, QStringLiteral("def_columns_table_view"), &def_columns_table_view);
    mapObject(context, QStringLiteral("printing_settings"), &printing_settings);
}

QList<ViewDisplayDataSet *> ViewSplitterDisplayData::viewDisplayDataSets() const
{
    QList<ViewDisplayDataSet *> sets;
    for (XmlObjectMapping *item : views.items) {
        if (auto *set = qobject_cast<ViewDisplayDataSet *>(item))
            sets.append(set);
    }
    return sets;
}

ViewDisplayDataSet *ViewSplitterDisplayData::addViewDisplayDataSet()
{
    auto *set = new ViewDisplayDataSet;
    set->setParent(this);
    views.append(set);
    return set;
}

void ViewSplitterDisplayData::removeLastViewDisplayDataSet()
{
    // Searching from the end passes over trailing items of other classes, so the last real set is
    // removed even if it is not the last item.
    for (int i = views.items.size() - 1; i >= 0; --i) {
        if (auto *set = qobject_cast<ViewDisplayDataSet *>(views.items.at(i))) {
            views.items.removeAt(i);
            delete set;
            return;
        }
    }
}

void ViewSplitterDisplayData::setViewDisplayDataSetCount(int count)
{
    // A negative count acts as 0. Sets are added and removed at the end only, so going from 3 to 1
    // deletes the last two and leaves the first with its views.
    count = qMax(0, count);
    // The sets are counted anew on each round because views.items may also hold items of other
    // classes, which must not count.
    while (viewDisplayDataSets().size() < count)
        addViewDisplayDataSet();
    while (viewDisplayDataSets().size() > count)
        removeLastViewDisplayDataSet();
}

ViewDisplayDataSet *ViewSplitterDisplayData::viewDisplayDataSetOf(const ViewDisplayData *data) const
{
    if (!data)
        return nullptr;
    for (ViewDisplayDataSet *set : viewDisplayDataSets()) {
        // The cast is needed only because the list holds non-const pointers; the addresses are
        // compared and the view is not changed.
        if (set->viewDisplayDatas().contains(const_cast<ViewDisplayData *>(data)))
            return set;
    }
    return nullptr;
}

bool ViewSplitterDisplayData::hasGroupedSet() const
{
    for (ViewDisplayDataSet *set : viewDisplayDataSets()) {
        if (set->isGrouped())
            return true;
    }
    return false;
}

ViewDisplayData *ViewSplitterDisplayData::firstTableViewDisplayData() const
{
    for (ViewDisplayDataSet *set : viewDisplayDataSets()) {
        // Creation is switched off, so asking for a table does not add one to a set that has none.
        if (ViewDisplayData *table = set->viewDisplayData(ViewDisplayData::Table, false))
            return table;
    }
    return nullptr;
}

void ViewSplitterDisplayData::setCategorySortingData(const CategorySortingData &sorting)
{
    category_sorting = sorting;
}

QStringList ViewSplitterDisplayData::categoryColumnsForTable(const CategorySortingData *maskSorting,
                                                             const std::function<bool(const QString &)> &inTables) const
{
    // The source order is kept: the categories "a", "", "-1", "b" give "a", "b". A mask sorting
    // replaces the panel's even when its own list is empty.
    const QStringList source = maskSorting ? maskSorting->categories() : category_sorting.categories();
    QStringList fields;
    for (const QString &field : source) {
        if (field.isEmpty() || field == QLatin1String("-1"))
            continue;
        // An empty function tests as false, so without a test each remaining field is accepted.
        if (inTables && !inTables(field))
            continue;
        fields.append(field);
    }
    return fields;
}

bool ViewSplitterDisplayData::categoriesAscendant(const CategorySortingData *maskSorting) const
{
    // Pass the same mask sorting as to categoryColumnsForTable(), or the direction may come from
    // another source than the fields.
    return maskSorting ? maskSorting->ascendant : category_sorting.ascendant;
}

void ViewSplitterDisplayData::initForTables(const QStringList &tables,
                                            const TableViewColumnDefinition::UsableFields &usableByTable)
{
    // This must come before the columns are prepared, as it asks whether a definition existed
    // before this call. Once there is at least one column, the mask name is left alone, whatever
    // the tables are.
    if (def_columns_table_view.columnCount < 1)
        mask_used_for_default_categories_fields = tables.size() == 1 ? tables.first() : QString();
    def_columns_table_view.initForTables(tables, usableByTable);
}

QList<int> ViewSplitterDisplayData::splitterSizes() const
{
    QList<int> sizes;
    // Splitting an empty text would still yield one empty part, which converts to 0, hence the
    // early return.
    if (m_splitterLayout.isEmpty())
        return sizes;
    // Empty parts are kept so that each size stays at its pane's position: "200,,300" gives 200,
    // 0, 300.
    for (const QString &part : m_splitterLayout.split(QLatin1Char(','), Qt::KeepEmptyParts))
        sizes.append(part.toInt(nullptr, 10));
    return sizes;
}

// An empty list joins to an empty text, which splitterSizes() turns back into an empty list.
void ViewSplitterDisplayData::setSplitterSizes(const QList<int> &sizes)
{
    QStringList parts;
    for (int size : sizes)
        parts.append(QString::number(size));
    m_splitterLayout = parts.join(QLatin1Char(','));
}

void ViewSplitterDisplayData::mapRegistry(const QString &key, GuiLocalizationContext *context)
{
    if (!context)
        return;
    const QList<ViewDisplayDataSet *> sets = viewDisplayDataSets();
    CollectionRegistry *registry = context->registry;
    if (registry && context->mode == GuiLocalizationContext::StoreState) {
        auto *entry = new ViewSplitterDisplayRegistry;
        entry->splitter_layout = splitterSizes();
        // One index is stored per set, -1 included, so the position in this list identifies the
        // set on restoring.
        for (ViewDisplayDataSet *set : sets)
            entry->current_index_view.append(set->currentViewIndex());
        registry->objects().insert(key, entry);
    } else if (registry && context->mode == GuiLocalizationContext::RestoreState) {
        // A missing key or a record of another class makes the cast give null, and the sizes and
        // indexes then stay as they are.
        if (auto *entry = qobject_cast<ViewSplitterDisplayRegistry *>(registry->objects().value(key))) {
            setSplitterSizes(entry->splitter_layout);
            // The indexes are taken from a copy, so the record keeps its own list. With 1, 0
            // stored and three sets, the first gets 1, the second 0, and the third keeps its index
            // with a warning; surplus indexes are ignored.
            QList<int> indexes = entry->current_index_view;
            for (ViewDisplayDataSet *set : sets) {
                if (indexes.isEmpty())
                    qWarning(" setCurrentViewIndex null");
                else
                    set->setCurrentViewIndex(indexes.takeFirst());
            }
        }
    }
    // The sets get their turn in any mode, even when the context has no registry.
    for (ViewDisplayDataSet *set : sets)
        set->mapRegistry(context);
}
