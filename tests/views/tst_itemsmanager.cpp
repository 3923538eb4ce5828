#include "dbrecordsnapshot.h"
#include "itemsmanager.h"
#include "sqlengine.h"
#include "sqlmodel.h"
#include "testrequestinfo.h"
#include "viewtestcollection.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{

// A statement of count rows of the books table, made up by SQLite itself.
QString countedRows(int count)
{
    return QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                          "SELECT x, 'books', NULL, 'title ' || x FROM c")
        .arg(count);
}

void describeTitles(DBRequestInfo &info)
{
    DBTableFieldData title("title", DBTableFieldData::Text);
    title.setLabel("Title");
    fillRequestInfo(info, {{"books", requestColumns({title})}});
}

// The manager's signals in the order they came, with the first and last row of each list.
class ItemLog : public QObject
{
public:
    explicit ItemLog(ItemsManager *manager)
    {
        connect(manager, &ItemsManager::reset, this, [this] { log << "reset"; });
        connect(manager, &ItemsManager::sortChanged, this, [this] { log << "sortChanged"; });
        connect(manager, &ItemsManager::itemsAdded, this, [this](const QPersistentModelIndexList &list) {
            added << list;
            log << QString("added %1 %2").arg(list.first().row()).arg(list.last().row());
        });
        connect(manager, &ItemsManager::itemsUpdated, this,
                [this](const QPersistentModelIndexList &list) { log << QString("updated %1").arg(list.size()); });
        connect(manager, &ItemsManager::itemsRemoved, this, [this] { log << "removed"; });
        connect(manager, &ItemsManager::selectionMaybeChanged, this, [this] { log << "selectionMaybeChanged"; });
    }
    QStringList take()
    {
        const QStringList taken = log;
        log.clear();
        return taken;
    }
    QStringList log;
    QList<QPersistentModelIndexList> added;
};

} // namespace

class TestItemsManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneListPerChunk();
    void emitAvailableItems();
    void savedRecordsAreUpdated();
    void removalCleansTheSelectionFirst();
    void reSortRemovesNothingThenSorts();
    void newRequestStartsFromOneReset();

private:
    ViewTestCollection *m_collection = nullptr;
    SQLModel *m_model = nullptr;
    ItemsManager *m_manager = nullptr;
};

void TestItemsManager::init()
{
    m_collection = new ViewTestCollection;
    QVERIFY(m_collection->isReady());
    m_model = new SQLModel(m_collection->factory()->sqlEngine());
    describeTitles(m_model->requestInfo());
    m_manager = new ItemsManager(m_model);
    QCOMPARE(m_manager->parent(), m_model);
}

void TestItemsManager::cleanup()
{
    delete m_model;
    delete m_collection;
    m_model = nullptr;
    m_collection = nullptr;
}

void TestItemsManager::oneListPerChunk()
{
    ItemLog log(m_manager);
    QSignalSpy inserted(m_model, &QAbstractItemModel::rowsInserted);
    QVERIFY(m_collection->load(m_model, countedRows(5000)));
    QCOMPARE(m_model->rowCount(), 5000);
    // The query thread streams more than one chunk; each becomes one list.
    QVERIFY(inserted.size() > 1);
    QCOMPARE(log.added.size(), inserted.size());
    int next = 0;
    for (const QPersistentModelIndexList &list : qAsConst(log.added)) {
        for (const QPersistentModelIndex &index : list) {
            QCOMPARE(index.row(), next++);
            QCOMPARE(index.column(), 0);
        }
    }
    QCOMPARE(next, 5000);
}

void TestItemsManager::emitAvailableItems()
{
    ItemLog log(m_manager);
    m_manager->emitAvailableItems();
    QVERIFY(log.take().isEmpty());
    QVERIFY(m_collection->load(m_model, countedRows(3)));
    log.take();
    // Announced again, also to listeners that hold the rows already.
    m_manager->emitAvailableItems();
    QCOMPARE(log.take(), QStringList{"added 0 2"});
}

void TestItemsManager::savedRecordsAreUpdated()
{
    QVERIFY(m_collection->load(m_model, countedRows(3)));
    ItemLog log(m_manager);
    DBRecordSnapshot saved("books", 2, m_model->index(1, 0));
    saved.setValue("title", "renamed");
    m_model->updateRecords({saved});
    QCOMPARE(log.take(), QStringList{"updated 1"});
    m_model->updateRecords({});
    QCOMPARE(log.take(), QStringList{"updated 0"});
}

void TestItemsManager::removalCleansTheSelectionFirst()
{
    QVERIFY(m_collection->load(m_model, countedRows(3)));
    // A view connects after the manager, as the views do.
    QStringList order;
    connect(m_manager, &ItemsManager::itemsRemoved, this, [&order] { order << "view drops items"; });
    connect(m_manager, &ItemsManager::selectionMaybeChanged, this, [&order] { order << "selection cleaned"; });
    m_model->removeRecords({DBRecordSnapshot("books", 1, m_model->index(0, 0))});
    QCOMPARE(order, (QStringList{"selection cleaned", "view drops items"}));
}

void TestItemsManager::reSortRemovesNothingThenSorts()
{
    QVERIFY(m_collection->load(m_model, countedRows(3)));
    ItemLog log(m_manager);
    m_model->sort(ViewTestCollection::Title, Qt::DescendingOrder);
    QCOMPARE(log.take(), (QStringList{"selectionMaybeChanged", "removed", "sortChanged"}));
    // The same order again moves nothing.
    m_model->sort(ViewTestCollection::Title, Qt::DescendingOrder);
    QCOMPARE(log.take(), QStringList{"sortChanged"});
}

void TestItemsManager::newRequestStartsFromOneReset()
{
    QVERIFY(m_collection->load(m_model, countedRows(4)));
    ItemLog log(m_manager);
    // The same panel elements again: the model is cleared, as the view panel does.
    m_model->cancelRunningTasks();
    m_model->clear();
    QVERIFY(m_collection->load(m_model, countedRows(2)));
    const QStringList logged = log.take();
    QCOMPARE(logged.count("reset"), 1);
    QCOMPARE(logged.first(), QString("reset"));
    QVERIFY(logged.contains("added 0 1"));
}

QTEST_MAIN(TestItemsManager)
#include "tst_itemsmanager.moc"
