/*
 * Builds real widgets from the layout tree and checks that tree and widgets stay in step. One test
 * turns a splitter element with two parts into a QSplitter and follows orientation, limits and
 * sizes in both directions. The other loads collections into a main window, makes a second load
 * fail on a damaged database and checks that no widget of the first is left behind. The widget
 * creators are registered once, before either test runs.
 */
#include "../workspace/workspacefixture.h"
#include "actionpanelwindowbuilder.h"
#include "applicationsettings.h"
#include "collectionspace.h"
#include "dialoganswerer.h"
#include "panelfixture.h"
#include "testcontroller.h"
#include "testsupport.h"

#include <QMainWindow>
#include <QSplitter>
#include <QtTest>

// The window built from the layout tree.
class TestWindowBuild : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void splitterParts_data();
    void splitterParts();
    void failedReopenLeavesNoDeadWidgets();
};

void TestWindowBuild::initTestCase()
{
    // QSettings objects made without names take these two, so they are set before anything else
    // runs and keep the tests' settings under names of their own.
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_windowbuild"));
    ActionPanelWindowBuilder::registerWidgetCreators();
}

void TestWindowBuild::splitterParts_data()
{
    // Held as int, and cast back to Qt::Orientation where it is used.
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QList<int>>("heldSizes");
    // The panel is limited along the splitter's direction only: 200 wide in a row, 35 high in a
    // column.
    QTest::addColumn<QSize>("panelLimit");
    QTest::addColumn<bool>("sizesTaken");
    QTest::newRow("horizontal") << int(Qt::Horizontal) << QList<int>{} << QSize(200, 100000) << false;
    QTest::newRow("vertical") << int(Qt::Vertical) << QList<int>{} << QSize(100000, 35) << false;
    QTest::newRow("held sizes") << int(Qt::Horizontal) << QList<int>{80, 520} << QSize(200, 100000) << true;
    QTest::newRow("three sizes for two") << int(Qt::Horizontal) << QList<int>{100, 200, 300} << QSize(200, 100000)
                                         << false;
}

void TestWindowBuild::splitterParts()
{
    QFETCH(int, orientation);
    QFETCH(QList<int>, heldSizes);
    QFETCH(QSize, panelLimit);
    QFETCH(bool, sizesTaken);
    PanelFixture proxy;
    GUI_splitter *central = proxy.layoutTree.centralPanel();
    central->setOrientation(Qt::Orientation(orientation));
    GUI_actionGraphicsView *panel = proxy.addPanel();
    panel->appendItem(newFilter(QStringLiteral("Novels")));
    // An empty splitter serves as the second part, so that there is a handle to move.
    central->addPanel(new GUI_splitter);
    // Has to come before createWidget, which hands the held sizes to the new splitter.
    central->setSizes(heldSizes);
    // Made without a parent, so the test owns it. Declared after the proxy, it is destroyed before
    // the proxy it was built with.
    std::unique_ptr<QWidget> widget(central->createWidget(nullptr, &proxy));
    auto *splitter = qobject_cast<QSplitter *>(widget.get());
    QVERIFY(splitter);
    // Read before the resize, which shares out the space anew.
    QCOMPARE(splitter->sizes().first() == 80, sizesTaken);
    // The handle takes its own width, so 600 pixels remain for the two parts, the sum of 80 and
    // 520.
    splitter->resize(600 + splitter->handleWidth(), 600);
    splitter->show();
    QCOMPARE(splitter->orientation(), Qt::Orientation(orientation));
    QCOMPARE(splitter->count(), 2);
    QVERIFY(!splitter->isCollapsible(0));
    QVERIFY(!splitter->isCollapsible(1));
    QVERIFY(qobject_cast<ActionPanelView *>(splitter->widget(0)));
    QCOMPARE(splitter->widget(0)->maximumSize(), panelLimit);
    // A moved handle goes back into the element.
    splitter->setSizes({120, 480});
    // setSizes does not emit this signal, only a handle being moved does, so the test emits it
    // itself. The element is then compared with the splitter's actual sizes and not with 120 and
    // 480, because the limits may change them: in a column the panel cannot exceed 35.
    emit splitter->splitterMoved(120, 1);
    QCOMPARE(central->sizes(), splitter->sizes());
}

void TestWindowBuild::failedReopenLeavesNoDeadWidgets()
{
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    DialogAnswerer answers;
    const QString spaces = home.spacesPath();
    QVERIFY(!WorkspaceFixture::makeCollection(spaces, QStringLiteral("first")).isEmpty());
    const QString second = WorkspaceFixture::makeCollection(spaces, QStringLiteral("second"));
    QVERIFY(!second.isEmpty());
    // 4096 bytes of x lack the header that SQLite expects, so the file exists but cannot be read
    // as a database.
    QVERIFY(WorkspaceFixture::writeFile(second + QStringLiteral("datas/db.sqlite3"), QByteArray(4096, 'x')));

    QMainWindow window;
    window.resize(800, 500);
    window.show();
    // Declared after the window, so it is destroyed while the window still exists.
    CollectionSpace space(nullptr, TestController::spaceFactory());
    QVERIFY(space.loadCollection(QStringLiteral("first"), &window));
    // A QPointer turns null when its widget is deleted, which is how the test sees below that the
    // old panel is really gone.
    QPointer<QWidget> built = window.centralWidget();
    QVERIFY(built);
    QVERIFY(built->findChild<ActionPanelView *>());
    QVERIFY(!window.grab().isNull());

    QVERIFY(!space.loadCollection(QStringLiteral("second"), &window));
    // The old panel went before its tree was read again; nothing of it is left to paint.
    QVERIFY(!built);
    QVERIFY(!window.centralWidget() || !window.centralWidget()->findChild<ActionPanelView *>());
    // Grabbing paints the whole window, so a reference to a deleted widget or element would be
    // used here.
    QVERIFY(!window.grab().isNull());
    // Lets events posted during the failed load arrive while the window is still up.
    QCoreApplication::processEvents();

    // The first opens again with a panel of its own.
    QVERIFY(space.loadCollection(QStringLiteral("first"), &window));
    QVERIFY(window.centralWidget() && window.centralWidget()->findChild<ActionPanelView *>());
    QVERIFY(!window.grab().isNull());
    space.close(&window);
    QVERIFY(!window.centralWidget());
}

QTEST_MAIN(TestWindowBuild)
#include "tst_windowbuild.moc"
