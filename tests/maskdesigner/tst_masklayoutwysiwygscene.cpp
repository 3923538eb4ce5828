// The scene of a designer page: fields dropped from the list are reported, not placed; every
// component that leaves is reported while it is still there; the end of each undo and redo is
// reported; the context menu offers what the selection allows.
#include "maskdesignermime.h"
#include "maskdesignertesthost.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "popupdriver.h"
#include "wysiwygcomponent.h"

#include <QGraphicsSceneDragDropEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

using namespace MaskDesignerTestItems;

namespace
{

// Two text fields, one decoration and a record without item, in that order.
QList<WysiwygComponent *> loadPage(MaskDesignerTestHost &host)
{
    QList<WysiwygComponent *> placed{
        host.load(*make<MaskLayoutFieldStringData>("title", QRect(20, 20, 150, 50))),
        host.load(*make<MaskLayoutFieldStringData>("author", QRect(20, 90, 150, 50))),
        host.load(*make<MaskLayoutItemDecoData>(QString(), QRect(200, 20, 100, 100))),
    };
    WysiDataCommon empty;
    empty.geometry.pos = QPoint(200, 150);
    empty.geometry.size = QSize(80, 40);
    MaskLayoutWysiwygScene *scene = host.scene();
    placed << scene->componentById(scene->createComponent(
        QStringLiteral("WysiDataCommon"), empty.toXml(QStringLiteral("dump"), true, false), true, QString(), false));
    return placed;
}

void select(MaskDesignerTestHost &host, const QList<WysiwygComponent *> &components)
{
    host.scene()->clearSelection();
    for (WysiwygComponent *component : components)
        component->setSelected(true);
    host.scene()->selectionChange(true);
}

} // namespace

class TestMaskLayoutWysiwygScene : public QObject
{
    Q_OBJECT

private slots:
    // Each removal's debug line is expected below; the program leaves it off.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("tarvisk.diagnostics=true")); }
    void dropReportsTheKey_data();
    void dropReportsTheKey();
    void leavingComponentsAreReportedFirst_data();
    void leavingComponentsAreReportedFirst();
    void undoAndRedoAreReported();
    void contextMenu_data();
    void contextMenu();
};

void TestMaskLayoutWysiwygScene::dropReportsTheKey_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("key");

    const QString field = MaskDesignerMime::fieldKeyFormat();
    QTest::newRow("empty spot") << field << QByteArray("isbn") << QPointF(400, 300) << "isbn";
    QTest::newRow("over a component") << field << QByteArray("isbn") << QPointF(60, 40) << "isbn";
    QTest::newRow("key beyond ASCII") << field << QStringLiteral("résumé_été").toUtf8() << QPointF(0, 0)
                                      << QStringLiteral("résumé_été");
    QTest::newRow("other format") << "text/plain" << QByteArray("isbn") << QPointF(400, 300) << "";
}

void TestMaskLayoutWysiwygScene::dropReportsTheKey()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QPointF, point);
    QFETCH(QString, key);

    MaskDesignerTestHost host;
    loadPage(host);
    QSignalSpy dropped(host.scene(), &MaskLayoutWysiwygScene::fieldDropped);
    QMimeData mime;
    mime.setData(format, bytes);
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    event.setScenePos(point);
    event.setMimeData(&mime);
    event.setPossibleActions(Qt::MoveAction);
    event.setProposedAction(Qt::MoveAction);
    event.setDropAction(Qt::IgnoreAction);
    QCoreApplication::sendEvent(host.scene(), &event);

    QCOMPARE(dropped.count(), key.isEmpty() ? 0 : 1);
    // The drag source learns that the field moved.
    QCOMPARE(event.dropAction(), key.isEmpty() ? Qt::IgnoreAction : Qt::MoveAction);
    if (!key.isEmpty()) {
        QCOMPARE(dropped.at(0).at(0).toString(), key);
        QCOMPARE(dropped.at(0).at(1).toPointF(), point);
    }
    // The window places fields; the scene adds nothing.
    QCOMPARE(host.scene()->components().size(), 4);
    QCOMPARE(host.undoStack.count(), 0);
}

void TestMaskLayoutWysiwygScene::leavingComponentsAreReportedFirst_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("remaining");

    QTest::newRow("delete of three selected")
        << "delete" << QStringList{"title", "author", "@MaskLayoutItemDecoData"} << 1;
    QTest::newRow("undo of an addition") << "undo addition" << QStringList{"isbn"} << 4;
    QTest::newRow("window's own removal") << "direct" << QStringList{"title"} << 3;
    QTest::newRow("record without item") << "direct empty" << QStringList{} << 3;
}

