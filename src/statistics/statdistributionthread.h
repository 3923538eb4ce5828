#ifndef STATDISTRIBUTIONTHREAD_H
#define STATDISTRIBUTIONTHREAD_H

#include <QAtomicInt>
#include <QList>
#include <QMutex>
#include <QSqlDatabase>
#include <QStringList>
#include <QThread>

class CustomQSQLiteDriver;

// Counts the values of one field for a distribution component, on a connection of its own to
// the collection database. The statement gives each stored value with its number of records;
// the thread groups dates by the date format and counts each value of a multi-valued text
// apart. It reports once (unless stopped) and deletes itself when its run ends.
class StatDistributionThread : public QThread
{
    Q_OBJECT
public:
    enum Kind {
        PlainValues,    // each stored value as it is
        DateValues,     // Julian day numbers
        DateTimeValues, // seconds since 1970 UTC, by their local day
        MultipleValues  // texts of several values
    };

    StatDistributionThread(QObject *parent, const QString &databasePath, const QString &sql, int kind,
                           const QString &dateFormat);
    ~StatDistributionThread() override;

    // Any thread: the run stops and reports nothing.
    void requestStop();
    bool isStopRequested() const { return m_stop.loadAcquire() != 0; }
    // Instead of start(): the count in the calling thread, on its connection db (the
    // collection's own, once a connection of the thread's own would no longer reach the file).
    // Reports as a run does; the object is then the caller's to delete.
    void runOn(const QSqlDatabase &db);

signals:
    // The values (empty for none) in the order met, with their counts; ok is false when the
    // statement failed.
    void valuesCounted(const QStringList &values, const QList<qint64> &counts, bool ok);

protected:
    void run() override;

private:
    void count(const QSqlDatabase &db, bool open);

    const QString m_databasePath;
    const QString m_sql;
    const int m_kind;
    const QString m_dateFormat;
    QAtomicInt m_stop;
    QMutex m_interruptLock;
    CustomQSQLiteDriver *m_driver = nullptr;
};

#endif // STATDISTRIBUTIONTHREAD_H
