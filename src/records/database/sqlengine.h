#ifndef SQLENGINE_H
#define SQLENGINE_H

#include "sqlengineinformations.h"
#include "sqlenginetask.h"

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

struct sqlite3;
class QSqlDatabase;
class QSqlError;

// The collection's query thread: runs posted statements one after the other, smallest id
// first, and reports them through queued signals. A progressive task streams its rows in
// chunks (2048 rows, or the first row read after more than a second, and the rest at the
// end). While the receiver takes a chunk in, the thread reads the next one, and sends it once
// the receiver has told it took the previous one (chunkTaken), or 125 ms after it at the
// latest: the receiver's thread is never flooded, and does not wait for a fixed pause
// either. Chunks grow while the receiver takes them in quickly, and shrink when it does not.
//
// With ownsConnection (the default) the thread adds, opens, closes and removes its own
// connection from the informations, so interrupt() aborts only this thread's statements.
// Rows delivered by taskProgressed and taskFinished belong to the receiver that claims them
// (SQLEngineTask::claimRows), which hands them back through releaseRecords to be freed
// here; rows nobody claims are freed with the last copy of the task.
class SQLEngine : public QThread
{
    Q_OBJECT
public:
    explicit SQLEngine(QObject *parent = nullptr, const SQLEngineInformations &informations = SQLEngineInformations());
    ~SQLEngine() override;

    SQLEngineInformations informations() const;
    // Used by the next connection attempt; an open connection is kept until the thread ends.
    void setInformations(const SQLEngineInformations &informations);
    void setOwnsConnection(bool ownsConnection);
    // Polls every 25 ms until the thread is connected; false once timeoutMs have passed.
    bool waitForConnection(int timeoutMs);

    // Queues a copy of the task and returns its id.
    int addTask(const SQLEngineTask &task);
    // The longest the thread waits for the receiver to take a chunk before it sends the next
    // (125 ms).
    void setReceiverPause(int milliseconds);
    // Drops queued tasks; a task that has started runs on.
    void removeTasks(const QList<int> &ids);
    // Aborts the running statement of this engine's connection and ends its pause.
    void interrupt();
    // The receiver of a progressive task tells it has taken one chunk in, and how long that
    // took its thread.
    void chunkTaken(int taskId, qint64 nanoseconds);
    // Takes the set and its rows, to free them in the query thread at its next task.
    void releaseRecords(SQLEngineRecords *records);
    // Makes the thread end and waits for it.
    void stop();

signals:
    void databaseConnection(const SQLEngineResult &result);
    void taskStarted(const SQLEngineTask &task);
    void taskProgressed(const SQLEngineTask &task);
    void taskFinished(const SQLEngineTask &task);
    void allTasksFinished();

protected:
    void run() override;

private:
    bool connectDatabase(const SQLEngineInformations &informations, bool owns, QSqlDatabase *database,
                         QSqlError *error);
    void executeTask(SQLEngineTask &task, QSqlDatabase &database);
    void executeGenericProgressiveQuery(SQLEngineTask &task, QSqlDatabase &database);
    void executeGenericQuery(SQLEngineTask &task, QSqlDatabase &database);
    // How a stream of chunks follows its receiver: the rows of the chunk being read, and the
    // receiver's last word looked at.
    struct Pace {
        int rows = 0;
        int taken = 0;
    };
    // False when a stop or an interrupt came; a chunk the receiver took since the last look
    // grows the next chunks when it was quick, shrinks them when it was slow.
    bool readOn(Pace *pace);
    // Waits until the receiver has taken the chunks sent before, for at most the receiver
    // pause after the last one sent; false when a stop or an interrupt ended it.
    bool waitForReceiver(const QElapsedTimer &sinceSent, Pace *pace);
    void followReceiver(Pace *pace, bool keptUp);
    void waitUntilIdle();
    bool cancelRequested();
    void freeRecords(const QList<SQLEngineRecords *> &sets);
    void freeReplacedRecords();

    mutable QMutex m_mutex;
    QWaitCondition m_wakeCondition;
    SQLEngineInformations m_informations;
    bool m_ownsConnection = true;
    int m_nextTaskId = 0;
    QMap<int, SQLEngineTask> m_tasks;
    bool m_connected = false;
    bool m_stopRequested = false;
    bool m_interruptRequested = false;
    QList<SQLEngineRecords *> m_recordsToRelease;
    // Large sets of rows released before the running task: a streamed result takes them over
    // row by row, and the query thread frees the rest once the task has ended.
    QList<SQLEngineRecords *> m_replacedRecords;
    // The progressive task being read, its chunks sent and taken, and the receiver's time
    // for the last one taken.
    int m_streamingTaskId = -1;
    int m_chunksSent = 0;
    int m_chunksTaken = 0;
    qint64 m_lastTakeNanoseconds = 0;
    int m_receiverPause;
    // The open connection's handle, kept once connected so that interrupt() reaches it
    // from any thread; cleared before the connection closes.
    sqlite3 *m_handle = nullptr;
};

#endif // SQLENGINE_H
