// Editing the tabs of a selected tab item on a designer page: showing a tab, moving, removing
// and adding tabs (each one undo step, whether or not an inspector is there), the new tab
// dialog with the codes in use, and the pointer over the edit buttons.
#include "dialoganswerer.h"
#include "maskdesignertesthost.h"
#include "maskitemdump.h"
#include "masklayoutfieldstringdata.h"
#include "masklayouttabitemdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklistfielditem.h"
#include "modaldriver.h"
#include "newtabdialog.h"
#include "wysimoduletabitem.h"
#include "wysiwygcomponent.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace MaskDesignerTestItems;

namespace
{

// Drives the tab bar of a tab item with simulated mouse events and compares the resulting tabs,
// shown index and undo stack with table rows. Each test builds its own TabPage, which loads one
// item and selects it with a click; point() then turns a word such as "right" into a scene
// position that is handed to the host's click, press or hover. Those positions depend on the tab
// shown at that moment, so each one is asked for just before its event. Undo goes through the
// scene, and the tests check that it brings back the tabs, while the shown index is merely kept
// within range.
const QRect tabItemGeometry(40, 40, 360, 160);

// A page with one tab item of those tabs, selected.
struct TabPage {
    // The closing click lands at scene point (220, 170), in the body under the tab bar, so it
    // selects the item without hitting a tab or a button. Tests that edit rely on this selection.
    explicit TabPage(const QStringList &labels, bool inspector = true) : host(1, inspector)
    {
        component = host.load(*tabs(labels, tabItemGeometry));
        // item(), labels() and point() all go through this pointer, so the loaded component must
        // really carry a tab item module.
        module = qobject_cast<WysiModuleTabItem *>(component->module());
        host.click(tabItemGeometry.topLeft() + QPointF(180, 130));
    }

    // Asked of the module at each call instead of being kept, so after an edit or an undo the
    // tests read the record the module holds then.
    const MaskLayoutTabItemData *item() const { return module->tabItem(); }

    QStringList labels() const
    {
        QStringList result;
        for (const MaskLayoutTabSubItemData &tab : item()->tabs())
            result << tab.tabLabel().text(true);
        return result;
    }

    // A point of the item named as the tests name it, in scene coordinates.
    QPointF point(const QString &what)
    {
        // The rectangles change with the shown tab, so a position is valid until the next click
        // that shows, moves or removes a tab. An unknown name matches no branch and leaves the
        // item's top left corner.
        const int current = module->currentTab();
        ItemRendererContext *context = &host.context;
        // Same size as the item but with its origin at 0, since the item's rectangles are in its
        // own coordinates; the scene offset is added at the return. QRect::right() is left + width
        // - 1, here 359, so the remove button spans x from 338 to 359.
        const QRect area(QPoint(0, 0), tabItemGeometry.size());
        QPointF local;
        if (what.startsWith(QLatin1String("tab ")))
            local = item()->tabRect(what.mid(4).toInt(), current, true, context).center();
        else if (what == QLatin1String("left"))
            local = item()->moveLeftButtonRect(current, current, true, context).center();
        else if (what == QLatin1String("right"))
            local = item()->moveRightButtonRect(current, current, true, context).center();
        else if (what == QLatin1String("remove"))
            // Where the button is when there are two tabs or more.
            local = QRectF(area.right() - 21, item()->tabBarHeight() + 1, 21, 17).center();
        else if (what == QLatin1String("add"))
            local = item()->addTabButtonRect(current, true, context).center();
        else if (what == QLatin1String("label"))
            local = item()->tabRect(current, current, true, context).center();
        else if (what == QLatin1String("below"))
            local = item()->tabRect(1, current, true, context).center() + QPointF(0, 20);
        else if (what == QLatin1String("body"))
            local = QPointF(180, 130);
        return tabItemGeometry.topLeft() + local;
    }

    MaskDesignerTestHost host;
    WysiwygComponent *component = nullptr;
    WysiModuleTabItem *module = nullptr;
};

} // namespace

class TestWysiModuleTabItem : public QObject
{
    Q_OBJECT

private slots:
    void tabEdits_data();
    void tabEdits();
    void addTab_data();
    void addTab();
    void hoverCursors_data();
    void hoverCursors();
    void onlyTheSingleSelectionIsEdited();
};

