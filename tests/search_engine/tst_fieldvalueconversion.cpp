#include "amazonsearchdriver.h"
#include "fieldvalueconversion.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldstringdata.h"

#include <QtTest>

// What every driver's field-value conversion starts from: the raw value gathered by the
// framework whatever the driver overrides, the first value at a path (none for a list or a
// map), the item kinds with no item being none, and the Julian day of no date being 0.
class TestFieldValueConversion : public QObject
{
    Q_OBJECT
private slots:
    void values_data();
    void values();
    void kindsAndDays();
};

void TestFieldValueConversion::values_data()
{
    QTest::addColumn<QVariantMap>("attributes");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("first");
    QMultiMap<QString, QVariant> twice;
    twice.insert(QStringLiteral("Author"), QStringLiteral("Ann"));
    twice.insert(QStringLiteral("Author"), QStringLiteral("Bob"));
    QTest::newRow("two texts, the later first") << QVariantMap(twice) << "Bob\nAnn"
                                                << "Bob";
    QTest::newRow("nothing") << QVariantMap() << ""
                             << "";
    QTest::newRow("a list") << QVariantMap{{"Author", QVariantList{"Ann", "Bob"}}} << "Ann\nBob"
                            << "";
    QTest::newRow("a map") << QVariantMap{{"Author", QVariantMap{{"Name", "Ann"}}}} << ""
                           << "";
}

void TestFieldValueConversion::values()
{
    QFETCH(QVariantMap, attributes);
    QFETCH(QString, raw);
    QFETCH(QString, first);
    const AmazonSearchDriver driver;
    const AbstractSearchResult result(QStringLiteral("book"), QVariantMap{{"ItemAttributes", attributes}});
    MaskLayoutFieldStringData text;
    const QString code = QStringLiteral("authors");
    QCOMPARE(FieldValueConversion::rawValue(driver, QStringLiteral("book"), &text, code, result), raw);
    QCOMPARE(FieldValueConversion::firstValue(driver, QStringLiteral("book"), code, result), first);
    // The driver's own conversion of the same field is another thing.
    QCOMPARE(driver.fieldValue(QStringLiteral("book"), &text, code, result).toString(),
             QString(raw).replace(QLatin1Char('\n'), QStringLiteral(", ")));
}

void TestFieldValueConversion::kindsAndDays()
{
    MaskLayoutFieldStringData text;
    MaskLayoutFieldDateData date;
    QVERIFY(!FieldValueConversion::isDateItem(nullptr));
    QVERIFY(!FieldValueConversion::isCotationItem(nullptr));
    QVERIFY(!FieldValueConversion::textItem(nullptr));
    QVERIFY(FieldValueConversion::isDateItem(&date));
    QVERIFY(!FieldValueConversion::isDateItem(&text));
    QCOMPARE(FieldValueConversion::textItem(&text), &text);
    QVERIFY(!FieldValueConversion::textItem(&date));
    QCOMPARE(FieldValueConversion::julianDay(QDate(2011, 8, 1)), 2455775);
    QCOMPARE(FieldValueConversion::julianDay(QDate()), 0);
    QCOMPARE(FieldValueConversion::julianDay(QDate(2011, 2, 30)), 0);
}

QTEST_MAIN(TestFieldValueConversion)
#include "tst_fieldvalueconversion.moc"
