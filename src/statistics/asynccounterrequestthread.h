#ifndef ASYNCCOUNTERREQUESTTHREAD_H
#define ASYNCCOUNTERREQUESTTHREAD_H

#include <QAtomicInt>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <QThread>

class CustomQSQLiteDriver;
class QJSEngine;

// One computation of a counter: runs the counter statement on a connection of its own to the
// collection database, counts the rows (one each, or by a quantity column) and adds the sum
// formula up over them, prices brought to one currency. It reports once, by
// sql_results_received, and deletes itself when its run ends.
//
// Columns of the statement, in order: the formula's parameters, the quantity column when
// counting by field, then the loan state.
class AsyncCounterRequestThread : public QThread
{
    Q_OBJECT
public:
    // One evaluation of the formula taking longer is interrupted: the sum is then not a number.
    static constexpr int scriptTimeBoundMs = 2000;

    AsyncCounterRequestThread(QObject *parent, const QString &databasePath, const QString &sql, const QString &key,
                              const QString &sumFormula);
    ~AsyncCounterRequestThread() override;

    // Before start(): records count by the integer of the quantity column; one that holds
    // none counts defaultCount.
    void setCustomCounting(const QString &field, int defaultCount);
    // Any thread: the run stops at the next row (its statement and formula interrupted) and
    // reports nothing.
    void requestStop();
    bool isStopRequested() const { return m_stop.loadAcquire() != 0; }
    // Instead of start(): the computation in the calling thread, on its connection db (the
    // collection's own, once a connection of the thread's own would no longer reach the file).
    // Reports as a run does; the object is then the caller's to delete.
    void runOn(const QSqlDatabase &db);

signals:
    // count: the records counted (or their quantities), -1 when the statement failed.
    // summed: whether the formula was added up over at least one record; sum is then the
    // total in the currency (not a number when an evaluation failed), else 0.
    // currency: the result currency; empty when no value read as a price.
    void sql_results_received(const QString &key, qint64 count, double sum, const QString &currency, bool summed);

public slots:
    void onFinished();

protected:
    void run() override;

private:
    // openError: why db could not be opened, empty when it is open.
    void compute(const QSqlDatabase &db, const QString &openError);

    const QString m_databasePath;
    const QString m_sql;
    const QString m_key;
    const QString m_sumFormula;
    bool m_countingByField = false;
    QString m_quantityField;
    int m_defaultCount = 0;

    QAtomicInt m_stop;
    // What a stop interrupts while the run uses them.
    QMutex m_interruptLock;
    CustomQSQLiteDriver *m_driver = nullptr;
    QJSEngine *m_engine = nullptr;
};

#endif // ASYNCCOUNTERREQUESTTHREAD_H
