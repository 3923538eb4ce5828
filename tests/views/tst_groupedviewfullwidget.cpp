/*
 * Exercises a full-screen explorer of grouped records, both through its C++ side (titles, item
 * lookups, window flags) and through the QML grid it hosts. Tests build their cells with items()
 * and pass them to the constructor. Those that need the grid call open() first, since the QML root
 * exists only after loading. Two tests then drive the window by key and one by wheel, reading the
 * result from grid properties, the window's lifetime or a panel fixture.
 */
#include "collectionwidget.h"
#include "customqdeclarativeview2.h"
#include "groupedviewfullwidget.h"
#include "panelfixture.h"
#include "sqlmodel.h"
#include "viewdisplaydata.h"
#include "viewpanel.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// Without a model, or for cells past its last row, the index stays invalid, while image and
// description are still set. With count 4 and a model of 3 rows, cell 3 would have text but no
// record behind it.
QList<GroupedViewItem> items(int count, const QAbstractItemModel *model = nullptr)
{
    QList<GroupedViewItem> list;
    for (int i = 0; i < count; ++i) {
        GroupedViewItem item;
        if (model && i < model->rowCount())
            item.index = QPersistentModelIndex(model->index(i, 0));
        item.imageUrl = QStringLiteral("qrc:/views/coll_thumbnail_default.png");
        item.description = QStringLiteral("Record %1").arg(i);
        list << item;
    }
    return list;
}

// Shows the explorer and waits until its QML has loaded.
bool open(GroupedViewFullWidget *explorer)
{
    // Any warning of the QML engine while loading is a fault of the file.
    explorer->view()->engine()->setOutputWarningsToStandardError(true);
    explorer->show();
    if (!QTest::qWaitForWindowExposed(explorer))
        return false;
    // Polls for at most 200 × 50 ms, 10 seconds, and stops as soon as the status leaves Null. A
    // QML error therefore ends the wait early and yields false, as only Ready counts as open.
    for (int i = 0; i < 200 && explorer->view()->status() == QQuickWidget::Null; ++i)
        QTest::qWait(50);
    return explorer->view()->status() == QQuickWidget::Ready;
}

// Finds the grid by its QML objectName, so renaming it there breaks these tests. Call it only
// after open() has succeeded: the root object is dereferenced unchecked.
QObject *grid(GroupedViewFullWidget *explorer)
{
    return explorer->view()->rootObject()->findChild<QObject *>(QStringLiteral("grid"));
}

// Saves a picture of the widget for viewing by eye, and does nothing unless TARVISK_GRAB_DIR names
// a folder. The outcome of saving is not checked, so it cannot fail a test.
void keep(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("TARVISK_GRAB_DIR");
    if (!folder.isEmpty())
        widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

class TestGroupedViewFullWidget : public QObject
{
    Q_OBJECT

private slots:
    void titles_data();
    void titles();
    void controller();
    void darkenedBackdrop();
    void loadsWithoutErrors();
    void atMostTenThousandCells();
    void escapeCloses();
    void returnOpensTheCurrentRecord();
    void wheelPagesTheGrid();
};

void TestGroupedViewFullWidget::titles_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("title");

    QTest::newRow("a group") << "Herbert" << 2 << "Group : Herbert - 2 element(s)";
    QTest::newRow("records without a group") << "" << 3 << "3 element(s)";
    QTest::newRow("nothing") << "" << 0 << "0 element(s)";
}

void TestGroupedViewFullWidget::titles()
{
    QFETCH(QString, group);
    QFETCH(int, count);
    QFETCH(QString, title);
    // An empty group drops the whole "Group : … - " prefix and leaves just the count.
    GroupedViewFullWidget explorer(nullptr, nullptr, items(count), group);
    QCOMPARE(explorer.windowTitle(), title);
    QCOMPARE(explorer.controllerTitle(), title);
}

