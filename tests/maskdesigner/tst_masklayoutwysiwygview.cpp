// The view of a designer page: the scene it makes, the inspector it fills, and how a page with
// items of every kind looks.
#include "maskdesignertesthost.h"
#include "maskitemdump.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayouttabitemdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "testsupport.h"
#include "wysimoduletabitem.h"
#include "wysiwygcomponent.h"
#include "wysiwygpropertypanel.h"
#include "wysiwygsheet.h"

#include <QLabel>
#include <QtTest>

using namespace MaskDesignerTestItems;

class TestMaskLayoutWysiwygView : public QObject
{
    Q_OBJECT

private slots:
    void sceneOfTheDesigner();
    void inspectorFitsItsBox_data();
    void inspectorFitsItsBox();
    void pageWithEveryKindOfItem();
};

void TestMaskLayoutWysiwygView::sceneOfTheDesigner()
{
    MaskDesignerTestHost host;
    MaskLayoutWysiwygScene *scene = host.view()->maskScene();
    QVERIFY(scene);
    QCOMPARE(scene->designer(), &host);
    QCOMPARE(scene->parent(), host.pages);
    QCOMPARE(host.view()->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(MaskLayoutWysiwygView().alignment(), Qt::AlignHCenter | Qt::AlignTop);

    // A view without parent keeps its scene itself.
    auto *alone = new MaskLayoutWysiwygView();
    alone->setDesigner(&host);
    alone->initializeScene(nullptr);
    QPointer<QGraphicsScene> kept = alone->scene();
    QCOMPARE(kept->parent(), alone);
    delete alone;
    QVERIFY(!kept);
}

void TestMaskLayoutWysiwygView::inspectorFitsItsBox_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sheet");

    QTest::newRow("text field") << "string"
                                << "InspectorField_string";
    QTest::newRow("predefined values") << "predefined"
                                       << "InspectorField_string";
    QTest::newRow("text field's geometry") << "string"
                                           << "InspectorGeometry";
    QTest::newRow("date") << "date"
                          << "InspectorField_date";
    QTest::newRow("number") << "number"
                            << "InspectorField_number";
    QTest::newRow("barcode") << "ean"
                             << "InspectorField_ean";
    QTest::newRow("value") << "cotation"
                           << "InspectorField_cotation";
    QTest::newRow("loan") << "loan"
                          << "InspectorField_loan";
    QTest::newRow("rating") << "rank"
                            << "InspectorField_rank";
    QTest::newRow("image") << "image"
                           << "InspectorField_image";
    QTest::newRow("check box") << "check"
                               << "InspectorField_check";
    QTest::newRow("decoration") << "deco"
                                << "InspectorBackground";
    QTest::newRow("tab item") << "tab"
                              << "InspectorTabItemGeneral";
}

void TestMaskLayoutWysiwygView::inspectorFitsItsBox()
{
    QFETCH(QString, kind);
    QFETCH(QString, sheet);

    MaskDesignerTestHost host;
    const bool predefined = kind == QLatin1String("predefined");
    auto item = ofKind(predefined ? QStringLiteral("string") : kind, QRect(40, 40, 200, 120), "field");
    if (predefined) {
        auto *text = static_cast<MaskLayoutFieldStringData *>(item.get());
        text->setFieldType(MaskLayoutFieldStringData::Predefined);
        text->setPredefinedOptions({"Red", "Blue"});
        text->predefinedLabels().setText(QStringLiteral("Red|Rouge\nBlue"));
    }
    WysiwygComponent *field = host.load(*item);
    host.select(field);
    QVERIFY(field->isSelected());
    WysiwygInspector *inspector = host.view()->inspector();
    QTRY_VERIFY(inspector->isVisible());
    QCOMPARE(inspector->parentWidget(), host.inspectorBox);
    QCOMPARE(inspector->sheets().size(), 12);
    // The sheets stand for the notice that the element's other properties were not available.
    QVERIFY(!inspector->findChild<QLabel *>(QStringLiteral("notAvailableNotice")));
    WysiwygInspectorSheet *shown = inspector->sheetByName(sheet);
    QTest::mouseClick(shown->button(), Qt::LeftButton);
    QCOMPARE(inspector->currentSheet(), shown);
    QTRY_COMPARE(inspector->sizeAnimation()->state(), QAbstractAnimation::Stopped);
    // The box is 270 pixels wide, at most 400 in the window.
    QVERIFY2(inspector->minimumWidth() <= host.inspectorBox->width(),
             qPrintable(QString::number(inspector->minimumWidth())));
    QVERIFY(inspector->minimumSizeHint().width() <= host.inspectorBox->width());
    QVERIFY(inspector->width() <= host.inspectorBox->width());
    // Nothing of the sheet's form is cut off at its right or below it.
    for (QWidget *part : shown->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!part->isVisibleTo(shown))
            continue;
        QVERIFY2(part->geometry().right() < shown->width() && part->geometry().bottom() < shown->height(),
                 qPrintable(part->objectName()));
    }
    TestSupport::grabForReview(inspector, QStringLiteral("maskdesigner-inspector-") + QTest::currentDataTag());
}

void TestMaskLayoutWysiwygView::pageWithEveryKindOfItem()
{
    MaskDesignerTestHost host;
    // The look of the program's book mask: grey page, white labels.
    host.scene()->setBackgroundBrush(QColor(0xc0, 0xc0, 0xc0));
    host.load(*make<MaskLayoutItemDecoData>(QString(), QRect(10, 10, 560, 180)));
    host.load(*make<MaskLayoutFieldStringData>("title", QRect(30, 30, 250, 50), "Title"));
    host.load(*make<MaskLayoutFieldCheckData>("read", QRect(30, 100, 150, 45), "Read"));
    host.load(*make<MaskLayoutFieldRankData>("stars", QRect(30, 155, 120, 25), "Stars"));
    host.load(*make<MaskLayoutFieldImageData>("cover", QRect(420, 30, 130, 150)));
    WysiwygComponent *tabItem = host.load(*tabs({"Notes", "Summary", "Pictures"}, QRect(30, 210, 520, 170)));
    for (const QString &code : {QStringLiteral("title"), QStringLiteral("read"), QStringLiteral("stars")}) {
        auto listed = make<MaskLayoutFieldStringData>(code, QRect(), code.toUpper());
        listed->setPlacement(0);
        host.addFieldToList(MaskItemDump::dump(*listed), -1);
    }
    host.addFieldToList(MaskItemDump::dump(*make<MaskLayoutFieldStringData>("isbn", QRect(), "ISBN")), -1);
    host.click(QPointF(290, 350));
    QVERIFY(tabItem->isSelected());
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));

    // The selected tab item shows its edit buttons: the red remove button among them.
    const auto *module = qobject_cast<WysiModuleTabItem *>(tabItem->module());
    const QRect area(QPoint(0, 0), QSize(520, 170));
    const QPointF remove = module->tabItem()->removeTabButtonRect(area, true).center();
    const QImage page = host.view()->viewport()->grab().toImage();
    const QRgb colour = page.pixel(host.viewportPoint(tabItem->mapToScene(remove + QPointF(-6, 0))));
    QVERIFY2(qRed(colour) > qGreen(colour) + 50, qPrintable(QColor(colour).name()));
    TestSupport::grabForReview(&host.window, QStringLiteral("maskdesigner-page"));
}

QTEST_MAIN(TestMaskLayoutWysiwygView)
#include "tst_masklayoutwysiwygview.moc"
