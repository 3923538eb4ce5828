/*
 * Exercises the design view together with its scene and inspector: zoom, keys, selection, undo
 * history and the placing of new elements. A test view supplies its own inspector sheets, one of
 * which binds an editor of each kind to the rectangle record. Before each test function and data
 * row, init builds a new scene and view, and cleanup deletes them and restores the shared
 * rectangle defaults. Tests that need other rectangle switches must set them before adding a
 * component, because a controller copies the defaults when it is created.
 */
#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwygpropertypanel.h"
#include "wysiwygsheet.h"
#include "wysiwygpropertiesmanager.h"
#include "wysiwygscene.h"
#include "wysiwygtestsupport.h"
#include "wysiwygundohistorydialog.h"
#include "wysiwygundoview.h"
#include "wysiwygview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

// A sheet of each editor kind: label, keep-ratio switch, stacking index and x position.
class WysiTestSheet : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    // The editors are members held by value that the layout also makes children of the sheet.
    // Members are destroyed before the QWidget base, so they have left the child list by the time
    // the base deletes its children.
    explicit WysiTestSheet(QWidget *parent = nullptr) : WysiwygInspectorSheet(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(&line);
        layout->addWidget(&check);
        combo.addItem(QStringLiteral("zero"), 0);
        combo.addItem(QStringLiteral("four"), 4);
        layout->addWidget(&combo);
        spin.setRange(0, 30000);
        layout->addWidget(&spin);
    }
    bool supportsMultipleSelection() const override { return true; }
    // Gives the same answer for any key sequence, so a test decides with one flag whether the
    // sheet claims shortcuts.
    bool handlesShortcut(const QKeySequence &) override { return takes; }
    // The editors are bound to addresses inside the working copy, so they are valid only as long
    // as that record is. The cast is unchecked and needs a WysiDataRectangle, which holds because
    // init names this sheet for rectangles alone.
    void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *) override
    {
        auto *rectangle = static_cast<WysiDataRectangle *>(workingCopy);
        propertiesManager()->bindLineEdit(&line, &rectangle->label);
        propertiesManager()->bindCheckBox(&check, &rectangle->geometry.kp_ratio);
        propertiesManager()->bindCombo(&combo, &rectangle->geometry.z);
        // rx() is a reference to the x coordinate, so the spin box edits x and leaves y alone.
        propertiesManager()->bindCustomValue(&spin, &rectangle->geometry.pos.rx());
        ++binds;
    }
    QLineEdit line;
    QCheckBox check;
    QComboBox combo;
    QSpinBox spin;
    int binds = 0;
    bool takes = false;
};

// Registered under the geometry sheet's name without being one.
class InspectorGeometry : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    bool supportsMultipleSelection() const override { return true; }
    void bindProperties(WysiwygDataGeneric *, WysiwygModuleGeneric *) override {}
};

class WysiTestView : public WysiwygView
{
    Q_OBJECT
public:
    // Null until createInspectorSheets has run.
    WysiTestSheet *sheet = nullptr;

protected:
    // The sheets are found by class name: the first matches the name that init puts into the
    // rectangle defaults, the second takes the name of the geometry sheet.
    void createInspectorSheets() override
    {
        sheet = new WysiTestSheet();
        inspector()->addSheet(sheet);
        inspector()->addSheet(new InspectorGeometry());
    }
};

// The design view: zoom, its keys on the selection and the inspector that follows it.
class TestWysiwygView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void zoomLimits_data();
    void zoomLimits();
    void keys_data();
    void keys();
    void inspectorFollowsTheSelection();
    void inspectorKeysReachTheView();
    void closingTheInspectorEndsEditing();
    void realKeysOnTheViewport();
    void editThenDeleteThenNotify();
    void geometrySheetOfAnotherClass();
    void sceneReachesTheView();
    void oneUndoHistory();
    void newElementWhereTheViewLooks_data();
    void newElementWhereTheViewLooks();
    void sheetTakesAGlobalShortcut();

