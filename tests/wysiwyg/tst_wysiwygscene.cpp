/*
 * Checks what a WysiwygScene does apart from its registry of components: the undo and redo
 * actions, the edit actions, the design size, the grid settings, the painted background and the
 * cursors. Most tests use a bare scene on the stack and fetch its actions by key with
 * namedAction(). The undo tests push commands that do nothing, so only the stack's index and texts
 * change. The two grid tests go through renderBackground(), which paints the scene into an image
 * whose pixels are then read one to one as design points.
 */
#include "wysiwygcomponent.h"
#include "wysiwygscene.h"
#include "wysiwygtestsupport.h"

#include <QPainter>
#include <QtTest>

namespace
{
// A command that only carries a text, to drive the undo and redo texts.
class TextCommand : public QUndoCommand
{
public:
    // The inherited undo() and redo() do nothing by themselves, so pushing one only moves the
    // stack.
    explicit TextCommand(const QString &text) { setText(text); }
};
} // namespace

// The design scene's own behaviour: the undo and redo actions and their texts, the edit
// actions, the design size, the grid and attraction settings and the background.
class TestWysiwygScene : public QObject
{
    Q_OBJECT

private slots:
    void undoRedoTextsStopAtTheFirstAt_data();
    void undoRedoTextsStopAtTheFirstAt();
    void emptyStackShowsBareTextsDisabled();
    void undoAndRedoClearTheSelectionAndReport();
    void setUndoStackMovesTheTexts();
    void editActions_data();
    void editActions();
    void parentlessActionGoesWithTheScene();
    void designSizeAndWorkingArea();
    void gridSettings_data();
    void gridSettings();
    void backgroundDotsAndBorder_data();
    void backgroundDotsAndBorder();
    void cursorsAfterInitialize();

private:
    static QImage renderBackground(WysiwygScene *scene);
};

// The part from the first @ on is kept in the command but not shown in the action's text.
void TestWysiwygScene::undoRedoTextsStopAtTheFirstAt_data()
{
    QTest::addColumn<QString>("commandText");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << QStringLiteral("Move ectangle") << QStringLiteral("Move ectangle");
    QTest::newRow("cut at @") << QStringLiteral("Resize box@12") << QStringLiteral("Resize box");
    QTest::newRow("first of two @") << QStringLiteral("a@b@c") << QStringLiteral("a");
    // Nothing is left in front of the @, so the action shows its bare prefix although there is a
    // step to undo.
    QTest::newRow("@ first") << QStringLiteral("@hidden") << QString();
}

void TestWysiwygScene::undoRedoTextsStopAtTheFirstAt()
{
    QFETCH(QString, commandText);
    QFETCH(QString, shown);

    WysiwygScene scene;
    // The stack takes ownership of the command, here and in the tests below.
    scene.undoStack()->push(new TextCommand(commandText));
    QAction *undo = scene.namedAction(QStringLiteral("undo"));
    QAction *redo = scene.namedAction(QStringLiteral("redo"));
    QCOMPARE(undo->text(), QStringLiteral("Undo ") + shown);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    // The single step changes sides: redo takes over the text, while undo falls back to its bare
    // prefix and is disabled.
    scene.undo();
    QCOMPARE(redo->text(), QStringLiteral("Redo ") + shown);
    QCOMPARE(undo->text(), QStringLiteral("Undo "));
    QVERIFY(redo->isEnabled());
    QVERIFY(!undo->isEnabled());
}

void TestWysiwygScene::emptyStackShowsBareTextsDisabled()
{
    WysiwygScene scene;
    QCOMPARE(scene.namedAction(QStringLiteral("undo"))->text(), QStringLiteral("Undo "));
    QCOMPARE(scene.namedAction(QStringLiteral("redo"))->text(), QStringLiteral("Redo "));
    QVERIFY(!scene.namedAction(QStringLiteral("undo"))->isEnabled());
    QVERIFY(!scene.namedAction(QStringLiteral("redo"))->isEnabled());
    // With nothing to undo or redo, the calls must not report the scene as modified.
    QSignalSpy modified(&scene, &WysiwygScene::sceneModified);
    scene.undo();
    scene.redo();
    QCOMPARE(modified.count(), 0);
}