void TestMaskLayoutWysiwygScene::leavingComponentsAreReportedFirst()
{
    QFETCH(QString, how);
    QFETCH(QStringList, keys);
    QFETCH(int, remaining);

    MaskDesignerTestHost host;
    const QList<WysiwygComponent *> placed = loadPage(host);
    MaskLayoutWysiwygScene *scene = host.scene();
    QStringList reported;
    connect(scene, &MaskLayoutWysiwygScene::fieldRemovedFromWysiwygArea, this, [&](const QString &key) {
        WysiwygComponent *component = scene->componentForField(key);
        // Still there: in the scene and found by its key.
        reported << key + QLatin1String(component && component->scene() == scene ? " present" : " gone");
    });
    for (const QString &key : keys)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("removeComponent \"%1\"").arg(key)));

    if (how == QLatin1String("delete")) {
        select(host, placed.mid(0, 3));
        scene->action_global_Delete();
    } else if (how == QLatin1String("undo addition")) {
        host.add(*make<MaskLayoutFieldStringData>("isbn", QRect(20, 300, 150, 50)));
        scene->undo();
    } else if (how == QLatin1String("direct")) {
        scene->removeComponent(placed.first());
    } else {
        scene->removeComponent(placed.last());
    }
    QStringList expected;
    for (const QString &key : keys)
        expected << key + QLatin1String(" present");
    // A removal takes the selection in no particular order.
    reported.sort();
    expected.sort();
    QCOMPARE(reported, expected);
    QCOMPARE(scene->components().size(), remaining);
    MaskDesignerTestHost::finishEvents();
}

void TestMaskLayoutWysiwygScene::undoAndRedoAreReported()
{
    MaskDesignerTestHost host;
    MaskLayoutWysiwygScene *scene = host.scene();
    QSignalSpy finished(scene, &MaskLayoutWysiwygScene::operationUndoRedoFinished);
    host.add(*make<MaskLayoutFieldStringData>("isbn", QRect(20, 300, 150, 50)));
    // Pushing runs the first redo.
    QCOMPARE(finished.count(), 1);
    QTest::ignoreMessage(QtDebugMsg, "removeComponent \"isbn\"");
    scene->undo();
    QCOMPARE(finished.count(), 2);
    QVERIFY(!scene->componentForField(QStringLiteral("isbn")));
    scene->redo();
    QCOMPARE(finished.count(), 3);
    QVERIFY(scene->componentForField(QStringLiteral("isbn")));
}

void TestMaskLayoutWysiwygScene::contextMenu_data()
{
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QStringList>("entries");

    const QStringList arrange{"Set to Back Zindex", "Set to Front Zindex", "backward Zindex", "forward Zindex",
                              "Align objects"};
    const QStringList ends{"Select All", "Unselect"};
    QTest::newRow("empty spot") << QList<int>{} << QPointF(450, 300) << QStringList{"&Paste"} + ends;
    QTest::newRow("a field") << QList<int>{0} << QPointF(60, 40)
                             << QStringList{"Delete"} + arrange + QStringList{"&Paste"} + ends;
    QTest::newRow("decorations only") << QList<int>{2} << QPointF(250, 60)
                                      << QStringList{"Delete"} + arrange +
                                             QStringList{"Cu&t", "&Copy", "&Paste", "Duplicate"} + ends;
    QTest::newRow("a decoration and a field")
        << QList<int>{2, 0} << QPointF(250, 60) << QStringList{"Delete"} + arrange + QStringList{"&Paste"} + ends;
    QTest::newRow("a record without item")
        << QList<int>{3} << QPointF(220, 160) << QStringList{"Delete"} + arrange + QStringList{"&Paste"} + ends;
}

void TestMaskLayoutWysiwygScene::contextMenu()
{
    QFETCH(QList<int>, selection);
    QFETCH(QPointF, at);
    QFETCH(QStringList, entries);

    MaskDesignerTestHost host;
    const QList<WysiwygComponent *> placed = loadPage(host);
    QList<WysiwygComponent *> selected;
    for (int index : selection)
        selected << placed.at(index);
    select(host, selected);

    QStringList shown;
    PopupDriver driver([&](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        QVERIFY(menu);
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                shown << action->text();
        }
        menu->close();
    });
    QWidget *viewport = host.view()->viewport();
    const QPoint local = host.viewportPoint(at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, viewport->mapToGlobal(local));
    QCoreApplication::sendEvent(viewport, &event);
    QVERIFY(driver.sawPopup());
    QCOMPARE(shown, entries);
    // The menu changes nothing by itself.
    QCOMPARE(host.scene()->selectedComponents().size(), selected.size());
}

QTEST_MAIN(TestMaskLayoutWysiwygScene)
#include "tst_masklayoutwysiwygscene.moc"
