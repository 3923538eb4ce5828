/*
 * Checks how the raw data of a film becomes the values stored in a collection's fields. The
 * conversion test builds a result from "path=value" texts, has the driver convert one field for
 * one kind of mask item, and compares the outcome in the written form of FieldValueFixture. The
 * template test goes the longer way: it feeds the driver a search reply, lets it fetch the film
 * from a loopback server and imports the result into a whole mask. The fixture is loaded once,
 * before both, and lends conversion its items.
 */
#include "allocinebackend.h"
#include "fieldvaluefixture.h"
#include "loopbackhttpserver.h"
#include "searchserviceconfiguration.h"
#include "testsupport.h"
#include "thematicsfactory.h"

#include <QTemporaryDir>
#include <QtTest>

// What a film gives each mask item when it is imported (items of the shipped video mask): the
// first value at the field's path, by the item's kind (text of each kind, date, none or another kind) and the field's
// own rules (genre, sound formats, ratio, rank, duration, text tabs); then a film found on a loopback server imported
// into every shipped template the backend serves, each field its table maps filled.
class TestAlloCineFieldValue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void conversion_data();
    void conversion();
    void templates_data();
    void templates();

private:
    // Loaded in initTestCase and then used to look up an item by the name of its kind.
    FieldValueFixture m_fixture;
    QTemporaryDir m_dir;
};

void TestAlloCineFieldValue::initTestCase()
{
    QString error;
    // A failure here skips the tests, which could not find their items without the mask.
    QVERIFY2(m_fixture.load(QStringLiteral("video/mask/video.xml"), &error), qPrintable(error));
    QVERIFY(m_dir.isValid());
}

void TestAlloCineFieldValue::cleanupTestCase()
{
    SearchServiceConfiguration::setFilePath(QString());
}

