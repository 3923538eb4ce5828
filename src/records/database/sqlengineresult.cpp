/*
 * Copies the outcome of a statement out of its QSqlQuery, so that it can be read without the
 * query; the other constructors leave the remaining fields at their defaults.
 */
#include "sqlengineresult.h"

#include <QSqlQuery>

SQLEngineResult::SQLEngineResult() = default;

SQLEngineResult::SQLEngineResult(const QSqlQuery &query, const SQLEngineRecords &records)
    : numRowsAffected(query.numRowsAffected())
    , error(query.lastError())
    , lastInsertId(query.lastInsertId())
    , lastQuery(query.lastQuery())
    , size(query.size())
    , records(records)
{
}

SQLEngineResult::SQLEngineResult(const SQLEngineRecords &records) : records(records) {}

SQLEngineResult::SQLEngineResult(const QSqlError &error) : error(error) {}
