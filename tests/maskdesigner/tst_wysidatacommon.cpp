// The design records of the mask designer's components: their XML around the mask item they
// hold, what they rebuild from XML that names no mask item, and what of them the clipboard takes.
#include "maskdesignertesthost.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldeandata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutloanitemdata.h"
#include "masklayouttabitemdata.h"
#include "masklayoutwysiwygscene.h"
#include "wysidatacommon.h"
#include "wysidatatabitem.h"
#include "wysimodulecommon.h"
#include "wysiwygclipboarddatageneric.h"
#include "wysiwygcomponent.h"
#include "xmlobjectmappingregistry.h"

#include <QClipboard>
#include <QDomDocument>
#include <QMimeData>
#include <QtTest>

#include <functional>

using namespace MaskDesignerTestItems;

namespace
{

using ItemMaker = std::function<std::unique_ptr<MaskLayoutItemData>()>;

// Gives a recipe for an item rather than the item, because a table cell has to be copyable and a
// unique_ptr is not. The code is captured by value: the recipe runs in the test function, long
// after the string passed here is gone.
template <class Item> ItemMaker maker(const QString &code)
{
    return [code] { return std::unique_ptr<MaskLayoutItemData>(make<Item>(code, QRect(10, 20, 150, 50), "Label")); };
}

// A dump of a record 100 x 40 whose "datas" element holds the given text.
QString recordWithDatas(const QString &datas)
{
    // A record without an item writes its datas element empty, as <datas/>, and that is the text
    // replaced below. The size is set so that a test can see whether the rest of the record is
    // still read when the item is not.
    WysiDataCommon record;
    record.geometry.size = QSize(100, 40);
    QString xml = record.toXml(QStringLiteral("dump"), true, true);
    xml.replace(QLatin1String("<datas/>"), QStringLiteral("<datas>%1</datas>").arg(datas));
    return xml;
}

// Builds a clipboard document by hand, so a paste can be tested with content that the designer's
// own copy would not produce. Each record's dump is stripped of its root element and wrapped in an
// OBJECT of the list.
QByteArray clipboardPayload(const QStringList &records)
{
    QString objects;
    for (const QString &record : records) {
        // 6 is the length of "<dump>". The search needs a root without attributes, so the records
        // have to be written with toXml(..., false, false); with a class attribute on the root the
        // tag would not be found.
        const int start = record.indexOf(QLatin1String("<dump>")) + 6;
        // The last closing tag is the root's own, whatever the elements inside are called.
        const int end = record.lastIndexOf(QLatin1String("</dump>"));
        // The stripped root named no class, so the wrapper states it for the reader to know what
        // to create.
        objects += QStringLiteral("<OBJECT class=\"WysiDataCommon\">%1</OBJECT>").arg(record.mid(start, end - start));
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><dump><context "
                          "class=\"WysiwygClipboardDataGenericContext\"><key val=\"\"/><path_resources val=\"\"/>"
                          "<key_page val=\"\"/></context><list_components>%1</list_components></dump>")
        .arg(objects)
        .toUtf8();
}

} // namespace

// Lets addColumn and QFETCH carry the recipes, which travel through the table as a registered meta
// type. The macro has to stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(ItemMaker)

class TestWysiDataCommon : public QObject
{
    Q_OBJECT

private slots:
    void xmlHoldsTheItemUnderDatas();
    void roundTrip_data();
    void roundTrip();
    void datasWithoutMaskItem_data();
    void datasWithoutMaskItem();
    void copyTakesDecorationsOnly();
    void pasteKeepsNoFieldCode();
};

