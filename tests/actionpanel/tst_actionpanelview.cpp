#include "actionitem.h"
#include "actionitemcontainer.h"
#include "actionsearchitem.h"
#include "anchoritemmenu.h"
#include "applicationsettings.h"
#include "panelfixture.h"
#include "popupdriver.h"
#include "searchedit.h"
#include "searchedit_win.h"
#include "testsupport.h"

#include <QMenu>
#include <QScrollBar>
#include <QTranslator>
#include <QtTest>

class TestActionPanelView : public QObject
{
    Q_OBJECT

private slots:
    void emptyPanelLeavesTextHeightAndNoScrolling();
    void itemHeights_data();
    void itemHeights();
    void tallContentScrollsWithItsBackground();
    void folderHeights_data();
    void folderHeights();
    void folderHeaderClickAnimatesAndStoresState();
    void fixedFolderIgnoresClicks();
    void overflowAtTheExactLimit();
    void overflowMenuListsAFolderItemsAndActivates();
    void overflowArrowPressOpensTheMenu();
    void counterBox_data();
    void counterBox();
    void failedCountIsNoNumber();
    void selectionInPanelOrder();
    void insertClampsIndex_data();
    void insertClampsIndex();
    void moveTakesTheElementOutItself();
    void moveRefusesFolderIntoFolder();
    void searchItemLayout_data();
    void searchItemLayout();
    void leftReleaseActivatesRightDoesNot();
    void grabsForReview();
};

void TestActionPanelView::emptyPanelLeavesTextHeightAndNoScrolling()
{
    PanelFixture proxy;
    ActionPanelView *view = proxy.showPanel(proxy.addPanel());
    QCOMPARE(view->contentHeight(), view->textHeight());
    QVERIFY(view->textHeight() > 0);
    QCOMPARE(view->viewport()->height(), view->height());
    QCOMPARE(view->verticalScrollBar()->maximum(), 0);
}

void TestActionPanelView::itemHeights_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("withLine");
    QTest::newRow("label") << QStringLiteral("Novels") << true;
    QTest::newRow("no label") << QString() << false;
}

void TestActionPanelView::itemHeights()
{
    QFETCH(QString, label);
    QFETCH(bool, withLine);
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    panel->appendItem(newFilter(label));
    panel->appendItem(newFilter(QStringLiteral("second")));
    ActionPanelView *view = proxy.showPanel(panel);
    auto *item = qobject_cast<ActionItem *>(view->itemWidget(panel->itemAt(0)));
    QVERIFY(item);
    QCOMPARE(item->height(), 51 + (withLine ? view->lineHeight() : view->textHeight()));
    QCOMPARE(item->y(), view->textHeight());
    QCOMPARE(item->width(), view->viewportRect().width());
    // Items follow each other without a gap.
    QCOMPARE(view->itemWidget(panel->itemAt(1))->y(), item->y() + item->height());
    QVERIFY(item->hasPixmaps());
}

void TestActionPanelView::tallContentScrollsWithItsBackground()
{
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    for (int i = 0; i < 12; ++i)
        panel->appendItem(newFilter(QStringLiteral("filter %1").arg(i)));
    ActionPanelView *view = proxy.showPanel(panel, QSize(200, 300));
    QVERIFY(view->contentHeight() > 300);
    QCOMPARE(view->viewport()->height(), view->contentHeight());
    QCOMPARE(view->verticalScrollBar()->maximum(), view->contentHeight() - view->height());
    view->verticalScrollBar()->setValue(100);
    QCOMPARE(view->viewport()->pos(), QPoint(0, -100));
}

void TestActionPanelView::folderHeights_data()
{
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<int>("height");
    QTest::newRow("open empty") << true << 40;
    QTest::newRow("closed empty") << false << 30;
}

void TestActionPanelView::folderHeights()
{
    QFETCH(bool, expanded);
    QFETCH(int, height);
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    GUI_activeItemContainer *folder = newFolder(QStringLiteral("Folder"));
    folder->expanded = expanded;
    panel->appendItem(folder);
    ActionPanelView *view = proxy.showPanel(panel);
    QCOMPARE(view->itemWidget(folder)->height(), height);
}