private:
    WysiwygComponent *add(const QRect &rect);

    // Made in init and deleted in cleanup, so nothing carries over from one test to the next.
    WysiwygScene *m_scene = nullptr;
    WysiTestView *m_view = nullptr;
};

void TestWysiwygView::init()
{
    WysiwygTestSupport::registerClasses();
    // Must come before the first component, since existing controllers keep the switches they
    // copied.
    WysiModuleRectangle::defaults().sheetNames = QStringList{QStringLiteral("WysiTestSheet")};
    m_scene = new WysiwygScene();
    m_scene->setDesignSize(QSize(400, 300));
    m_view = new WysiTestView();
    m_view->setWysiwygScene(m_scene);
    m_view->initializeWysiwygView();
    m_view->resize(420, 320);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

// The view is deleted before the scene it shows. The defaults are static and would otherwise leak
// a changed switch, such as editable, into the next test.
void TestWysiwygView::cleanup()
{
    delete m_view;
    delete m_scene;
    WysiModuleRectangle::defaults() = WysiRectangleSwitches();
}

// Creates the rectangle from a dump and looks it up by its new id. Tests that delete it keep the
// id, because the pointer is then no longer usable.
WysiwygComponent *TestWysiwygView::add(const QRect &rect)
{
    const QString id = m_scene->createComponent(QStringLiteral("WysiDataRectangle"),
                                                WysiwygTestSupport::rectangleDump(rect), true, QString(), false);
    return m_scene->componentById(id);
}

// Zoom starts at 1.0 and changes by 0.2 a step, so three steps in give 1.6. Four steps out reach
// 0.2 and the fifth changes nothing; fifteen steps in reach 4.0 and the sixteenth changes nothing.
void TestWysiwygView::zoomLimits_data()
{
    QTest::addColumn<int>("ins");
    QTest::addColumn<int>("outs");
    QTest::addColumn<double>("zoom");

    QTest::newRow("five out stop at 0.2") << 0 << 5 << 0.2;
    QTest::newRow("ten out stay at 0.2") << 0 << 10 << 0.2;
    QTest::newRow("sixteen in stop at 4") << 16 << 0 << 4.0;
    QTest::newRow("twenty in stay at 4") << 20 << 0 << 4.0;
    QTest::newRow("three in") << 3 << 0 << 1.6;
    QTest::newRow("in and out again") << 2 << 2 << 1.0;
}

void TestWysiwygView::zoomLimits()
{
    QFETCH(int, ins);
    QFETCH(int, outs);
    QFETCH(double, zoom);

    for (int i = 0; i < ins; ++i)
        m_view->zoomIn();
    for (int i = 0; i < outs; ++i)
        m_view->zoomOut();
    // QCOMPARE compares doubles with a tolerance, which absorbs the rounding that repeated steps
    // of 0.2 can build up.
    QCOMPARE(m_view->zoom(), zoom);
    QCOMPARE(m_view->transform().m11(), zoom);
    QCOMPARE(m_view->transform().m22(), zoom);
    m_view->resetZoom();
    QCOMPARE(m_view->transform().m11(), 1.0);
}

// The first four columns are the setup; handled, removed and pos are the expected result. Handled
// and removed differ on purpose: Backspace is consumed without a selection and while editing in
// place, yet removes nothing, whereas an arrow key without a selection is passed on. Shift or
// Control does not change an arrow's step of one.
void TestWysiwygView::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QPoint>("pos");

    const int none = Qt::NoModifier;
    QTest::newRow("backspace removes") << int(Qt::Key_Backspace) << none << true << false << true << true
                                       << QPoint(50, 50);
    QTest::newRow("shift backspace passes")
        << int(Qt::Key_Backspace) << int(Qt::ShiftModifier) << true << false << false << false << QPoint(50, 50);
    QTest::newRow("backspace while editing in place")
        << int(Qt::Key_Backspace) << none << true << true << true << false << QPoint(50, 50);
    QTest::newRow("backspace without selection")
        << int(Qt::Key_Backspace) << none << false << false << true << false << QPoint(50, 50);
    QTest::newRow("up") << int(Qt::Key_Up) << none << true << false << true << false << QPoint(50, 49);
    QTest::newRow("down with shift") << int(Qt::Key_Down) << int(Qt::ShiftModifier) << true << false << true << false
                                     << QPoint(50, 51);
    QTest::newRow("left") << int(Qt::Key_Left) << none << true << false << true << false << QPoint(49, 50);
    QTest::newRow("right with control") << int(Qt::Key_Right) << int(Qt::ControlModifier) << true << false << true
                                        << false << QPoint(51, 50);
    QTest::newRow("arrow without selection")
        << int(Qt::Key_Right) << none << false << false << false << false << QPoint(50, 50);
    QTest::newRow("other key") << int(Qt::Key_A) << none << true << false << false << false << QPoint(50, 50);
}

