#include "actiontoolbar.h"
#include "gui_actionpanel.h"
#include "gui_actionsimple.h"
#include "panelfixture.h"
#include "searchedit.h"
#include "searchedit_win.h"
#include "stylizedbutton.h"
#include "testsupport.h"

#include "windowglass.h"

#include <QMainWindow>
#include <QScreen>
#include <QtTest>

// The tool bar above the record views.
class TestActionToolBar : public QObject
{
    Q_OBJECT
private slots:
    void buildsItsRowInOrder();
    void startsWithTheSelectionButtonsOff();
    void publishRunsItsElement();
    void shortcutsTriggerTheirButtons_data();
    void shortcutsTriggerTheirButtons();
    void searchReachesNobodyUntilConnected();
    void folderAddsItsItemsInPlace();
    void webImportButtonShowsAgainInPlace_data();
    void webImportButtonShowsAgainInPlace();
    void followsItsWindowsActivation_data();
    void followsItsWindowsActivation();
    void grabsForReview();
};

namespace
{
struct ToolBarWindow {
    PanelFixture proxy;
    GUI_actionPanel panel;
    QMainWindow window;
    ActionToolBar *toolBar;
    ToolBarWindow()
    {
        toolBar = new ActionToolBar(&window, &proxy, &panel);
        toolBar->buildButtons();
        window.addToolBar(toolBar);
        window.resize(900, 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    ~ToolBarWindow() { delete toolBar; }
};

// The colour the screen shows in the tool bar's top margin: what was last painted there, not
// what a paint would give now.
QColor shownColour(const ToolBarWindow &w)
{
    const QPoint at = w.toolBar->mapTo(&w.window, QPoint(w.toolBar->width() / 2, 2));
    const QImage shown =
        w.window.windowHandle()->screen()->grabWindow(w.window.winId(), at.x(), at.y(), 1, 1).toImage();
    return shown.isNull() ? QColor() : shown.pixelColor(0, 0);
}
} // namespace

void TestActionToolBar::buildsItsRowInOrder()
{
    ToolBarWindow w;
    QCOMPARE(w.panel.items().size(), 7);
    QList<int> types;
    for (XmlObjectMapping *entry : w.panel.items())
        if (auto *simple = qobject_cast<GUI_actionSimple *>(entry))
            types.append(simple->type());
    QCOMPARE(types, (QList<int>{0, 2, 1, 3, 4, 5}));
    // Left to right: margin, six buttons, designer button, gap, title, gap, search, margin.
    QList<QWidget *> row;
    for (QAction *action : w.toolBar->actions())
        row.append(w.toolBar->widgetForAction(action));
    QCOMPARE(row.size(), 13);
    QCOMPARE(row.first()->width(), 10);
    QCOMPARE(row.last()->width(), 10);
    QCOMPARE(row.at(6), static_cast<QWidget *>(w.toolBar->customizeButton()));
    QCOMPARE(row.at(7), static_cast<QWidget *>(w.toolBar->designerButton()));
    QCOMPARE(row.at(9), static_cast<QWidget *>(w.toolBar->titleLabel()));
    QCOMPARE(row.at(11), static_cast<QWidget *>(w.toolBar->searchField()));
    for (int i = 1; i < row.size(); ++i)
        QVERIFY2(row.at(i - 1)->geometry().right() < row.at(i)->geometry().left(), qPrintable(QString::number(i)));
    w.toolBar->setTitle(QStringLiteral("All books"));
    QCOMPARE(w.toolBar->titleLabel()->text(), QStringLiteral("All books"));
}

void TestActionToolBar::startsWithTheSelectionButtonsOff()
{
    ToolBarWindow w;
    QVERIFY(!w.toolBar->viewButton()->defaultAction()->isEnabled());
    QVERIFY(!w.toolBar->removeButton()->defaultAction()->isEnabled());
    QVERIFY(w.toolBar->webImportButton()->defaultAction()->isEnabled());
    // A click runs the element through the controller.
    QTest::mouseClick(w.toolBar->webImportButton(), Qt::LeftButton);
    QCOMPARE(w.proxy.activated.size(), 1);
    QCOMPARE(qobject_cast<GUI_actionSimple *>(w.proxy.activated.first())->type(), int(GUI_actionSimple::WebImport));
}

void TestActionToolBar::publishRunsItsElement()
{
    ToolBarWindow w;
    QAction *publish = w.toolBar->publishButton()->defaultAction();
    QVERIFY(publish->isEnabled());
    QVERIFY(!publish->toolTip().contains(QStringLiteral("not available yet")));
    // A language switch gives the button its label back as its tip, as every other button.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(w.toolBar, &change);
    QCOMPARE(publish->toolTip(), publish->text());
    QCOMPARE(w.toolBar->publishButton()->toolTip(), publish->text());
    QTest::mouseClick(w.toolBar->publishButton(), Qt::LeftButton);
    QCOMPARE(w.proxy.activated.size(), 1);
    QCOMPARE(qobject_cast<GUI_actionSimple *>(w.proxy.activated.first())->type(), int(GUI_actionSimple::Publish));
}

void TestActionToolBar::shortcutsTriggerTheirButtons_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("type");
    QTest::newRow("Ctrl++") << QKeySequence(Qt::CTRL + Qt::Key_Plus) << int(GUI_actionSimple::CreateRecord);
    QTest::newRow("Ctrl+I") << QKeySequence(Qt::CTRL + Qt::Key_I) << int(GUI_actionSimple::WebImport);
}

void TestActionToolBar::shortcutsTriggerTheirButtons()
{
    QFETCH(QKeySequence, keys);
    QFETCH(int, type);
    ToolBarWindow w;
    QTest::keySequence(&w.window, keys);
    QCOMPARE(w.proxy.activated.size(), 1);
    QCOMPARE(qobject_cast<GUI_actionSimple *>(w.proxy.activated.first())->type(), type);
}

void TestActionToolBar::searchReachesNobodyUntilConnected()
{
    ToolBarWindow w;
    QTest::keyClicks(w.toolBar->searchField()->edit(), QStringLiteral("a"));
    QVERIFY(w.proxy.searchTexts.isEmpty());
    w.toolBar->connectSearchField();
    QCOMPARE(w.proxy.fields, QList<SearchEdit *>{w.toolBar->searchField()});
    QTest::keyClicks(w.toolBar->searchField()->edit(), QStringLiteral("b"));
    QCOMPARE(w.proxy.searchTexts, QStringList{QStringLiteral("ab")});
}

void TestActionToolBar::folderAddsItsItemsInPlace()
{
    ToolBarWindow w;
    const int before = w.toolBar->actions().size();
    GUI_activeItemContainer *folder = newFolder(QStringLiteral("f"));
    folder->appendItem(newFilter(QStringLiteral("one")));
    folder->appendItem(newFilter(QStringLiteral("two")));
    w.toolBar->addElement(folder);
    QCOMPARE(w.toolBar->actions().size(), before + 2);
    QCOMPARE(w.toolBar->actions().at(before)->text(), QStringLiteral("one"));
    QVERIFY(w.toolBar->actions().at(before)->isCheckable());
    delete folder;
}

void TestActionToolBar::webImportButtonShowsAgainInPlace_data()
{
    QTest::addColumn<bool>("barHidden");
    QTest::addColumn<bool>("settled");
    QTest::newRow("on a shown tool bar") << false << true;
    // As a collection closes and the next one opens, in one go.
    QTest::newRow("with the tool bar hidden meanwhile") << true << false;
    QTest::newRow("with the tool bar hidden meanwhile, laid out hidden") << true << true;
}

// A collection without web import hides the button; the next one with it shows it again,
// between the view and publish buttons.
void TestActionToolBar::webImportButtonShowsAgainInPlace()
{
    QFETCH(bool, barHidden);
    QFETCH(bool, settled);
    ToolBarWindow w;
    StylizedButton *button = w.toolBar->webImportButton();
    QTRY_VERIFY(button->isVisible());
    if (barHidden)
        w.toolBar->hide();
    w.toolBar->setWebImportButtonVisible(false);
    if (settled)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (barHidden)
        w.toolBar->show();
    if (settled)
        QTRY_VERIFY(!button->isVisible());
    w.toolBar->setWebImportButtonVisible(true);
    QTRY_VERIFY(button->isVisible());
    QVERIFY(w.toolBar->viewButton()->geometry().right() < button->geometry().left());
    QVERIFY(button->geometry().right() < w.toolBar->publishButton()->geometry().left());
}

void TestActionToolBar::followsItsWindowsActivation_data()
{
    QTest::addColumn<bool>("backAgain");
    QTest::newRow("another window active") << false;
    QTest::newRow("its window active again") << true;
}

// The tool bar's colour tells whether its window is the active one, from the first activation
// change on, whatever the palette's groups give the rest of the window.
void TestActionToolBar::followsItsWindowsActivation()
{
    QFETCH(bool, backAgain);
    const QColor active = systemColor(27);
    const QColor inactive = systemColor(28);
    QVERIFY(active != inactive);
    ToolBarWindow w;
    QTRY_COMPARE(shownColour(w), active);
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_COMPARE(shownColour(w), inactive);
    if (backAgain) {
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QTRY_COMPARE(shownColour(w), active);
    }
}

void TestActionToolBar::grabsForReview()
{
    ToolBarWindow w;
    w.toolBar->setTitle(QStringLiteral("All books"));
    QVERIFY(w.toolBar->sizeHint().height() > 0);
    TestSupport::grabForReview(w.toolBar, QStringLiteral("actiontoolbar"));
}

QTEST_MAIN(TestActionToolBar)
#include "tst_actiontoolbar.moc"
