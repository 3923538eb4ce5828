/*
 * Runs add, remove, update and move commands on a host's undo stack and checks the layout tree by
 * the ids of its items, along with filter counts, view requests and cleared lists. Before every
 * test, init() writes a small collection to a temporary home, opens it through a new
 * LayoutEditHost and fills the books table, so the tests share no state. The data-driven tests
 * take their rows from the matching _data() slots. Expected numbers depend on the exact ids, order
 * and titles set up here, so a change to the fixture has to be carried through to the
 * expectations.
 */
#include "actionpaneledits.h"
#include "dbatomiccondition.h"
#include "dialoganswerer.h"
#include "gui_actionfilter.h"
#include "gui_actiongraphicsview.h"
#include "gui_actionsimple.h"
#include "gui_activeitemcontainer.h"
#include "gui_addelementcommand.h"
#include "gui_moveelementcommand.h"
#include "gui_removeelementcommand.h"
#include "gui_searchitem.h"
#include "gui_taglist.h"
#include "gui_updateelementcommand.h"
#include "gui_viewpanel.h"
#include "layoutedithost.h"
#include "testsupport.h"
#include "xmlobjectmappingregistry.h"

#include <QtTest>

#include <memory>

namespace
{

// With an empty title the filter gets no condition and matches every book. Otherwise it matches
// titles that start with the given text. The caller takes over the returned object.
GUI_actionFilter *newFilter(const QString &id, const QString &title = QString())
{
    auto *filter = new GUI_actionFilter;
    filter->setGuiId(id);
    filter->filter.setTables({QStringLiteral("books")});
    if (!title.isEmpty()) {
        auto *condition = new DBAtomicCondition;
        condition->field = QStringLiteral("title");
        condition->comparator = DBAtomicCondition::StartsWith;
        condition->value = title;
        filter->filter.addCondition(condition);
    }
    return filter;
}

// "panel": filter "all", folder "folder" (filters "a", "b", "c"), simple list "list0"
// (number 0); "views" beside it.
void fillLayout(GUI_collection *layout)
{
    // The tests find elements by these ids, so they have to stay unique across the whole tree.
    layout->centralPanel()->setGuiId(QStringLiteral("split"));
    layout->toolbarPanel()->setGuiId(QStringLiteral("toolbar"));
    auto *panel = new GUI_actionGraphicsView;
    panel->setGuiId(QStringLiteral("panel"));
    panel->appendItem(newFilter(QStringLiteral("all")));
    auto *folder = new GUI_activeItemContainer;
    folder->setGuiId(QStringLiteral("folder"));
    folder->label.setText(QStringLiteral("Shelf"));
    // Each filter in the folder selects by first letter: with the titles inserted in init(), "A"
    // matches Alpha and Another, while "B" and "C" match one book each.
    folder->appendItem(newFilter(QStringLiteral("a"), QStringLiteral("A")));
    folder->appendItem(newFilter(QStringLiteral("b"), QStringLiteral("B")));
    folder->appendItem(newFilter(QStringLiteral("c"), QStringLiteral("C")));
    panel->appendItem(folder);
    auto *list = new GUI_tagList;
    list->setGuiId(QStringLiteral("list0"));
    // Number 0 pairs this list with the column reserved_tag_0, which init() sets for two books.
    list->tag_id = 0;
    list->buildFilter({QStringLiteral("books")});
    panel->appendItem(list);
    layout->centralPanel()->addPanel(panel);
    auto *views = new GUI_viewPanel;
    views->setGuiId(QStringLiteral("views"));
    layout->centralPanel()->addPanel(views);
}

// Walks the indexes until itemAt() returns null, so no item count is needed. A null container
// gives an empty list, which makes a failed lookup show up as a mismatch instead of a crash.
QStringList idsOf(GUI_itemContainer *container)
{
    QStringList ids;
    for (int i = 0; container && container->itemAt(i); ++i)
        ids << container->itemAt(i)->guiId();
    return ids;
}

} // namespace

