#include "dbsearchcontext.h"

#include "dbdata.h"
#include "dbfilterdata.h"
#include "dbnames.h"
#include "dbrecordsnapshot.h"
#include "dbrequestinfo.h"
#include "dbrequesttableinfo.h"
#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "gui_actionfilterinterface.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "sqlselectbuilder.h"
#include "viewdisplayfactoryinterface.h"
#include "viewsplitterdisplaydata.h"

#include <atomic>

DBSearchContext::DBSearchContext() = default;

QList<const DBFilterData *> DBSearchContext::filters() const
{
    QList<const DBFilterData *> result;
    for (const GUI_actionFilterInterface *element : m_elements) {
        if (element && element->filterData())
            result << element->filterData();
    }
    return result;
}

QStringList DBSearchContext::elementLabels() const
{
    QStringList labels;
    for (const GUI_actionFilterInterface *element : m_elements) {
        const QString label = element ? element->labelText() : QString();
        if (!label.isEmpty())
            labels << label;
    }
    return labels;
}

QStringList DBSearchContext::tables(const DBTableFactory *tables) const
{
    QStringList result;
    for (const DBFilterData *filter : filters()) {
        for (const QString &name : filter->validTables(tables)) {
            if (!result.contains(name))
                result << name;
        }
    }
    return result;
}

bool DBSearchContext::matchesRecord(const DBTableFactory *tables, const DBRecordSnapshot &record) const
{
    // The conditions cached while testing belong to this copy, so a worker thread's test
    // shares nothing with the request it was copied from.
    const DBSearchRequest search(m_request);
    for (const DBFilterData *filter : filters()) {
        if (filter->matches(tables, record, &search))
            return true;
    }
    return false;
}

bool DBSearchContext::hasSameFilters(const DBSearchContext &other) const
{
    const QList<const DBFilterData *> mine = filters();
    const QList<const DBFilterData *> theirs = other.filters();
    if (mine.size() != theirs.size())
        return false;
    for (const DBFilterData *filter : theirs) {
        if (!mine.contains(filter))
            return false;
    }
    return true;
}

QString joinGuiIds(const QList<GUI_actionFilterInterface *> &elements)
{
    QStringList ids;
    for (const GUI_actionFilterInterface *element : elements)
        ids << (element ? element->guiId() : QString());
    return ids.join(QLatin1Char('|'));
}

QString notTrashedWhereClause(const QStringList &whereTexts)
{
    // No text at all restricts nothing either, rather than writing an empty group.
    if (whereTexts.isEmpty() || whereTexts.contains(QString()))
        return QLatin1String(" WHERE ") + DBNames::trashTagColumn + QLatin1String(" is NULL ");
    return QLatin1String(" WHERE (") + DBNames::trashTagColumn + QLatin1String(" is NULL) AND ((") +
           whereTexts.join(QLatin1String(") OR (")) + QLatin1String("))");
}

namespace
{

std::atomic<ViewRequestBuildObserver> buildObserver{nullptr};

void tellBuilt(ViewRequestBuild built)
{
    if (const ViewRequestBuildObserver observer = buildObserver.load(std::memory_order_relaxed))
        observer(built);
}

bool isWebImportRequest(const DBSearchContext &request, const ViewRequestSources &sources)
{
    const QList<const DBFilterData *> filters = request.filters();
    return sources.webImportFilter && filters.size() == 1 && filters.first() == sources.webImportFilter;
}

// The grouping columns of a saved view state: those of the mask it names for the default
// categories when that mask exists, else its own.
QStringList categoryColumns(const ViewSplitterDisplayData *state, const MaskLayoutFactory *masks)
{
    const QString maskName = state->maskUsedForDefaultCategoriesFields();
    const MaskLayoutData *mask = masks && !maskName.isEmpty() ? masks->mask(maskName) : nullptr;
    return state->categoryColumnsForTable(mask ? &mask->defaultCategorySorting() : nullptr);
}

// The description of the columns that the builder lays out for the request's tables.
void describeColumns(const DBSearchContext &request, const ViewRequestSources &sources,
                     const QMap<QString, QStringList> &columnsByTable, const QStringList &categories,
                     DBRequestInfo &info)
{
    SqlSelectBuilder builder(sources.tables, sources.masks, request.filters(), columnsByTable, categories);
    // A UNION can only be ordered by one of its result columns.
    if (isWebImportRequest(request, sources))
        builder.setExtraColumns({reservedDateCreationName()});
    builder.buildColumns();
    info.setTables(builder.tableNames());
    int longest = 0;
    for (const QString &table : builder.tableNames()) {
        const DBTableData *definition = sources.tables->table(table);
        if (!definition)
            continue;
        DBRequestTableInfo *entry = info.tableEntry(table, true);
        entry->clear();
        const QStringList names = SqlSelectBuilder::columnNames(*builder.tableColumns(table));
        entry->setColumns(names);
        for (const QString &name : names)
            entry->setFieldData(name, definition->field(name));
        longest = qMax(longest, names.size());
    }
    info.setColumnCount(longest);
    info.setImageColumn(2);
    info.setReservedColumnIndexes(builder.reservedColumnIndexes());
    for (const QString &table : info.tables()) {
        if (DBRequestTableInfo *entry = info.tableEntry(table, false))
            entry->rebuildMaps();
    }
    info.setCategoryColumnIndexes(builder.categoryColumnIndexes());
}

// The statement over the described columns.
// Ordered first by the given terms (" ORDER BY" and terms, or empty), then the web-import
// view's newest first: a statement takes one ORDER BY only.
QString viewStatement(const DBSearchContext &request, const ViewRequestSources &sources, DBRequestInfo &info,
                      const DBSearchRequest *searchRequest, bool limited, const QString &leadingOrder = QString())
{
    const DBTableFactory *tables = sources.tables;
    if (!tables)
        return QString();
    // Newest first: each filter's text goes before those of the filters before it.
    QMap<QString, QStringList> whereTexts;
    for (const DBFilterData *filter : request.filters()) {
        for (const QString &table : filter->validTableList(tables))
            whereTexts[table].prepend(filter->whereClause(tables, table, searchRequest));
    }

    const QString loanState = SqlSelectBuilder::loanStatePlaceholder();
    QStringList selects;
    for (const QString &table : info.tables()) {
        const DBRequestTableInfo *entry = info.tableEntry(table, false);
        if (!entry)
            continue;
        QStringList columns;
        for (int i = 0; i < info.columnCount(); ++i) {
            const QString name = entry->columnName(i);
            if (name == loanState)
                columns << name; // turned into the table's loan state (or NULL) below
            else if (!tables->containsField(table, name))
                columns << QStringLiteral("NULL");
            else if (name == reservedTableNameName())
                columns << DBSqlUtil::sqlValueLiteral(table) + QLatin1String(" as ") + name;
            else
                columns << DBSqlUtil::quoteIdentifier(name);
        }
        QString select = QLatin1String("SELECT ") + columns.join(QLatin1String(", ")) + QLatin1Char(' ');
        select = SqlSelectBuilder::loanEnabledColumn(tables, table, select);
        select += QLatin1String("FROM ") + DBSqlUtil::quoteIdentifier(table) + QLatin1Char(' ') +
                  notTrashedWhereClause(whereTexts.value(table));
        selects << select;
    }
    QString statement = selects.join(QLatin1String(" UNION ALL "));
    QString order = leadingOrder;
    if (!statement.isEmpty() && isWebImportRequest(request, sources)) {
        const QString newestFirst = reservedDateCreationName() + QLatin1String(" DESC ");
        order = order.isEmpty() ? QLatin1String(" ORDER BY ") + newestFirst : order + QLatin1String(", ") + newestFirst;
    }
    if (!statement.isEmpty())
        statement += order;
    if (limited && !statement.isEmpty() && sources.dbData && sources.dbData->sqlRequestLimit > 0)
        statement += QLatin1String(" LIMIT ") + QString::number(sources.dbData->sqlRequestLimit);
    return statement.trimmed();
}

} // namespace