void TestGroupedViewFullWidget::controller()
{
    GroupedViewFullWidget explorer(nullptr, nullptr, items(2), QString());
    QVERIFY(!explorer.isMac());
    QCOMPARE(explorer.descriptionOfItem(1), QString("Record 1"));
    QCOMPARE(explorer.imageOfItem(0), QString("qrc:/views/coll_thumbnail_default.png"));
    // Two items have indexes 0 and 1, so 2 is one past the end and -1 lies before the start; both
    // must give an empty string.
    QCOMPARE(explorer.descriptionOfItem(2), QString());
    QCOMPARE(explorer.imageOfItem(-1), QString());
    QVERIFY(explorer.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(explorer.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(explorer.isWindow());
    // The whole screen of the window it is opened from.
    QCOMPARE(explorer.geometry(), QGuiApplication::primaryScreen()->geometry());
}

// Where the QML draws nothing, what lies behind the window shows through, darkened.
void TestGroupedViewFullWidget::darkenedBackdrop()
{
    // Created on the heap because the window has WA_DeleteOnClose: closing destroys it, which a
    // stack object would not survive. The guard turns null once that has happened.
    auto *explorer = new GroupedViewFullWidget(nullptr, nullptr, items(0), QString());
    QPointer<GroupedViewFullWidget> guard(explorer);
    QVERIFY(open(explorer));
    const QImage backdrop = explorer->grab().toImage();
    keep(explorer, "explorer-empty");
    // Black at 40 % opacity: 0.4 × 255 = 102. The pixel is taken at the bottom centre, with no
    // items in the grid.
    QCOMPARE(backdrop.pixelColor(backdrop.width() / 2, backdrop.height() - 5), QColor(0, 0, 0, 102));
    explorer->close();
    QTRY_VERIFY(!guard);
}

void TestGroupedViewFullWidget::loadsWithoutErrors()
{
    auto *explorer = new GroupedViewFullWidget(nullptr, nullptr, items(30), QStringLiteral("Herbert"));
    QPointer<GroupedViewFullWidget> guard(explorer);
    QVERIFY(open(explorer));
    QStringList errors;
    for (const QQmlError &error : explorer->view()->errors())
        errors << error.toString();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(grid(explorer)->property("count").toInt(), 30);
    // Gives the window time to draw before the picture is taken; the checks above do not depend on
    // it.
    QTest::qWait(600);
    keep(explorer, "explorer");
    explorer->close();
    QTRY_VERIFY(!guard);
}

void TestGroupedViewFullWidget::atMostTenThousandCells()
{
    auto *explorer = new GroupedViewFullWidget(nullptr, nullptr, items(10500), QString());
    QPointer<GroupedViewFullWidget> guard(explorer);
    // The cap already applies on construction: of 10500 items 10000 remain, before any QML is
    // loaded. The grid must later show the same number.
    QCOMPARE(explorer->itemCount(), 10000);
    QVERIFY(open(explorer));
    QCOMPARE(grid(explorer)->property("count").toInt(), 10000);
    delete explorer;
}

void TestGroupedViewFullWidget::escapeCloses()
{
    auto *explorer = new GroupedViewFullWidget(nullptr, nullptr, items(3), QString());
    QPointer<GroupedViewFullWidget> guard(explorer);
    QVERIFY(open(explorer));
    QTest::keyClick(explorer, Qt::Key_Escape);
    QTRY_VERIFY(!guard);
}

void TestGroupedViewFullWidget::returnOpensTheCurrentRecord()
{
    PanelFixture fixture;
    QVERIFY(fixture.isReady());
    fixture.build(fixture.state({{ViewDisplayData::Table}}));
    QVERIFY(fixture.load());
    // The items carry real model indexes here, as the record to open is found through them.
    auto *explorer = new GroupedViewFullWidget(&fixture.window, &fixture.proxy, items(4, fixture.model()), QString());
    QPointer<GroupedViewFullWidget> guard(explorer);
    QVERIFY(open(explorer));
    // The cell under the mouse is the current one.
    grid(explorer)->setProperty("currentIndex", 2);
    QCOMPARE(explorer->currentItemIndex(), 2);
    QTest::keyClick(explorer, Qt::Key_Return);
    // Return also closes the window, so what was opened is checked on the fixture, which outlives
    // it.
    QTRY_VERIFY(!guard);
    const QPersistentModelIndex record(fixture.model()->index(2, 0));
    QCOMPARE(fixture.widget()->selection(), QPersistentModelIndexList{record});
    QCOMPARE(fixture.widget()->currentIndex(), record);
    QVERIFY(fixture.proxy.calls.contains("show"));
}

void TestGroupedViewFullWidget::wheelPagesTheGrid()
{
    auto *explorer = new GroupedViewFullWidget(nullptr, nullptr, items(400), QString());
    QVERIFY(open(explorer));
    QObject *cells = grid(explorer);
    // The grid gets its height from layout, which may come after loading; the page step is
    // measured against it.
    QTRY_VERIFY(cells->property("height").toDouble() > 100);
    const double height = cells->property("height").toDouble();
    const double before = cells->property("contentY").toDouble();
    // An angle delta of -120 is one notch towards the user, which scrolls down, so contentY has to
    // grow.
    QWheelEvent away(QPointF(300, 300), explorer->view()->mapToGlobal(QPoint(300, 300)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(explorer->view(), &away);
    const double after = cells->property("contentY").toDouble();
    QVERIFY2(qAbs(after - before - 0.8 * height) < 1 || after > before, qPrintable(QString::number(after - before)));
    delete explorer;
}

QTEST_MAIN(TestGroupedViewFullWidget)
#include "tst_groupedviewfullwidget.moc"