void TestWysiwygScene::undoAndRedoClearTheSelectionAndReport()
{
    WysiwygTestFixture fixture;
    // The fixture's rectangle leaves no undo step, so the command pushed next is the only one and
    // undo takes the index to 0.
    WysiwygComponent *component = fixture.addRectangle(QRect(10, 10, 50, 50));
    fixture.scene->undoStack()->push(new TextCommand(QStringLiteral("step")));
    QSignalSpy modified(fixture.scene, &WysiwygScene::sceneModified);
    component->setSelected(true);
    // Goes through the action and not scene.undo(), so the connection is tested too; trigger() has
    // no effect on a disabled action.
    fixture.scene->namedAction(QStringLiteral("undo"))->trigger();
    QVERIFY(!component->isSelected());
    QCOMPARE(fixture.scene->undoStack()->index(), 0);
    // Selected again because undo has just cleared it; otherwise the check after redo would prove
    // nothing.
    component->setSelected(true);
    fixture.scene->namedAction(QStringLiteral("redo"))->trigger();
    QVERIFY(!component->isSelected());
    QCOMPARE(fixture.scene->undoStack()->index(), 1);
    QCOMPARE(modified.count(), 2);
}

void TestWysiwygScene::setUndoStackMovesTheTexts()
{
    WysiwygScene scene;
    // Destroyed before the scene, as locals go in reverse order; by then the scene is back on its
    // own stack.
    QUndoStack shared;
    shared.push(new TextCommand(QStringLiteral("shared step")));
    QUndoStack *own = scene.undoStack();
    scene.setUndoStack(&shared);
    QCOMPARE(scene.undoStack(), &shared);
    QAction *undo = scene.namedAction(QStringLiteral("undo"));
    QCOMPARE(undo->text(), QStringLiteral("Undo shared step"));
    QVERIFY(undo->isEnabled());
    // The scene's own stack lives on while replaced, but a push on it must no longer reach the
    // action's text.
    own->push(new TextCommand(QStringLiteral("own step")));
    QCOMPARE(undo->text(), QStringLiteral("Undo shared step"));
    shared.push(new TextCommand(QStringLiteral("second@x")));
    QCOMPARE(undo->text(), QStringLiteral("Undo second"));
    // Null means back to the scene's own stack, and the action at once shows the step pushed there
    // in the meantime.
    scene.setUndoStack(nullptr);
    QCOMPARE(scene.undoStack(), own);
    QCOMPARE(undo->text(), QStringLiteral("Undo own step"));
}

void TestWysiwygScene::editActions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QKeySequence>>("shortcuts");

    // The standard bindings depend on the platform, so they are asked from Qt and not spelled out.
    // The test uses the first of them, so the list must not be empty.
    QTest::newRow("cut") << QStringLiteral("cut") << QStringLiteral("Cu&t")
                         << QKeySequence::keyBindings(QKeySequence::Cut);
    QTest::newRow("copy") << QStringLiteral("copy") << QStringLiteral("&Copy")
                          << QKeySequence::keyBindings(QKeySequence::Copy);
    QTest::newRow("paste") << QStringLiteral("paste") << QStringLiteral("&Paste")
                           << QKeySequence::keyBindings(QKeySequence::Paste);
    QTest::newRow("select all") << QStringLiteral("select_all") << QStringLiteral("Select All")
                                << QKeySequence::keyBindings(QKeySequence::SelectAll);
    QTest::newRow("unselect") << QStringLiteral("unselect") << QStringLiteral("Unselect")
                              << QList<QKeySequence>{QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_A)};
    QTest::newRow("delete: Backspace only")
        << QStringLiteral("delete") << QStringLiteral("Delete") << QList<QKeySequence>{QKeySequence(Qt::Key_Backspace)};
    QTest::newRow("duplicate") << QStringLiteral("duplicate") << QStringLiteral("Duplicate")
                               << QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_D)};
}

void TestWysiwygScene::editActions()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QList<QKeySequence>, shortcuts);

    WysiwygScene scene;
    QAction *action = scene.namedAction(key);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    // One sequence each: the first of a standard key's bindings.
    QCOMPARE(action->shortcuts(), QList<QKeySequence>{shortcuts.first()});
    // select_all is the one action here without the scene as its parent;
    // parentlessActionGoesWithTheScene() covers what that means for its lifetime.
    QCOMPARE(action->parent() == &scene, key != QLatin1String("select_all"));
}

