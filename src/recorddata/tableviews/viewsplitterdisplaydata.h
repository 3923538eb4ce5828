#ifndef VIEWSPLITTERDISPLAYDATA_H
#define VIEWSPLITTERDISPLAYDATA_H

#include "categorysortingdata.h"
#include "printsetupproperty.h"
#include "tableviewcolumndefinition.h"
#include "xmlobjectmapping.h"
#include "xmlobjectmappinglist.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class GuiLocalizationContext;
class ViewDisplayData;
class ViewDisplayDataSet;

// What a view panel looks like for one selection of panel elements: its view sets (the
// panes of its splitter), the category sorting, the default table columns and the print
// settings. The splitter sizes and each set's shown view are per user: they go to the
// collection's registry file in a pass of their own, not to "interface.xml".
//
// The answers that depend on the collection's masks (the mask named for the default
// categories, the tables' fields) take them as arguments here; ViewStateMasks of the views
// library looks them up.
class ViewSplitterDisplayData : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit ViewSplitterDisplayData(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;

    QList<ViewDisplayDataSet *> viewDisplayDataSets() const;
    ViewDisplayDataSet *addViewDisplayDataSet();
    void removeLastViewDisplayDataSet();
    void setViewDisplayDataSetCount(int count);
    ViewDisplayDataSet *viewDisplayDataSetOf(const ViewDisplayData *data) const;
    bool hasGroupedSet() const;
    ViewDisplayData *firstTableViewDisplayData() const;

    CategorySortingData *categorySortingData() { return &category_sorting; }
    const CategorySortingData *categorySortingData() const { return &category_sorting; }
    void setCategorySortingData(const CategorySortingData &sorting);
    void setCategoriesAscendant(bool ascendant) { category_sorting.ascendant = ascendant; }

    // The grouping fields that apply: the mask's own when given (the mask named by
    // maskUsedForDefaultCategoriesFields, when it exists), else the panel's; with a test,
    // only the fields it accepts (those the request's tables have); never empty or "-1".
    QStringList categoryColumnsForTable(const CategorySortingData *maskSorting = nullptr,
                                        const std::function<bool(const QString &)> &inTables = {}) const;
    bool categoriesAscendant(const CategorySortingData *maskSorting = nullptr) const;

    QString maskUsedForDefaultCategoriesFields() const { return mask_used_for_default_categories_fields; }
    void setMaskUsedForDefaultCategoriesFields(const QString &mask) { mask_used_for_default_categories_fields = mask; }

    // Without a definition yet, the single table of a request names the mask of the default
    // categories (none for several); then the columns are prepared for the tables.
    void initForTables(const QStringList &tables, const TableViewColumnDefinition::UsableFields &usableByTable);

    TableViewColumnDefinition *defaultColumns() { return &def_columns_table_view; }
    const TableViewColumnDefinition *defaultColumns() const { return &def_columns_table_view; }
    PrintSetupProperty *printSetup() { return &printing_settings; }

    // An empty layout text gives no sizes (never one size of 0, which would collapse a
    // single pane); parts that do not convert give 0.
    QList<int> splitterSizes() const;
    void setSplitterSizes(const QList<int> &sizes);

    // Mode 6 stores the splitter sizes and each set's current view under the key in the
    // context's registry; mode 7 gives them back.
    void mapRegistry(const QString &key, GuiLocalizationContext *context);

    // The owned sets; read through viewDisplayDataSets(), which skips items of other classes.
    XmlObjectMappingList views;
    CategorySortingData category_sorting;
    QString mask_used_for_default_categories_fields;
    TableViewColumnDefinition def_columns_table_view;
    PrintSetupProperty printing_settings;

private:
    QString m_splitterLayout;
};

#endif // VIEWSPLITTERDISPLAYDATA_H
