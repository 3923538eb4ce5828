/*
 * Feeds selections to the inspector through slot_selectionChanged and checks which sheets it
 * offers, which one is in front, which working copies are bound and how the window's title and
 * height follow. The later tests edit the geometry sheet's boxes and follow the change into the
 * record and the undo stack. A component names its sheets by class name, which add() sets through
 * the shared rectangle defaults before creating it. The inspector, its three sheets and the
 * fixture are built anew for each test and each data row.
 */
#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwygpropertypanel.h"
#include "wysiwyggeometrysheet.h"
#include "wysiwygpropertiesmanager.h"
#include "wysiwygscene.h"
#include "wysiwygtestsupport.h"

#include "guilocalizedsring.h"

#include <QToolButton>
#include <QtTest>

// The mask designer's geometry sheet as the inspector knows it by name.
class InspectorGeometry : public WysiwygInspectorGeometry
{
    Q_OBJECT
public:
    using WysiwygInspectorGeometry::WysiwygInspectorGeometry;
};

// A sheet that counts its bindings; one kind takes several components, the other one only.
class WysiSheetMany : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    bool supportsMultipleSelection() const override { return true; }
    // Notes each call and does nothing else, so the list shows how often and in what order the
    // inspector bound working copies. It grows from selection to selection until a test clears it.
    void bindProperties(WysiwygDataGeneric *workingCopy, WysiwygModuleGeneric *) override { bound.append(workingCopy); }
    // Above the window's minimum of 300, so this sheet decides the height itself.
    int preferredHeight() const override { return 500; }
    QList<WysiwygDataGeneric *> bound;
};

// Inherits the counting of bindings. Q_OBJECT gives it a class name of its own, which is how the
// inspector and a component's sheet names tell it from its base.
class WysiSheetOne : public WysiSheetMany
{
    Q_OBJECT
public:
    bool supportsMultipleSelection() const override { return false; }
    // Below the window's minimum of 300, so the minimum decides.
    int preferredHeight() const override { return 100; }
};

// The property inspector's sheets and choices, and the geometry sheet's editing.
class TestWysiwygInspector : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void availability_data();
    void availability();
    void secondSheetOfAClassIsIgnored();
    void inspectedInSelectionOrder();
    void rememberedSheet();
    void rebindFalseKeepsTheBindings();
    void heightFollowsTheSheet_data();
    void heightFollowsTheSheet();
    void emptySelectionKeepsTheButtons();
    void opacity();
    void keepRatio_data();
    void keepRatio();
    void spinBoxHelpers();
    void fieldsForOneComponentOnly();
    void frenchWidthLabel();
    void geometryEditIsOneStep();
    void picture();

private:
    WysiwygComponent *add(const QRect &rect, const QStringList &sheets);
    QList<WysiwygComponent *> selectionOf(const QList<int> &indexes) const;

    WysiwygTestFixture *m_fixture = nullptr;
    WysiwygInspector *m_inspector = nullptr;
    // The sheets are handed to the inspector in init and are not deleted one by one in cleanup.
    InspectorGeometry *m_geometry = nullptr;
    WysiSheetMany *m_many = nullptr;
    WysiSheetOne *m_one = nullptr;
    QList<WysiwygComponent *> m_components;
};

void TestWysiwygInspector::init()
{
    m_fixture = new WysiwygTestFixture();
    m_inspector = new WysiwygInspector(nullptr, m_fixture->scene);
    m_geometry = new InspectorGeometry();
    m_many = new WysiSheetMany();
    m_one = new WysiSheetOne();
    // The order counts: when no remembered sheet applies, the first available one comes forward,
    // and that is the geometry sheet wherever a component names it.
    m_inspector->addSheet(m_geometry);
    m_inspector->addSheet(m_many);
    m_inspector->addSheet(m_one);
}

void TestWysiwygInspector::cleanup()
{
    // The inspector was built on the fixture's scene, so it goes first.
    delete m_inspector;
    delete m_fixture;
    m_components.clear();
    // add() leaves its sheet names in the shared defaults; this keeps them from reaching the next
    // test.
    WysiModuleRectangle::defaults() = WysiRectangleSwitches();
}