void TestWysiwygScene::parentlessActionGoesWithTheScene()
{
    auto *scene = new WysiwygScene();
    // QPointer turns null when the action is destroyed. No parent does that here, so the scene has
    // to delete it itself.
    QPointer<QAction> selectAll = scene->namedAction(QStringLiteral("select_all"));
    QVERIFY(selectAll);
    QVERIFY(!selectAll->parent());
    delete scene;
    QVERIFY(!selectAll);
}

void TestWysiwygScene::designSizeAndWorkingArea()
{
    WysiwygScene scene;
    scene.setDesignSize(QSize(400, 300));
    // The scene reaches 10 beyond the design on each side, so 400 becomes 420; the working area is
    // the design alone.
    QCOMPARE(scene.sceneRect(), QRectF(-10, -10, 420, 320));
    QCOMPARE(scene.workingArea(), QRectF(0, 0, 400, 300));
}

// An argument of -1 keeps the current value, and the rows show the initial ones: step 20 and
// distance 4.
void TestWysiwygScene::gridSettings_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("gridStep");
    QTest::addColumn<int>("attractionDistance");

    QTest::newRow("distance only") << true << -1 << 8 << 20 << 8;
    QTest::newRow("step only") << true << 5 << -1 << 5 << 4;
    QTest::newRow("off keeps the values") << false << -1 << -1 << 20 << 4;
    // A step of 0 would never leave the background's loops and divides the snap by zero.
    QTest::newRow("step 0 is 1") << true << 0 << -1 << 1 << 4;
    // Of the negative values only -1 means keep; others are raised to the lowest allowed, 1 for
    // the step and 0 for the distance.
    QTest::newRow("negative step is 1") << true << -7 << -1 << 1 << 4;
    QTest::newRow("negative distance is 0") << true << 10 << -3 << 10 << 0;
}

void TestWysiwygScene::gridSettings()
{
    QFETCH(bool, enabled);
    QFETCH(int, step);
    QFETCH(int, distance);
    QFETCH(int, gridStep);
    QFETCH(int, attractionDistance);

    WysiwygScene scene;
    // A small design keeps the drawing short even with a step of 1.
    scene.setDesignSize(QSize(60, 40));
    scene.enableGridAttraction(enabled, step, distance);
    QCOMPARE(scene.isGridAttractionEnabled(), enabled);
    QCOMPARE(scene.gridStep(), gridStep);
    QCOMPARE(scene.attractionDistance(), attractionDistance);
    // The background is drawn, and ends, at whatever step was asked for.
    const QImage image = renderBackground(&scene);
    // Image pixel (10, 25) is design point (0, 15), which lies on the left border.
    QCOMPARE(image.pixelColor(10, 10 + 15).rgb(), QColor(Qt::black).rgb());
    scene.enableAttractionInterComponents(false);
    QVERIFY(!scene.isComponentAttractionEnabled());
}

// Source and target have the same size, so one design unit is one pixel. The scene starts at -10,
// -10, which is why design points are found 10 further on in the image.
QImage TestWysiwygScene::renderBackground(WysiwygScene *scene)
{
    const QRectF all = scene->sceneRect();
    QImage image(all.size().toSize(), QImage::Format_ARGB32);
    // A pixel the scene does not paint stays transparent and reads back as black, so it fails the
    // checks for white.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene->render(&painter, QRectF(QPointF(0, 0), all.size()), all);
    return image;
}

void TestWysiwygScene::backgroundDotsAndBorder_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("step");

    QTest::newRow("default step") << true << 20;
    QTest::newRow("step 30") << true << 30;
    QTest::newRow("grid off") << false << 20;
}

