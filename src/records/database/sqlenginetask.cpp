#include "sqlenginetask.h"

#include <QAtomicInt>

struct SQLEngineTask::DeliveredRows {
    explicit DeliveredRows(const SQLEngineRecordList &rows) : rows(rows) {}
    ~DeliveredRows()
    {
        if (claimed.loadAcquire() == 0)
            qDeleteAll(rows);
    }
    SQLEngineRecordList rows;
    QAtomicInt claimed;
};

SQLEngineTask::SQLEngineTask() = default;

// The result starts from plain defaults: an inert QSqlQuery would need a connection, and
// an invalid one means the default connection.
SQLEngineTask::SQLEngineTask(const Flags &flags, const QString &sql) : flags(flags), sql(sql) {}

void SQLEngineTask::markRowsDelivered()
{
    m_delivery.reset();
    if (!result.records.rows.isEmpty())
        m_delivery = QSharedPointer<DeliveredRows>::create(result.records.rows);
}

bool SQLEngineTask::claimRows() const
{
    return !m_delivery || m_delivery->claimed.testAndSetOrdered(0, 1);
}
