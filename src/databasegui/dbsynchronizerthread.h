#ifndef DBSYNCHRONIZERTHREAD_H
#define DBSYNCHRONIZERTHREAD_H

#include "dbsyncstep.h"

#include <QList>
#include <QThread>

// Runs one pass of a reorganisation: the steps in order, as one transaction on a connection
// of its own to the collection database, opened and closed in this thread. The first failing
// step rolls the pass back and ends it; a failed commit is a failure too. The error flag and
// text are read once the thread has finished, and are never cleared.
class DBSynchronizerThread : public QThread
{
    Q_OBJECT
public:
    explicit DBSynchronizerThread(QObject *parent = nullptr);
    // Waits for a pass still running: the pass is never cut short.
    ~DBSynchronizerThread() override;

    void start(const QString &databasePath, const QList<DBSyncStep> &steps);

    bool error() const { return m_error; }
    // The database's message of the last failure.
    QString errorText() const { return m_errorText; }

    static const char *logCategory() { return "DBSynchronizerThread"; }

signals:
    void log(const QString &text);
    void synchroThreadFinished();

protected:
    void run() override;

private:
    void runSteps();
    void fail(const QString &text, const QString &statement);

    QString m_databasePath;
    QList<DBSyncStep> m_steps;
    bool m_error = false;
    QString m_errorText;
};

#endif // DBSYNCHRONIZERTHREAD_H
