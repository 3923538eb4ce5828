#include "customqsqlitedriver.h"
#include "dialoganswerer.h"
#include "sqlengine.h"
#include "testcollection.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>

namespace
{

// Keeps a connection name registered by another thread, where no other thread may use it.
class ForeignConnection
{
public:
    explicit ForeignConnection(const QString &name)
    {
        m_thread.reset(QThread::create([this, name] {
            QSqlDatabase::addDatabase(new CustomQSQLiteDriver, name);
            m_ready.release();
            m_done.acquire();
            QSqlDatabase::removeDatabase(name);
        }));
        m_thread->start();
        m_ready.acquire();
    }
    ~ForeignConnection()
    {
        m_done.release();
        m_thread->wait();
    }

private:
    QScopedPointer<QThread> m_thread;
    QSemaphore m_ready;
    QSemaphore m_done;
};

// The rows of one plain task of the query thread, as the GUI thread receives them.
int countRows(SQLEngine *engine, const QString &sql)
{
    int rows = -1;
    int id = -1;
    QObject receiver;
    QObject::connect(engine, &SQLEngine::taskFinished, &receiver, [&](const SQLEngineTask &task) {
        if (task.id == id)
            rows = task.result.records.rows.size();
    });
    id = engine->addTask(SQLEngineTask(SQLEngineTask::FetchRecords, sql));
    if (!QTest::qWaitFor([&] { return rows >= 0; }, 5000))
        qWarning("The query thread did not answer");
    return rows;
}

} // namespace

// The database object opens and closes the query thread of the views with the database.
class TestDBFactoryEngine : public QObject
{
    Q_OBJECT
private slots:
    void opensAndClosesWithItsQueryThread();
    void failedWaitLeavesNothingOpen();
};

void TestDBFactoryEngine::opensAndClosesWithItsQueryThread()
{
    TestCollection collection;
    collection.setTable("books", {"title:text"});
    SQLEngine *engine = collection.factory()->sqlEngine();
    QVERIFY(engine);
    QCOMPARE(engine->parent(), collection.factory());
    for (int round = 0; round < 3; ++round) {
        QVERIFY(collection.openAndSync());
        QVERIFY(engine->isRunning());
        const SQLEngineInformations informations = engine->informations();
        QCOMPARE(informations.connectionName, DBFactory::queryConnectionName);
        QCOMPARE(informations.databaseName, collection.factory()->databasePath());
        QCOMPARE(informations.revision, round); // one above the last at every opening
        QVERIFY(QSqlDatabase::contains(DBFactory::queryConnectionName));

        QVERIFY(collection.factory()->executeQuery("INSERT INTO books (title) VALUES ('dune')"));
        QCOMPARE(countRows(engine, "SELECT id FROM books"), round + 1);

        collection.factory()->closeDatabase();
        QVERIFY(!engine->isRunning());
        QVERIFY(!QSqlDatabase::contains(DBFactory::queryConnectionName));
        QVERIFY(!QSqlDatabase::contains(DBFactory::connectionName));
    }
}

void TestDBFactoryEngine::failedWaitLeavesNothingOpen()
{
    TestCollection collection;
    collection.setTable("books", {"title:text"});
    {
        // The query thread cannot get its connection: opening gives up after its wait.
        ForeignConnection taken(DBFactory::queryConnectionName);
        DialogAnswerer answerer;
        QString error;
        QVERIFY(!collection.factory()->openDatabase(&error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(answerer.messageTexts().size(), 1);
        QVERIFY(answerer.messageTexts().first().contains(error));
        QVERIFY(!collection.factory()->sqlEngine()->isRunning());
        QVERIFY(!collection.factory()->isOpen());
        QVERIFY(!QSqlDatabase::contains(DBFactory::connectionName));
    }
    QVERIFY(collection.openAndSync());
    QVERIFY(collection.factory()->sqlEngine()->isRunning());
    QCOMPARE(countRows(collection.factory()->sqlEngine(), "SELECT id FROM books"), 0);
}

QTEST_MAIN(TestDBFactoryEngine)
#include "tst_dbfactoryengine.moc"
