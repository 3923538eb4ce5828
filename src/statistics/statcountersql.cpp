#include "statcountersql.h"

#include "dbnames.h"
#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "sqlselectbuilder.h"
#include "statcounterlinedata.h"
#include "statistics_log.h"
#include "statsumformula.h"

namespace
{

QString selectedColumn(const DBTableData *table, const QString &name)
{
    if (!DBSqlUtil::isValidSqlName(name))
        return QStringLiteral("NULL");
    const QString quoted = DBSqlUtil::quoteIdentifier(name);
    return table && table->hasField(name) ? quoted : QLatin1String("NULL AS ") + quoted;
}

} // namespace

QString StatCounterSql::statement(const DBTableFactory *tables, const StatCounterLineData *line)
{
    if (!tables || !line)
        return QString();
    QStringList columns = StatSumFormula(line->sumFormula).parameters();
    if (!line->fieldCustomCounting.isEmpty())
        columns << line->fieldCustomCounting;
    QStringList selects;
    for (const QString &table : line->filter.validTableList(tables)) {
        const DBTableData *definition = tables->table(table);
        QStringList list;
        for (const QString &column : qAsConst(columns))
            list << selectedColumn(definition, column);
        if (list.isEmpty())
            list << QStringLiteral("id");
        list << SqlSelectBuilder::loanStatePlaceholder();
        QString select = SqlSelectBuilder::loanEnabledColumn(
            tables, table,
            QLatin1String("SELECT ") + list.join(QLatin1Char(',')) + QLatin1String(" from ") +
                DBSqlUtil::quoteIdentifier(table) + QLatin1String(" WHERE ") + DBNames::trashTagColumn +
                QLatin1String(" is NULL"));
        const QString where = line->filter.whereClause(tables, table, nullptr);
        if (!where.isEmpty())
            select += QLatin1String(" AND ") + where;
        selects << select;
    }
    const QString sql = selects.join(QLatin1String(" UNION ALL "));
    qCDebug(statisticsLog) << sql;
    return sql;
}