// The undoable edits of the layout, run on a collection with its database.
class TestLayoutCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addUndoRedo_data();
    void addUndoRedo();
    void removedFolderComesBackWhole();
    void updates_data();
    void updates();
    void moves_data();
    void moves();
    void newListNeverTakesANumberUndoCanBringBack();
    void viewsFollowTheTree();
    void editsThroughTheFacade();

private:
    GUI_itemContainer *container(const QString &id) { return m_host->containerById(id); }

    // The order matters: members are destroyed in reverse, so the host goes before the answerer
    // and the temporary home its collection lies in. cleanup() resets them in that same order.
    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<DialogAnswerer> m_answers;
    std::unique_ptr<LayoutEditHost> m_host;
};

void TestLayoutCommands::initTestCase()
{
    // QSettings and QStandardPaths derive their locations from these two names, so they are set
    // once before any test runs.
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_layoutcommands"));
}

void TestLayoutCommands::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    m_answers = std::make_unique<DialogAnswerer>();
    // The collection must be on disk before open() can find it by name, and the temporary home
    // must exist before either. fillLayout is passed as a function and builds the tree that gets
    // written.
    QVERIFY(LayoutEditHost::writeCollection(m_home->spacesPath() + QStringLiteral("Books/"), fillLayout,
                                            {{QStringLiteral("books"), QString()}}));
    m_host = std::make_unique<LayoutEditHost>();
    QVERIFY(m_host->open(QStringLiteral("Books"), 2));
    // These titles fix the expected counts: five books in total, two starting with A, and one each
    // with B, C and D.
    for (const char *title : {"Alpha", "Beta", "Another", "Cyan", "Delta"})
        QVERIFY(m_host->exec(QStringLiteral("INSERT INTO books (title) VALUES ('%1')").arg(QLatin1String(title))));
    // Flags two books as members of list number 0. The list number test checks that both flags
    // survive removing the list and undoing that.
    QVERIFY(m_host->exec(QStringLiteral("UPDATE books SET reserved_tag_0 = 1 WHERE title IN ('Alpha', 'Cyan')")));
}

void TestLayoutCommands::cleanup()
{
    // Removed elements go later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_host.reset();
    m_answers.reset();
    m_home.reset();
}

void TestLayoutCommands::addUndoRedo_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentId");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");
    // How many recounts a single run of the command should cause: 1 for a filter, 0 for the other
    // elements.
    QTest::addColumn<int>("recounts");

    QTest::newRow("filter") << "GUI_actionFilter"
                            << "panel" << 1 << "Add gui element Intelligent list"
                            << QStringList{"all", "new", "folder", "list0"} << 1;
    QTest::newRow("search item") << "GUI_searchItem"
                                 << "panel" << 0 << "Add gui element " << QStringList{"new", "all", "folder", "list0"}
                                 << 0;
    QTest::newRow("filter into a folder")
        << "GUI_actionFilter"
        << "folder" << 3 << "Add gui element Intelligent list" << QStringList{"a", "b", "c", "new"} << 1;
    // An index beyond the last item appends: 99 in a panel of three puts the new item fourth.
    QTest::newRow("index past the end") << "GUI_actionSimple"
                                        << "panel" << 99 << "Add gui element "
                                        << QStringList{"all", "folder", "list0", "new"} << 0;
    // A folder cannot go into a folder, so the expected list is the unchanged one and nothing is
    // recounted.
    QTest::newRow("folder into a folder")
        << "GUI_activeItemContainer"
        << "folder" << 0 << "Add gui element Folder" << QStringList{"a", "b", "c"} << 0;
}