void buildViewColumns(const DBSearchContext &request, const ViewRequestSources &sources,
                      ViewDisplayFactoryInterface *viewDisplayFactory, DBRequestInfo &requestInfo)
{
    tellBuilt(ViewRequestBuild::Columns);
    requestInfo.clearTables();
    if (!sources.tables)
        return;
    const QStringList tables = request.tables(sources.tables);
    const ViewSplitterDisplayData *state =
        viewDisplayFactory ? viewDisplayFactory->viewSplitterDisplayDataForRequest(request) : nullptr;
    QMap<QString, QStringList> columnsByTable;
    QStringList categories;
    if (state) {
        for (const QString &table : tables)
            columnsByTable.insert(table, state->def_columns_table_view.columnsForTable(table));
        categories = categoryColumns(state, sources.masks);
    }
    describeColumns(request, sources, columnsByTable, categories, requestInfo);
}

QString buildViewQuery(const DBSearchContext &request, const ViewRequestSources &sources,
                       ViewDisplayFactoryInterface *viewDisplayFactory, DBRequestInfo &requestInfo,
                       const DBSearchRequest *searchRequest)
{
    tellBuilt(ViewRequestBuild::Statement);
    buildViewColumns(request, sources, viewDisplayFactory, requestInfo);
    return viewStatement(request, sources, requestInfo, searchRequest, !request.isUnlimited());
}

QString runViewRequest(const DBSearchContext &request, const ViewRequestSources &sources,
                       ViewDisplayFactoryInterface *viewDisplayFactory, const DBSearchRequest *searchRequest)
{
    DBRequestInfo requestInfo;
    return buildViewQuery(request, sources, viewDisplayFactory, requestInfo, searchRequest);
}

void setViewRequestBuildObserver(ViewRequestBuildObserver observer)
{
    buildObserver.store(observer, std::memory_order_relaxed);
}

QString buildSortedViewQuery(const DBSearchContext &request, const ViewRequestSources &sources,
                             const ViewSplitterDisplayData *viewState, DBRequestInfo &requestInfo,
                             const DBSearchRequest *searchRequest)
{
    requestInfo.clearTables();
    if (!sources.tables)
        return QString();
    QMap<QString, QStringList> columnsByTable;
    QStringList categories;
    if (viewState) {
        for (const QString &table : request.tables(sources.tables))
            columnsByTable.insert(table, viewState->printing_settings.def_columns_table_view.columnsForTable(table));
        categories = viewState->printing_settings.category_sorting.categories();
    }
    describeColumns(request, sources, columnsByTable, categories, requestInfo);
    // By position: a UNION's result columns are named after its first SELECT, where a table
    // without the field selects NULL.
    QStringList terms;
    const QString direction = viewState && !viewState->printing_settings.category_sorting.ascendant
                                  ? QStringLiteral(" DESC")
                                  : QStringLiteral(" ASC");
    for (int index : requestInfo.categoryColumnIndexes())
        terms << QString::number(index + 1) + direction;
    const QString order = terms.isEmpty() ? QString() : QLatin1String(" ORDER BY ") + terms.join(QLatin1String(", "));
    return viewStatement(request, sources, requestInfo, searchRequest, false, order);
}