// Clicks are names for point(), played in order. The steps column serves twice: as the expected
// size of the undo stack and as the number of undos played afterwards.
void TestWysiModuleTabItem::tabEdits_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("inspector");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("currentAfterUndo");

    const QStringList three{"Notes", "Summary", "Review"};
    // Showing a tab is not an edit: no undo step, so nothing is undone and tab 1 stays shown.
    QTest::newRow("second tab shown") << three << true << QStringList{"tab 1"} << three << 1 << 0 << 1;
    // Notes moves from 0 to 1 and the shown index follows it. Undo puts Notes back at 0 but leaves
    // index 1, so Summary is then the tab shown.
    QTest::newRow("move right") << three << true << QStringList{"right"} << QStringList{"Summary", "Notes", "Review"}
                                << 1 << 1 << 1;
    QTest::newRow("move the last left") << three << true << QStringList{"tab 2", "left"}
                                        << QStringList{"Notes", "Review", "Summary"} << 1 << 1 << 1;
    // Index 2 no longer exists after the removal, so the shown tab falls back to the new last one,
    // 1. It stays 1 when undo brings Review back.
    QTest::newRow("remove the last while shown")
        << three << true << QStringList{"tab 2", "remove"} << QStringList{"Notes", "Summary"} << 1 << 1 << 1;
    // Index 0 is kept and now means Summary, the tab that slid into the free place.
    QTest::newRow("remove the first") << three << true << QStringList{"remove"} << QStringList{"Summary", "Review"} << 0
                                      << 1 << 0;
    // Notes goes 0, 1, 2. The second "right" is located from index 1, and each move must be undone
    // separately.
    QTest::newRow("two moves, two steps")
        << three << true << QStringList{"right", "right"} << QStringList{"Summary", "Review", "Notes"} << 2 << 2 << 2;
    // The click goes where the button would be with more tabs, and must change nothing.
    QTest::newRow("one tab: no remove button")
        << QStringList{"Notes"} << true << QStringList{"remove"} << QStringList{"Notes"} << 0 << 0 << 0;
    QTest::newRow("below the tab bar") << three << true << QStringList{"below"} << three << 0 << 0 << 0;
    QTest::newRow("label of the shown tab") << three << true << QStringList{"label"} << three << 0 << 0 << 0;
    QTest::newRow("move right, no inspector")
        << three << false << QStringList{"right"} << QStringList{"Summary", "Notes", "Review"} << 1 << 1 << 1;
    QTest::newRow("remove, no inspector")
        << three << false << QStringList{"tab 2", "remove"} << QStringList{"Notes", "Summary"} << 1 << 1 << 1;
}

void TestWysiModuleTabItem::tabEdits()
{
    QFETCH(QStringList, labels);
    QFETCH(bool, inspector);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, expected);
    QFETCH(int, current);
    QFETCH(int, steps);
    QFETCH(int, currentAfterUndo);

    TabPage page(labels, inspector);
    QVERIFY(page.component->isSelected());
    QCOMPARE(page.module->currentTab(), 0);
    // point() is called inside the loop because each click can change the shown tab, and with it
    // where the next button lies.
    for (const QString &click : clicks)
        page.host.click(page.point(click));

    QCOMPARE(page.labels(), expected);
    QCOMPARE(page.module->currentTab(), current);
    QCOMPARE(page.host.undoStack.count(), steps);
    // The edit must leave the item selected, since its buttons take clicks just for a single
    // selected item.
    QVERIFY(page.component->isSelected());
    // The working copy follows the committed record, so the inspector never writes old tabs back.
    if (inspector)
        QCOMPARE(page.module->auxiliaryData()->toXml("dump", false, false),
                 page.module->data()->toXml("dump", false, false));

    // Rows with no step skip the loop; their expected labels equal the starting ones, so the check
    // below still holds.
    for (int i = 0; i < steps; ++i)
        page.host.scene()->undo();
    QCOMPARE(page.labels(), labels);
    QCOMPARE(page.module->currentTab(), currentAfterUndo);
}

// An empty tabType marks a row in which no tab may be added. The refusal column then tells a
// refused code, which shows a message, from a plain cancel, which shows none.
void TestWysiModuleTabItem::addTab_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("tabType");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("refusal");

    // Positions in the dialog's type combo box, so they must follow the order of its entries.
    const int text = 0, gallery = 1, files = 2;
    QTest::newRow("gallery") << gallery << "Photos" << true << "#gallery"
                             << ""
                             << "";
    QTest::newRow("files") << files << "Scans" << true << "#files"
                           << ""
                           << "";
    // The two spaces and the capitals show how title and code part: the label becomes "Side
    // Notes!", while the code is lower case with one underscore for the run of spaces and one for
    // the exclamation mark.
    QTest::newRow("text field") << text << "Side  Notes!" << true << "#textfield"
                                << "side_notes_"
                                << "";
    QTest::newRow("cancelled") << gallery << "Photos" << false << ""
                               << ""
                               << "";
    QTest::newRow("code of a listed field") << text << "Summary" << true << ""
                                            << ""
                                            << "Field code already exists !";
    QTest::newRow("code of another tab item") << text << "Review" << true << ""
                                              << ""
                                              << "Field code already exists !";
    // The clash is found although the case differs, because the code made from "NOTES" is the same
    // as that of the tab "Notes".
    QTest::newRow("code of its own text tab") << text << "NOTES" << true << ""
                                              << ""
                                              << "Field code already exists !";
}

