#include "htmlfilterbuilder.h"

#include "dbfactory.h"
#include "dbfilterdata.h"
#include "dbrecordsnapshot.h"
#include "dbsearchcontext.h"
#include "dbthreadconnection.h"
#include "filesystemutil.h"
#include "gui_actionfilterinterface.h"
#include "htmlfilterbuildercontext.h"
#include "htmltemplatebuilder.h"
#include "jsonescape.h"
#include "opencollectioninterface.h"
#include "sitefiltersource.h"
#include "sqlselectbuilder.h"
#include "websynchrocontext.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

HtmlFilterBuilder::HtmlFilterBuilder(OpenCollectionInterface *collection, const SiteFilterSource *filters,
                                     const QString &collectionName)
    : m_collection(collection), m_filters(filters), m_collectionName(collectionName)
{
}

bool HtmlFilterBuilder::readUtf8File(const QString &path, QString *text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        text->clear();
        return false;
    }
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    *text = QString::fromUtf8(bytes);
    return true;
}

QString HtmlFilterBuilder::readUtf8File(const QString &path)
{
    QString text;
    readUtf8File(path, &text);
    return text;
}

void HtmlFilterBuilder::buildFilter(const QString &guiId, WebSynchroContext *ctx)
{
    const GUI_actionFilterInterface *filter = m_filters ? m_filters->findFilter(guiId) : nullptr;
    if (!filter || filter->guiId() != guiId)
        return;
    filterTitle = filter->labelText();
    buildFilterFiles(filter, ctx);
}

void HtmlFilterBuilder::buildFilterFiles(const GUI_actionFilterInterface *filter, WebSynchroContext *ctx)
{
    DBTableFactory *tableFactory = m_collection->tableFactory();
    const DBFilterData *filterData = filter->filterData();
    const QStringList tables = filterData ? filterData->validTables(tableFactory) : QStringList();

    HtmlFilterBuilderContext context(this);
    context.outputFolder = outputFolder;
    context.templateFolder = templateFolder;
    context.tables = tables;
    context.initMasks(m_collection);

    QString statement;
    if (!tables.isEmpty()) {
        QMap<QString, QStringList> columnsByTable;
        for (int i = 0; i < tables.size(); ++i)
            columnsByTable.insert(tables.at(i), context.maskInfo(i)->usedFields);
        SqlSelectBuilder select(tableFactory, m_collection->maskFactory(), {filterData}, columnsByTable,
                                m_filters->categoryColumns(filter, QStringList()));
        select.setExtraColumns({reservedModifiedIdName()});
        select.buildColumns();
        QStringList selects;
        for (int i = 0; i < tables.size(); ++i) {
            const QString &table = tables.at(i);
            HtmlFilterMaskInfo *info = context.maskInfo(i);
            const SelectColumnList *columns = select.tableColumns(table);
            info->fieldColumns.clear();
            QStringList names = info->usedFields;
            names << reservedModifiedIdName();
            for (const QString &name : qAsConst(names))
                info->fieldColumns.insert(name, columns ? SqlSelectBuilder::columnIndex(*columns, name) : -1);
            QStringList selected = columns ? SqlSelectBuilder::columnNames(*columns) : QStringList();
            for (int k = 0; k < selected.size(); ++k) {
                if (selected.at(k).isEmpty())
                    selected[k] = QStringLiteral("NULL");
                // The second column carries the table index.
                else if (selected.at(k) == QLatin1String("reserved_table_name"))
                    selected[k] = QString::number(i);
            }
            const QString where = notTrashedWhereClause({filterData->whereClause(tableFactory, table, nullptr)});
            QString s = QStringLiteral("SELECT ") + selected.join(QLatin1Char(',')) + QLatin1Char(' ');
            s = SqlSelectBuilder::loanEnabledColumn(tableFactory, table, s);
            s += QStringLiteral(" FROM ") + table + QLatin1Char(' ') + where;
            selects << s;
        }
        statement =
            QStringLiteral("select * from (") + selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") ");
        const QStringList categories = m_filters->categoryColumns(filter, tables);
        if (!categories.isEmpty())
            statement +=
                SqlSelectBuilder::orderByClause(categories, m_filters->categoriesAscendant(filter)) + QLatin1Char(' ');
    }

    FileSystemUtil::makePath(outputFolder + ctx->currentFolder);
    const QString rel = ctx->relativePath(dbSearchScript);
    const QString path = outputFolder + rel;
    const QString previous = readUtf8File(path);

    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    context.dataStream = &stream;
    QStringList tableNames;
    for (int i = 0; i < context.maskCount(); ++i)
        tableNames << jsonQuoted(context.maskInfo(i)->tableName);
    stream << "var CONST_TARVISK_ID_TABLE_ARRAY = [" << tableNames.join(QLatin1Char(',')) << "];\n";
    stream << "var CONST_TARVISK_ID_ARRAY = [";

    if (!statement.isEmpty()) {
        // The generation's thread reads on its own connection.
        DBThreadConnection *own = DBThreadConnection::current();
        const QSqlDatabase database = own ? own->database() : m_collection->dbFactory()->database();
        if (!database.isOpen()) {
            ctx->errorMessage = own ? own->errorText() : tr("No collection database is open.");
            return;
        }
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.exec(statement)) {
            // A broken filter is no empty listing: the generation stops and says why.
            ctx->errorMessage = query.lastError().text();
            return;
        }
        qint64 n = 0;
        while (query.next()) {
            context.exportRecord(ctx, n, query);
            if (ctx->isStopped())
                return;
            ++n;
        }
    }

    stream << "];\n";
    stream << "var CONST_TARVISK_NB_MAX_PER_PAGE = 10;\n";
    stream << "var CONST_TARVISK_NB_TOTAL_FILTERS_ITEMS = " << context.recordCount << ";\n";
    context.writeMaskArrays(ctx);
    stream.flush();
    context.dataStream = nullptr;
    file.close();

    ctx->markTouched(dbSearchScript);
    const QString current = readUtf8File(path);
    if (current != previous || !ctx->hasSignature(rel)) {
        ctx->registerFile(dbSearchScript, QString());
        ctx->markChanged(dbSearchScript);
    }
    writeListingPage(ctx);
    writeMaskPage(ctx);
}

void HtmlFilterBuilder::writeListingPage(WebSynchroContext *ctx)
{
    HtmlTemplateBuilder page;
    page.dbSearchScript = dbSearchScript;
    page.libScript = libScript;
    page.searchLibScript = searchLibScript;
    page.outputFolder = outputFolder;
    page.pageValues << filterTitle;
    page.setTemplateFile(templateFolder + QStringLiteral("listing.html"), HtmlTemplateBuilder::ListingPage);
    page.build(m_collectionName, ctx, QStringLiteral("listing.html"));
}

void HtmlFilterBuilder::writeMaskPage(WebSynchroContext *ctx)
{
    HtmlTemplateBuilder page;
    page.dbSearchScript = dbSearchScript;
    page.libScript = libScript;
    page.searchLibScript = searchLibScript;
    page.outputFolder = outputFolder;
    page.setTemplateFile(templateFolder + QStringLiteral("mask.html"), HtmlTemplateBuilder::MaskPage);
    page.build(m_collectionName, ctx, QStringLiteral("mask.html"));
}