// Fixes the shape of the XML itself: which elements a record writes, in which order, and where the
// item and its field code sit. The round trip below would not notice a change made to writer and
// reader alike.
void TestWysiDataCommon::xmlHoldsTheItemUnderDatas()
{
    WysiDataCommon record;
    record.geometry.pos = QPoint(10, 20);
    // release() gives up the unique_ptr's hold on the item, so from here on it is the record that
    // holds it.
    record.setItemData(make<MaskLayoutFieldStringData>(QStringLiteral("title"), QRect(10, 20, 150, 50)).release());
    QDomDocument document;
    QVERIFY(document.setContent(record.toXml(QStringLiteral("dump"), true, true)));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.attribute(QStringLiteral("class")), QStringLiteral("WysiDataCommon"));
    // The names are collected in document order and compared as a list, so an additional or a
    // moved element fails too.
    QStringList children;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        children << e.tagName();
    // No per-language records: no "lang_datas".
    QCOMPARE(children, (QStringList{"geometry", "datas"}));
    const QDomElement item = root.firstChildElement(QStringLiteral("datas")).firstChildElement();
    QCOMPARE(item.tagName(), QStringLiteral("OBJECT"));
    QCOMPARE(item.attribute(QStringLiteral("class")), QStringLiteral("MaskLayoutFieldStringData"));
    QCOMPARE(item.firstChildElement(QStringLiteral("field_code")).attribute(QStringLiteral("val")),
             QStringLiteral("title"));
}

// One row per kind of item, with the record class expected to hold it. The tab item is the one
// kind with a record class of its own, WysiDataTabItem.
void TestWysiDataCommon::roundTrip_data()
{
    QTest::addColumn<ItemMaker>("item");
    QTest::addColumn<QString>("recordClass");

    QTest::newRow("text") << maker<MaskLayoutFieldStringData>("title") << "WysiDataCommon";
    QTest::newRow("number") << maker<MaskLayoutFieldNumberData>("pages") << "WysiDataCommon";
    QTest::newRow("date") << maker<MaskLayoutFieldDateData>("bought") << "WysiDataCommon";
    QTest::newRow("check box") << maker<MaskLayoutFieldCheckData>("read") << "WysiDataCommon";
    QTest::newRow("rank") << maker<MaskLayoutFieldRankData>("stars") << "WysiDataCommon";
    QTest::newRow("image") << maker<MaskLayoutFieldImageData>("cover") << "WysiDataCommon";
    QTest::newRow("EAN") << maker<MaskLayoutFieldEANData>("ean") << "WysiDataCommon";
    QTest::newRow("cotation") << maker<MaskLayoutFieldCotationData>("price") << "WysiDataCommon";
    // Loan and decoration items are made without a field code, so these rows also cover a record
    // whose item has none.
    QTest::newRow("loan") << maker<MaskLayoutLoanItemData>(QString()) << "WysiDataCommon";
    QTest::newRow("decoration") << maker<MaskLayoutItemDecoData>(QString()) << "WysiDataCommon";
    QTest::newRow("tab item") << ItemMaker([] {
        return std::unique_ptr<MaskLayoutItemData>(tabs({"Notes", "Pictures"}, QRect(0, 0, 200, 100)));
    }) << "WysiDataTabItem";
}

// Writes a record, reads it back and writes it again, then does the same comparison for a clone.
void TestWysiDataCommon::roundTrip()
{
    QFETCH(ItemMaker, item);
    QFETCH(QString, recordClass);

    const std::unique_ptr<MaskLayoutItemData> original = item();
    // The host picks the record class to suit the item, which the next line checks.
    const std::unique_ptr<WysiDataCommon> record = MaskDesignerTestHost::record(*original);
    QCOMPARE(QString::fromLatin1(record->className()), recordClass);
    const QString xml = record->toXml(QStringLiteral("dump"), true, true);
    // The reader creates the object from the class named in the XML and returns the base type,
    // hence the cast before anything of the record can be looked at.
    std::unique_ptr<XmlObjectMapping> read(XmlObjectMapping::createFromXml(xml));
    auto *copy = qobject_cast<WysiDataCommon *>(read.get());
    QVERIFY(copy);
    QCOMPARE(QString::fromLatin1(copy->className()), recordClass);
    QVERIFY(copy->itemData());
    QCOMPARE(QString::fromLatin1(copy->itemData()->className()), QString::fromLatin1(original->className()));
    QCOMPARE(copy->itemData()->identifier(), original->identifier());
    // Comparing the two dumps covers all that is written, for any kind of item, without naming the
    // properties one by one.
    QCOMPARE(copy->toXml(QStringLiteral("dump"), true, true), xml);
    // The framework copies records through clone: the item comes along, a copy of its own.
    std::unique_ptr<XmlObjectMapping> cloned(record->clone());
    auto *clone = qobject_cast<WysiDataCommon *>(cloned.get());
    // The pointers have to differ: with a shared item, a change made through one record would show
    // in the other.
    QVERIFY(clone && clone->itemData() && clone->itemData() != record->itemData());
    QCOMPARE(clone->toXml(QStringLiteral("dump"), true, true), xml);
}