void TestLayoutCommands::addUndoRedo()
{
    // The columns "text" and "after" are not fetched here because QTEST reads them by name from
    // the current row.
    QFETCH(QString, className);
    QFETCH(QString, parentId);
    QFETCH(int, index);
    QFETCH(int, recounts);
    // The record owns the element for the whole test, and element is only a second pointer to the
    // same object. It must not be handed over to the command.
    std::unique_ptr<XmlObjectMapping> record(XmlObjectMappingRegistry::create(className));
    auto *element = qobject_cast<GUI_activeItem *>(record.get());
    QVERIFY(element);
    element->setGuiId(QStringLiteral("new"));
    // A table without conditions matches all books, which gives the count of 5 checked at the end.
    if (auto *filter = qobject_cast<GUI_actionFilter *>(element))
        filter->filter.setTables({QStringLiteral("books")});
    const QStringList before = idsOf(container(parentId));

    auto *command = new GUI_AddElementCommand(m_host.get(), parentId, index, element);
    QTEST(command->text(), "text");
    // QUndoStack::push() takes ownership of the command and calls its redo() at once, so this is
    // the first run.
    m_host->stack.push(command);
    // The tree holds a copy; the caller's element stays its own.
    QVERIFY(m_host->findGuiElement(QStringLiteral("new"), nullptr) != element);
    QTEST(idsOf(container(parentId)), "after");
    m_host->stack.undo();
    QCOMPARE(idsOf(container(parentId)), before);
    m_host->stack.redo();
    QTEST(idsOf(container(parentId)), "after");
    // The command has run twice by now, once in push() and once in redo(), and undo adds no
    // recount. A filter therefore gives 2 * 1 = 2 entries, a search item 0.
    QCOMPARE(m_host->recounted.size(), 2 * recounts);
    if (recounts)
        QCOMPARE(m_host->counts.value(QStringLiteral("new")), 5);
}

void TestLayoutCommands::removedFolderComesBackWhole()
{
    // The folder stands at index 1, between "all" and "list0". The index passed has to match the
    // place of the element passed with it.
    m_host->stack.push(new GUI_RemoveElementCommand(
        m_host.get(), QStringLiteral("panel"), 1,
        qobject_cast<GUI_activeItem *>(m_host->findGuiElement(QStringLiteral("folder"), nullptr))));
    QCOMPARE(idsOf(container(QStringLiteral("panel"))), (QStringList{"all", "list0"}));
    QCOMPARE(m_host->requestedViews(), QStringList{"view forced"});
    QVERIFY(m_host->recounted.isEmpty());

    m_host->stack.undo();
    QCOMPARE(idsOf(container(QStringLiteral("panel"))), (QStringList{"all", "folder", "list0"}));
    QCOMPARE(idsOf(container(QStringLiteral("folder"))), (QStringList{"a", "b", "c"}));
    auto *folder = qobject_cast<GUI_activeItemContainer *>(m_host->findGuiElement(QStringLiteral("folder"), nullptr));
    QCOMPARE(folder->labelText(), QStringLiteral("Shelf"));
    // The undo has to recount each filter inside the folder, not just bring back the folder
    // itself, and it does so in item order.
    QCOMPARE(m_host->recounted, (QStringList{"a", "b", "c"}));
    QCOMPARE(m_host->counts.value(QStringLiteral("a")), 2);
    QCOMPARE(m_host->counts.value(QStringLiteral("b")), 1);
    QCOMPARE(m_host->counts.value(QStringLiteral("c")), 1);
    // No list was in it: nothing was cleared.
    QVERIFY(m_host->clearedLists.isEmpty());
}

void TestLayoutCommands::updates_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("condition");
    // The requests expected after the push: changing a title or label asks for no view, while
    // changing what a filter selects does.
    QTest::addColumn<QStringList>("requests");

    QTest::newRow("filter title") << "a"
                                  << "New title" << QString() << QStringList();
    QTest::newRow("filter conditions") << "a" << QString() << "D" << QStringList{"view"};
    QTest::newRow("folder label") << "folder"
                                  << "Cupboard" << QString() << QStringList();
}

