// The view of a designer page: the scene it makes, the inspector it fills, and how a page with
// items of every kind looks.
#include "inspectorgeometry.h"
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

void TestMaskLayoutWysiwygView::inspectorFitsItsBox()
{
    MaskDesignerTestHost host;
    WysiwygComponent *field = host.load(*make<MaskLayoutFieldStringData>("title", QRect(40, 40, 200, 50), "Title"));
    host.click(QPointF(140, 80));
    QVERIFY(field->isSelected());
    WysiwygInspector *inspector = host.view()->inspector();
    QTRY_VERIFY(inspector->isVisible());
    QCOMPARE(inspector->parentWidget(), host.inspectorBox);
    // The box is 270 pixels wide, at most 400 in the window.
    QVERIFY2(inspector->minimumWidth() <= host.inspectorBox->width(),
             qPrintable(QString::number(inspector->minimumWidth())));
    QVERIFY(inspector->minimumSizeHint().width() <= host.inspectorBox->width());
    QVERIFY(inspector->width() <= host.inspectorBox->width());
    QCOMPARE(inspector->sheets().size(), 1);
    auto *sheet = qobject_cast<InspectorGeometry *>(inspector->currentSheet());
    QVERIFY(sheet);
    // Nothing of the sheet's form is cut off at its right.
    for (QWidget *group :
         {static_cast<QWidget *>(sheet->form().groupBox), static_cast<QWidget *>(sheet->form().groupBox_2),
          static_cast<QWidget *>(sheet->form().widget_field_code_zone)})
        QVERIFY2(group->geometry().right() < sheet->width(), qPrintable(QString::number(sheet->width())));
    auto *notice = inspector->findChild<QLabel *>(QStringLiteral("notAvailableNotice"));
    QVERIFY(notice && notice->isVisible());
    QVERIFY(notice->text().contains(QLatin1String("not available yet")));
    QTRY_COMPARE(inspector->sizeAnimation()->state(), QAbstractAnimation::Stopped);
    TestSupport::grabForReview(inspector, QStringLiteral("maskdesigner-inspector"));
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