// Sets the sheet names first, because a new rectangle takes them from the defaults when it is
// created. The component's place in the list is the index that selectionOf uses.
WysiwygComponent *TestWysiwygInspector::add(const QRect &rect, const QStringList &sheets)
{
    WysiModuleRectangle::defaults().sheetNames = sheets;
    WysiwygComponent *component = m_fixture->addRectangle(rect);
    m_components.append(component);
    return component;
}

// Keeps the order of the indexes, so {1, 0} stands for a selection that began with the second
// component.
QList<WysiwygComponent *> TestWysiwygInspector::selectionOf(const QList<int> &indexes) const
{
    QList<WysiwygComponent *> result;
    for (int i : indexes)
        result.append(m_components.at(i));
    return result;
}

void TestWysiwygInspector::availability_data()
{
    QTest::addColumn<QStringList>("firstSheets");
    QTest::addColumn<QStringList>("secondSheets");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("shown");

    const QStringList all{"InspectorGeometry", "WysiSheetMany", "WysiSheetOne"};
    QTest::newRow("single takes all it names") << all << all << 1 << all;
    // WysiSheetOne does not support several components, so it drops out although both name it.
    QTest::newRow("two leave the single sheet out")
        << all << all << 2 << QStringList{"InspectorGeometry", "WysiSheetMany"};
    // With two selected, a sheet has to be named by both: what the second lacks is not offered.
    QTest::newRow("named by the first only")
        << all << QStringList{"InspectorGeometry"} << 2 << QStringList{"InspectorGeometry"};
    QTest::newRow("names are case-sensitive") << QStringList{"wysisheetmany"} << all << 1 << QStringList();
}

void TestWysiwygInspector::availability()
{
    QFETCH(QStringList, firstSheets);
    QFETCH(QStringList, secondSheets);
    QFETCH(int, selected);
    QFETCH(QStringList, shown);

    add(QRect(10, 10, 100, 50), firstSheets);
    add(QRect(200, 10, 100, 50), secondSheets);
    m_inspector->slot_selectionChanged(selected == 1 ? selectionOf({0}) : selectionOf({0, 1}), true);

    QStringList available;
    for (WysiwygInspectorSheet *sheet : m_inspector->sheets()) {
        // isHidden is asked because the inspector was never shown: isVisible would be false for
        // every button.
        QCOMPARE(sheet->isAvailable(), !sheet->button()->isHidden());
        if (sheet->isAvailable())
            available.append(QString::fromLatin1(sheet->metaObject()->className()));
    }
    QCOMPARE(available, shown);
    // The title is the component's own only for a single selection with at least one sheet to
    // show.
    QCOMPARE(m_inspector->windowTitle(),
             selected == 1 && !shown.isEmpty() ? QStringLiteral("Rectangle") : QStringLiteral("Inspector"));
}

// A sheet whose class is already present is not taken in: the list stays at three, the name still
// finds the first one, and the new sheet gets no button.
void TestWysiwygInspector::secondSheetOfAClassIsIgnored()
{
    auto *again = new WysiSheetMany();
    m_inspector->addSheet(again);
    QCOMPARE(m_inspector->sheets().size(), 3);
    QCOMPARE(m_inspector->sheetByName(QStringLiteral("WysiSheetMany")), m_many);
    QVERIFY(!again->button());
    // The refused sheet still belongs to the caller, who has to delete it.
    delete again;
}

void TestWysiwygInspector::inspectedInSelectionOrder()
{
    const QStringList sheets{"WysiSheetMany"};
    add(QRect(10, 10, 100, 50), sheets);
    add(QRect(200, 10, 100, 50), sheets);
    const QList<WysiwygModuleGeneric *> modules{m_components.at(0)->module(), m_components.at(1)->module()};

    // The second component was selected first, so it leads the list and the copy of the first
    // component is the last to be bound.
    m_inspector->slot_selectionChanged(selectionOf({1, 0}), true);
    QCOMPARE(m_inspector->inspectedModules(), (QList<WysiwygModuleGeneric *>{modules.at(1), modules.at(0)}));
    QCOMPARE(m_many->bound.last(), modules.at(0)->auxiliaryData());

    // Emptied so that the last entry below can only come from the second selection.
    m_many->bound.clear();
    m_inspector->slot_selectionChanged(selectionOf({0, 1}), true);
    QCOMPARE(m_inspector->inspectedModules(), (QList<WysiwygModuleGeneric *>{modules.at(0), modules.at(1)}));
    QCOMPARE(m_many->bound.last(), modules.at(1)->auxiliaryData());
}

