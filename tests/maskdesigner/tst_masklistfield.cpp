// The designer's field list: what an entry shows of its dump, dumps that give no item, and
// which entries a drag can start from.
#include "maskdesignermime.h"
#include "maskdesignertesthost.h"
#include "maskitemdump.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutloanitemdata.h"
#include "masklayouttabitemdata.h"
#include "masklistfielditem.h"
#include "masklistfieldwidget.h"

#include <QLoggingCategory>
#include <QMimeData>
#include <QPixmap>
#include <QtTest>

#include <functional>

using namespace MaskDesignerTestItems;

namespace
{
using ItemMaker = std::function<std::unique_ptr<MaskLayoutItemData>()>;

template <class Item> ItemMaker maker(const QString &code, const QString &label, int page)
{
    return [=] {
        std::unique_ptr<MaskLayoutItemData> item(make<Item>(code, QRect(0, 0, 150, 50), label));
        item->setPlacement(page);
        return item;
    };
}

bool hasArrow(const MaskListFieldItem &entry)
{
    return !entry.data(2, Qt::DecorationRole).value<QPixmap>().isNull();
}
} // namespace

Q_DECLARE_METATYPE(ItemMaker)

class TestMaskListField : public QObject
{
    Q_OBJECT

private slots:
    // An unreadable dump's debug line is expected below; the program leaves it off.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("tarvisk.diagnostics=true")); }
    void entryShowsItsDump_data();
    void entryShowsItsDump();
    void sameDumpAgainChangesNothing();
    void dumpWithoutItem_data();
    void dumpWithoutItem();
    void dragDataOfUnplacedFieldsOnly_data();
    void dragDataOfUnplacedFieldsOnly();
};

void TestMaskListField::entryShowsItsDump_data()
{
    QTest::addColumn<ItemMaker>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("image");

    QTest::newRow("text field on no page") << maker<MaskLayoutFieldStringData>("title", "Title", -1) << "Title"
                                           << "title" << -1 << false;
    QTest::newRow("on the first page") << maker<MaskLayoutFieldStringData>("title", "Title", 0) << "Title"
                                       << "title" << 0 << false;
    QTest::newRow("on the second page") << maker<MaskLayoutFieldStringData>("title", "Title", 1) << "Title"
                                        << "title" << 1 << false;
    QTest::newRow("no label: the key") << maker<MaskLayoutFieldStringData>("isbn", "", -1) << "isbn"
                                       << "isbn" << -1 << false;
    QTest::newRow("image") << maker<MaskLayoutFieldImageData>("cover", "", -1) << "cover"
                           << "cover" << -1 << true;
    QTest::newRow("image with a label") << maker<MaskLayoutFieldImageData>("back_cover", "Back cover", -1)
                                        << "Back cover"
                                        << "back_cover" << -1 << true;
    QTest::newRow("loan") << maker<MaskLayoutLoanItemData>("", "", -1) << "Loan"
                          << "@loan" << -1 << false;
    QTest::newRow("tab item") << ItemMaker([] {
        auto item = tabs({"Notes"}, QRect(0, 0, 150, 80));
        item->setTabId(QStringLiteral("k7"));
        return std::unique_ptr<MaskLayoutItemData>(std::move(item));
    }) << "Tab element"
                              << "@tab_k7" << -1 << false;
}

void TestMaskListField::entryShowsItsDump()
{
    QFETCH(ItemMaker, item);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(int, page);
    QFETCH(bool, image);

    const QString dump = MaskItemDump::dump(*item());
    MaskListFieldItem entry;
    entry.setXmlData(dump);
    QCOMPARE(entry.text(0), text);
    QCOMPARE(entry.toolTip(0), text);
    QCOMPARE(entry.xmlData(), dump);
    QCOMPARE(entry.fieldKey(), key);
    QCOMPARE(entry.pageIndex(), page);
    QCOMPARE(entry.isImageField(), image);
    QCOMPARE(hasArrow(entry), page < 0);
}

