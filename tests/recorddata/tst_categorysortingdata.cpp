#include "categorysortingdata.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDomDocument>
#include <QLocale>
#include <QtTest>

namespace
{
const int TextType = 2;
const int DateType = 3;
const int DateTimeType = 4;

qint64 julian(int year, int month, int day)
{
    return QDate(year, month, day).toJulianDay();
}
} // namespace

class TestCategorySortingData : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAsWritten();
    void fixtureAndRoundTrip();
    void setCategoriesDropsDuplicates();
    void copies();
    void categoryKey_data();
    void categoryKey();
    void categoryTitles();
};

void TestCategorySortingData::defaultsAsWritten()
{
    const CategorySortingData sorting;
    QDomDocument document;
    QVERIFY(document.setContent(sorting.toXml(QStringLiteral("dump"), true, false)));
    const QDomElement root = document.documentElement();
    QStringList order;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        order.append(child.tagName() + QLatin1Char('=') + child.attribute(QStringLiteral("val")));
    QCOMPARE(order, (QStringList{QStringLiteral("categories="), QStringLiteral("ascendant=true"),
                                 QStringLiteral("grouping_format=0")}));
}

void TestCategorySortingData::fixtureAndRoundTrip()
{
    CategorySortingData sorting;
    QString error;
    QVERIFY2(sorting.loadFromFile(TestSupport::dataPath(QStringLiteral("recorddata/category-sorting.xml")),
                                  QStringLiteral("dump"), &error),
             qPrintable(error));
    QCOMPARE(sorting.categories(),
             (QStringList{QStringLiteral("date_release"), QStringLiteral("author"), QStringLiteral("title x")}));
    QCOMPARE(sorting.ascendant, false);
    QCOMPARE(sorting.grouping_format, 3);

    CategorySortingData read;
    QVERIFY(read.fromXml(sorting.toXml(QStringLiteral("dump"), true, false), QStringLiteral("dump"), nullptr));
    QVERIFY(read == sorting);
    QCOMPARE(read.categories(), sorting.categories());
}

void TestCategorySortingData::setCategoriesDropsDuplicates()
{
    CategorySortingData sorting;
    sorting.setCategories({QStringLiteral("title"), QStringLiteral("author"), QStringLiteral("title")});
    QCOMPARE(sorting.categories(), (QStringList{QStringLiteral("title"), QStringLiteral("author")}));
}

void TestCategorySortingData::copies()
{
    CategorySortingData sorting;
    sorting.setCategories({QStringLiteral("genre")});
    sorting.ascendant = false;
    sorting.grouping_format = 1;

    const CategorySortingData copy(sorting);
    QVERIFY(copy == sorting);
    QVERIFY(!copy.parent());
    CategorySortingData assigned;
    assigned = sorting;
    QVERIFY(assigned == sorting);
    QCOMPARE(assigned.grouping_format, 1);
}

void TestCategorySortingData::categoryKey_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("key");

    const qint64 march = julian(2012, 3, 14);
    const qint64 november = julian(2012, 11, 2);
    const qint64 marchNoon = QDateTime(QDate(2012, 3, 14), QTime(12, 0), Qt::LocalTime).toSecsSinceEpoch();

    QTest::newRow("no field") << -1 << QVariant(march) << 2 << QString();
    QTest::newRow("text field") << TextType << QVariant(march) << 2 << QString();
    QTest::newRow("date per month") << DateType << QVariant(march) << 2 << QStringLiteral("2012_3");
    QTest::newRow("two-digit month") << DateType << QVariant(november) << 2 << QStringLiteral("2012_11");
    QTest::newRow("format 0 is per month") << DateType << QVariant(march) << 0 << QStringLiteral("2012_3");
    QTest::newRow("date per year") << DateType << QVariant(march) << 3 << QStringLiteral("2012");
    QTest::newRow("date per day") << DateType << QVariant(march) << 1 << QString::number(march);
    QTest::newRow("unknown format") << DateType << QVariant(march) << 7 << QString();
    QTest::newRow("date stored as 0 has none") << DateType << QVariant(0) << 2 << QString();
    QTest::newRow("null date has none") << DateType << QVariant() << 2 << QString();
    QTest::newRow("year 0 or before gives the year")
        << DateType << QVariant(julian(-44, 3, 15)) << 2 << QStringLiteral("-44");
    QTest::newRow("date-time per month") << DateTimeType << QVariant(marchNoon) << 2 << QStringLiteral("2012_3");
    QTest::newRow("date-time per day") << DateTimeType << QVariant(marchNoon) << 1 << QString::number(march);
    // In local time: 31 December 1969 west of Greenwich.
    const bool west = QDateTime::fromSecsSinceEpoch(0).offsetFromUtc() < 0;
    QTest::newRow("date-time 0 is the local epoch day")
        << DateTimeType << QVariant(0) << 3 << QString(west ? "1969" : "1970");
    QTest::newRow("date-time after 2038")
        << DateTimeType << QVariant(QDateTime(QDate(2040, 6, 1), QTime(12, 0)).toSecsSinceEpoch()) << 2
        << QStringLiteral("2040_6");
}

void TestCategorySortingData::categoryKey()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(int, format);
    QFETCH(QString, key);

    const QString result = CategorySortingData::categoryKey(type, value, format, true);
    QCOMPARE(result, key);
    QCOMPARE(result.isNull(), key.isNull());
}

void TestCategorySortingData::categoryTitles()
{
    const QLocale locale;
    const QDate march(2012, 3, 14);
    const QVariant value(march.toJulianDay());
    QCOMPARE(CategorySortingData::categoryKey(DateType, value, 2, false),
             locale.monthName(3, QLocale::ShortFormat) + QStringLiteral(" 2012"));
    QCOMPARE(CategorySortingData::categoryKey(DateType, value, 0, false),
             CategorySortingData::categoryKey(DateType, value, 2, false));
    QCOMPARE(CategorySortingData::categoryKey(DateType, value, 3, false), QStringLiteral("2012"));
    QCOMPARE(CategorySortingData::categoryKey(DateType, value, 1, false), locale.toString(march, QLocale::LongFormat));
    QVERIFY(CategorySortingData::categoryKey(DateType, value, 7, false).isNull());
    QCOMPARE(CategorySortingData::categoryKey(DateType, QVariant(QDate(-1, 1, 1).toJulianDay()), 1, false),
             QStringLiteral("-1"));
}

QTEST_MAIN(TestCategorySortingData)
#include "tst_categorysortingdata.moc"
