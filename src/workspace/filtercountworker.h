#ifndef FILTERCOUNTWORKER_H
#define FILTERCOUNTWORKER_H

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

class CustomQSQLiteDriver;
class QThread;

// Runs the count statements of the panel's filters in a thread of its own, on a connection
// of its own to the collection database, so that counting never stalls the window. Each
// result comes back queued to the owner's thread as counted(gui id, count); a count that
// failed is -1. A newer request supersedes the pass still running: the results of the older
// one are no longer delivered. The thread and its connection live until close().
class FilterCountWorker : public QObject
{
    Q_OBJECT
public:
    struct Count {
        QString guiId;
        QString sql;
    };

    explicit FilterCountWorker(const QString &databasePath, QObject *parent = nullptr);
    // Closes.
    ~FilterCountWorker() override;

    void request(const QList<Count> &counts);
    // Interrupts the running statement, drops what is left and joins the thread; requests made
    // afterwards are ignored.
    void close();
    bool isClosed() const { return m_closed; }
    // True while a pass has results that were not delivered yet.
    bool isBusy() const { return m_delivering != m_generation; }

signals:
    void counted(const QString &guiId, qint64 count);
    // The last result of the newest request was delivered.
    void passFinished();

private:
    void run();
    bool superseded(quint64 generation);

    const QString m_databasePath;
    QThread *m_thread = nullptr;
    bool m_closed = false;

    // Shared with the thread, under m_mutex.
    QMutex m_mutex;
    QWaitCondition m_wake;
    QList<Count> m_pending;
    quint64 m_requested = 0;
    bool m_stopping = false;
    CustomQSQLiteDriver *m_driver = nullptr;

    // Owner's thread only.
    quint64 m_generation = 0;
    quint64 m_delivering = 0;
};

#endif // FILTERCOUNTWORKER_H
