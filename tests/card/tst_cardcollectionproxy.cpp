// The owner of the collection's record card: the card it keeps, rebuilds and throws away,
// and when removed records close it.
#include "cardfixture.h"

#include <QtTest>

namespace
{

// With an ean and a shelf the record passes the card's field checks; shelf is the mandatory text
// on the second page.
QVariantMap valid()
{
    return {{"ean", "0"}, {"shelf", "A1"}};
}

} // namespace

class TestCardCollectionProxy : public QObject
{
    Q_OBJECT

private slots:
    void cardRebuiltAfterDestroy();
    void closedOnRemoval_data();
    void closedOnRemoval();
    void removalThroughUndoCommands();
    void cardOutlivesProxy();
};

void TestCardCollectionProxy::cardRebuiltAfterDestroy()
{
    // Declared before the fixture, so it is destroyed after it and still answers while the proxy
    // and the card go down.
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert(valid());
    // A QPointer turns null when the widget is deleted, so the deletion can be checked below
    // without touching a dead pointer.
    QPointer<CardCollectionWidget> first = f.card();
    QVERIFY(first);
    QCOMPARE(first->parentWidget(), &f.central);
    QVERIFY(!f.proxy->isCardVisible());

    f.proxy->destroyCardWidget();
    QVERIFY(first.isNull());
    QVERIFY(!f.card());
    // Without a card both calls do nothing: they must cope with the missing widget and not build
    // one. Showing a record does that.
    f.proxy->setCardVisible(true);
    f.proxy->setEditMode(true);
    QVERIFY(!f.card());
    QVERIFY(!f.proxy->isCardVisible());

    QVERIFY(f.show(id));
    QVERIFY(f.card());
    QVERIFY(f.proxy->isCardVisible());
    QCOMPARE(f.card()->currentSnapshot().id(), id);
}

void TestCardCollectionProxy::closedOnRemoval_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("closed");
    QTest::newRow("its record") << true << "card" << true << true;
    QTest::newRow("other records of the table") << true << "card" << false << false;
    QTest::newRow("the id in another table") << true << "other" << true << false;
    // Table names are compared with their case, so "CARD" leaves the card of "card" open.
    QTest::newRow("table named in capitals") << true << "CARD" << true << false;
    QTest::newRow("card hidden") << false << "card" << true << false;
}

void TestCardCollectionProxy::closedOnRemoval()
{
    QFETCH(bool, shown);
    QFETCH(QString, table);
    QFETCH(bool, listed);
    QFETCH(bool, closed);
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert(valid());
    const qint64 other = f.insert(valid());
    QVERIFY(f.show(id));
    if (!shown) {
        f.proxy->setCardVisible(false);
        QTRY_VERIFY(!f.card()->isVisible());
    }
    // The shown id comes second in the list, so a check of the first removed id alone would miss
    // it.
    f.proxy->closeCardOnRecordsRemoved(table, listed ? QList<qint64>{other, id} : QList<qint64>{other});
    if (closed)
        QTRY_VERIFY(!f.card()->isVisible());
    else
        QCOMPARE(f.card()->isVisible(), shown);
}

// The undoable removal and the undone creation of the shown record hide it; others do not.
void TestCardCollectionProxy::removalThroughUndoCommands()
{
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    const qint64 id = f.insert(valid());
    const qint64 other = f.insert(valid());
    QVERIFY(f.show(id));
    // QUndoStack::push() takes ownership of the command and runs its redo() at once, so the
    // removal happens here.
    f.stack.push(new DBRemoveRecordsCommand(&f.controller, {{CardFixture::table(), {other}}}));
    QTest::qWait(300);
    QVERIFY(f.card()->isVisible());
    f.stack.push(new DBRemoveRecordsCommand(&f.controller, {{CardFixture::table(), {id}}}));
    QTRY_VERIFY(!f.card()->isVisible());

    f.proxy->createNewCard(DBRecordSnapshot(CardFixture::table()));
    QVERIFY(f.proxy->isCardVisible());
    // Creating the card pushed its own command on top of the two removals, so this takes back the
    // creation and not a removal.
    f.stack.undo();
    QTRY_VERIFY(!f.card()->isVisible());
}

// The card belongs to the collection's central widget, not to the proxy.
void TestCardCollectionProxy::cardOutlivesProxy()
{
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    QPointer<CardCollectionWidget> card = f.card();
    // The controller holds a plain pointer, cleared first so that it does not dangle once the
    // proxy is gone.
    f.controller.cardProxy = nullptr;
    f.proxy.reset();
    QVERIFY(card);
    // Deleting a child takes it out of its parent's list, so the central widget does not delete it
    // a second time.
    delete card.data();
}

QTEST_MAIN(TestCardCollectionProxy)
#include "tst_cardcollectionproxy.moc"