void TestWysiwygView::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, selected);
    QFETCH(bool, editing);
    QFETCH(bool, handled);
    QFETCH(bool, removed);
    QFETCH(QPoint, pos);

    // Set before add, because the new controller copies its switches on creation.
    WysiModuleRectangle::defaults().editable = editing;
    WysiwygComponent *component = add(QRect(50, 50, 100, 50));
    const QString id = component->id();
    component->setSelected(selected);
    if (editing)
        component->setEditing(true);

    // Counted after the setup, so that commands from creating the component do not matter.
    const int steps = m_scene->undoStack()->count();

    // The handler is called directly because its return value is part of the expectation;
    // realKeysOnTheViewport covers the delivery of events.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_view->handleKeyPress(&press), handled);
    // Removal is put off to a queued call, so it has to be run before the lookup.
    WysiwygTestFixture::finishEvents();

    // Looked up by id, since the component pointer may be dangling after a removal.
    QCOMPARE(m_scene->componentById(id) == nullptr, removed);
    if (!removed)
        QCOMPARE(m_scene->componentById(id)->data()->geometry.pos, pos);
    // The stack must grow exactly when something changed: "up" ends at (50, 49) and adds a
    // command, "other key" leaves (50, 50) and adds none.
    QCOMPARE(m_scene->undoStack()->count() > steps, removed || pos != QPoint(50, 50));
}

// Closing the inspector must end in-place editing at once, and also mark the inspector as closed
// by the user.
void TestWysiwygView::closingTheInspectorEndsEditing()
{
    WysiModuleRectangle::defaults().editable = true;
    WysiwygComponent *component = add(QRect(50, 50, 100, 50));
    component->setSelected(true);
    component->setEditing(true);
    QTRY_VERIFY(m_view->inspector()->isVisible());

    m_view->inspector()->close();

    QVERIFY(!component->isEditing());
    QVERIFY(m_view->inspector()->isHidden());
    QVERIFY(m_view->inspector()->isClosedByUser());
}

void TestWysiwygView::realKeysOnTheViewport()
{
    WysiwygComponent *component = add(QRect(50, 50, 100, 50));
    const QString id = component->id();
    component->setSelected(true);

    // Sent to the viewport, which is where a QGraphicsView receives its input, so the key takes
    // the normal route to the view.
    QTest::keyClick(m_view->viewport(), Qt::Key_Down);
    QCOMPARE(component->data()->geometry.pos, QPoint(50, 51));
    QTest::keyClick(m_view->viewport(), Qt::Key_Backspace, Qt::ShiftModifier);
    QVERIFY(m_scene->componentById(id));
    QTest::keyClick(m_view->viewport(), Qt::Key_Backspace);
    WysiwygTestFixture::finishEvents();
    QVERIFY(!m_scene->componentById(id));
    // Undo must bring the component back under the same id. The old pointer is not used again.
    m_scene->undoStack()->undo();
    QVERIFY(m_scene->componentById(id));
}

