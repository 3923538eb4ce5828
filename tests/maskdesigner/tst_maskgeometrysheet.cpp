// The designer's geometry sheet: the field code it shows for a single selected item with a
// code, and hides otherwise.
#include "maskdesignertesthost.h"
#include "maskgeometrysheet.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayouttabitemdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "wysiwygcomponent.h"
#include "wysiwygpropertypanel.h"

#include <QtTest>

using namespace MaskDesignerTestItems;

class TestInspectorGeometry : public QObject
{
    Q_OBJECT

private slots:
    void fieldCode_data();
    void fieldCode();
};

void TestInspectorGeometry::fieldCode_data()
{
    // Components: 0 "title", 1 "year", 2 a decoration, 3 a tab item, 4 a record without item.
    QTest::addColumn<QList<QList<int>>>("selections");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("code");

    QTest::newRow("one field") << QList<QList<int>>{{0}} << true << "title";
    QTest::newRow("two fields") << QList<QList<int>>{{0, 1}} << false << "";
    QTest::newRow("a field and a decoration") << QList<QList<int>>{{2, 0}} << false << "";
    QTest::newRow("a decoration") << QList<QList<int>>{{2}} << false << "";
    QTest::newRow("a tab item") << QList<QList<int>>{{3}} << false << "";
    QTest::newRow("the next field") << QList<QList<int>>{{0}, {1}} << true << "year";
    QTest::newRow("a record without item after a field") << QList<QList<int>>{{0}, {4}} << false << "";
}

void TestInspectorGeometry::fieldCode()
{
    QFETCH(QList<QList<int>>, selections);
    QFETCH(bool, shown);
    QFETCH(QString, code);

    MaskDesignerTestHost host;
    QList<WysiwygComponent *> placed{
        host.load(*make<MaskLayoutFieldStringData>("title", QRect(20, 20, 150, 50))),
        host.load(*make<MaskLayoutFieldStringData>("year", QRect(20, 90, 150, 50))),
        host.load(*make<MaskLayoutItemDecoData>(QString(), QRect(200, 20, 100, 100))),
        host.load(*tabs({"Notes"}, QRect(200, 150, 150, 100))),
    };
    WysiDataCommon empty;
    empty.geometry.size = QSize(80, 40);
    empty.geometry.pos = QPoint(400, 20);
    MaskLayoutWysiwygScene *scene = host.scene();
    placed << scene->componentById(scene->createComponent(
        QStringLiteral("WysiDataCommon"), empty.toXml(QStringLiteral("dump"), true, false), true, QString(), false));

    auto *sheet = qobject_cast<InspectorGeometry *>(host.view()->inspector()->sheetByName("InspectorGeometry"));
    QVERIFY(sheet);
    for (const QList<int> &selection : selections) {
        scene->clearSelection();
        for (int index : selection)
            placed.at(index)->setSelected(true);
        scene->selectionChange(true);
    }
    QVERIFY(sheet->isAvailable());
    QCOMPARE(sheet->form().widget_field_code_zone->isVisibleTo(sheet), shown);
    if (shown)
        QCOMPARE(sheet->form().label_field_code->text(), code);
}

QTEST_MAIN(TestInspectorGeometry)
#include "tst_maskgeometrysheet.moc"