void TestWysiwygScene::backgroundDotsAndBorder()
{
    QFETCH(bool, grid);
    QFETCH(int, step);

    WysiwygScene scene;
    scene.setDesignSize(QSize(400, 300));
    scene.enableGridAttraction(grid, step);
    const QImage image = renderBackground(&scene);
    // The picture is only written out for viewing; the checks use the image in memory.
    image.save(QDir::temp().filePath(QStringLiteral("wysiwyg-background-%1.png").arg(QTest::currentDataTag())));
    // Design point (x, y) is image pixel (x + 10, y + 10).
    auto at = [&image](int x, int y) { return image.pixelColor(x + 10, y + 10); };
    const QColor dot(105, 105, 105);
    // The position check catches stray dots and the count catches absent ones: step 20 gives 19 *
    // 14 = 266, step 30 gives 13 * 9 = 117.
    int dots = 0;
    // Starts at 1 and stops before the far edge to leave out the border, whose black is neither
    // dot nor background.
    for (int y = 1; y < 300; ++y) {
        for (int x = 1; x < 400; ++x) {
            const QColor c = at(x, y);
            // Grey with a tolerance of one level, to allow for rounding while painting.
            if (qAbs(c.red() - dot.red()) <= 1 && c.red() == c.green() && c.green() == c.blue()) {
                ++dots;
                QVERIFY2(x % step == 0 && y % step == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            } else {
                QCOMPARE(c.rgb(), QColor(Qt::white).rgb());
            }
        }
    }
    // Inside the border: x and y = step, 2 step, ... below 400 and 300.
    QCOMPARE(dots, grid ? ((399 / step) * (299 / step)) : 0);
    // The border is the working area; outside it the background is white.
    for (const QPoint &p : {QPoint(0, 150), QPoint(200, 0), QPoint(400, 150), QPoint(200, 300)})
        QCOMPARE(at(p.x(), p.y()).rgb(), QColor(Qt::black).rgb());
    // Both points lie in the margin of 10 around the design, just inside the image.
    QCOMPARE(at(-5, -5).rgb(), QColor(Qt::white).rgb());
    QCOMPARE(at(405, 305).rgb(), QColor(Qt::white).rgb());
}

void TestWysiwygScene::cursorsAfterInitialize()
{
    WysiwygScene scene;
    // Before initialize() there are no cursor pictures, so the scene answers with the arrow and
    // null pixmaps.
    QCOMPARE(scene.moveCursor().shape(), Qt::ArrowCursor);
    QVERIFY(scene.rotationCursorPixmap(0).isNull());
    scene.initialize(QStringLiteral("/res/"));
    QCOMPARE(scene.resourcePath(), QStringLiteral("/res/"));
    QCOMPARE(scene.moveCursor().shape(), Qt::SizeAllCursor);
    const QImage diagonal(QStringLiteral(":/wysiwyg_framework/cursorResizeDiag.png"));
    const QImage horizontal(QStringLiteral(":/wysiwyg_framework/cursorResizeHorz.png"));
    const QImage rotation(QStringLiteral(":/wysiwyg_framework/cursorRotation.png"));
    // If the pictures could not be loaded, the comparisons below would say nothing about the
    // cursors.
    QVERIFY(!diagonal.isNull() && !horizontal.isNull() && !rotation.isNull());
    // Even places turn the diagonal cursor, odd ones the horizontal one, a quarter each two places.
    for (int i = 0; i < 8; ++i) {
        QTransform turn;
        // The integer division pairs the places: 0 and 1 are not turned, 2 and 3 turn by 90
        // degrees, 6 and 7 by 270.
        turn.rotate(90 * (i / 2));
        const QImage &source = i % 2 ? horizontal : diagonal;
        // Both sides are brought to one format, because images in different formats do not compare
        // equal.
        QCOMPARE(scene.resizeCursorPixmap(i).toImage().convertToFormat(QImage::Format_ARGB32),
                 source.transformed(turn).convertToFormat(QImage::Format_ARGB32));
        QTransform eighth;
        eighth.rotate(45 * i);
        // Only the size is compared for the rotation cursors, which turn by 45 degrees for each
        // place.
        QCOMPARE(scene.rotationCursorPixmap(i).size(), rotation.transformed(eighth).size());
    }
    // Makes sure a quarter turn really changes the picture; with a symmetric one the loop would
    // pass without any turning.
    QVERIFY(scene.resizeCursorPixmap(0).toImage() != scene.resizeCursorPixmap(2).toImage());
}

// The macro also creates the application object, which the pixmaps and cursors need before the
// first test runs.
QTEST_MAIN(TestWysiwygScene)
#include "tst_wysiwygscene.moc"