void TestWysiwygView::inspectorFollowsTheSelection()
{
    WysiwygComponent *first = add(QRect(50, 50, 100, 50));
    WysiwygComponent *second = add(QRect(200, 50, 100, 50));
    WysiwygInspector *inspector = m_view->inspector();
    QVERIFY(inspector->isHidden());

    first->setSelected(true);
    QTRY_VERIFY(inspector->isVisible());
    QCOMPARE(inspector->windowTitle(), QStringLiteral("Rectangle"));
    m_scene->clearSelection();
    QTRY_VERIFY(inspector->isHidden());

    first->setSelected(true);
    QTRY_VERIFY(inspector->isVisible());
    // A close by the user is remembered: selecting another component leaves the inspector hidden,
    // until showInspector opens it and clears the mark. A hide caused by an empty selection is not
    // remembered, as the reopening above shows.
    inspector->close();
    QVERIFY(inspector->isClosedByUser());
    m_scene->clearSelection();
    second->setSelected(true);
    QVERIFY(inspector->isHidden());

    m_view->showInspector();
    QTRY_VERIFY(inspector->isVisible());
    QVERIFY(!inspector->isClosedByUser());
}

void TestWysiwygView::inspectorKeysReachTheView()
{
    WysiwygComponent *component = add(QRect(50, 50, 100, 50));
    component->setSelected(true);
    QTRY_VERIFY(m_view->inspector()->isVisible());

    // The key goes to the inspector's window, not the view, and must still move the selection from
    // x 50 to 51.
    QTest::keyClick(m_view->inspector(), Qt::Key_Right);

    QCOMPARE(component->data()->geometry.pos, QPoint(51, 50));
}

void TestWysiwygView::editThenDeleteThenNotify()
{
    WysiwygComponent *first = add(QRect(50, 50, 100, 50));
    WysiwygComponent *second = add(QRect(200, 50, 100, 50));
    // Belongs to the component that survives, so the pointer stays usable after the removal.
    WysiwygModuleGeneric *kept = second->module();
    first->setSelected(true);
    second->setSelected(true);
    // The sheet must be bound to both rectangles before the edit, so the test waits for the
    // inspector to catch up.
    QTRY_COMPARE(m_view->inspector()->inspectedModules().size(), 2);
    WysiTestSheet *sheet = m_view->sheet;
    QCOMPARE(m_view->inspector()->currentSheet(), sheet);

    sheet->line.setText(QStringLiteral("shelf"));
    QCOMPARE(static_cast<WysiDataRectangle *>(first->data())->label, QStringLiteral("shelf"));

    // The removal leaves the selection's update suspended: the sheets stay bound to what is left.
    m_scene->removeComponents({first->id()});
    WysiwygTestFixture::finishEvents();
    QVERIFY(!m_view->inspector()->inspectedModules().isEmpty());
    QCOMPARE(m_view->inspector()->inspectedModules(), QList<WysiwygModuleGeneric *>{kept});

    // The position is changed on the auxiliary record, not the data, and announced through the
    // controller. Typing in the sheet afterwards must not bring back the old (200, 50): the last
    // checks want the new position and the new label together.
    kept->auxiliaryData()->geometry.pos = QPoint(210, 60);
    kept->notifyPropertyChanged();
    sheet->line.setText(QStringLiteral("box"));

    QCOMPARE(kept->data()->geometry.pos, QPoint(210, 60));
    QCOMPARE(static_cast<WysiDataRectangle *>(kept->data())->label, QStringLiteral("box"));
}

// A sheet can be found under the geometry sheet's name and still be of another class.
// geometrySheet() must then be null, and selecting a component must still open the inspector.
void TestWysiwygView::geometrySheetOfAnotherClass()
{
    WysiwygInspector *inspector = m_view->inspector();
    QVERIFY(inspector->sheetByName(QStringLiteral("InspectorGeometry")));
    QVERIFY(!inspector->geometrySheet());
    WysiwygComponent *component = add(QRect(50, 50, 100, 50));
    component->setSelected(true);
    QTRY_VERIFY(inspector->isVisible());
}

