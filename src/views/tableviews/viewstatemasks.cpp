/*
 * Supplies a saved view state with what it needs from the collection's masks and tables, all
 * reached through the controller. The category queries first resolve the state's mask with
 * maskSorting() and then let the state decide, passing null when there is no such mask.
 * initForTables() goes the other way: it gathers candidate columns from the masks and hands them
 * to the state. Null states, controllers and factories are accepted throughout and lead to empty
 * or default answers.
 */
#include "viewstatemasks.h"

#include "dbfactory.h"
#include "dbtablefactory.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutitemdata.h"
#include "viewcontrollerinterface.h"
#include "viewsplitterdisplaydata.h"

#include <QHash>

#include <algorithm>

const CategorySortingData *ViewStateMasks::maskSorting(const ViewSplitterDisplayData *state,
                                                       ViewControllerInterface *guiProxy)
{
    if (!state || !guiProxy || state->maskUsedForDefaultCategoriesFields().isEmpty())
        return nullptr;
    const MaskLayoutFactory *masks = guiProxy->maskFactory();
    const MaskLayoutData *mask = masks ? masks->mask(state->maskUsedForDefaultCategoriesFields()) : nullptr;
    // Points into the mask, so the result is not owned and is valid only as long as the mask.
    return mask ? &mask->defaultCategorySorting() : nullptr;
}

QStringList ViewStateMasks::categoryColumnsForTable(const ViewSplitterDisplayData *state,
                                                    ViewControllerInterface *guiProxy, const QStringList *tables)
{
    if (!state)
        return QStringList();
    // Stays empty without tables or a table factory, which means the state gets no field filter.
    std::function<bool(const QString &)> inTables;
    DBFactory *factory = guiProxy ? guiProxy->dbFactory() : nullptr;
    const DBTableFactory *tableFactory = factory ? factory->tableFactory() : nullptr;
    if (tables && tableFactory) {
        // Captures the caller's list by pointer, so the function must not be used after this call.
        inTables = [tables, tableFactory](const QString &field) {
            return tableFactory->tablesHaveField(*tables, field);
        };
    }
    return state->categoryColumnsForTable(maskSorting(state, guiProxy), inTables);
}

QString ViewStateMasks::firstCategoryColumn(const ViewSplitterDisplayData *state, ViewControllerInterface *guiProxy)
{
    // No tables are passed, so the first column is not checked against the tables of a request.
    const QStringList columns = categoryColumnsForTable(state, guiProxy, nullptr);
    return columns.isEmpty() ? QString() : columns.first();
}

bool ViewStateMasks::categoriesAscendant(const ViewSplitterDisplayData *state, ViewControllerInterface *guiProxy)
{
    return state ? state->categoriesAscendant(maskSorting(state, guiProxy)) : true;
}

void ViewStateMasks::initForTables(ViewSplitterDisplayData *state, const QStringList &tables,
                                   ViewControllerInterface *guiProxy)
{
    if (!state)
        return;
    state->initForTables(tables, usableFieldsByTable(tables, guiProxy ? guiProxy->maskFactory() : nullptr));
}

TableViewColumnDefinition::UsableFields ViewStateMasks::usableFieldsByTable(const QStringList &tables,
                                                                            const MaskLayoutFactory *masks)
{
    TableViewColumnDefinition::UsableFields byTable;
    if (!masks)
        return byTable;
    // Counts placed items with columns by field code over all the given tables, before the class
    // check below: a code placed once in each of two masks counts 2, even if one item's class is
    // not usable.
    QHash<QString, int> countOfCode;
    const QStringList &usable = TableViewColumnField::usableColumnClasses();
    for (const QString &table : tables) {
        const MaskLayoutData *mask = masks->mask(table);
        if (!mask)
            continue;
        for (const MaskLayoutItemData *item : mask->items()) {
            if (!item->isPlaced() || !item->hasColumns() || item->fieldCode().isEmpty())
                continue;
            ++countOfCode[item->fieldCode()];
            const QString itemClass = QString::fromLatin1(item->metaObject()->className());
            // The entry is created on the first usable item, so a table without one is absent from
            // the result.
            if (usable.contains(itemClass))
                byTable[table].append({itemClass, item->fieldCode(), table, 0, item->relevance()});
        }
    }
    // A second pass is needed because the counts are complete only after the last table; until
    // then tableCount holds 0.
    for (auto it = byTable.begin(); it != byTable.end(); ++it) {
        for (TableViewColumnField &field : it.value())
            field.tableCount = countOfCode.value(field.fieldCode);
        // The stable sort keeps fields that compare equal in the order of the mask's items.
        std::stable_sort(it.value().begin(), it.value().end(), TableViewColumnField::lessThan);
    }
    return byTable;
}
