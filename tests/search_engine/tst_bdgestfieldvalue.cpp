/*
 * Data-driven Qt tests that follow album data from BDGestSearchDriver into mask fields. One half
 * builds a result from "Column=text" strings, asks fieldValue() for a single field and compares
 * its written form. The other decodes and parses a stored reply, imports one album of it into a
 * shipped template and compares the filled fields as a list. The mask items of the first half come
 * from a fixture that has to be loaded before its rows run, while the second loads its own layout
 * for each row.
 */
#include "bdgestsearchdriver.h"
#include "fieldvaluefixture.h"
#include "searchserviceconfiguration.h"
#include "testsupport.h"
#include "thematicsfactory.h"

#include <QtTest>

// What a BDGest album gives each mask item when it is imported (items of the shipped comics
// mask): dates as the site writes them, the album format's name from its number, everything
// else as the column holds it, for "book" and "comics" only; then the albums of a reply imported into every shipped
// template the driver serves, each field its table maps filled.
class TestBDGestFieldValue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void conversion_data();
    void conversion();
    void templates_data();
    void templates();

private:
    // Shared by the conversion rows, which look up their mask item in it by kind.
    FieldValueFixture m_fixture;
};

void TestBDGestFieldValue::initTestCase()
{
    // A failure here makes Qt Test skip the remaining test functions, so conversion() does not run
    // on a fixture that was not loaded.
    QString error;
    QVERIFY2(m_fixture.load(QStringLiteral("comics/mask/comics.xml"), &error), qPrintable(error));
}

void TestBDGestFieldValue::conversion_data()
{
    QTest::addColumn<QString>("thematic");
    // Key of a mask item in the fixture; "none" means that fieldValue() is given a null item.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("values");
    // As FieldValueFixture::written gives it.
    QTest::addColumn<QString>("expected");

    // Builds the one-column list of a format row: format("2") gives "Format=2", and format("")
    // gives "Format=", a column that is present but empty.
    auto format = [](const char *number) { return QStringList{QStringLiteral("Format=") + QLatin1String(number)}; };
    QTest::newRow("format 0") << "comics"
                              << "normal"
                              << "format" << format("0") << "Normal";
    QTest::newRow("format 2") << "book"
                              << "normal"
                              << "format" << format("2") << "A l'Italienne";
    QTest::newRow("format 5") << "comics"
                              << "free"
                              << "format" << format("5") << "Manga";
    // Kept as the site's program reads it: no format is the usual one.
    QTest::newRow("format empty: Normal") << "book"
                                          << "normal"
                                          << "format" << format("") << "Normal";
    // Text that is no number ends like 0, whereas 7 and -1 below are numbers without a name and
    // give an invalid value. The two cases have to stay apart.
    QTest::newRow("format no number: Normal") << "book"
                                              << "normal"
                                              << "format" << format("grand") << "Normal";
    QTest::newRow("format 7: no value") << "book"
                                        << "normal"
                                        << "format" << format("7") << "invalid";
    QTest::newRow("format -1: no value") << "book"
                                         << "normal"
                                         << "format" << format("-1") << "invalid";
    // The name is found without a mask item, so the rule must not dereference it.
    QTest::newRow("format with no item") << "comics"
                                         << "none"
                                         << "format" << format("4") << "Comics";
    // The item's own kind does not matter either: a number item still receives the name, not the
    // 3.
    QTest::newRow("format of a number item") << "comics"
                                             << "number"
                                             << "format" << format("3") << "Autre";
    QTest::newRow("date dd/MM/yyyy") << "comics"
                                     << "date"
                                     << "legal_printing_date" << QStringList{"LegalDepot=15/03/2005"}
                                     << "date:2005-03-15";
    // A date without a day falls on the first of its month: 03/2005 becomes 2005-03-01.
    QTest::newRow("date MM/yyyy") << "book"
                                  << "date"
                                  << "legal_printing_date" << QStringList{"LegalDepot=03/2005"} << "date:2005-03-01";
    QTest::newRow("date yyyy/MM/dd") << "comics"
                                     << "date"
                                     << "legal_printing_date" << QStringList{"LegalDepot=2005/03/15"}
                                     << "date:2005-03-15";
    // An unsupported layout gives no date; the raw text is not passed on in its place.
    QTest::newRow("date yyyy-MM-dd: none")
        << "comics"
        << "date"
        << "legal_printing_date" << QStringList{"LegalDepot=2005-03-15"} << "date:none";
    // The LegalDepot column is missing altogether here, and the answer is the same as for a date
    // that cannot be read.
    QTest::newRow("date empty: none") << "comics"
                                      << "date"
                                      << "legal_printing_date" << QStringList() << "date:none";
    // No rule by text kind: the column as it is.
    QTest::newRow("multi-valued text keeps the column")
        << "comics"
        << "multivalued"
        << "illustrator" << QStringList{"Illustrator=Hergé; Jacobs"} << QStringLiteral("Hergé; Jacobs");
    // Both columns are filled with different texts, so reading Story instead of Illustrator would
    // show up as "Other".
    QTest::newRow("the story is the illustrator's column")
        << "comics"
        << "normal"
        << "story" << QStringList{"Illustrator=Hergé", "Story=Other"} << QStringLiteral("Hergé");
    QTest::newRow("a cotation keeps the site's price") << "comics"
                                                       << "cotation"
                                                       << "cotation" << QStringList{"Cost=150"} << "150";
    QTest::newRow("a text tab keeps its markup")
        << "book"
        << "none" << ThematicsFactory::textTabColumn(2) << QStringList{"EditionInformations=<b>EO</b> 1954"}
        << "<b>EO</b> 1954";
    // The driver's rules are for its own thematics (the test gives "video" the book's table).
    QTest::newRow("video: a date as the column holds it")
        << "video"
        << "date"
        << "legal_printing_date" << QStringList{"LegalDepot=03/2005"} << "03/2005";
    // The same column gives "A l'Italienne" for "book" above. Sharing the book's paths therefore
    // does not bring the naming rule along.
    QTest::newRow("video: the format's number") << "video"
                                                << "normal"
                                                << "format" << format("2") << "2";
    // Cost is filled to show that a field without a path does not pick up some other column; the
    // expected text is empty.
    QTest::newRow("a field without path") << "comics"
                                          << "rank"
                                          << "rank" << QStringList{"Cost=150"} << "";
}