void TestWysiwygInspector::rememberedSheet()
{
    const QStringList all{"InspectorGeometry", "WysiSheetMany", "WysiSheetOne"};
    add(QRect(10, 10, 100, 50), all);
    add(QRect(200, 10, 100, 50), all);
    add(QRect(10, 100, 100, 50), all);

    m_inspector->slot_selectionChanged(selectionOf({0}), true);
    QCOMPARE(m_inspector->currentSheet(), m_geometry);
    // A click on a sheet's button with one component selected is what makes the inspector remember
    // that sheet.
    QTest::mouseClick(m_one->button(), Qt::LeftButton);
    QCOMPARE(m_inspector->currentSheet(), m_one);

    // Two selected: the single sheet goes, the first available comes forward; a pick is not remembered.
    m_inspector->slot_selectionChanged(selectionOf({0, 1}), true);
    QCOMPARE(m_inspector->currentSheet(), m_geometry);
    QTest::mouseClick(m_many->button(), Qt::LeftButton);
    QCOMPARE(m_inspector->currentSheet(), m_many);

    // WysiSheetOne returns for another component. The click on WysiSheetMany was made with two
    // selected and left the memory unchanged.
    m_inspector->slot_selectionChanged(selectionOf({2}), true);
    QCOMPARE(m_inspector->currentSheet(), m_one);
}

void TestWysiwygInspector::rebindFalseKeepsTheBindings()
{
    add(QRect(10, 10, 100, 50), {"WysiSheetMany"});
    m_inspector->slot_selectionChanged(selectionOf({0}), true);
    QCOMPARE(m_many->bound.size(), 1);
    WysiwygDataGeneric *copy = m_components.at(0)->module()->auxiliaryData();
    // Written into the working copy only, so the record still has 0 and the refresh can be seen.
    copy->geometry.z = 99;

    // With the flag false the sheet gets no further bindProperties call, which would have made the
    // list two entries long.
    m_inspector->slot_selectionChanged(selectionOf({0}), false);

    QCOMPARE(m_many->bound.size(), 1);
    // The working copy is refreshed from the record whatever the flag.
    QCOMPARE(copy->geometry.z, 0);
}

void TestWysiwygInspector::heightFollowsTheSheet_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("preferred");

    QTest::newRow("short sheet gets 300") << "WysiSheetOne" << 100;
    QTest::newRow("tall sheet") << "WysiSheetMany" << 500;
}

void TestWysiwygInspector::heightFollowsTheSheet()
{
    QFETCH(QString, sheet);
    QFETCH(int, preferred);

    add(QRect(10, 10, 100, 50), {sheet});
    m_inspector->show();
    // Read before the selection, since only the height may change with the sheet.
    const int width = m_inspector->width();
    m_inspector->slot_selectionChanged(selectionOf({0}), true);

    // The first item of the inspector's layout is the row of buttons, whose height comes on top of
    // the sheet's. For the sheet of 500 the target is 500 plus the row; for the one of 100 it is
    // 300 as long as the row stays below 200.
    const int row = m_inspector->layout()->itemAt(0)->layout()->minimumSize().height();
    const int target = qMax(300, preferred + row);
    // The height is reached through an animation, so the check is repeated until it fits or times
    // out.
    QTRY_COMPARE(m_inspector->height(), target);
    QCOMPARE(m_inspector->width(), width);
}

// An empty selection is the case in which a button stays visible although its sheet is not
// available. The sheet also remains the current one, so the window does not go blank between two
// selections.
void TestWysiwygInspector::emptySelectionKeepsTheButtons()
{
    add(QRect(10, 10, 100, 50), {"WysiSheetMany"});
    m_inspector->slot_selectionChanged(selectionOf({0}), true);
    m_inspector->slot_selectionChanged({}, true);
    QVERIFY(!m_many->button()->isHidden());
    QVERIFY(!m_many->isAvailable());
    QCOMPARE(m_inspector->currentSheet(), m_many);
}

