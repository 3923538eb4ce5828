/*
 * Executes a list of SQL steps in a worker thread as a single transaction. The GUI thread calls
 * start, which stores the input and launches run; runSteps opens the connection, executes and
 * commits, and each failure goes through fail. Progress leaves by the log signal, while the
 * outcome stays in the error members.
 */
#include "dbsynchronizerthread.h"

#include "dbthreadconnection.h"
#include "debugwidget.h"

#include <QSqlError>
#include <QSqlQuery>

DBSynchronizerThread::DBSynchronizerThread(QObject *parent) : QThread(parent) {}

DBSynchronizerThread::~DBSynchronizerThread()
{
    wait();
}

// The members are set before the thread begins, so run reads them without a lock; call it again
// only after the former run has ended.
void DBSynchronizerThread::start(const QString &databasePath, const QList<DBSyncStep> &steps)
{
    m_databasePath = databasePath;
    m_steps = steps;
    QThread::start(QThread::InheritPriority);
}

void DBSynchronizerThread::run()
{
    runSteps();
    emit synchroThreadFinished();
}

void DBSynchronizerThread::runSteps()
{
    const QString category = QString::fromLatin1(logCategory());
    // The connection is this thread's own and goes before the thread ends.
    DBThreadConnection connection(m_databasePath);
    if (!connection.isOpen()) {
        fail(connection.errorText(), QString());
        return;
    }
    QSqlDatabase db = connection.database();
    // The program's driver begins IMMEDIATE: the pass waits for another writer rather than
    // failing halfway.
    if (!db.transaction()) {
        fail(db.lastError().databaseText().isEmpty() ? db.lastError().text() : db.lastError().databaseText(),
             QStringLiteral("BEGIN"));
        return;
    }
    emit log(category);
    for (const DBSyncStep &step : qAsConst(m_steps)) {
        DebugWidget::post(step.sql, category);
        emit log(step.label);
        QSqlQuery query(db);
        if (!query.exec(step.sql)) {
            // Copied first, because finish and rollback may replace the error.
            const QSqlError error = query.lastError();
            query.finish();
            db.rollback();
            fail(error.databaseText().isEmpty() ? error.text() : error.databaseText(), step.sql);
            return;
        }
    }
    emit log(QStringLiteral("commitTransaction "));
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        DebugWidget::post(QStringLiteral("commitTransaction KO"), category);
        db.rollback();
        // A pass that did not commit changed nothing: the next pass must not run on it.
        fail(error.databaseText().isEmpty() ? error.text() : error.databaseText(), QStringLiteral("COMMIT"));
    }
}

// Just records and reports: rolling back and returning are left to the caller.
void DBSynchronizerThread::fail(const QString &text, const QString &statement)
{
    m_error = true;
    m_errorText = text;
    emit log(QStringLiteral("transaction error"));
    emit log(text);
    DebugWidget::post(text + QLatin1Char('\n') + statement, QString::fromLatin1(logCategory()));
}
