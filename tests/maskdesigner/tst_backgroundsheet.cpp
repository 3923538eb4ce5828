// The decoration's sheet over several decorations at once: what differs shows neutral and one
// choice sets every decoration in one step; the choice between colours and image.
#include "backgroundsheet.h"
#include "maskdesignertesthost.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "pickergradientwidget.h"
#include "transparencyslider.h"
#include "wysiwygcomponent.h"
#include "wysiwygpropertypanel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

using namespace MaskDesignerTestItems;

namespace
{

// Gives the caller an item that belongs to no scene yet. Both tests pass x as 20 and 250, which
// with a width of 150 keeps the two decorations from overlapping.
std::unique_ptr<MaskLayoutItemDecoData> decoration(int x, int corner, bool shadow, int opacity = 100)
{
    auto item = make<MaskLayoutItemDecoData>(QString(), QRect(x, 20, 150, 100));
    item->cornerSize = corner;
    item->hasShadow = shadow;
    item->opacity = opacity;
    return item;
}

// Opens the popup and clicks the row as a user does. Setting the index from code would not emit
// the combo's activated signal, so anything bound to a user's choice would stay untested. A failed
// check returns from this helper alone, and the calling test runs on.
void chooseRow(QComboBox *combo, int row)
{
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // A row may be partly scrolled out of view; cutting its rectangle to the viewport keeps the
    // click on a visible part.
    const QRect rect = list->visualRect(combo->model()->index(row, 0)).intersected(list->viewport()->rect());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTRY_VERIFY(!list->isVisible());
}

// Finds the row by its data, so the test does not depend on the order or the text of the entries.
// findData gives -1 for a value that is not offered.
void choose(QComboBox *combo, const QVariant &data)
{
    const int row = combo->findData(data);
    QVERIFY(row >= 0);
    chooseRow(combo, row);
}

// The cast is unchecked, so the component must hold a decoration.
int cornerOf(WysiwygComponent *component)
{
    return static_cast<MaskLayoutItemDecoData *>(itemOf(component))->cornerSize;
}

} // namespace

class TestInspectorBackground : public QObject
{
    Q_OBJECT

private slots:
    void twoDecorationsInOneStep();
    void imagePageChangesNothing();
};

void TestInspectorBackground::twoDecorationsInOneStep()
{
    MaskDesignerTestHost host;
    WysiwygComponent *first = host.load(*decoration(20, 5, true, 80));
    WysiwygComponent *second = host.load(*decoration(250, 20, false, 40));
    host.select(first);
    second->setSelected(true);
    // The scene is told once both are selected, so that the sheet has the pair to compare.
    host.scene()->selectionChange(true);
    auto *sheet = qobject_cast<InspectorBackground *>(host.view()->inspector()->sheetByName("InspectorBackground"));
    QVERIFY(sheet->isAvailable());
    QTest::mouseClick(sheet->button(), Qt::LeftButton);
    Ui_inspect_backgroundClass &form = sheet->form();

    // Corners 5 and 20 differ, so no row is current; shadows true and false give the partly
    // checked box.
    QCOMPARE(form.cb_corner->currentIndex(), -1);
    QCOMPARE(form.cb_shadow->checkState(), Qt::PartiallyChecked);
    // The same border shows as it is; different opacities show the mixed mark.
    QCOMPARE(form.cb_border_size->currentText(), QStringLiteral("0"));
    QCOMPARE(form.slider_opacity->spinBox()->prefix(), QStringLiteral("#"));

    choose(form.cb_corner, 15);
    QCOMPARE(cornerOf(first), 15);
    QCOMPARE(cornerOf(second), 15);
    // Both decorations changed, yet there is one entry on the stack: the single undo below must
    // bring back 5 and 20 together.
    QCOMPARE(host.undoStack.count(), 1);
    host.scene()->undo();
    QCOMPARE(cornerOf(first), 5);
    QCOMPARE(cornerOf(second), 20);

    host.select(first);
    second->setSelected(true);
    host.scene()->selectionChange(true);
    // One click on the partly checked box must give the shadow to both, including the second,
    // which was built without it.
    form.cb_shadow->click();
    QVERIFY(static_cast<MaskLayoutItemDecoData *>(itemOf(first))->hasShadow);
    QVERIFY(static_cast<MaskLayoutItemDecoData *>(itemOf(second))->hasShadow);
}

void TestInspectorBackground::imagePageChangesNothing()
{
    MaskDesignerTestHost host;
    WysiwygComponent *first = host.load(*decoration(20, 5, true));
    WysiwygComponent *second = host.load(*decoration(250, 20, false));
    host.select(first);
    auto *sheet = qobject_cast<InspectorBackground *>(host.view()->inspector()->sheetByName("InspectorBackground"));
    QTest::mouseClick(sheet->button(), Qt::LeftButton);
    Ui_inspect_backgroundClass &form = sheet->form();
    QCOMPARE(form.swBackground->currentWidget(), form.wDegradeColor);
    // Taken before the page is switched, to show that looking at the image page leaves the stored
    // gradient as it was.
    const QString before = storedValue(itemOf(first), QStringLiteral("gradient"));

    chooseRow(form.cbBackground, 1);

    QCOMPARE(form.swBackground->currentWidget(), form.wImage);
    QCOMPARE(host.undoStack.count(), 0);
    QCOMPARE(storedValue(itemOf(first), QStringLiteral("gradient")), before);
    // Another decoration keeps the page the user chose.
    host.select(second);
    QCOMPARE(form.swBackground->currentWidget(), form.wImage);
}

QTEST_MAIN(TestInspectorBackground)
#include "tst_backgroundsheet.moc"
