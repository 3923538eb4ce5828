#include "dbfactory.h"
#include "filtercountworker.h"
#include "testcollection.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{
QtMessageHandler previousHandler = nullptr;
QStringList sqlWarnings;

void recordSqlWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("QSql")))
        sqlWarnings.append(message);
    previousHandler(type, context, message);
}

// Seconds of work for SQLite unless interrupted.
const QString slowCount = QStringLiteral(
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 2000000000) SELECT COUNT(*) FROM c");
} // namespace

// The panel's counts in a thread of their own.
class TestFilterCountWorker : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void countsArriveQueued();
    void newerRequestSupersedes();
    void closingMidPassJoins();

private:
    std::unique_ptr<TestCollection> m_collection;
    QString m_path;
};

void TestFilterCountWorker::init()
{
    sqlWarnings.clear();
    previousHandler = qInstallMessageHandler(recordSqlWarnings);
    m_collection = std::make_unique<TestCollection>();
    m_collection->setTable(QStringLiteral("books"), {QStringLiteral("title:text")});
    QVERIFY(m_collection->openAndSync());
    QVERIFY(m_collection->factory()->executeQueries({QStringLiteral("INSERT INTO books (title) VALUES ('a')"),
                                                     QStringLiteral("INSERT INTO books (title) VALUES ('b')"),
                                                     QStringLiteral("INSERT INTO books (title) VALUES ('c')")}));
    m_path = m_collection->factory()->databasePath();
}

void TestFilterCountWorker::cleanup()
{
    m_collection.reset();
    qInstallMessageHandler(previousHandler);
    // A connection left open or used from the wrong thread shows here.
    QVERIFY2(sqlWarnings.isEmpty(), qPrintable(sqlWarnings.join(QLatin1Char('\n'))));
}

void TestFilterCountWorker::countsArriveQueued()
{
    FilterCountWorker worker(m_path);
    QSignalSpy counted(&worker, &FilterCountWorker::counted);
    QSignalSpy finished(&worker, &FilterCountWorker::passFinished);
    worker.request({{QStringLiteral("all"), QStringLiteral("SELECT COUNT(*) FROM books")},
                    {QStringLiteral("broken"), QStringLiteral("SELECT COUNT(*) FROM nosuchtable")},
                    {QStringLiteral("some"), QStringLiteral("SELECT COUNT(*) FROM books WHERE title > 'a'")}});
    QVERIFY(worker.isBusy());
    // Nothing arrives outside the event loop of this thread.
    QThread::msleep(50);
    QCOMPARE(counted.count(), 0);
    QVERIFY(finished.wait(5000));
    QCOMPARE(counted.count(), 3);
    QCOMPARE(counted.at(0), (QVariantList{QStringLiteral("all"), qint64(3)}));
    QCOMPARE(counted.at(1), (QVariantList{QStringLiteral("broken"), qint64(-1)}));
    QCOMPARE(counted.at(2), (QVariantList{QStringLiteral("some"), qint64(2)}));
    QVERIFY(!worker.isBusy());
}

void TestFilterCountWorker::newerRequestSupersedes()
{
    FilterCountWorker worker(m_path);
    QSignalSpy counted(&worker, &FilterCountWorker::counted);
    QSignalSpy finished(&worker, &FilterCountWorker::passFinished);
    QList<FilterCountWorker::Count> older;
    for (int i = 0; i < 50; ++i)
        older.append({QStringLiteral("old"), QStringLiteral("SELECT COUNT(*) FROM books")});
    worker.request(older);
    QThread::msleep(20);
    worker.request({{QStringLiteral("new"), QStringLiteral("SELECT COUNT(*) FROM books")}});
    QVERIFY(finished.wait(5000));
    QTest::qWait(50);
    QCOMPARE(counted.count(), 1);
    QCOMPARE(counted.first().first().toString(), QStringLiteral("new"));
    QCOMPARE(finished.count(), 1);
}

void TestFilterCountWorker::closingMidPassJoins()
{
    auto worker = std::make_unique<FilterCountWorker>(m_path);
    QSignalSpy counted(worker.get(), &FilterCountWorker::counted);
    worker->request({{QStringLiteral("slow"), slowCount}, {QStringLiteral("next"), QStringLiteral("SELECT 1")}});
    QThread::msleep(100);
    worker->close();
    QVERIFY(worker->isClosed());
    QVERIFY(!worker->isBusy());
    worker->request({{QStringLiteral("late"), QStringLiteral("SELECT 1")}});
    QTest::qWait(50);
    QCOMPARE(counted.count(), 0);
    worker.reset();
    // The database file is free again: the thread's connection is gone.
    m_collection->factory()->closeDatabase();
}

QTEST_MAIN(TestFilterCountWorker)
#include "tst_filtercountworker.moc"
