/*
 * Runs one SQL query and reports its row count, or the total of a quantity column, with an
 * optional sum that a script formula computes from each row's first columns. run() opens its own
 * connection on the worker thread while runOn() uses the caller's; both end in compute(), which
 * emits one result, or none after a stop. The driver and the engine are shared with requestStop()
 * under m_interruptLock, so another thread can break off a query or a script. setCustomCounting()
 * belongs before the start, as compute() reads its fields without a lock.
 */
#include "asynccounterrequestthread.h"

#include "currencyutil.h"
#include "customqsqlitedriver.h"
#include "dbthreadconnection.h"
#include "statistics_log.h"
#include "statsumformula.h"

#include <QAtomicInteger>
#include <QElapsedTimer>
#include <QJSEngine>
#include <QMap>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QWaitCondition>

#include <cmath>
#include <memory>

namespace
{

// Interrupts the engine when one evaluation outlasts the bound: the formula can only be
// arithmetic, so this never happens but through a fault of ours.
class ScriptWatchdog
{
public:
    ScriptWatchdog(QJSEngine *engine, int boundMs) : m_engine(engine), m_bound(boundMs)
    {
        m_thread.reset(QThread::create([this] { watch(); }));
        m_thread->start(QThread::LowPriority);
    }
    ~ScriptWatchdog()
    {
        {
            // Set under the mutex, which the watching thread gives up only while it waits: the
            // wake cannot fall between its test of m_done and its wait.
            QMutexLocker locker(&m_mutex);
            m_done = true;
            m_wake.wakeAll();
        }
        m_thread->wait();
    }
    void enter()
    {
        // Numbered before the call is flagged, so that many short calls in a row are not taken for
        // one long call.
        m_serial.fetchAndAddRelease(1);
        m_inCall.storeRelease(1);
    }
    void leave() { m_inCall.storeRelease(0); }

private:
    void watch()
    {
        QMutexLocker locker(&m_mutex);
        quint64 seen = 0;
        QElapsedTimer since;
        since.start();
        while (!m_done) {
            m_wake.wait(&m_mutex, 50);
            if (m_done)
                break;
            const quint64 serial = m_serial.loadAcquire();
            // The clock restarts when no call runs or a new one has begun. Two polls that both
            // find call 7 running let it go on; finding call 8 restarts it. Time thus counts from
            // the poll that first saw the call.
            if (!m_inCall.loadAcquire() || serial != seen) {
                seen = serial;
                since.restart();
            } else if (since.elapsed() > m_bound) {
                // The interrupted call returns an error value, which compute() turns into a sum
                // that is not a number.
                m_engine->setInterrupted(true);
            }
        }
    }

    QJSEngine *m_engine;
    int m_bound;
    QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_done = false;
    QAtomicInteger<quint64> m_serial;
    QAtomicInt m_inCall;
    std::unique_ptr<QThread> m_thread;
};

// Algorithm of the result currency: the default currency when a value was read in it,
// otherwise the most frequent one, the first code in order among equals.
QString resultCurrency(const QMap<QString, int> &counts)
{
    const QString preferred = CurrencyUtil::defaultCurrency();
    if (counts.contains(preferred))
        return preferred;
    QString best;
    int most = 0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        // Only a larger count replaces the best, and QMap runs in key order: with CHF 2 and USD 2,
        // neither being the default, CHF stays. An empty map gives an empty code.
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return best;
}

} // namespace

AsyncCounterRequestThread::AsyncCounterRequestThread(QObject *parent, const QString &databasePath, const QString &sql,
                                                     const QString &key, const QString &sumFormula)
    : QThread(parent), m_databasePath(databasePath), m_sql(sql), m_key(key), m_sumFormula(sumFormula)
{
    connect(this, &QThread::finished, this, &AsyncCounterRequestThread::onFinished);
}

AsyncCounterRequestThread::~AsyncCounterRequestThread()
{
    // Never destroyed running: an owner that goes away stops the run and waits for it.
    requestStop();
    wait();
}

void AsyncCounterRequestThread::setCustomCounting(const QString &field, int defaultCount)
{
    m_countingByField = true;
    m_quantityField = field;
    m_defaultCount = defaultCount;
}

void AsyncCounterRequestThread::requestStop()
{
    // Raised before the pointers are looked at: a stop too early to find a driver or an engine is
    // still seen by the checks in compute().
    m_stop.storeRelease(1);
    QMutexLocker locker(&m_interruptLock);
    if (m_engine)
        m_engine->setInterrupted(true);
    if (m_driver)
        m_driver->interrupt(false);
}

void AsyncCounterRequestThread::onFinished()
{
    // Once started, the object frees itself after its thread has ended, so no owner may keep a
    // plain pointer past that. runOn() starts no thread and leaves the deletion to its caller.
    deleteLater();
}

void AsyncCounterRequestThread::run()
{
    // Opened here and not in the constructor, because a Qt database connection may only be used by
    // the thread that created it.
    DBThreadConnection connection(m_databasePath);
    compute(connection.database(), connection.isOpen() ? QString() : connection.errorText());
}

