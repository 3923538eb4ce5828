/*
 * Sends synthetic drags to an action panel and checks what reaches the undo stack and the data.
 * Two payloads are built: an item drag naming a widget by its address, and a record drag listing
 * tables with their ids. Both travel as XML in a QMimeData, marked as this program's own drag
 * unless a case leaves the mark out. dropOn plays enter, move and drop on a widget; the tests then
 * read the last command, the panel's entries or the flagged records. Every data row starts from a
 * new fixture in designer mode, as init and cleanup run around each one.
 */
#include "actionitem.h"
#include "actionitemcontainer.h"
#include "actionitemdragrecord.h"
#include "actiontaglist.h"
#include "dialoganswerer.h"
#include "dragorigin.h"
#include "gui_moveelementcommand.h"
#include "panelfixture.h"
#include "viewselectiondump.h"

#include <QApplication>
#include <QMimeData>
#include <QtTest>

#include <memory>

namespace
{
// Own: the data of a drag this program started; otherwise as another program's drop brings it.
QMimeData *itemPayload(qint64 address, bool own = true)
{
    // The record carries nothing but the address of the dragged widget, so the receiver has to
    // find out by itself whether an item still lives there. The caller owns the returned data.
    ActionItemDragRecord record;
    record.pointer_widget = address;
    auto *data = own ? DragOrigin::mark(new QMimeData) : new QMimeData;
    data->setData(ActionItemDragRecord::mimeType(), record.toXml(QStringLiteral("dump"), true, false).toUtf8());
    return data;
}

QMimeData *recordPayload(const QList<QPair<QString, QList<qint64>>> &items, bool own = true)
{
    // One entry is made per pair, without merging, so a table named twice reaches the drop twice.
    // repeatedRecordsCountOnce depends on this.
    ViewSelectionDump dump;
    XmlObjectMappingValueVector<ViewSelectionDumpItem> entries;
    // The pairs hold the table first and the ids second, while the dump item takes them the other
    // way round.
    for (const auto &item : items)
        entries.vector.append(ViewSelectionDumpItem(item.second, item.first));
    dump.setItems(entries);
    auto *data = own ? DragOrigin::mark(new QMimeData) : new QMimeData;
    data->setData(ViewSelectionDump::mimeType(), dump.toXml(QStringLiteral("dump"), true, false).toUtf8());
    return data;
}
// A drop of the data at the position, as the platform delivers it: enter, move, drop.
bool dropOn(QWidget *target, const QPoint &pos, QMimeData *data)
{
    // The position is in the target's own coordinates. The enter has to come first, because
    // QApplication remembers the widget that accepted it and delivers the move and the drop there.
    QDragEnterEvent enter(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    // A drop event starts out ignored, so the result is true only when a handler has accepted it.
    // sendEvent returns after the handlers ran, so the state can be checked at once.
    QDropEvent drop(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}
} // namespace

class TestItemDrops : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dropTargets_data();
    void dropTargets();
    void folderCannotMoveInAHorizontalRow();
    void panelDropAppends();
    void hostileItemDrags_data();
    void hostileItemDrags();
    void dragStartsAtTenTimesTheDistance_data();
    void dragStartsAtTenTimesTheDistance();
    void lockedPanelRefusesItemDrags();
    void droppedRecordsJoinTheList();
    void repeatedRecordsCountOnce();
    void hostileRecordDrops_data();
    void hostileRecordDrops();

private:
    // The move the drop pushed, null when none.
    const GUI_MoveElementCommand *lastMove() const
    {
        const QUndoStack &undo = m_proxy->stack;
        // The empty stack is tested first, as it would give index -1. The cast also yields null
        // when the newest command is of another kind. The stack keeps the command, so the pointer
        // must not be deleted.
        return undo.count() ? dynamic_cast<const GUI_MoveElementCommand *>(undo.command(undo.count() - 1)) : nullptr;
    }

    std::unique_ptr<PanelFixture> m_proxy;
    GUI_actionGraphicsView *m_panel = nullptr;
    ActionPanelView *m_view = nullptr;
    // The data rows address these entries by index. Index 4 is inner, which lies in the folder and
    // not directly in the panel.
    QList<GUI_activeItem *> m_items; // first, second, folder (holding inner), last
};

void TestItemDrops::init()
{
    m_proxy = std::make_unique<PanelFixture>();
    QVERIFY(m_proxy->opened);
    // Item drags are refused outside this mode, so it is on for all tests and the locked case
    // switches it off itself.
    m_proxy->designerMode = true;
    m_panel = m_proxy->addPanel();
    GUI_activeItemContainer *folder = newFolder(QStringLiteral("folder"));
    GUI_actionFilter *inner = newFilter(QStringLiteral("inner"));
    folder->appendItem(inner);
    m_items = {newFilter(QStringLiteral("first")), newFilter(QStringLiteral("second")), folder,
               newFilter(QStringLiteral("last")), inner};
    // Stops before index 4, as inner already has its place in the folder. The entries go in before
    // the view is made; a test adding one later has to call rebuild.
    for (int i = 0; i < 4; ++i)
        m_panel->appendItem(m_items.at(i));
    m_view = m_proxy->showPanel(m_panel);
}

void TestItemDrops::cleanup()
{
    // The plain pointers came from the fixture, so they are cleared before it is destroyed.
    m_view = nullptr;
    m_panel = nullptr;
    m_proxy.reset();
}

void TestItemDrops::dropTargets_data()
{
    // Source and target are indexes into m_items.
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    // Where on the target, from its top: a small number, its middle, or from its bottom.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("container"); // "panel" or "folder"
    // Counted with the dragged entry taken out: first dropped behind second gives 1, since only
    // second stands before it then. A drop at the end gives 4, the count before the move, and the
    // entry lands at position 3.
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("order"); // the panel afterwards

    QTest::newRow("first on lower half of second: swap")
        << 0 << 1 << "lower"
        << "panel" << 1 << QStringList{"second", "first", "folder", "last"};
    // The order does not change, yet the test still expects one command on the stack.
    QTest::newRow("first on upper half of second: stays")
        << 0 << 1 << "upper"
        << "panel" << 0 << QStringList{"first", "second", "folder", "last"};
    QTest::newRow("last on upper half of first") << 3 << 0 << "upper"
                                                 << "panel" << 0 << QStringList{"last", "first", "second", "folder"};
    // The order lists only the panel's direct entries, so first is missing from it once it is in
    // the folder. Index 0 puts it before inner.
    QTest::newRow("on the folder's middle: first in it") << 0 << 2 << "middle"
                                                         << "folder" << 0 << QStringList{"second", "folder", "last"};
    QTest::newRow("on the folder's header top: before it")
        << 3 << 2 << "top"
        << "panel" << 2 << QStringList{"first", "second", "last", "folder"};
    // The lowest strip of a folder means neither the folder nor the place after it: the entry goes
    // behind last.
    QTest::newRow("on the folder's bottom: end of the panel")
        << 0 << 2 << "bottom"
        << "panel" << 4 << QStringList{"second", "folder", "last", "first"};
    // Nothing leaves the panel here, so its list grows from four entries to five.
    QTest::newRow("a folder's item on the lower half of first")
        << 4 << 0 << "lower"
        << "panel" << 1 << QStringList{"first", "inner", "second", "folder", "last"};
}

void TestItemDrops::dropTargets()
{
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(QString, where);
    QFETCH(QString, container);
    QFETCH(int, index);
    QFETCH(QStringList, order);
    ActionItemCommon *dragged = qobject_cast<ActionItemCommon *>(m_proxy->actionPanelViewFor(m_items.at(source)));
    ActionItemCommon *onto = qobject_cast<ActionItemCommon *>(m_proxy->actionPanelViewFor(m_items.at(target)));
    QVERIFY(dragged && onto);
    // Read from the live widget, so upper and lower stay one pixel either side of the middle
    // whatever the height. With a height of 60 they are 29 and 31, and bottom is 51. The fixed
    // values 18 and 5 are meant for the folder rows.
    const int h = onto->height();
    const QMap<QString, int> ys{
        {"upper", h / 2 - 1}, {"lower", h / 2 + 1}, {"middle", 18}, {"top", 5}, {"bottom", h - 9}};
    // The events only point to the data, so it has to outlive dropOn and is freed here.
    std::unique_ptr<QMimeData> data(itemPayload(ActionItemCommon::addressOf(dragged)));
    bool accepted = false;
    accepted = dropOn(onto, QPoint(20, ys.value(where)), data.get());
    QVERIFY(accepted);
    QCOMPARE(m_proxy->stack.count(), 1);
    // The two kinds of container are identified differently: the panel by its containerId, the
    // folder by its guiId.
    const QString containerId = container == "panel" ? m_panel->containerId() : m_items.at(2)->guiId();
    const GUI_MoveElementCommand *move = lastMove();
    QVERIFY(move);
    QCOMPARE(move->toParentId(), containerId);
    QCOMPARE(move->toIndex(), index);
    QStringList labels;
    // Items and folders are cast separately to reach their labels. An entry of any other type
    // would be left out and make the comparison fail.
    for (XmlObjectMapping *entry : m_panel->items()) {
        if (auto *item = qobject_cast<GUI_actionItem *>(entry))
            labels.append(item->labelText());
        else if (auto *folder = qobject_cast<GUI_activeItemContainer *>(entry))
            labels.append(folder->labelText());
    }
    QCOMPARE(labels, order);
}

void TestItemDrops::folderCannotMoveInAHorizontalRow()
{
    m_panel->setOrientation(Qt::Horizontal);
    m_view->rebuild();
    // The widgets are asked for after the rebuild, so that none from the vertical layout is used.
    ActionItemCommon *folder = m_view->itemWidget(m_items.at(2));
    ActionItemCommon *first = m_view->itemWidget(m_items.at(0));
    std::unique_ptr<QMimeData> data(itemPayload(ActionItemCommon::addressOf(folder)));
    bool accepted = true;
    accepted = dropOn(first, QPoint(2, 2), data.get());
    QVERIFY(!accepted);
    QCOMPARE(m_proxy->stack.count(), 0);
}

void TestItemDrops::panelDropAppends()
{
    ActionItemCommon *first = m_view->itemWidget(m_items.at(0));
    std::unique_ptr<QMimeData> data(itemPayload(ActionItemCommon::addressOf(first)));
    bool accepted = false;
    // Below the last item: the panel itself.
    accepted = dropOn(m_view->viewport(), QPoint(20, 590), data.get());
    QVERIFY(accepted);
    QVERIFY(lastMove());
    // The command asks for index 4, the count before the move. As first leaves its old place, it
    // ends up at 3 and the panel still holds four entries, which shows a move and not a copy.
    QCOMPARE(lastMove()->toIndex(), 4);
    QCOMPARE(m_panel->indexOfItem(m_items.at(0)), 3);
    QCOMPARE(m_panel->items().size(), 4);
}

void TestItemDrops::hostileItemDrags_data()
{
    QTest::addColumn<QString>("payload");
    // Only the valid payload reads this; the other kinds are always marked as own, so that the
    // address or the content alone decides.
    QTest::addColumn<bool>("withSource");
    QTest::newRow("random address") << "random" << true;
    QTest::newRow("deleted widget") << "deleted" << true;
    QTest::newRow("live widget that is no item") << "foreign" << true;
    QTest::newRow("not a record") << "garbage" << true;
    QTest::newRow("no source: another program") << "valid" << false;
}

void TestItemDrops::hostileItemDrags()
{
    QFETCH(QString, payload);
    QFETCH(bool, withSource);
    ActionItemCommon *second = m_view->itemWidget(m_items.at(1));
    std::unique_ptr<QMimeData> data;
    if (payload == "random") {
        data.reset(itemPayload(0x7f1234567890));
    } else if (payload == "deleted") {
        // A second widget for the entry last. Its address is taken while it lives and the widget
        // is deleted before the drop, so the payload points to freed memory.
        auto *gone = new ActionItem(m_view, static_cast<GUI_actionItem *>(m_items.at(3)));
        const qint64 address = ActionItemCommon::addressOf(gone);
        delete gone;
        data.reset(itemPayload(address));
    } else if (payload == "foreign") {
        // The view is a living widget, so finding the address among live widgets is not enough: it
        // also has to be an item.
        data.reset(itemPayload(ActionItemCommon::addressOf(m_view)));
    } else if (payload == "garbage") {
        data.reset(DragOrigin::mark(new QMimeData));
        // The dump element is never closed and the address is not a number, so the record cannot
        // be read properly.
        data->setData(ActionItemDragRecord::mimeType(), QByteArray("<dump><pointer_widget val=\"x\"/>"));
    } else {
        // The address is right and the widget alive; only the mark of an own drag is missing.
        data.reset(itemPayload(ActionItemCommon::addressOf(m_view->itemWidget(m_items.at(0))), withSource));
    }
    // A copy of the entry pointers, so the comparison below catches a changed order as well as an
    // added or lost entry.
    const QList<XmlObjectMapping *> before = m_panel->items();
    // An item and the bare panel both take drops, so the same payload goes to each. The cast gives
    // the list one element type.
    for (QWidget *target : {static_cast<QWidget *>(second), m_view->viewport()}) {
        dropOn(target, QPoint(20, 40), data.get());
    }
    QCOMPARE(m_proxy->stack.count(), 0);
    QCOMPARE(m_panel->items(), before);
}

void TestItemDrops::dragStartsAtTenTimesTheDistance_data()
{
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("starts");
    QTest::newRow("five times") << 5 << false;
    QTest::newRow("ten times") << 10 << true;
}

void TestItemDrops::dragStartsAtTenTimesTheDistance()
{
    QFETCH(int, distance);
    QFETCH(bool, starts);
    ActionItemCommon *first = m_view->itemWidget(m_items.at(0));
    QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // With a start distance of 10 pixels the pointer goes from y 10 to 60 in the first row and to
    // 110 in the second, and only the latter may start a drag.
    const int step = distance * QApplication::startDragDistance();
    // A move has no button of its own; the left one is passed among the held buttons, as during a
    // real drag.
    QMouseEvent move(QEvent::MouseMove, QPoint(10, 10 + step), first->mapToGlobal(QPoint(10, 10 + step)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(first, &move);
    // The drag of the offscreen platform ends at once; its object stays until deleted later.
    QCOMPARE(!m_view->findChildren<QDrag *>().isEmpty(), starts);
    QTest::mouseRelease(first, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10 + step));
}

void TestItemDrops::lockedPanelRefusesItemDrags()
{
    // The view was built with the mode on and is not rebuilt, so the refusal depends on the mode
    // at the time of the drop.
    m_proxy->designerMode = false;
    ActionItemCommon *first = m_view->itemWidget(m_items.at(0));
    std::unique_ptr<QMimeData> data(itemPayload(ActionItemCommon::addressOf(first)));
    bool accepted = true;
    accepted = dropOn(m_view->itemWidget(m_items.at(1)), QPoint(20, 60), data.get());
    QVERIFY(!accepted);
    QCOMPARE(m_proxy->stack.count(), 0);
    // A double click on an item tells of the lock and opens nothing.
    QTest::mouseDClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QVERIFY(!m_proxy->lockedNotices.isEmpty());
}

void TestItemDrops::droppedRecordsJoinTheList()
{
    auto *list = new GUI_tagList;
    list->generateGuiId();
    list->tag_id = 3;
    m_panel->appendItem(list);
    // The list was added after the view was shown and gets its widget only here.
    m_view->rebuild();
    auto *widget = qobject_cast<ActionTagList *>(m_view->itemWidget(list));
    QVERIFY(widget);
    const QList<qint64> books = m_proxy->addBooks(5);
    const QList<qint64> films = m_proxy->addBooks(2, QStringLiteral("films"));
    // One book is in the list already.
    m_proxy->collection.factory()->executeQuery(
        QStringLiteral("UPDATE books SET reserved_tag_3 = 1 WHERE id = %1").arg(books.first()));
    std::unique_ptr<QMimeData> data(
        recordPayload({{QStringLiteral("books"), books}, {QStringLiteral("films"), films}}));
    m_proxy->designerMode = false; // records drop whatever the mode
    bool accepted = false;
    accepted = dropOn(widget, QPoint(20, 20), data.get());
    QVERIFY(accepted);
    QVERIFY(!widget->isDropHighlighted());
    // All five books count, including the one flagged beforehand.
    QCOMPARE(m_proxy->flagged(3), 5);
    QCOMPARE(m_proxy->flagged(3, QStringLiteral("films")), 2);
    QCOMPARE(m_proxy->stack.count(), 1);
    // Both tables share one command, so a single undo takes back the whole drop. The 7 is five
    // books and two films, the book already in the list included.
    QCOMPARE(m_proxy->stack.text(0), QStringLiteral("Update 7 item(s)"));
    QVERIFY(m_proxy->tagListRecounts > 0);
    m_proxy->stack.undo();
    // The one that was in the list before stays.
    QCOMPARE(m_proxy->flagged(3), 1);
    QCOMPARE(m_proxy->flagged(3, QStringLiteral("films")), 0);
}

void TestItemDrops::repeatedRecordsCountOnce()
{
    auto *list = new GUI_tagList;
    list->generateGuiId();
    list->tag_id = 2;
    m_panel->appendItem(list);
    m_view->rebuild();
    auto *widget = qobject_cast<ActionTagList *>(m_view->itemWidget(list));
    const QList<qint64> books = m_proxy->addBooks(5);
    // The views' payload: the table's item once per record.
    QList<QPair<QString, QList<qint64>>> items;
    // Five entries of the same five ids make 25 ids in the payload.
    for (int i = 0; i < 5; ++i)
        items.append({QStringLiteral("books"), books});
    std::unique_ptr<QMimeData> data(recordPayload(items));
    dropOn(widget, QPoint(20, 20), data.get());
    QCOMPARE(m_proxy->flagged(2), 5);
    QCOMPARE(m_proxy->stack.count(), 1);
    // The flagged count would be 5 even if repeats were written again; this text is what shows
    // that they were counted once.
    QCOMPARE(m_proxy->stack.text(0), QStringLiteral("Update 5 item(s)"));
}

void TestItemDrops::hostileRecordDrops_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("withSource");
    // The list's number; the tables have the columns of 0 to 8.
    QTest::addColumn<int>("number");
    // Where false, the test does not ask whether the drop was accepted, only that it changed
    // nothing and raised no message.
    QTest::addColumn<bool>("refused");
    QTest::newRow("unknown table") << "nosuchtable" << true << 4 << false;
    // The quote would end a quoted SQL name and turn the rest into a condition and a comment, if
    // the name went into a statement as it is.
    QTest::newRow("quoted table") << "books\" WHERE 1=1; --" << true << 4 << false;
    QTest::newRow("system table") << "quelv_system_filter_counter" << true << 4 << false;
    QTest::newRow("no source") << "books" << false << 4 << true;
    // This row and the next lie just outside the range: -1 below 0, and 9 above 8.
    QTest::newRow("list numbered -1") << "books" << true << -1 << true;
    QTest::newRow("list without a column") << "books" << true << 9 << true;
}

void TestItemDrops::hostileRecordDrops()
{
    QFETCH(QString, table);
    QFETCH(bool, withSource);
    QFETCH(int, number);
    QFETCH(bool, refused);
    auto *list = new GUI_tagList;
    list->generateGuiId();
    list->tag_id = number;
    m_panel->appendItem(list);
    m_view->rebuild();
    auto *widget = qobject_cast<ActionTagList *>(m_view->itemWidget(list));
    // The ids are those of real books even when the payload names another table, so writing to the
    // wrong table would show in the flagged count.
    const QList<qint64> books = m_proxy->addBooks(3);
    std::unique_ptr<QMimeData> data(recordPayload({{table, books}}, withSource));
    // Has to exist before the drop to collect the messages shown during it.
    DialogAnswerer answers;
    bool accepted = true;
    accepted = dropOn(widget, QPoint(20, 20), data.get());
    if (refused) {
        QVERIFY(!accepted);
        QVERIFY(!widget->isDropHighlighted());
    }
    QCOMPARE(m_proxy->flagged(4), 0);
    QCOMPARE(m_proxy->stack.count(), 0);
    // Nothing failed on the way: no database error reached the user.
    QVERIFY2(answers.messageTexts().isEmpty(), qPrintable(answers.messageTexts().join('\n')));
}

// The test class is declared in a source file, so the moc output with its meta-object has to be
// included below.
QTEST_MAIN(TestItemDrops)
#include "tst_itemdrops.moc"
