#include "actionitem.h"
#include "actionitemcontainer.h"
#include "actionpaneledits.h"
#include "dialoganswerer.h"
#include "modaldriver.h"
#include "panelfixture.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

namespace
{
// Answers the next settings dialog of a panel item with OK after typing the name.
void acceptNamed(ModalDriver *driver, const QString &name)
{
    driver->queue([name](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("editName"));
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, name);
        ModalDriver::clickOk(dialog);
    });
}
} // namespace

// The panel's designer menu, the numbers of new simple lists and the counts that come back.
class TestDesignerEdits : public QObject
{
    Q_OBJECT
private slots:
    void contextMenuEntries_data();
    void contextMenuEntries();
    void newListSkipsNumbersUndoCanRestore();
    void searchFieldKeepsItsPlace_data();
    void searchFieldKeepsItsPlace();
    void countsReachOnlyLiveElements();
    void lockedPanelTellsSo();
    void editsWithoutAnUndoStackSayNotAvailable();
    void editsRunTheLayoutCommands();
};

void TestDesignerEdits::contextMenuEntries_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("on"); // "panel", "item", "child" (in a folder), "folder"
    QTest::addColumn<bool>("folderEntry");
    QTest::addColumn<int>("entries");
    QTest::newRow("vertical, empty panel") << int(Qt::Vertical) << "panel" << true << 6;
    QTest::newRow("vertical, item") << int(Qt::Vertical) << "item" << true << 9;
    QTest::newRow("vertical, item in a folder") << int(Qt::Vertical) << "child" << false << 8;
    QTest::newRow("vertical, folder") << int(Qt::Vertical) << "folder" << false << 8;
    QTest::newRow("horizontal, item") << int(Qt::Horizontal) << "item" << false << 8;
}

void TestDesignerEdits::contextMenuEntries()
{
    QFETCH(int, orientation);
    QFETCH(QString, on);
    QFETCH(bool, folderEntry);
    QFETCH(int, entries);
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel(Qt::Orientation(orientation));
    GUI_actionFilter *item = newFilter(QStringLiteral("Novels"));
    GUI_activeItemContainer *folder = newFolder(QStringLiteral("Authors"));
    GUI_actionFilter *child = newFilter(QStringLiteral("Poets"));
    folder->appendItem(child);
    panel->appendItem(item);
    panel->appendItem(folder);
    ActionPanelView *view = proxy.showPanel(panel);
    const QMap<QString, GUI_element *> elements{{"item", item}, {"child", child}, {"folder", folder}};
    auto *widget = qobject_cast<ActionItemCommon *>(proxy.actionPanelViewFor(elements.value(on)));
    QMenu menu;
    ActionPanelView::buildContextMenu(&menu, view, widget);
    QStringList texts;
    for (QAction *action : menu.actions())
        texts.append(action->text());
    QCOMPARE(menu.actions().size(), entries);
    QCOMPARE(texts.contains(QStringLiteral("Add gui element 'Folder'")), folderEntry);
    if (on == "item")
        QCOMPARE(texts.first(), QStringLiteral("Edit gui element 'Novels'"));
    if (on == "folder")
        QCOMPARE(texts.at(1), QStringLiteral("Remove gui element 'Folder'"));
    QAction *properties = menu.actions().last();
    QCOMPARE(properties->text(), QStringLiteral("Edit panel properties"));
    QVERIFY(!properties->isEnabled());
    QVERIFY(!properties->toolTip().isEmpty());
    // Each entry names the item it was opened on by its address only.
    QCOMPARE(menu.actions().first()->data().toLongLong(), ActionItemCommon::addressOf(widget));
}

void TestDesignerEdits::newListSkipsNumbersUndoCanRestore()
{
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    auto *list = new GUI_tagList;
    list->generateGuiId();
    list->tag_id = 0;
    panel->appendItem(list);
    // A list 1 removed by the layout's command, which undo can bring back.
    auto *removed = new GUI_tagList;
    removed->generateGuiId();
    removed->tag_id = 1;
    panel->appendItem(removed);
    QCOMPARE(proxy.nextFreeTagListId(), 2);
    QVERIFY(ActionPanelEdits::removeElement(&proxy, removed));
    QCOMPARE(panel->items().size(), 1);
    QCOMPARE(proxy.nextFreeTagListId(), 2);
    for (int id = 2; id < 1000; ++id) {
        auto *taken = new GUI_tagList;
        taken->generateGuiId();
        taken->tag_id = id;
        panel->appendItem(taken);
    }
    QCOMPARE(proxy.nextFreeTagListId(), -1);
}

void TestDesignerEdits::searchFieldKeepsItsPlace_data()
{
    // The panel's items before, as "search" and "filter"; after a list is added from the
    // empty panel's menu, "list" among them.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("search field on top") << QStringList{"search", "filter"} << QStringList{"search", "list", "filter"};
    QTest::newRow("no search field") << QStringList{"filter"} << QStringList{"list", "filter"};
    QTest::newRow("search field lower down")
        << QStringList{"filter", "search"} << QStringList{"list", "filter", "search"};
}