// Contents of datas from which no mask item can be made. Most rows still mention the code "title",
// so that the test can check that it does not leak out as a field.
void TestWysiDataCommon::datasWithoutMaskItem_data()
{
    QTest::addColumn<QString>("datas");

    QTest::newRow("unknown class") << "<OBJECT class=\"NoSuchItem\"><field_code val=\"title\"/></OBJECT>";
    // Here the class can be created but is of the wrong kind. The proper text item nested inside
    // it must not be taken in its place.
    QTest::newRow("registered record that is no mask item")
        << "<OBJECT class=\"WysiDataCommon\"><datas><OBJECT class=\"MaskLayoutFieldStringData\">"
           "<field_code val=\"title\"/></OBJECT></datas></OBJECT>";
    QTest::newRow("no class") << "<OBJECT><field_code val=\"title\"/></OBJECT>";
    // recordWithDatas turns this into an element with an opening and a closing tag and nothing
    // between.
    QTest::newRow("empty") << "";
}

// An unusable item must not cost the whole record: it is still read, with its geometry but without
// an item, and it has to work as a component on a page.
void TestWysiDataCommon::datasWithoutMaskItem()
{
    QFETCH(QString, datas);

    const QString xml = recordWithDatas(datas);
    QVERIFY(xml.contains(QLatin1String("<datas")));
    std::unique_ptr<XmlObjectMapping> read(XmlObjectMapping::createFromXml(xml));
    auto *record = qobject_cast<WysiDataCommon *>(read.get());
    QVERIFY(record);
    QVERIFY(!record->itemData());
    QCOMPARE(record->geometry.size, QSize(100, 40));
    // With no item there is nothing the clipboard could take, so such a record refuses to be
    // copied.
    QVERIFY(!record->isCopyable());

    // On a page: a component that paints nothing, titled "*", with the geometry sheet only.
    MaskDesignerTestHost host;
    const QString dump = record->toXml(QStringLiteral("dump"), true, false);
    MaskLayoutWysiwygScene *scene = host.scene();
    // createComponent returns an id, and the component is then looked up by it.
    WysiwygComponent *component =
        scene->componentById(scene->createComponent(QStringLiteral("WysiDataCommon"), dump, true, QString(), false));
    QVERIFY(component);
    auto *module = qobject_cast<WysiModuleCommon *>(component->module());
    QVERIFY(module);
    QCOMPARE(module->inspectorTitle(), QStringLiteral("*"));
    QCOMPARE(module->inspectorSheetNames(), QStringList{"InspectorGeometry"});
    // The field_code inside the rejected XML must not register a field, or "title" would seem to
    // be placed on the page.
    QVERIFY(!scene->componentForField(QStringLiteral("title")));
    // Larger than the 100 x 40 record, so the component's whole area lies within the image.
    QImage image(120, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    module->paintContent(&painter);
    painter.end();
    // (50, 20) is the middle of the 100 x 40 component; still white means that nothing was painted
    // there.
    QCOMPARE(image.pixel(50, 20), qRgb(255, 255, 255));
}

// Selects two fields and a decoration, copies them all, and checks first what the clipboard holds
// and then what a paste adds.
void TestWysiDataCommon::copyTakesDecorationsOnly()
{
    MaskDesignerTestHost host;
    const QList<WysiwygComponent *> placed{
        host.load(*make<MaskLayoutFieldStringData>("title", QRect(10, 10, 150, 50))),
        host.load(*make<MaskLayoutFieldStringData>("author", QRect(10, 80, 150, 50))),
        host.load(*make<MaskLayoutItemDecoData>(QString(), QRect(200, 10, 100, 100)))};
    for (WysiwygComponent *component : placed)
        component->setSelected(true);
    host.scene()->action_global_Copy();

    const QMimeData *mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    QVERIFY(mime && mime->hasFormat(WysiwygClipboardDataGeneric::clipboardMimeType));
    // The records are read back as a paste would get them. They come as bare pointers, and the
    // test deletes them once it has looked at them.
    const QList<WysiwygDataGeneric *> records =
        WysiwygClipboardDataGeneric::componentsFromClipboard(mime, QString(), QString(), QString());
    QCOMPARE(records.size(), 1);
    auto *record = qobject_cast<WysiDataCommon *>(records.first());
    QVERIFY(record && qobject_cast<MaskLayoutItemDecoData *>(record->itemData()));
    qDeleteAll(records);

    // A paste brings back the decoration alone: the fields stay single.
    host.scene()->action_global_Paste();
    // Three components were placed and one is pasted, which makes 4; with the fields copied as
    // well it would be 6.
    QCOMPARE(host.scene()->components().size(), 4);
    int decorations = 0;
    for (WysiwygComponent *component : host.scene()->components())
        decorations +=
            qobject_cast<MaskLayoutItemDecoData *>(qobject_cast<WysiDataCommon *>(component->data())->itemData()) ? 1
                                                                                                                  : 0;
    // The original and its pasted copy.
    QCOMPARE(decorations, 2);
}

// The clipboard can be filled from elsewhere, so a paste has to apply the rules itself: a field is
// dropped, and a decoration is taken without the code it claims.
void TestWysiDataCommon::pasteKeepsNoFieldCode()
{
    MaskDesignerTestHost host;
    // The page already holds "title", so accepting the code from either pasted record would make
    // it name two components.
    WysiwygComponent *field = host.load(*make<MaskLayoutFieldStringData>("title", QRect(10, 10, 150, 50)));
    // From outside: a field, which the clipboard never carries, and a decoration claiming a code.
    auto decoration = make<MaskLayoutItemDecoData>("title", QRect(200, 10, 100, 100));
    auto text = make<MaskLayoutFieldStringData>("title", QRect(10, 200, 150, 50));
    auto *mime = new QMimeData();
    mime->setData(
        WysiwygClipboardDataGeneric::clipboardMimeType,
        clipboardPayload({MaskDesignerTestHost::record(*text)->toXml(QStringLiteral("dump"), false, false),
                          MaskDesignerTestHost::record(*decoration)->toXml(QStringLiteral("dump"), false, false)}));
    // The clipboard takes ownership of the mime data, which is why it is created with new and not
    // deleted here.
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
    host.scene()->action_global_Paste();

    // The field placed at the start and the decoration; the pasted text item was left out.
    QCOMPARE(host.scene()->components().size(), 2);
    // A paste leaves the new components selected, and that is how the test finds the one it added.
    const QList<WysiwygComponent *> pasted = host.scene()->selectedComponents();
    QCOMPARE(pasted.size(), 1);
    const MaskLayoutItemData *item = qobject_cast<WysiDataCommon *>(pasted.first()->data())->itemData();
    QVERIFY(qobject_cast<const MaskLayoutItemDecoData *>(item));
    QVERIFY(item->fieldCode().isEmpty());
    // The field's key still names the field alone.
    QCOMPARE(host.scene()->componentForField(QStringLiteral("title")), field);
}

// Creates the application object before the tests run; neither the clipboard nor the scene can be
// used without one.
QTEST_MAIN(TestWysiDataCommon)
#include "tst_wysidatacommon.moc"