void TestActionPanelView::folderHeaderClickAnimatesAndStoresState()
{
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    GUI_activeItemContainer *folder = newFolder(QStringLiteral("Folder"));
    folder->expanded = false;
    for (int i = 0; i < 3; ++i)
        folder->appendItem(newFilter(QStringLiteral("in %1").arg(i)));
    panel->appendItem(folder);
    GUI_actionFilter *below = newFilter(QStringLiteral("below"));
    panel->appendItem(below);
    ActionPanelView *view = proxy.showPanel(panel);
    auto *widget = qobject_cast<ActionItemContainer *>(view->itemWidget(folder));
    QVERIFY(widget);
    QCOMPARE(widget->height(), 30);
    const int child = widget->childWidgets().first()->height();
    const int open = 25 + 3 * child + 10 + 5;

    // Below the header: nothing.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(50, 26));
    QVERIFY(!widget->isExpanded());

    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QVERIFY(widget->isExpanded());
    QVERIFY(folder->expanded);
    QVERIFY(widget->isAnimating());
    QTRY_VERIFY_WITH_TIMEOUT(!widget->isAnimating(), 2000);
    QCOMPARE(widget->height(), open);
    // The item below moved with the folder.
    QCOMPARE(view->itemWidget(below)->y(), widget->y() + open);

    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QVERIFY(!folder->expanded);
    QTRY_COMPARE_WITH_TIMEOUT(widget->height(), 30, 2000);
}

void TestActionPanelView::fixedFolderIgnoresClicks()
{
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    GUI_activeItemContainer *folder = newFolder(QStringLiteral("Fixed"), false);
    folder->expanded = false;
    panel->appendItem(folder);
    ActionPanelView *view = proxy.showPanel(panel);
    auto *widget = qobject_cast<ActionItemContainer *>(view->itemWidget(folder));
    QVERIFY(widget->isExpanded());
    QVERIFY(folder->expanded);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QVERIFY(widget->isExpanded());
    QVERIFY(!widget->isAnimating());
}

void TestActionPanelView::overflowAtTheExactLimit()
{
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel(Qt::Horizontal);
    panel->base_width_item = 100;
    for (int i = 0; i < 3; ++i) {
        auto *search = new GUI_searchItem;
        search->generateGuiId();
        panel->appendItem(search);
    }
    // 3 x 100 = 300 = 350 - 50: the third item reaches the limit and is hidden.
    ActionPanelView *view = proxy.showPanel(panel, QSize(350, 60));
    QCOMPARE(view->viewportRect().width(), 350);
    QVERIFY(view->itemWidget(panel->itemAt(0))->isVisible());
    QVERIFY(view->itemWidget(panel->itemAt(1))->isVisible());
    QVERIFY(!view->itemWidget(panel->itemAt(2))->isVisible());
    QVERIFY(view->anchorMenu()->isVisible());
    QCOMPARE(view->anchorMenu()->elements(), QList<GUI_element *>{panel->itemAt(2)});
    QCOMPARE(view->anchorMenu()->geometry(), QRect(200, 0, 350 - 15 - 200, view->viewportRect().height()));

    view->resize(351, 60);
    QVERIFY(view->itemWidget(panel->itemAt(2))->isVisible());
    QVERIFY(!view->anchorMenu()->isVisible());
}

void TestActionPanelView::overflowMenuListsAFolderItemsAndActivates()
{
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel(Qt::Horizontal);
    panel->base_width_item = 100;
    auto *search = new GUI_searchItem;
    search->generateGuiId();
    panel->appendItem(search);
    GUI_actionFilter *hidden = newFilter(QStringLiteral("hidden"));
    auto *hiddenSearch = new GUI_searchItem;
    hiddenSearch->generateGuiId();
    GUI_activeItemContainer *folder = newFolder(QStringLiteral("Folder"));
    folder->appendItem(hidden);
    folder->appendItem(hiddenSearch);
    panel->appendItem(folder);
    // The search field fits (100 < 160 - 50), the folder does not.
    ActionPanelView *view = proxy.showPanel(panel, QSize(160, 60));
    QCOMPARE(view->anchorMenu()->elements(), (QList<GUI_element *>{hidden, hiddenSearch}));
    std::unique_ptr<QMenu> menu(view->anchorMenu()->buildMenu());
    // The search field has no entry, the folder none of its own.
    QCOMPARE(menu->actions().size(), 1);
    QAction *entry = menu->actions().first();
    QCOMPARE(entry->text(), QStringLiteral("hidden"));
    QVERIFY(entry->isCheckable());
    entry->trigger();
    // The folder's child is marked; a top-level match would be activated.
    QVERIFY(proxy.activated.isEmpty());
}