void TestWysiwygView::sceneReachesTheView()
{
    QCOMPARE(m_scene->view(), m_view);
    QCOMPARE(m_scene->inspector(), m_view->inspector());
    WysiwygComponent *component = add(QRect(50, 50, 100, 50));
    component->setSelected(true);
    // The inspector's current sheet takes no global shortcut here.
    QVERIFY(!m_scene->redirectShortcut(QKeySequence(QKeySequence::Copy)));
    // The view is expected to get the focus although the shortcut was not taken.
    QTRY_VERIFY(m_view->hasFocus());

    // Both pointers are read again afterwards, because what matters is that scene and view agree
    // on the inspector after a rebuild.
    m_view->rebuild();
    QCOMPARE(m_scene->inspector(), m_view->inspector());
    QVERIFY(m_view->inspector()->isHidden());
}

void TestWysiwygView::oneUndoHistory()
{
    // Set while no dialog exists, so the view has to keep the label and hand it to the dialog it
    // creates later.
    m_view->setUndoHistoryEmptyLabel(QStringLiteral("<empty>"));
    m_view->showUndoHistory();
    QPointer<WysiwygUndoHistoryDialog> first = m_view->undoHistory();
    QVERIFY(first);
    // A second request must reuse the open dialog, hence the same pointer and a single child of
    // that type.
    m_view->showUndoHistory();
    QCOMPARE(m_view->undoHistory(), first.data());
    QCOMPARE(m_view->findChildren<WysiwygUndoHistoryDialog *>().size(), 1);
    QCOMPARE(first->undoView()->emptyLabel(), QStringLiteral("<empty>"));
    QVERIFY(first->isVisible());

    first->close();
    // The dialog deletes itself after closing. The view must then report none, and a further
    // request must create a new one.
    QTRY_VERIFY(!first);
    QVERIFY(!m_view->undoHistory());
    m_view->showUndoHistory();
    QVERIFY(m_view->undoHistory());
}

// The expected y follows the scroll position: 60 at the top, 60 + 500 = 560 when scrolled by 500.
void TestWysiwygView::newElementWhereTheViewLooks_data()
{
    QTest::addColumn<int>("scrolled");
    QTest::addColumn<QPoint>("pos");

    QTest::newRow("top") << 0 << QPoint(60, 60);
    QTest::newRow("scrolled down") << 500 << QPoint(60, 560);
}

void TestWysiwygView::newElementWhereTheViewLooks()
{
    QFETCH(int, scrolled);
    QFETCH(QPoint, pos);

    // The design must be far taller than the 320 pixel view, or there would be no room to scroll
    // by 500.
    m_scene->setDesignSize(QSize(400, 2000));
    m_view->verticalScrollBar()->setValue(scrolled);
    // A scroll bar clamps its value to its range, so this makes sure the setup took effect.
    QCOMPARE(m_view->verticalScrollBar()->value(), scrolled);

    WysiwygComponent *component = m_scene->addNewElement(QStringLiteral("WysiDataRectangle"), QString());

    QVERIFY(component);
    QCOMPARE(component->data()->geometry.pos, pos);
    QVERIFY(component->isSelected());
    // Mapped to viewport coordinates to check that the whole element is visible, not just its
    // corner.
    const QRect shown = m_view->mapFromScene(component->sceneBoundingRect()).boundingRect();
    QVERIFY(m_view->viewport()->rect().contains(shown));
}

void TestWysiwygView::sheetTakesAGlobalShortcut()
{
    WysiwygComponent *component = add(QRect(50, 50, 100, 50));
    component->setSelected(true);
    QTRY_VERIFY(m_view->inspector()->isVisible());
    // While the sheet claims the shortcut, the scene's delete action must leave the component
    // alone. Once it declines, the same action removes it.
    m_view->sheet->takes = true;
    const QString id = component->id();

    m_scene->action_global_Delete();
    // Run in this case too, so that a removal merely put off would be noticed.
    WysiwygTestFixture::finishEvents();
    QVERIFY(m_scene->componentById(id));

    m_view->sheet->takes = false;
    m_scene->action_global_Delete();
    WysiwygTestFixture::finishEvents();
    QVERIFY(!m_scene->componentById(id));
}

QTEST_MAIN(TestWysiwygView)
#include "tst_wysiwygview.moc"