void TestLayoutCommands::updates()
{
    QFETCH(QString, id);
    QFETCH(QString, label);
    QFETCH(QString, condition);
    auto *element = qobject_cast<GUI_activeItem *>(m_host->findGuiElement(id, nullptr));
    QVERIFY(element);
    const QString before = GUI_UndoCommand::dumpOf(element);
    auto *folderBefore = qobject_cast<GUI_activeItemContainer *>(element);
    // Remembers the item pointers, not just their ids, so that the later comparison can tell the
    // same objects from equal copies. For anything but a folder the list stays empty.
    const QList<GUI_activeItem *> folderItems = folderBefore ? folderBefore->items() : QList<GUI_activeItem *>();

    // The edit is made on a copy built from the dump. The live element keeps its old state until
    // the command runs, so the command can still take the old state from it.
    std::unique_ptr<GUI_activeItem> copy(
        GUI_UndoCommand::createFromDump(GUI_UndoCommand::classNameOf(element), before));
    if (auto *item = qobject_cast<GUI_actionItem *>(copy.get()); item && !label.isEmpty())
        item->label.setText(label);
    if (auto *folder = qobject_cast<GUI_activeItemContainer *>(copy.get()))
        folder->label.setText(label);
    // Replaces the value of the filter's first condition, so a row that sets a condition must name
    // a filter that already has an atomic one. "a" qualifies, while "all" has none.
    if (auto *filter = qobject_cast<GUI_actionFilter *>(copy.get()); filter && !condition.isEmpty())
        qobject_cast<DBAtomicCondition *>(filter->filter.conditions().conditions().first())->value = condition;
    const QString after = GUI_UndoCommand::dumpOf(copy.get());

    m_host->stack.push(new GUI_UpdateElementCommand(m_host.get(), element, after));
    QCOMPARE(GUI_UndoCommand::dumpOf(m_host->findGuiElement(id, nullptr)), after);
    QTEST(m_host->requestedViews(), "requests");
    // Going from "A" to "D" leaves only Delta, so the count falls from 2 to 1.
    if (!condition.isEmpty())
        QCOMPARE(m_host->counts.value(id), 1);
    m_host->stack.undo();
    QCOMPARE(GUI_UndoCommand::dumpOf(m_host->findGuiElement(id, nullptr)), before);
    // A folder's items are the same objects, never made again.
    if (auto *folder = qobject_cast<GUI_activeItemContainer *>(m_host->findGuiElement(id, nullptr)))
        QCOMPARE(folder->items(), folderItems);
    // Two edits of one item stay two entries.
    m_host->stack.redo();
    // The pointer fetched at the start is used again after an update, an undo and a redo, so it
    // relies on the element being changed in place and not replaced.
    m_host->stack.push(new GUI_UpdateElementCommand(m_host.get(), element, before));
    QCOMPARE(m_host->stack.count(), 2);
}

void TestLayoutCommands::moves_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("panel");
    QTest::addColumn<QStringList>("folder");

    const QStringList panel{"all", "folder", "list0"};
    const QStringList folder{"a", "b", "c"};
    // The target index counts positions before the item is taken out. "all" moves from 0 to 3 in a
    // panel of three and ends up last, at position 2.
    QTest::newRow("drop at the end of its own panel")
        << "all"
        << "panel" << 3 << QStringList{"folder", "list0", "all"} << folder;
    QTest::newRow("into a folder") << "list0"
                                   << "folder" << 1 << QStringList{"all", "folder"}
                                   << QStringList{"a", "list0", "b", "c"};
    QTest::newRow("out of a folder, past the end")
        << "b"
        << "panel" << 40 << QStringList{"all", "folder", "list0", "b"} << QStringList{"a", "c"};
    // This row and the two after it are refused moves: both containers must keep their order, and
    // the undo that follows must not disturb it either.
    QTest::newRow("folder into a folder") << "folder"
                                          << "folder" << 0 << panel << folder;
    QTest::newRow("unknown target") << "all"
                                    << "nowhere" << 0 << panel << folder;
    QTest::newRow("into a panel that is no container") << "all"
                                                       << "views" << 0 << panel << folder;
}