// The rest of the row shows a white arrow; a press on it lists the hidden items, and the one
// chosen is activated as a click on it would.
void TestActionPanelView::overflowArrowPressOpensTheMenu()
{
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel(Qt::Horizontal);
    panel->base_width_item = 100;
    auto *search = new GUI_searchItem;
    search->generateGuiId();
    panel->appendItem(search);
    GUI_actionFilter *first = newFilter(QStringLiteral("Novels"));
    GUI_actionFilter *second = newFilter(QStringLiteral("Poems"));
    panel->appendItem(first);
    panel->appendItem(second);
    ActionPanelView *view = proxy.showPanel(panel, QSize(160, 60));
    AnchorItemMenu *anchor = view->anchorMenu();
    QVERIFY(anchor->isVisible());
    QCOMPARE(anchor->elements(), (QList<GUI_element *>{first, second}));

    const QImage picture = anchor->grab().toImage();
    const int xr = anchor->width() - 1;
    const int middle = (anchor->height() - 4) / 2;
    QCOMPARE(picture.pixelColor(xr - 15, middle - 6), QColor(Qt::white));
    QVERIFY(picture.pixelColor(xr - 15, middle + 4) != QColor(Qt::white));
    TestSupport::grabForReview(view, QStringLiteral("panel-overflow-arrow"));

    QStringList offered;
    PopupDriver driver([&](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        QVERIFY(menu);
        for (QAction *action : menu->actions())
            offered << action->text();
        menu->setActiveAction(menu->actions().at(1));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(anchor, Qt::LeftButton, Qt::NoModifier, QPoint(xr - 15, middle - 5));
    QVERIFY(driver.sawPopup());
    QVERIFY(!driver.timedOut());
    QCOMPARE(offered, (QStringList{"Novels", "Poems"}));
    QCOMPARE(proxy.activated, QList<GUI_element *>{second});
}

void TestActionPanelView::counterBox_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("wide, one digit") << 200 << 7 << true;
    QTest::newRow("wide, five digits") << 200 << 12345 << true;
    QTest::newRow("narrow") << 100 << 12345 << false;
}

void TestActionPanelView::counterBox()
{
    QFETCH(int, width);
    QFETCH(int, count);
    QFETCH(bool, drawn);
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    GUI_actionFilter *filter = newFilter(QStringLiteral("Novels"));
    panel->appendItem(filter);
    ActionPanelView *view = proxy.showPanel(panel, QSize(width, 400));
    QVERIFY(view->setItemCounter(filter, count));
    auto *item = view->actionItemFor(filter);
    const QRect bound = QFontMetrics(view->counterFont()).boundingRect(QString::number(count));
    QCOMPARE(view->counterBoxSize(count), QSize(qMax(bound.width(), bound.height()) + 8, bound.height() + 4));
    QCOMPARE(item->counterBoxRect().isValid(), drawn);
    item->grab();
    QCOMPARE(item->toolTip(), drawn ? QString() : QStringLiteral("Novels (%1)").arg(count));
}

void TestActionPanelView::failedCountIsNoNumber()
{
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    GUI_actionFilter *filter = newFilter(QStringLiteral("Novels"));
    panel->appendItem(filter);
    ActionPanelView *view = proxy.showPanel(panel, QSize(100, 400));
    ActionItem *item = view->actionItemFor(filter);
    item->setCounter(-1);
    QVERIFY(!item->counterBoxRect().isValid());
    item->grab();
    QVERIFY(!item->toolTip().contains(QStringLiteral("-1")));
}

void TestActionPanelView::selectionInPanelOrder()
{
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    GUI_actionFilter *first = newFilter(QStringLiteral("first"));
    GUI_actionFilter *inside = newFilter(QStringLiteral("inside"));
    GUI_actionFilter *last = newFilter(QStringLiteral("last"));
    GUI_activeItemContainer *folder = newFolder(QStringLiteral("Folder"));
    folder->appendItem(inside);
    panel->appendItem(first);
    panel->appendItem(folder);
    panel->appendItem(last);
    ActionPanelView *view = proxy.showPanel(panel);
    view->setItemSelected(last, true);
    view->setItemSelected(inside, true);
    view->setItemSelected(first, true);
    QCOMPARE(view->selectedActionItems(), (QList<GUI_actionItem *>{first, inside, last}));
    view->setItemSelected(first, false);
    QCOMPARE(view->selectedActionItems(), (QList<GUI_actionItem *>{inside, last}));
    view->unselectItems(false);
    QVERIFY(view->selectedActionItems().isEmpty());
}

void TestActionPanelView::insertClampsIndex_data()
{
    QTest::addColumn<bool>("intoFolder");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("panel, past the end") << false << 99 << 2;
    QTest::newRow("panel, negative") << false << -5 << 0;
    QTest::newRow("folder, past the end") << true << 7 << 1;
}

void TestActionPanelView::insertClampsIndex()
{
    QFETCH(bool, intoFolder);
    QFETCH(int, index);
    QFETCH(int, expected);
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    GUI_activeItemContainer *folder = newFolder(QStringLiteral("Folder"));
    folder->appendItem(newFilter(QStringLiteral("inside")));
    panel->appendItem(folder);
    panel->appendItem(newFilter(QStringLiteral("after")));
    ActionPanelView *view = proxy.showPanel(panel);
    GUI_actionFilter *added = newFilter(QStringLiteral("added"));
    GUI_itemContainer *container = intoFolder ? static_cast<GUI_itemContainer *>(folder) : panel;
    QVERIFY(ActionPanelView::insertGuiElement(&proxy, container->containerId(), index, added));
    QCOMPARE(container->indexOfItem(added), expected);
    QVERIFY(proxy.actionPanelViewFor(added));
    if (!intoFolder)
        QVERIFY(view->itemWidget(added));
}

void TestActionPanelView::moveTakesTheElementOutItself()
{
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    GUI_actionFilter *moved = newFilter(QStringLiteral("moved"));
    GUI_activeItemContainer *folder = newFolder(QStringLiteral("Folder"));
    panel->appendItem(moved);
    panel->appendItem(folder);
    ActionPanelView *view = proxy.showPanel(panel);
    QWidget *widget = view->itemWidget(moved);
    QVERIFY(ActionPanelView::moveGuiElement(&proxy, panel->containerId(), 0, folder->containerId(), 0, moved->guiId()));
    // In exactly one list: the panel's own destruction must not delete it twice.
    QCOMPARE(panel->indexOfItem(moved), -1);
    QCOMPARE(folder->indexOfItem(moved), 0);
    QCOMPARE(widget->parentWidget(), view->itemWidget(folder));
    QCOMPARE(proxy.containerItems(moved->guiId()), static_cast<GUI_itemContainer *>(folder));
    // Back out, to an index past the end: appended.
    QVERIFY(
        ActionPanelView::moveGuiElement(&proxy, folder->containerId(), 0, panel->containerId(), 10, moved->guiId()));
    QCOMPARE(panel->indexOfItem(moved), 1);
    QCOMPARE(folder->indexOfItem(moved), -1);
    QCOMPARE(widget->parentWidget(), view->viewport());
}

void TestActionPanelView::moveRefusesFolderIntoFolder()
{
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    GUI_activeItemContainer *first = newFolder(QStringLiteral("first"));
    GUI_activeItemContainer *second = newFolder(QStringLiteral("second"));
    panel->appendItem(first);
    panel->appendItem(second);
    proxy.showPanel(panel);
    QVERIFY(
        !ActionPanelView::moveGuiElement(&proxy, panel->containerId(), 0, second->containerId(), 0, first->guiId()));
    QCOMPARE(panel->indexOfItem(first), 0);
    QVERIFY(second->items().isEmpty());
    // A stale source: the element is not where the command says.
    QVERIFY(
        !ActionPanelView::moveGuiElement(&proxy, second->containerId(), 0, panel->containerId(), 0, first->guiId()));
}

void TestActionPanelView::searchItemLayout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("fieldWidth");
    QTest::newRow("300 wide") << 300 << 126;
    QTest::newRow("100 wide") << 100 << 90;
}