void TestWysiwygInspector::opacity()
{
    // The value is a percentage. Setting one above zero also shows the window, as show() is not
    // called here.
    m_inspector->setOpacityValue(100);
    QVERIFY(m_inspector->isVisible());
    m_inspector->setOpacityValue(50);
    QVERIFY(m_inspector->isVisible());
    // Kept in eight bits.
    QVERIFY(qAbs(m_inspector->windowOpacity() - 0.5) < 0.01);
    // Zero hides the window and does not merely make it transparent.
    m_inspector->setOpacityValue(0);
    QVERIFY(m_inspector->isHidden());
}

// The side that was not typed follows from the reference: 300 * 50 / 100 = 150 and 20 * 100 / 50 =
// 40. Without a valid reference the component's present 80 x 30 serves: 160 * 30 / 80 = 60. The
// result stays between 1 and 3000: 400 * 100 / 10 = 4000 becomes 3000, and 10 * 1 / 3000 becomes
// 1.
void TestWysiwygInspector::keepRatio_data()
{
    QTest::addColumn<QSize>("reference");
    QTest::addColumn<bool>("widthTyped");
    QTest::addColumn<int>("typed");
    QTest::addColumn<QSize>("stored");

    QTest::newRow("width 300 of 100 x 50") << QSize(100, 50) << true << 300 << QSize(300, 150);
    QTest::newRow("height 20 of 100 x 50") << QSize(100, 50) << false << 20 << QSize(40, 20);
    QTest::newRow("no reference keeps the current proportion") << QSize() << true << 160 << QSize(160, 60);
    QTest::newRow("computed height within 3000") << QSize(10, 100) << true << 400 << QSize(400, 3000);
    QTest::newRow("computed width at least 1") << QSize(1, 3000) << false << 10 << QSize(1, 10);
}

void TestWysiwygInspector::keepRatio()
{
    QFETCH(QSize, reference);
    QFETCH(bool, widthTyped);
    QFETCH(int, typed);
    QFETCH(QSize, stored);

    WysiwygComponent *component = add(QRect(10, 10, 80, 30), {"InspectorGeometry"});
    WysiwygDataGeneric *record = component->module()->data();
    // The record is prepared before the selection, because selecting is what copies it into the
    // working copy the sheet edits.
    record->geometry.kp_ratio = true;
    record->geometry.size_kp_ratio = reference;
    m_inspector->slot_selectionChanged(selectionOf({0}), true);
    QCOMPARE(m_geometry->boundData(), component->module()->auxiliaryData());
    Ui_inspect_geometryClass &form = m_geometry->form();

    QSpinBox *box = widthTyped ? form.geo_width : form.geo_height;
    // setValue emits valueChanged like a typed number, so the whole path of an edit runs.
    box->setValue(typed);

    QCOMPARE(record->geometry.size, stored);
    // The boxes show what is stored.
    QCOMPARE(form.geo_width->value(), stored.width());
    QCOMPARE(form.geo_height->value(), stored.height());
}

// Filling a box through changeSpinBoxValue shows a value without editing the component, so the
// undo count must not move. That is what lets the sheet update its boxes without causing new
// commands.
void TestWysiwygInspector::spinBoxHelpers()
{
    add(QRect(10, 10, 80, 20), {"InspectorGeometry"});
    m_inspector->slot_selectionChanged(selectionOf({0}), true);
    Ui_inspect_geometryClass &form = m_geometry->form();
    const int steps = m_fixture->scene->undoStack()->count();

    m_geometry->changeSpinBoxValue(form.geo_width, 120);
    m_geometry->changeSpinBoxValue(form.geo_height, 70);
    m_geometry->onRotateClockwise();
    m_geometry->onRotateAnticlockwise();
    QCOMPARE(m_fixture->scene->undoStack()->count(), steps);
    QCOMPARE(form.geo_width->value(), 120);

    m_geometry->enableSpinBox(form.geo_posx, false);
    QVERIFY(!form.geo_posx->isEnabled());
    // A disabled box shows only its suffix, so a value that applies to no single component is not
    // displayed.
    QCOMPARE(form.geo_posx->text(), QStringLiteral(" px"));
    m_geometry->enableSpinBox(form.geo_posx, true);
    m_geometry->changeSpinBoxValue(form.geo_posx, 42);
    QVERIFY(form.geo_posx->isEnabled());
    QCOMPARE(form.geo_posx->text(), QStringLiteral("42 px"));
}

