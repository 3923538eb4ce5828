#ifndef SQLENGINERESULT_H
#define SQLENGINERESULT_H

#include "sqlenginerecords.h"

#include <QMetaType>
#include <QSqlError>
#include <QString>
#include <QVariant>

class QSqlQuery;

// The outcome of one statement of the query thread, with the rows it carries.
class SQLEngineResult
{
public:
    // Nothing run yet: no rows, counts -1.
    SQLEngineResult();
    // Every field from the query, the rows as given.
    SQLEngineResult(const QSqlQuery &query, const SQLEngineRecords &records);
    // A chunk of rows.
    explicit SQLEngineResult(const SQLEngineRecords &records);
    // The outcome of a connection attempt.
    explicit SQLEngineResult(const QSqlError &error);

    int numRowsAffected = -1;
    QSqlError error;
    QVariant lastInsertId;
    QString lastQuery;
    int size = -1;
    SQLEngineRecords records;
};

Q_DECLARE_METATYPE(SQLEngineResult)

#endif // SQLENGINERESULT_H