void TestActionPanelView::searchItemLayout()
{
    QFETCH(int, width);
    QFETCH(int, fieldWidth);
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    auto *search = new GUI_searchItem;
    search->generateGuiId();
    panel->appendItem(search);
    ActionPanelView *view = proxy.showPanel(panel, QSize(width, 300));
    auto *item = qobject_cast<ActionSearchItem *>(view->itemWidget(search));
    QVERIFY(item);
    QCOMPARE(item->searchEdit()->width(), fieldWidth);
    QCOMPARE(item->searchEdit()->geometry().center().x(), item->rect().center().x());
    QCOMPARE(proxy.fields, QList<SearchEdit *>{item->searchEdit()});
    QTest::keyClicks(item->searchEdit()->edit(), QStringLiteral("ab"));
    QCOMPARE(proxy.searchTexts, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
}

void TestActionPanelView::leftReleaseActivatesRightDoesNot()
{
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    GUI_actionFilter *filter = newFilter(QStringLiteral("Novels"));
    panel->appendItem(filter);
    ActionPanelView *view = proxy.showPanel(panel);
    ActionItem *item = view->actionItemFor(filter);
    QTest::mouseClick(item, Qt::RightButton, Qt::NoModifier, QPoint(40, 20));
    QVERIFY(proxy.activated.isEmpty());
    // Locked: a right press tells so.
    QCOMPARE(proxy.lockedNotices.size(), 1);
    proxy.designerMode = true;
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(40, 20));
    QCOMPARE(proxy.activated, QList<GUI_element *>{filter});
    QVERIFY(item->isSelected());
}