void TestWysiModuleTabItem::addTab()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(bool, accept);
    QFETCH(QString, tabType);
    QFETCH(QString, code);
    QFETCH(QString, refusal);

    TabPage page({"Notes", "Pictures"});
    // A listed field and a tab item on another part of the page hold codes too.
    auto summary = make<MaskLayoutFieldStringData>("summary", QRect(0, 0, 150, 50), "Summary");
    page.host.addFieldToList(MaskItemDump::dump(*summary), -1);
    page.host.load(*tabs({"Review"}, QRect(420, 40, 150, 100)));
    page.host.calls.clear();

    DialogAnswerer answers;
    ModalDriver driver;
    QString dialogTitle;
    // Queued before the click on the add button, as that click is what opens the dialog this
    // function answers. A failing QVERIFY in here leaves just the lambda, so the checks after the
    // click still run.
    driver.queue([&](QWidget *dialog) {
        auto *newTab = qobject_cast<NewTabDialog *>(dialog);
        QVERIFY(newTab);
        dialogTitle = newTab->windowTitle();
        newTab->form()->cbType->setCurrentIndex(type);
        QTest::keyClicks(newTab->form()->leTitle, title);
        if (accept)
            ModalDriver::clickOk(newTab);
        // Reached with the dialog open when the row cancels or when OK was refused; rejecting it
        // lets the click that opened it return.
        if (newTab->isVisible())
            newTab->reject();
    });
    page.host.click(page.point("add"));

    QCOMPARE(driver.seen(), QStringList{"NewTabDialog"});
    QCOMPARE(dialogTitle, QStringLiteral("Add a tab field"));
    QCOMPARE(answers.messageTexts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    // The dialog opens in the middle of a mouse click, and an item still holding the grab
    // afterwards would receive the mouse events meant for others.
    QVERIFY(!page.host.scene()->mouseGrabberItem());
    if (tabType.isEmpty()) {
        QCOMPARE(page.labels(), (QStringList{"Notes", "Pictures"}));
        QCOMPARE(page.module->currentTab(), 0);
        QCOMPARE(page.host.undoStack.count(), 0);
        return;
    }
    QCOMPARE(page.labels(), (QStringList{"Notes", "Pictures", title.simplified()}));
    // Read before the undo below, which takes this tab away again.
    const MaskLayoutTabSubItemData &added = page.item()->tabs().last();
    QCOMPARE(added.tabType(), tabType);
    QCOMPARE(added.fieldCode(), code);
    QCOMPARE(page.module->currentTab(), 2);
    QCOMPARE(page.host.undoStack.count(), 1);
    // Undone, the tab shown is the last one left.
    page.host.scene()->undo();
    QCOMPARE(page.labels(), (QStringList{"Notes", "Pictures"}));
    QCOMPARE(page.module->currentTab(), 1);
}

// Expected shapes are stored as int so that the table needs no metatype for the cursor enum.
void TestWysiModuleTabItem::hoverCursors_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("cursor");

    QTest::newRow("left arrow") << "left" << int(Qt::SizeHorCursor);
    QTest::newRow("right arrow") << "right" << int(Qt::SizeHorCursor);
    QTest::newRow("another tab") << "tab 0" << int(Qt::PointingHandCursor);
    QTest::newRow("remove button") << "remove" << int(Qt::PointingHandCursor);
    QTest::newRow("add button") << "add" << int(Qt::PointingHandCursor);
    QTest::newRow("label of the shown tab") << "label" << int(Qt::SizeAllCursor);
    QTest::newRow("below the tabs") << "body" << int(Qt::SizeAllCursor);
}

void TestWysiModuleTabItem::hoverCursors()
{
    QFETCH(QString, target);
    QFETCH(int, cursor);

    // Three tabs with the middle one shown give both arrows a neighbour to move towards, and leave
    // tab 0 as a tab that is not shown.
    TabPage page({"Notes", "Summary", "Review"});
    page.host.click(page.point("tab 1"));
    QCOMPARE(page.module->currentTab(), 1);
    // From a button, so that a move onto the body has a cursor to take back.
    page.host.hover(page.point("add"));
    QCOMPARE(page.component->cursor().shape(), Qt::PointingHandCursor);
    page.host.hover(page.point(target));
    QCOMPARE(int(page.component->cursor().shape()), cursor);
}

void TestWysiModuleTabItem::onlyTheSingleSelectionIsEdited()
{
    // Neither an unselected tab item nor one of several selected shows its buttons, and
    // neither takes a click on them.
    TabPage page({"Notes", "Summary", "Review"});
    // Placed from x = 420, beyond the first item's right edge at 399, so clicks on the first one
    // cannot land on it.
    WysiwygComponent *other = page.host.load(*tabs({"Review"}, QRect(420, 40, 150, 100)));
    other->setSelected(true);
    // The selection was changed in code, so the scene is told of it before the multiple selection
    // is checked.
    page.host.scene()->selectionChange(true);
    QVERIFY(page.component->isMultiSelected());
    page.host.click(page.point("remove"), 0);
    QCOMPARE(page.labels(), (QStringList{"Notes", "Summary", "Review"}));
    QCOMPARE(page.host.undoStack.count(), 0);

    page.host.scene()->clearSelection();
    // With nothing selected, the press alone must not show tab 2. The index is read between press
    // and release, as the release may go on to select the item.
    page.host.press(page.point("tab 2"));
    QCOMPARE(page.module->currentTab(), 0);
    page.host.release(page.point("tab 2"));
}

QTEST_MAIN(TestWysiModuleTabItem)
#include "tst_wysimoduletabitem.moc"
