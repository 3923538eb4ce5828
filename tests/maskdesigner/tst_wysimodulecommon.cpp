// The controller of a mask item on a designer page: the smallest size of its component, the
// sheets and title it names, its painting with the designer's look and its delete button.
#include "maskdesignertesthost.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayouttabitemdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "wysimodulecommon.h"
#include "wysiwygcomponent.h"
#include "wysiwygcomponentbutton.h"

#include <QtTest>

#include <functional>

using namespace MaskDesignerTestItems;

namespace
{
using ItemMaker = std::function<std::unique_ptr<MaskLayoutItemData>()>;

// All items made here lie at (40, 40) and measure 200 x 120. The tests below count on these
// numbers, so a change here has to be carried over to them and to the tab item rows, which repeat
// the rectangle.
template <class Item> ItemMaker maker()
{
    return [] { return std::unique_ptr<MaskLayoutItemData>(make<Item>("code", QRect(40, 40, 200, 120))); };
}
} // namespace

// Needed at global scope before the first addColumn, so that a table cell can hold a recipe.
Q_DECLARE_METATYPE(ItemMaker)

class TestWysiModuleCommon : public QObject
{
    Q_OBJECT

private slots:
    void minimumSize_data();
    void minimumSize();
    void sheetsAndTitle_data();
    void sheetsAndTitle();
    void paintsWithTheDesignersTheme();
    void everyItemShowsOnThePage_data();
    void everyItemShowsOnThePage();
    void deleteButtonRemovesInOneStep();
};

// The smallest size depends on the kind of item. Text, image and decoration share 25 x 25, while
// check box, rank and tab item ask for more.
void TestWysiModuleCommon::minimumSize_data()
{
    QTest::addColumn<ItemMaker>("item");
    QTest::addColumn<QSize>("minimum");

    QTest::newRow("check box") << maker<MaskLayoutFieldCheckData>() << QSize(120, 20);
    QTest::newRow("rank of five stars") << maker<MaskLayoutFieldRankData>() << QSize(115, 24);
    QTest::newRow("text") << maker<MaskLayoutFieldStringData>() << QSize(25, 25);
    QTest::newRow("image") << maker<MaskLayoutFieldImageData>() << QSize(25, 25);
    QTest::newRow("decoration") << maker<MaskLayoutItemDecoData>() << QSize(25, 25);
    QTest::newRow("tab item") << ItemMaker([] {
        return std::unique_ptr<MaskLayoutItemData>(tabs({"Notes"}, QRect(40, 40, 200, 120)));
    }) << QSize(80, 75);
}

// Shrinks a component far below what it allows and expects it to stop at its minimum in both
// directions. A check box asked for 5 x 5 ends at 120 x 20.
void TestWysiModuleCommon::minimumSize()
{
    QFETCH(ItemMaker, item);
    QFETCH(QSize, minimum);

    MaskDesignerTestHost host;
    WysiwygComponent *component = host.load(*item());
    // Confirms the starting size, which is above all the minimums in the table, so the final size
    // must come from the resize.
    QCOMPARE(component->data()->geometry.size, QSize(200, 120));
    // 5 is less than any width or height in the table, so the request has to be raised on both
    // sides.
    host.scene()->resizeComponent(component, 5, 5);
    QCOMPARE(component->data()->geometry.size, minimum);
}

// The first sheet depends on the kind of item and the geometry sheet comes last. The title stays
// empty except for the tab item.
void TestWysiModuleCommon::sheetsAndTitle_data()
{
    QTest::addColumn<ItemMaker>("item");
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<QString>("title");

    QTest::newRow("text") << maker<MaskLayoutFieldStringData>()
                          << QStringList{"InspectorField_string", "InspectorGeometry"} << "";
    QTest::newRow("check box") << maker<MaskLayoutFieldCheckData>()
                               << QStringList{"InspectorField_check", "InspectorGeometry"} << "";
    QTest::newRow("decoration") << maker<MaskLayoutItemDecoData>()
                                << QStringList{"InspectorBackground", "InspectorGeometry"} << "";
    QTest::newRow("tab item") << ItemMaker([] {
        return std::unique_ptr<MaskLayoutItemData>(tabs({"Notes"}, QRect(40, 40, 200, 120)));
    }) << QStringList{"InspectorTabItemGeneral", "InspectorGeometry"}
                              << "Color zone properties";
}

void TestWysiModuleCommon::sheetsAndTitle()
{
    QFETCH(ItemMaker, item);
    QFETCH(QStringList, sheets);
    QFETCH(QString, title);

    MaskDesignerTestHost host;
    const std::unique_ptr<MaskLayoutItemData> original = item();
    WysiwygComponent *component = host.load(*original);
    // Compared as a list, so the order of the sheets counts as well as their names.
    QCOMPARE(component->module()->inspectorSheetNames(), sheets);
    QCOMPARE(component->module()->inspectorTitle(), title);
    // The item takes the component's geometry as its own.
    auto *module = qobject_cast<WysiModuleCommon *>(component->module());
    QCOMPARE(module->itemData()->geometry().size, QSize(200, 120));
    QCOMPARE(module->itemData()->geometry().pos, QPoint(40, 40));
}