void TestDesignerEdits::searchFieldKeepsItsPlace()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    PanelFixture proxy;
    proxy.designerMode = true;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    GUI_searchItem *search = nullptr;
    for (const QString &kind : before) {
        if (kind == QLatin1String("search")) {
            search = new GUI_searchItem;
            search->generateGuiId();
            panel->appendItem(search);
        } else {
            panel->appendItem(newFilter(QStringLiteral("Novels")));
        }
    }
    ActionPanelView *view = proxy.showPanel(panel);
    const QRect searchPlace = search ? view->itemWidget(search)->geometry() : QRect();
    ModalDriver driver;
    acceptNamed(&driver, QStringLiteral("Reading"));
    view->exec_addSimpleList();
    QCOMPARE(proxy.stack.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList kinds;
    int bottom = -1;
    for (XmlObjectMapping *element : panel->items()) {
        kinds << (qobject_cast<GUI_searchItem *>(element) ? QStringLiteral("search")
                  : qobject_cast<GUI_tagList *>(element)  ? QStringLiteral("list")
                                                          : QStringLiteral("filter"));
        // The widgets stand in the same order, one below the other.
        QWidget *widget = view->itemWidget(qobject_cast<GUI_element *>(element));
        QVERIFY(widget && widget->isVisible());
        QVERIFY(widget->y() >= bottom);
        bottom = widget->geometry().bottom();
    }
    QCOMPARE(kinds, after);
    if (search && before.first() == QLatin1String("search"))
        QCOMPARE(view->itemWidget(search)->geometry(), searchPlace);
}

void TestDesignerEdits::countsReachOnlyLiveElements()
{
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    GUI_actionFilter *filter = newFilter(QStringLiteral("Novels"));
    panel->appendItem(filter);
    ActionPanelView *view = proxy.showPanel(panel);
    QVERIFY(ActionPanelControl::showCounter(&proxy.root, &proxy.layoutTree, filter->guiId(), 42));
    QCOMPARE(view->actionItemFor(filter)->counter(), 42);
    // The element went while its count was under way.
    QVERIFY(!ActionPanelControl::showCounter(&proxy.root, &proxy.layoutTree, QStringLiteral("gone"), 7));
    QCOMPARE(view->actionItemFor(filter)->counter(), 42);
    // A failed count reaches the item as no number.
    QVERIFY(ActionPanelControl::showCounter(&proxy.root, &proxy.layoutTree, filter->guiId(), -1));
    QCOMPARE(view->actionItemFor(filter)->counter(), -1);
}

void TestDesignerEdits::lockedPanelTellsSo()
{
    PanelFixture proxy;
    ActionPanelView *view = proxy.showPanel(proxy.addPanel());
    QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 200));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 200));
    QCOMPARE(proxy.lockedNotices.size(), 2);
    QCOMPARE(proxy.lockedNotices.first().data(), static_cast<QWidget *>(view));
}

void TestDesignerEdits::editsWithoutAnUndoStackSayNotAvailable()
{
    DialogAnswerer answers;
    PanelFixture proxy;
    proxy.designerMode = true;
    proxy.undo = nullptr;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    GUI_actionFilter *filter = newFilter(QStringLiteral("Novels"));
    panel->appendItem(filter);
    ActionPanelView *view = proxy.showPanel(panel);
    // Both dialogs are accepted; the controller has no stack to take the edits.
    ModalDriver driver;
    acceptNamed(&driver, QStringLiteral("Poets"));
    acceptNamed(&driver, QStringLiteral("Novels"));
    view->exec_addIntelligentList();
    view->editItem(view->itemWidget(filter));
    QCOMPARE(panel->items().size(), 1);
    QCOMPARE(proxy.stack.count(), 0);
    QCOMPARE(answers.messageTexts().size(), 2);
    QVERIFY(answers.messageTexts().first().contains(QStringLiteral("cannot be edited here")));
}

void TestDesignerEdits::editsRunTheLayoutCommands()
{
    PanelFixture proxy;
    proxy.designerMode = true;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    GUI_actionFilter *filter = newFilter(QStringLiteral("Novels"));
    const QString id = filter->guiId();
    panel->appendItem(filter);
    ActionPanelView *view = proxy.showPanel(panel);
    auto label = [&proxy, &id] {
        auto *found = qobject_cast<GUI_actionFilter *>(proxy.findGuiElement(id));
        return found ? found->labelText() : QString();
    };
    auto shown = [&proxy, view, &id] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GUI_element *found = proxy.findGuiElement(id);
        return found && view->itemWidget(found);
    };

    // An accepted item dialog is one undoable update.
    ModalDriver driver;
    acceptNamed(&driver, QStringLiteral("Poems"));
    view->editItem(view->itemWidget(filter));
    QCOMPARE(proxy.stack.count(), 1);
    QCOMPARE(label(), QStringLiteral("Poems"));
    QVERIFY(shown());
    proxy.stack.undo();
    QCOMPARE(label(), QStringLiteral("Novels"));
    QVERIFY(shown());

    // A removal takes the item's widget with it; undo brings both back under the same id.
    QVERIFY(ActionPanelEdits::removeElement(&proxy, qobject_cast<GUI_activeItem *>(proxy.findGuiElement(id))));
    QVERIFY(!proxy.findGuiElement(id));
    QCOMPARE(panel->items().size(), 0);
    QCOMPARE(view->findChildren<ActionItemCommon *>().size(), 0);
    proxy.stack.undo();
    QCOMPARE(label(), QStringLiteral("Novels"));
    QVERIFY(shown());
}

QTEST_MAIN(TestDesignerEdits)
#include "tst_designeredits.moc"