void TestBDGestFieldValue::conversion()
{
    QFETCH(QString, thematic);
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    const MaskLayoutItemData *item = m_fixture.item(kind);
    // Checked both ways: a misspelt kind stops here instead of passing as a case without an item,
    // and "none" must not match a real one.
    QCOMPARE(item == nullptr, kind == QLatin1String("none"));
    BDGestSearchDriver driver;
    // The table is copied, extended and set again as a whole. This must precede fieldValue(),
    // since the "video" rows need the book's paths to reach their columns.
    AbstractSearchDriver::FieldPaths paths = driver.fieldPaths();
    paths.insert(QStringLiteral("video"), paths.value(QStringLiteral("book")));
    driver.setFieldPaths(paths);
    const QVariant value = driver.fieldValue(thematic, item, field, FieldValueFixture::resultOf(thematic, values));
    QCOMPARE(FieldValueFixture::written(value, item), expected);
}

void TestBDGestFieldValue::templates_data()
{
    QTest::addColumn<QString>("mask");
    // Index of the album in the parsed reply: 0 for the first row, 1 for the second.
    QTest::addColumn<int>("album");
    QTest::addColumn<QStringList>("expected");
    const QString notes = ThematicsFactory::textTabColumn(2);
    // The lists are compared whole, so the order of the entries counts, and a field filled in
    // addition fails just like a missing one.
    const QStringList comics{QStringLiteral("serie=Les Aventures de Tintin"),
                             QStringLiteral("title=On a marché sur la Lune"),
                             QStringLiteral("number=17"),
                             QStringLiteral("story=Hergé"),
                             QStringLiteral("drawing=Hergé"),
                             QStringLiteral("editor=Casterman"),
                             QStringLiteral("eancode=9782203001190"),
                             notes + QStringLiteral("=Premier tirage, dos rouge.")};
    const QStringList book{QStringLiteral("title=L'été à Paris"), QStringLiteral("editor=Dupuis"),
                           QStringLiteral("pages_number=48"), QStringLiteral("eancode=9782800100000"),
                           notes + QStringLiteral("=Ex-libris numéroté.")};
    QTest::newRow("comics") << "comics/mask/comics.xml" << 0 << comics;
    QTest::newRow("book") << "book/mask/book.xml" << 1 << book;
    // Another mask with the same album and the same expected list: both templates have to yield
    // identical fields.
    QTest::newRow("multimedia, book") << "multimedia/mask/book.xml" << 1 << book;
}

// The web import asks once per field of the mask, and with no item for the thematic's text tabs.
void TestBDGestFieldValue::templates()
{
    QFETCH(QString, mask);
    QFETCH(int, album);
    QFETCH(QStringList, expected);
    MaskLayoutData layout;
    QString error;
    QVERIFY2(layout.load(FieldValueFixture::templatesFolder() + mask, &error), qPrintable(error));
    BDGestSearchDriver driver;
    // The thematic is read from the mask file, not from the test row, so a template the driver
    // does not serve is caught before parsing.
    QVERIFY(driver.supportedThematics().contains(layout.thematic()));
    const AbstractSearchResult::List results = driver.parseReply(
        driver.decodeReply(TestSupport::readData(QStringLiteral("search_engine/bdgest/reply-albums.txt"))),
        {{AbstractSearchDriver::ThematicKey, layout.thematic()}});
    // Guards the access by index below, as at() needs an index within the list.
    QCOMPARE(results.size(), 2);
    const AbstractSearchResult &result = results.at(album);
    QVERIFY(driver.resultThematics(result).contains(layout.thematic()));
    QString failure;
    const QStringList imported = FieldValueFixture::imported(driver, layout, result, &failure);
    // Checked before the list, so that a failed import reports its own message rather than a plain
    // difference.
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(imported, expected);
}

// The Q_OBJECT class lives in this source file, so the moc output has to be included after its
// definition.
QTEST_MAIN(TestBDGestFieldValue)
#include "tst_bdgestfieldvalue.moc"