void TestActionPanelView::grabsForReview()
{
    PanelFixture proxy;
    GUI_actionGraphicsView *panel = proxy.addPanel();
    GUI_actionFilter *novels = newFilter(QStringLiteral("Novels"));
    panel->appendItem(novels);
    auto *list = new GUI_tagList;
    list->generateGuiId();
    list->label.setText(QStringLiteral("To read"));
    panel->appendItem(list);
    GUI_activeItemContainer *folder = newFolder(QStringLiteral("Authors"));
    folder->appendItem(newFilter(QStringLiteral("Poets with a rather long name")));
    folder->appendItem(newFilter(QStringLiteral("Essayists")));
    panel->appendItem(folder);
    auto *search = new GUI_searchItem;
    search->generateGuiId();
    panel->appendItem(search);
    ActionPanelView *view = proxy.showPanel(panel, QSize(200, 560));
    view->setItemCounter(novels, 1234);
    view->setItemCounter(list, 5);
    view->setItemSelected(novels, true);
    QVERIFY(!view->grab().isNull());
    TestSupport::grabForReview(view, QStringLiteral("actionpanel-vertical"));
    // The search field's prompt in French, longer than in English.
    QTranslator french;
    QVERIFY(french.load(ApplicationSettings::instance()->dataFolderPath() + QStringLiteral("languages/tarvisk_fr.qm")));
    QCoreApplication::installTranslator(&french);
    auto *searchItem = qobject_cast<ActionSearchItem *>(view->itemWidget(search));
    QVERIFY(searchItem);
    QTRY_COMPARE(searchItem->searchEdit()->edit()->promptText(), QStringLiteral("Chercher..."));
    TestSupport::grabForReview(view, QStringLiteral("actionpanel-vertical-french"));
    QCoreApplication::removeTranslator(&french);

    GUI_actionGraphicsView *row = proxy.addPanel(Qt::Horizontal);
    row->base_width_item = 150;
    for (int i = 0; i < 4; ++i) {
        auto *field = new GUI_searchItem;
        field->generateGuiId();
        row->appendItem(field);
    }
    ActionPanelView *rowView = proxy.showPanel(row, QSize(500, 48));
    TestSupport::grabForReview(rowView, QStringLiteral("actionpanel-horizontal"));
}

QTEST_MAIN(TestActionPanelView)
#include "tst_actionpanelview.moc"
