#ifndef VIEWSTATEMASKS_H
#define VIEWSTATEMASKS_H

#include "tableviewcolumndefinition.h"

#include <QStringList>

class CategorySortingData;
class ViewControllerInterface;
class MaskLayoutFactory;
class ViewSplitterDisplayData;

// The answers of a saved view state that depend on the collection's masks: the category
// sorting of the mask it names for its default categories, and the candidate default table
// columns of the request's tables.
class ViewStateMasks
{
public:
    ViewStateMasks() = delete;

    // The sorting of the mask the state names for its default categories, null when it names
    // none or that mask is gone.
    static const CategorySortingData *maskSorting(const ViewSplitterDisplayData *state,
                                                  ViewControllerInterface *guiProxy);
    // The grouping fields that apply; with tables, only the fields all of them have.
    static QStringList categoryColumnsForTable(const ViewSplitterDisplayData *state, ViewControllerInterface *guiProxy,
                                               const QStringList *tables);
    static QString firstCategoryColumn(const ViewSplitterDisplayData *state, ViewControllerInterface *guiProxy);
    static bool categoriesAscendant(const ViewSplitterDisplayData *state, ViewControllerInterface *guiProxy);
    // Prepares the state's default columns for the tables of a request.
    static void initForTables(ViewSplitterDisplayData *state, const QStringList &tables,
                              ViewControllerInterface *guiProxy);
    // Per table, its placed mask items of the usable classes that store a column, sorted.
    static TableViewColumnDefinition::UsableFields usableFieldsByTable(const QStringList &tables,
                                                                       const MaskLayoutFactory *masks);
};

#endif // VIEWSTATEMASKS_H