void TestLayoutCommands::moves()
{
    QFETCH(QString, id);
    QFETCH(QString, to);
    QFETCH(int, index);
    GUI_element *parent = nullptr;
    auto *element = qobject_cast<GUI_activeItem *>(m_host->findGuiElement(id, &parent));
    QVERIFY(element && parent);
    // The source index is read before the push, since the move changes it. The parent must be an
    // item container here, which holds for the ids in the rows: they all stand in "panel" or
    // "folder".
    const int from = dynamic_cast<GUI_itemContainer *>(parent)->indexOfItem(element);
    m_host->stack.push(new GUI_MoveElementCommand(m_host.get(), parent->guiId(), from, to, index, id));
    QTEST(idsOf(container(QStringLiteral("panel"))), "panel");
    QTEST(idsOf(container(QStringLiteral("folder"))), "folder");
    // The same object moved: nothing was made again.
    QCOMPARE(m_host->findGuiElement(id, nullptr), element);
    m_host->stack.undo();
    QCOMPARE(idsOf(container(QStringLiteral("panel"))), (QStringList{"all", "folder", "list0"}));
    QCOMPARE(idsOf(container(QStringLiteral("folder"))), (QStringList{"a", "b", "c"}));
}

void TestLayoutCommands::newListNeverTakesANumberUndoCanBringBack()
{
    const QString flagged = QStringLiteral("SELECT count(*) FROM books WHERE reserved_tag_0 = 1");
    QCOMPARE(m_host->number(flagged), 2);
    auto *old = qobject_cast<GUI_activeItem *>(m_host->findGuiElement(QStringLiteral("list0"), nullptr));
    // The list leaves the tree, but this command on the stack can still restore it, so number 0
    // has to count as taken and the next free number is 1.
    m_host->stack.push(new GUI_RemoveElementCommand(m_host.get(), QStringLiteral("panel"), 2, old));

    const int number = m_host->nextFreeTagListId();
    QCOMPARE(number, 1);
    QCOMPARE(m_host->space.data()->database()->maxTagId, 2);
    // A list on the stack frame is enough, because the add command puts a copy into the tree.
    GUI_tagList list;
    list.setGuiId(QStringLiteral("list1"));
    list.tag_id = number;
    list.buildFilter({QStringLiteral("books")});
    m_host->stack.push(new GUI_AddElementCommand(m_host.get(), QStringLiteral("panel"), 2, &list));
    // The first run of the add empties list 1 so that the new list starts without members. Number
    // 0 is not touched, and its two flagged books are counted again after the undos.
    QCOMPARE(m_host->clearedLists, QStringList{"1"});

    m_host->stack.undo();
    m_host->stack.undo();
    QCOMPARE(idsOf(container(QStringLiteral("panel"))), (QStringList{"all", "folder", "list0"}));
    QCOMPARE(m_host->number(flagged), 2);
    // Only a first run empties a list.
    m_host->stack.redo();
    m_host->stack.redo();
    m_host->stack.undo();
    QCOMPARE(m_host->clearedLists, QStringList{"1"});
    QCOMPARE(m_host->counts.value(QStringLiteral("list1")), 0);
    // This second undo puts "list0" back into the tree. Clearing the stack then drops the hold on
    // number 1, while 0 is still used by the tree, so 1 is the next free number.
    m_host->stack.undo();

    // Once the stack forgets the old list, its number is free again.
    m_host->stack.clear();
    QCOMPARE(m_host->nextFreeTagListId(), 1);
    m_host->stack.push(new GUI_RemoveElementCommand(
        m_host.get(), QStringLiteral("panel"), 2,
        qobject_cast<GUI_activeItem *>(m_host->findGuiElement(QStringLiteral("list0"), nullptr))));
    // Now "list0" is neither in the tree nor on the stack, so nothing can bring it back and 0 is
    // handed out again.
    m_host->stack.clear();
    QCOMPARE(m_host->nextFreeTagListId(), 0);
}