void TestAlloCineFieldValue::conversion_data()
{
    // The name of an item kind of the fixture, or "none" for a field imported without an item.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("values");
    // As FieldValueFixture::written gives it.
    QTest::addColumn<QString>("expected");

    const QString synopsis = ThematicsFactory::textTabColumn(11);
    const QString html = QStringLiteral("<p>A <b>bold</b> word<br/></p>");
    // The rating is multiplied by 20 to give a percentage: 3.5 becomes 70, 4 becomes 80 and 2.5
    // becomes 50. The rule goes by the field's name, so it holds without an item as well.
    QTest::newRow("rank, no item") << "none"
                                   << "rank" << QStringList{"statistics/pressRating=3.5"} << "double:70";
    QTest::newRow("RANK in capitals") << "none"
                                      << "RANK" << QStringList{"statistics/pressRating=4"} << "double:80";
    // Text that is no number gives 0 and not an empty value; the duration below does the same.
    QTest::newRow("rank that is no number") << "rank"
                                            << "rank" << QStringList{"statistics/pressRating=bien"} << "double:0";
    QTest::newRow("rank of a cotation item") << "cotation"
                                             << "rank" << QStringList{"statistics/pressRating=2.5"} << "double:50";
    // The runtime comes in seconds and is stored in whole minutes: 5460 / 60 = 91.
    QTest::newRow("duration, no item") << "none"
                                       << "duration" << QStringList{"runtime=5460"} << "int:91";
    // The division drops the remainder, so 59 seconds make 0 minutes.
    QTest::newRow("duration under a minute") << "number"
                                             << "duration" << QStringList{"runtime=59"} << "int:0";
    QTest::newRow("duration that is no number") << "number"
                                                << "duration" << QStringList{"runtime=1h31"} << "int:0";
    QTest::newRow("a text tab as plain text") << "none" << synopsis << QStringList{"synopsis=" + html} << "A bold word";
    QTest::newRow("a text tab's prefix in capitals")
        << "none" << synopsis.toUpper() << QStringList{"synopsis=" + html} << "A bold word";
    // A path given twice stands for a field with several values. Without an item no rule picks one
    // of them, so both come through.
    QTest::newRow("another field without item: the raw value")
        << "none"
        << "actors" << QStringList{"castingShort/actors=Ann", "castingShort/actors=Bob"} << "Ann\nBob";
    QTest::newRow("an image item: the raw value")
        << "image"
        << "image" << QStringList{"poster/href=https://images.movies.test/p.jpg"} << "https://images.movies.test/p.jpg";
    // The text is split at ", " and sorted, and the first part is kept: from "Drame, Comédie"
    // comes Comédie, although it stands second.
    QTest::newRow("genre: the first sorted")
        << "normal"
        << "genre" << QStringList{QStringLiteral("genre/$=Drame, Comédie")} << QStringLiteral("Comédie");
    // Equal parts count once, so even a multi-valued item gets a single Drame.
    QTest::newRow("genre: one of the same") << "multivalued"
                                            << "genre" << QStringList{"genre/$=Drame, Drame"} << "Drame";
    // A film without genre still gets a value, the fixed word genre_undefined.
    QTest::newRow("genre: none") << "normal"
                                 << "genre" << QStringList() << "genre_undefined";
    QTest::newRow("sound formats") << "normal"
                                   << "sound_type" << QStringList{"soundFormat/$=Dolby + DTS + Mono"}
                                   << "Dolby, DTS, Mono";
    // Kept as the service's values have always been written.
    QTest::newRow("ratio 2.35") << "normal"
                                << "ratio" << QStringList{"projectionFormat/$=2.35"} << "2:35";
    // The dot becomes a colon and the spaces go, so "1.85 : 1" ends as 1:85:1.
    QTest::newRow("ratio 1.85 : 1") << "free"
                                    << "ratio" << QStringList{"projectionFormat/$=1.85 : 1"} << "1:85:1";
    // The semicolon separates the values of a multi-valued item, so one inside a value is written
    // as &#59. "Ann, Bob; Jr" is thus two values, Ann and "Bob; Jr", and not three.
    QTest::newRow("multi-valued: the ', ' parts")
        << "multivalued"
        << "actors" << QStringList{"castingShort/actors=Ann, Bob; Jr"} << "Ann;Bob&#59 Jr";
    // The same kind of text as in the row above is not split here, and the second value is
    // dropped.
    QTest::newRow("free text: the first value whole")
        << "free"
        << "actors" << QStringList{"castingShort/actors=Ann, Bob", "castingShort/actors=Carl"} << "Ann, Bob";
    QTest::newRow("predefined: the first value whole")
        << "predefined"
        << "format" << QStringList{"color/$=Noir et blanc"} << "Noir et blanc";
    // A normal item holds a single line, so the line break is replaced by ", ".
    QTest::newRow("normal text: its lines joined")
        << "normal"
        << "title" << QStringList{"title=Line one\nLine two"} << "Line one, Line two";
    QTest::newRow("normal text: the first value only")
        << "normal"
        << "directors" << QStringList{"castingShort/directors=Lang", "castingShort/directors=Murnau"} << "Lang";
    QTest::newRow("normal text without a line break") << "normal"
                                                      << "title" << QStringList{"title=Metropolis"} << "Metropolis";
    QTest::newRow("date yyyy-MM-dd") << "date"
                                     << "publication_date" << QStringList{"release/releaseDate=2001-03-12"}
                                     << "date:2001-03-12";
    // The day comes before the month: 12/03 is 12 March, not 3 December.
    QTest::newRow("date dd/MM/yyyy") << "date"
                                     << "publication_date" << QStringList{"release/releaseDate=12/03/2001"}
                                     << "date:2001-03-12";
    QTest::newRow("date dd MMM yyyy") << "date"
                                      << "publication_date" << QStringList{"release/releaseDate=12 Mar 2001"}
                                      << "date:2001-03-12";
    // A month without a day gives the first of that month.
    QTest::newRow("date MM/yyyy") << "date"
                                  << "publication_date" << QStringList{"release/releaseDate=03/2001"}
                                  << "date:2001-03-01";
    QTest::newRow("date yyyy/MM/dd") << "date"
                                     << "publication_date" << QStringList{"release/releaseDate=2001/03/12"}
                                     << "date:2001-03-12";
    // Differs from the #Date shown for a search result, where a production year alone becomes 1
    // January.
    QTest::newRow("a year alone is no date")
        << "date"
        << "publication_date" << QStringList{"release/releaseDate=1994"} << "date:none";
    QTest::newRow("no date") << "date"
                             << "publication_date" << QStringList() << "date:none";
}