void TestWysiwygInspector::fieldsForOneComponentOnly()
{
    add(QRect(10, 10, 80, 20), {"InspectorGeometry"});
    add(QRect(200, 10, 80, 20), {"InspectorGeometry"});
    Ui_inspect_geometryClass &form = m_geometry->form();

    m_inspector->slot_selectionChanged(selectionOf({0, 1}), true);
    QVERIFY(m_geometry->isAvailable());
    QVERIFY(!form.geo_posx->isEnabled());
    QVERIFY(!form.geo_cb_keep_size_ratio->isEnabled());
    // Both rectangles are 80 wide, yet the box stays blank: with several selected the sheet shows
    // no numbers at all for the width.
    QCOMPARE(form.geo_width->text(), QStringLiteral(" px"));

    m_inspector->slot_selectionChanged(selectionOf({1}), true);
    QVERIFY(form.geo_posx->isEnabled());
    QVERIFY(form.geo_cb_keep_size_ratio->isEnabled());
    // The boxes are read after the scene has reported the second component, so 200 and 80 are its
    // own figures.
    m_fixture->scene->reportComponentGeometry(m_components.at(1));
    QCOMPARE(form.geo_posx->value(), 200);
    QCOMPARE(form.geo_width->value(), 80);
}

void TestWysiwygInspector::frenchWidthLabel()
{
    const QString before = GuiLocalizedSring::guiLanguage.value();
    GuiLocalizedSring::guiLanguage = QStringLiteral("fr");
    // The label is chosen when the sheet is built, so the language only has to be French around
    // this line. The sheet made in init keeps its "W:".
    InspectorGeometry french;
    // Put back before the checks, because a failing one returns at once and would leave French set
    // for the tests that follow.
    GuiLocalizedSring::guiLanguage = before;
    QCOMPARE(french.form().label_width->text(), QStringLiteral("L:"));
    QCOMPARE(m_geometry->form().label_width->text(), QStringLiteral("W:"));
}

void TestWysiwygInspector::geometryEditIsOneStep()
{
    WysiwygComponent *component = add(QRect(10, 10, 80, 20), {"InspectorGeometry"});
    m_inspector->slot_selectionChanged(selectionOf({0}), true);
    Ui_inspect_geometryClass &form = m_geometry->form();
    QUndoStack *stack = m_fixture->scene->undoStack();

    form.geo_posx->setValue(30);
    QCOMPARE(component->data()->geometry.pos, QPoint(30, 10));
    QCOMPARE(stack->count(), 1);
    // The click makes a step of its own and does not merge with the move before it. The size at
    // that moment, 80 x 20, is stored as the reference.
    form.geo_cb_keep_size_ratio->click();
    QVERIFY(component->data()->geometry.kp_ratio);
    QCOMPARE(component->data()->geometry.size_kp_ratio, QSize(80, 20));
    QCOMPARE(stack->count(), 2);
    // Takes back the ratio alone; the move is still on the stack as the first step.
    stack->undo();
    QVERIFY(!component->data()->geometry.kp_ratio);
}

void TestWysiwygInspector::picture()
{
    add(QRect(10, 10, 80, 20), {"InspectorGeometry", "WysiSheetMany"});
    m_inspector->show();
    m_inspector->slot_selectionChanged(selectionOf({0}), true);
    m_fixture->scene->reportComponentGeometry(m_components.at(0));
    // Waits until the height animation has stopped, so that the picture has the final size.
    QTRY_COMPARE(m_inspector->sizeAnimation()->state(), QAbstractAnimation::Stopped);
    const QImage image = m_inspector->grab().toImage();
    QVERIFY(!image.isNull());
    // The picture is saved only when this variable names a folder; without it the test just checks
    // that the window can be drawn.
    const QString path = QString::fromLocal8Bit(qgetenv("WYSIWYG_PICTURES"));
    if (!path.isEmpty())
        image.save(path + QStringLiteral("/inspector.png"));
}

QTEST_MAIN(TestWysiwygInspector)
#include "tst_wysiwygpropertypanel.moc"