void TestLayoutCommands::viewsFollowTheTree()
{
    // The view records each notification as text, so the test can compare both the kind of change
    // and its order.
    NotingPanelView view(qobject_cast<GUI_actionPanel *>(m_host->findGuiElement(QStringLiteral("panel"), nullptr)));
    m_host->extraPanelViews << &view;
    GUI_searchItem search;
    search.setGuiId(QStringLiteral("search"));
    m_host->stack.push(new GUI_AddElementCommand(m_host.get(), QStringLiteral("panel"), 0, &search));
    m_host->stack.push(new GUI_MoveElementCommand(m_host.get(), QStringLiteral("panel"), 0, QStringLiteral("folder"), 0,
                                                  QStringLiteral("search")));
    auto *moved = qobject_cast<GUI_activeItem *>(m_host->findGuiElement(QStringLiteral("search"), nullptr));
    // The dump is the element's current state, so nothing really changes, yet the view is still
    // expected to hear of it, once for the push and once for the undo.
    m_host->stack.push(new GUI_UpdateElementCommand(m_host.get(), moved, GUI_UndoCommand::dumpOf(moved)));
    m_host->stack.undo();
    m_host->stack.undo();
    m_host->stack.undo();
    // The first three entries come from the pushes. The last three come from the undos in reverse
    // order, where undoing the insertion is reported as a removal.
    QCOMPARE(view.calls, (QStringList{"inserted search", "moved search", "changed search", "changed search",
                                      "moved search", "removed search"}));
    // The host outlives this function and the view does not, so its pointer has to be taken out
    // before the view is destroyed.
    m_host->extraPanelViews.clear();
}

void TestLayoutCommands::editsThroughTheFacade()
{
    auto *b = qobject_cast<GUI_activeItem *>(m_host->findGuiElement(QStringLiteral("b"), nullptr));
    // The container and index are looked up where the element stands.
    QVERIFY(ActionPanelEdits::removeElement(m_host.get(), b));
    QCOMPARE(idsOf(container(QStringLiteral("folder"))), (QStringList{"a", "c"}));
    m_host->stack.undo();
    QCOMPARE(idsOf(container(QStringLiteral("folder"))), (QStringList{"a", "b", "c"}));
    // Looked up again because the old pointer belongs to the removed element, which need not be
    // the object the undo put into the folder.
    b = qobject_cast<GUI_activeItem *>(m_host->findGuiElement(QStringLiteral("b"), nullptr));
    QVERIFY(ActionPanelEdits::moveElement(m_host.get(), b, QStringLiteral("panel"), 3));
    QCOMPARE(idsOf(container(QStringLiteral("panel"))), (QStringList{"all", "folder", "list0", "b"}));
    m_host->stack.undo();
    QCOMPARE(idsOf(container(QStringLiteral("folder"))), (QStringList{"a", "b", "c"}));
    // The move replaced the undone removal on the stack.
    QCOMPARE(m_host->stack.count(), 1);

    // An element outside the tree has no place: nothing is pushed.
    GUI_actionFilter stray;
    stray.setGuiId(QStringLiteral("stray"));
    QVERIFY(!ActionPanelEdits::removeElement(m_host.get(), &stray));
    QVERIFY(!ActionPanelEdits::moveElement(m_host.get(), &stray, QStringLiteral("panel"), 0));
    QCOMPARE(m_host->stack.count(), 1);
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included here, after
// the class definition.
QTEST_MAIN(TestLayoutCommands)
#include "tst_layoutcommands.moc"