void TestAlloCineFieldValue::conversion()
{
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    const MaskLayoutItemData *item = m_fixture.item(kind);
    // The item must be missing for "none" and for no other kind; a misspelt kind would otherwise
    // run as a field without item and test the wrong rule.
    QCOMPARE(item == nullptr, kind == QLatin1String("none"));
    std::unique_ptr<AbstractSearchDriver> driver(alloCineSetup(502, QStringLiteral("AlloCine"), nullptr));
    // Codes written in capitals, so that the rules are seen to match in any case.
    AbstractSearchDriver::FieldPaths paths = driver->fieldPaths();
    // Added beside the lower-case entries, since the field in capitals needs a path of its own
    // before its rule can be tried.
    paths[QStringLiteral("video")].insert(QStringLiteral("RANK"), QStringLiteral("statistics/pressRating"));
    paths[QStringLiteral("video")].insert(ThematicsFactory::textTabColumn(11).toUpper(), QStringLiteral("synopsis"));
    driver->setFieldPaths(paths);
    // Month names read in English whatever the user's language.
    const QLocale previous;
    // French is set on purpose: "12 Mar 2001" must still be read when the default locale does not
    // have English month names.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QVariant value = driver->fieldValue(QStringLiteral("video"), item, field,
                                              FieldValueFixture::resultOf(QStringLiteral("video"), values));
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the later rows in French.
    QLocale::setDefault(previous);
    QCOMPARE(FieldValueFixture::written(value, item), expected);
}

void TestAlloCineFieldValue::templates_data()
{
    QTest::addColumn<QString>("mask");
    // Paths relative to the templates folder. Both rows expect the same list of imported fields.
    QTest::newRow("video") << "video/mask/video.xml";
    QTest::newRow("multimedia, video") << "multimedia/mask/video.xml";
}

// A film searched on a loopback server; the web import asks once per field of the mask, and with
// no item for the thematic's text tabs.
void TestAlloCineFieldValue::templates()
{
    QFETCH(QString, mask);
    // A fresh home for each row, so the film is fetched from this row's server and not found in a
    // cache. Declared before the server and the driver, it is also destroyed after them.
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // Both rows write the same file; the second replaces the first, whose server and port are
    // gone.
    const QString path = m_dir.filePath(QStringLiteral("services.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[AlloCine]\nApiAddress=http://" + server.hostAndPort().toLatin1() + "\nPartnerCode=TestPartner0001\n");
    file.close();
    SearchServiceConfiguration::setFilePath(path);
    // No search route is needed, as the feed is handed to parseReply below; the film alone is
    // asked from the server.
    server.route(
        QStringLiteral("/rest/v3/movie"),
        LoopbackHttpServer::content(TestSupport::readData(QStringLiteral("search_engine/allocine/movie-1234.json")),
                                    "application/json"));

    MaskLayoutData layout;
    QString error;
    QVERIFY2(layout.load(FieldValueFixture::templatesFolder() + mask, &error), qPrintable(error));
    std::unique_ptr<AbstractSearchDriver> driver(alloCineSetup(502, QStringLiteral("AlloCine"), nullptr));
    // The thematic is read from the mask, so a template the backend does not serve fails here,
    // before the import.
    QVERIFY(driver->supportedThematics().contains(layout.thematic()));
    const AbstractSearchResult::List results = driver->parseReply(
        QStringLiteral("{\"feed\": {\"count\": 10, \"totalResults\": 1, \"movie\": [{\"code\": 1234}]}}"),
        {{AbstractSearchDriver::ThematicKey, layout.thematic()}});
    QCOMPARE(results.size(), 1);
    QVERIFY(driver->resultThematics(results.first()).contains(layout.thematic()));
    QString failure;
    // The driver is passed by reference and stays owned here; whatever goes wrong during the
    // import is reported through the last argument.
    const QStringList imported = FieldValueFixture::imported(*driver, layout, results.first(), &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The whole list is compared, order included, so a field too many fails like a missing one.
    // The title is the plain one, without the original title that #Title adds, and the duration of
    // 147 minutes is the film's runtime of 8820 seconds divided by 60.
    QCOMPARE(imported,
             (QStringList{QStringLiteral("title=Métropolis"), "directors=Fritz Lang", "duration=int:147",
                          "format=Noir et blanc", "rank=double:90", "image=https://images.movies.test/p/1234.jpg",
                          ThematicsFactory::textTabColumn(4) + "=https://videos.movies.test/1234.mp4",
                          ThematicsFactory::textTabColumn(11) +
                              QStringLiteral("=En 2026, la ville de Metropolis est divisée en deux.")}));
}

QTEST_MAIN(TestAlloCineFieldValue)
#include "tst_allocinefieldvalue.moc"