void AsyncCounterRequestThread::runOn(const QSqlDatabase &db)
{
    compute(db, db.isOpen() ? QString() : db.lastError().text());
}

void AsyncCounterRequestThread::compute(const QSqlDatabase &db, const QString &openError)
{
    const StatSumFormula formula(m_sumFormula);
    const int parameterCount = formula.parameters().size();
    // Columns are read by position: the query must select the formula's parameters first, in their
    // order, then the quantity. With two parameters the quantity is column 2.
    const int quantityColumn = m_countingByField ? parameterCount : -1;

    // Stays -1 when the query could not run, which sets a failure apart from a result without
    // rows, 0.
    qint64 count = -1;
    double sum = 0;
    bool summed = false;
    QMap<QString, int> currencies;

    const bool open = openError.isEmpty() && db.isOpen();
    {
        QMutexLocker locker(&m_interruptLock);
        m_driver = qobject_cast<CustomQSQLiteDriver *>(db.driver());
    }
    std::unique_ptr<QJSEngine> engine;
    std::unique_ptr<ScriptWatchdog> watchdog;
    QJSValue function;
    bool formulaRuns = false;
    if (!formula.isEmpty() && !isStopRequested()) {
        engine = std::make_unique<QJSEngine>();
        {
            QMutexLocker locker(&m_interruptLock);
            m_engine = engine.get();
        }
        watchdog = std::make_unique<ScriptWatchdog>(engine.get(), scriptTimeBoundMs);
        if (formula.isUsable()) {
            watchdog->enter();
            function = engine->evaluate(formula.script());
            watchdog->leave();
            formulaRuns = function.isCallable();
        }
        if (!formulaRuns)
            qCDebug(statisticsLog) << "sum formula not usable:" << m_sumFormula.left(80);
    }

    if (m_sql.isEmpty()) {
        // A filter that reads no table counts nothing.
        count = 0;
    } else if (open && !isStopRequested()) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        qCDebug(statisticsLog) << m_sql;
        if (!query.exec(m_sql)) {
            // A stop interrupts the running query and makes it fail as well; that is no error to
            // log.
            if (!isStopRequested())
                qCWarning(statisticsLog) << "ERROR exec" << query.lastError().text() << m_sql;
        } else {
            count = 0;
            QJSValueList arguments;
            arguments.reserve(parameterCount);
            while (query.next()) {
                if (isStopRequested())
                    break;
                if (!formula.isEmpty()) {
                    // Set by the first row, so a result without rows reports no sum rather than a
                    // sum of 0.
                    summed = true;
                    // Once not a number, the total stays so: nothing more to evaluate.
                    if (!formulaRuns) {
                        sum = qQNaN();
                    } else if (!std::isnan(sum)) {
                        arguments.clear();
                        for (int i = 0; i < parameterCount; ++i) {
                            const QString text = query.value(i).toString();
                            double value = 0;
                            QString code;
                            if (CurrencyUtil::parsePrice(text, &value, &code)) {
                                // Brings prices of different currencies to euros before they are
                                // added; the total is multiplied by the result currency's rate at
                                // the end. With a rate of 1.25, a price of 10 goes in as 8.
                                value /= CurrencyUtil::rateToEuro(code);
                                ++currencies[code];
                            } else {
                                // A text that is neither a price nor a number goes in as 0, so one
                                // odd cell does not spoil the total.
                                bool number = false;
                                value = text.toDouble(&number);
                                if (!number)
                                    value = 0;
                            }
                            arguments << QJSValue(value);
                        }
                        watchdog->enter();
                        const QJSValue result = function.call(arguments);
                        watchdog->leave();
                        if (result.isError() || !result.isNumber())
                            sum = qQNaN();
                        else
                            sum += result.toNumber();
                    }
                }
                if (quantityColumn < 0) {
                    ++count;
                } else {
                    bool integer = false;
                    // A quantity of "3" adds 3, while an empty text or "2.5" is no integer and
                    // adds the default count.
                    const int quantity = query.value(quantityColumn).toString().toInt(&integer, 10);
                    count += integer ? quantity : m_defaultCount;
                }
            }
        }
    } else if (!open) {
        qCWarning(statisticsLog) << "ERROR exec" << openError << m_sql;
    }

    {
        // Cleared under the lock before the engine is destroyed and the connection is given back,
        // so requestStop() cannot reach either afterwards.
        QMutexLocker locker(&m_interruptLock);
        m_driver = nullptr;
        m_engine = nullptr;
    }
    // The order matters: the watchdog's thread holds a plain pointer to the engine and must have
    // ended first, and the function value must be released while its engine still exists.
    watchdog.reset();
    function = QJSValue();
    engine.reset();
    // A stopped run may have read only part of the rows, so its figures are dropped.
    if (isStopRequested())
        return;
    if (count < 0)
        summed = false;
    const QString currency = summed ? resultCurrency(currencies) : QString();
    const double total = summed ? sum * CurrencyUtil::rateToEuro(currency) : 0.0;
    emit sql_results_received(m_key, count, total, currency, summed);
}
