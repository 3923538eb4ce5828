#include "actiontoolbar.h"
#include "gui_actionpanel.h"
#include "gui_actionsimple.h"
#include "panelfixture.h"
#include "searchedit.h"
#include "searchedit_win.h"
#include "stylizedbutton.h"
#include "testsupport.h"

#include <QMainWindow>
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
    // A change of language gives it back its caption, not a refusal.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(w.toolBar, &change);
    QCOMPARE(publish->toolTip(), publish->text());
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

void TestActionToolBar::grabsForReview()
{
    ToolBarWindow w;
    w.toolBar->setTitle(QStringLiteral("All books"));
    QVERIFY(w.toolBar->sizeHint().height() > 0);
    TestSupport::grabForReview(w.toolBar, QStringLiteral("actiontoolbar"));
}

QTEST_MAIN(TestActionToolBar)
#include "tst_actiontoolbar.moc"