void TestMaskListField::sameDumpAgainChangesNothing()
{
    MaskDesignerTestHost host;
    auto *entry = new MaskListFieldItem();
    host.list->addTopLevelItem(entry);
    const QString dump = MaskItemDump::dump(*make<MaskLayoutFieldStringData>("title", QRect(0, 0, 150, 50), "Title"));
    QSignalSpy changed(host.list->model(), &QAbstractItemModel::dataChanged);
    entry->setXmlData(dump);
    QVERIFY(changed.count() > 0);
    changed.clear();
    entry->setXmlData(dump);
    QCOMPARE(changed.count(), 0);
}

void TestMaskListField::dumpWithoutItem_data()
{
    QTest::addColumn<QString>("dump");

    QTest::newRow("unknown class")
        << "<?xml version=\"1.0\"?><dump class=\"NoSuchItem\"><field_code val=\"x\"/></dump>";
    QTest::newRow("record that is no mask item") << "<?xml version=\"1.0\"?><dump class=\"WysiDataCommon\"/>";
    QTest::newRow("no class") << "<?xml version=\"1.0\"?><dump><field_code val=\"x\"/></dump>";
    QTest::newRow("no XML") << "title";
}

void TestMaskListField::dumpWithoutItem()
{
    QFETCH(QString, dump);

    const QString good = MaskItemDump::dump(*make<MaskLayoutFieldStringData>("title", QRect(0, 0, 150, 50), "Title"));
    MaskDesignerTestHost host;
    auto *entry = new MaskListFieldItem();
    host.list->addTopLevelItem(entry);
    entry->setXmlData(good);
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("####error setXmlData \"%1\"").arg(dump)));
    entry->setXmlData(dump);
    QCOMPARE(entry->xmlData(), good);
    QCOMPARE(entry->fieldKey(), QStringLiteral("title"));
    QCOMPARE(entry->text(0), QStringLiteral("Title"));

    // An entry that never had an item gives no drag.
    auto *empty = new MaskListFieldItem();
    host.list->addTopLevelItem(empty);
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("####error setXmlData \"%1\"").arg(dump)));
    empty->setXmlData(dump);
    QVERIFY(empty->fieldKey().isEmpty());
    QVERIFY(!host.list->dragData(empty));
}

void TestMaskListField::dragDataOfUnplacedFieldsOnly_data()
{
    QTest::addColumn<int>("placedOnPage");
    QTest::addColumn<bool>("designer");
    QTest::addColumn<bool>("dragged");

    QTest::newRow("on no page") << -1 << true << true;
    QTest::newRow("on the page shown") << 0 << true << false;
    QTest::newRow("on another page") << 1 << true << false;
    QTest::newRow("no designer to ask") << -1 << false << false;
}

void TestMaskListField::dragDataOfUnplacedFieldsOnly()
{
    QFETCH(int, placedOnPage);
    QFETCH(bool, designer);
    QFETCH(bool, dragged);

    MaskDesignerTestHost host(2);
    auto field = make<MaskLayoutFieldStringData>("résumé", QRect(20, 20, 150, 50), "Summary");
    // The entry's page says nothing: only the pages do.
    host.addFieldToList(MaskItemDump::dump(*field), -1);
    if (placedOnPage >= 0)
        host.load(*field, placedOnPage);
    if (!designer)
        host.list->setDesigner(nullptr);
    std::unique_ptr<QMimeData> mime(host.list->dragData(host.entry(QStringLiteral("résumé"))));
    QCOMPARE(bool(mime), dragged);
    if (!mime)
        return;
    QCOMPARE(mime->formats(), QStringList{MaskDesignerMime::fieldKeyFormat()});
    QCOMPARE(mime->data(MaskDesignerMime::fieldKeyFormat()), QStringLiteral("résumé").toUtf8());
}

QTEST_MAIN(TestMaskListField)
#include "tst_masklistfield.moc"