// Gives field backgrounds a striking colour in the host's theme and looks for it in a picture of
// the page, which shows that painting goes through the designer's theme and not a built-in look.
void TestWysiModuleCommon::paintsWithTheDesignersTheme()
{
    MaskDesignerTestHost host;
    host.context.theme.col_bg_field = QColor(255, 0, 0);
    WysiwygComponent *component = host.load(*make<MaskLayoutFieldStringData>("title", QRect(40, 40, 200, 50)));
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    const QImage page = host.view()->viewport()->grab().toImage();
    // The field box, below its label, in the theme's red.
    const QPoint inside = host.viewportPoint(component->mapToScene(QPointF(100, 40)));
    // One pixel in the lower half of the 200 x 50 component, clear of its edges.
    const QRgb colour = page.pixel(inside);
    // The bounds leave room for blending: the pixel has to be clearly red, not exactly (255, 0,
    // 0). On failure the colour found is printed.
    QVERIFY2(qRed(colour) > 200 && qGreen(colour) < 80 && qBlue(colour) < 80, qPrintable(QColor(colour).name()));
}

void TestWysiModuleCommon::everyItemShowsOnThePage_data()
{
    QTest::addColumn<ItemMaker>("item");

    QTest::newRow("text") << maker<MaskLayoutFieldStringData>();
    // On the card in edit mode its editor draws it; a page has no editor.
    QTest::newRow("check box") << maker<MaskLayoutFieldCheckData>();
    QTest::newRow("rank") << maker<MaskLayoutFieldRankData>();
    QTest::newRow("image") << maker<MaskLayoutFieldImageData>();
}

// Counts the pixels an item changes within its own area, so it shows whether the item draws
// anything, not what it draws.
void TestWysiModuleCommon::everyItemShowsOnThePage()
{
    QFETCH(ItemMaker, item);

    MaskDesignerTestHost host;
    // A plain mid grey makes the count simple: whatever differs from it was drawn over the
    // background.
    host.scene()->setBackgroundBrush(QColor(0xc0, 0xc0, 0xc0));
    host.scene()->enableGridAttraction(false);
    WysiwygComponent *component = host.load(*item());
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    // The component's top left corner in viewport coordinates, with the 200 x 120 size that
    // maker() gives the items.
    const QRect area(host.viewportPoint(component->mapToScene(QPointF(0, 0))), QSize(200, 120));
    const QImage page = host.view()->viewport()->grab().toImage().copy(area);
    int drawn = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            drawn += page.pixel(x, y) != qRgb(0xc0, 0xc0, 0xc0) ? 1 : 0;
    }
    // The area has 24000 pixels. More than 100 is a low bar, yet out of reach for an item that
    // paints nothing.
    QVERIFY2(drawn > 100, qPrintable(QString::number(drawn)));
}

// Goes through the delete button as a user would: select the component, click the button, then
// undo. The removal has to be a single step on the undo stack.
void TestWysiModuleCommon::deleteButtonRemovesInOneStep()
{
    MaskDesignerTestHost host;
    WysiwygComponent *component = host.load(*make<MaskLayoutFieldStringData>("title", QRect(40, 40, 200, 50)));
    QCOMPARE(component->componentButtons().size(), 1);
    WysiwygComponentButton *button = component->componentButtons().first();
    QVERIFY(!button->icon().isNull());
    // The button has its icon from the start but stays hidden until the component is selected.
    QVERIFY(!button->isVisible());
    // A scene point inside the component, which spans 40 to 240 across and 40 to 90 down.
    host.click(QPointF(140, 80));
    QVERIFY(component->isSelected());
    QVERIFY(button->isVisible());

    // Set up after the selecting click and before the deleting one, so the one signal counted
    // belongs to the removal.
    QSignalSpy removed(host.scene(), &MaskLayoutWysiwygScene::fieldRemovedFromWysiwygArea);
    host.click(button->sceneBoundingRect().center());
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), QStringLiteral("title"));
    QVERIFY(!host.scene()->componentForField(QStringLiteral("title")));
    // Loading and selecting left no entry of their own, so the single undo below reverts exactly
    // the removal.
    QCOMPARE(host.undoStack.count(), 1);
    MaskDesignerTestHost::finishEvents();
    host.scene()->undo();
    // The field is looked up by its code again; the pointers taken before the removal are not used
    // any more, since undo may bring the component back as another object.
    QVERIFY(host.scene()->componentForField(QStringLiteral("title")));
}

QTEST_MAIN(TestWysiModuleCommon)
#include "tst_wysimodulecommon.moc"
