#ifndef SQLENGINETASK_H
#define SQLENGINETASK_H

#include "sqlengineresult.h"

#include <QFlags>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

// One statement posted to the query thread. The thread gives it its id and fills its
// result; copies share the rows of the result.
class SQLEngineTask
{
public:
    enum Flag {
        // The rows stream in chunks through taskProgressed; taskFinished carries none.
        Progressive = 1,
        // The rows are read into records; without it the statement is only stepped through.
        FetchRecords = 2
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    SQLEngineTask();
    SQLEngineTask(const Flags &flags, const QString &sql);

    int id = -1;
    Flags flags;
    QString sql;
    SQLEngineResult result;

    // The query thread marks the rows of each task it emits as delivered: the receiver that
    // keeps them claims them, and rows nobody claimed are freed with the last copy of the
    // task (a receiver that ignores the task, or was destroyed before it arrived).
    void markRowsDelivered();
    // True for the first caller of a delivered task, which then owns its rows; false for
    // later callers. A task whose rows were never delivered belongs to its holder: true.
    bool claimRows() const;

private:
    struct DeliveredRows;
    QSharedPointer<DeliveredRows> m_delivery;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SQLEngineTask::Flags)
Q_DECLARE_METATYPE(SQLEngineTask)

#endif // SQLENGINETASK_H
