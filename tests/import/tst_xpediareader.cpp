// The Pedia bundle reader over masks of every thematic: the bundle or its "info.xml", the pairs
// read by position, the thematic from the comments' tag or the bundle's kind, the conversions,
// the covers, and the property lists it refuses. The test bundles are checked by plistutil.
#include "importfixtures.h"
#include "readercollection.h"
#include "testsupport.h"
#include "xpediareader.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ImportFixtures::PediaItem;
using Properties = QList<QPair<QString, QString>>;

Q_DECLARE_METATYPE(Properties)

namespace
{

// Each entry is "name:thematic", so "films:video" adds a mask "films" of the thematic "video". All
// masks get the same fields, which lets a test change the thematic without losing the field it
// looks at.
std::unique_ptr<ReaderCollection> collectionOf(const QStringList &masks)
{
    auto collection = std::make_unique<ReaderCollection>();
    for (const QString &entry : masks) {
        collection->addMask(
            entry.section(QLatin1Char(':'), 0, 0), entry.section(QLatin1Char(':'), 1, 1),
            {"title:text",       "authors:multi",         "artists:multi",  "editor:text",     "label:text",
             "genre:multi",      "publication_date:date", "rank:rank",      "buy_price:price", "tracks:multi",
             "track_names:text", "format:text",           "ean:text",       "eancode:ean",     "serie:text",
             "duration:number",  "others_details:text",   "languages:text", "language:text",   "pegi_code:text",
             "image:image"});
    }
    // Loaded once all masks are added, so the proxy handed out later stands on the full set.
    collection->load();
    return collection;
}

// One mask for each thematic the reader supports. The names differ from the thematics except for
// comics, so a test on "table" sees the mask's name and not the thematic.
const QStringList allMasks{"books:book", "comics:comics", "films:video", "discs:music", "games:videogame"};

// Holds what one test needs to write a bundle and read it back. The reader lives on between calls,
// so a test can go on asking it for its file name, errors and skipped items.
class Fixture
{
public:
    explicit Fixture(const QStringList &masks = allMasks) : collection(collectionOf(masks))
    {
        reader.setGuiProxy(collection->proxy());
    }
    // Writes the bundle, then opens and reads it. An empty list can mean a failed write, a refused
    // file or items that were all skipped, so tests that expect nothing have to check the reader's
    // state too.
    QList<QHash<QString, QString>> read(const QString &kind, const QList<PediaItem> &items, bool images = false,
                                        const QList<int> &covers = {})
    {
        bundle = ImportFixtures::writeBundle(dir.path(), QStringLiteral("Collection"), kind, items, covers);
        if (bundle.isEmpty() || !reader.setFileName(bundle))
            return {};
        // Set between opening and reading, so that readItems already works with the wanted choice
        // about pictures.
        reader.setImportImages(images);
        return reader.readItems();
    }

    // Members are destroyed from the last to the first: the reader goes before the collection
    // whose proxy it was given, and the folder goes last.
    QTemporaryDir dir;
    std::unique_ptr<ReaderCollection> collection;
    XPediaReader reader;
    QString bundle;
};

// Puts the title "T" in front of the given pairs, so every item has one even when the test passes
// no pairs. The key is the item's entry in the outer dictionary, from which the cover's number is
// taken.
PediaItem item(const Properties &properties, const QString &key = QStringLiteral("1"))
{
    return PediaItem{key, Properties{{"title", ImportFixtures::plistString("T")}} + properties};
}

} // namespace

class TestXPediaReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void describesItself();
    void bundleOrItsFile();
    void thematicChoosesTheMask_data();
    void thematicChoosesTheMask();
    void valuesAreConverted_data();
    void valuesAreConverted();
    void firstPairWins();
    void itemNumberNamesTheCover_data();
    void itemNumberNamesTheCover();
    void refusedFiles_data();
    void refusedFiles();
    void fixturesAreValidPropertyLists();
};

void TestXPediaReader::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
}

void TestXPediaReader::describesItself()
{
    XPediaReader reader;
    QCOMPARE(reader.name(), QStringLiteral("X Pedia"));
    QCOMPARE(reader.readerType(), 1);
    QVERIFY(!reader.icon().isNull());
    QVERIFY(reader.description().first.contains(QStringLiteral("Annotations supportés")));
    QVERIFY(reader.description().second.startsWith(QStringLiteral("This plugin allow you to import Xpedia")));
    // Compared as sets, so the order in which the reader lists its thematics doesn't matter.
    QCOMPARE(reader.supportedThematics(), (QSet<QString>{"book", "comics", "music", "videogame", "video"}));
}

void TestXPediaReader::bundleOrItsFile()
{
    Fixture fixture;
    const auto fromFolder = fixture.read(QStringLiteral("dvd"), {item({})});
    QCOMPARE(fromFolder.size(), 1);
    // Given the folder, the reader reports the file inside it. Opening that file directly must
    // then lead to the same items.
    QCOMPARE(fixture.reader.fileName(), fixture.bundle + QStringLiteral("/info.xml"));
    QVERIFY(fixture.reader.setFileName(fixture.bundle + QStringLiteral("/info.xml")));
    QCOMPARE(fixture.reader.readItems(), fromFolder);
    // "table" holds the mask's name: the kind "dvd" leads to the thematic "video", whose mask here
    // is "films".
    QCOMPARE(fromFolder.first().value("table"), QStringLiteral("films"));
    QCOMPARE(fromFolder.first().value("reserved_web_import_source"), QStringLiteral("X Pedia"));

    // A folder without "info.xml" is no bundle, and says nothing.
    QSignalSpy spy(&fixture.reader, &ThirdPartyReaderInterface::message);
    // The folder has the extension of a bundle, so the name alone must not be enough for canRead
    // or setFileName.
    QVERIFY(QDir().mkpath(fixture.dir.filePath(QStringLiteral("Empty.dvdpedia"))));
    QVERIFY(!fixture.reader.canRead(fixture.dir.filePath(QStringLiteral("Empty.dvdpedia"))));
    QVERIFY(!fixture.reader.setFileName(fixture.dir.filePath(QStringLiteral("Empty.dvdpedia"))));
    // The reader had a valid file open until now. A refused path clears it instead of leaving the
    // former one in place.
    QVERIFY(fixture.reader.fileName().isEmpty());
    QCOMPARE(spy.count(), 0);
}

void TestXPediaReader::thematicChoosesTheMask_data()
{
    QTest::addColumn<QStringList>("masks");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<QString>("mask"); // empty: skipped

    QTest::newRow("dvdpedia") << allMasks << "dvd" << QString() << "films";
    // The only mask is for books and a film has no other thematic to fall back on, so the item is
    // skipped and not stored under the wrong mask.
    QTest::newRow("dvdpedia without film mask") << QStringList{"books:book"} << "dvd" << QString() << "";
    QTest::newRow("cdpedia") << allMasks << "cd" << QString() << "discs";
    QTest::newRow("gamepedia") << allMasks << "game" << QString() << "games";
    QTest::newRow("bookpedia") << allMasks << "book" << QString() << "books";
    // The tag in the comments goes before the bundle's kind, and its case is ignored: a book
    // bundle ends up in "comics" although a book mask exists.
    QTest::newRow("tag in capitals") << allMasks << "book"
                                     << "@TARVISK:COMICS"
                                     << "comics";
    // A tag that names no supported thematic is passed over, and the kind of the bundle decides as
    // if there were none.
    QTest::newRow("tag of no thematic") << allMasks << "book"
                                        << "@tarvisk:wine"
                                        << "books";
    // Books go to a comics mask when there is no book mask, unlike the film above, which is
    // skipped.
    QTest::newRow("book into comics") << QStringList{"comics:comics"} << "book" << QString() << "comics";
    // All masks are there, yet a bundle of an unsupported kind finds none, so its item is skipped.
    QTest::newRow("other kind of bundle") << allMasks << "wine" << QString() << "";
}

void TestXPediaReader::thematicChoosesTheMask()
{
    QFETCH(QStringList, masks);
    QFETCH(QString, kind);
    QFETCH(QString, comments);
    QFETCH(QString, mask);
    Fixture fixture(masks);
    Properties properties;
    // A null text leaves the pair out altogether, so these rows test an item without comments and
    // not one with empty comments.
    if (!comments.isNull())
        properties.append({"Comments", ImportFixtures::plistString(comments)});
    const auto items = fixture.read(kind, {item(properties)});
    if (mask.isEmpty()) {
        QVERIFY(items.isEmpty());
        // The count shows that the file was opened and its item skipped; the empty list alone
        // would also fit a bundle that failed to open.
        QCOMPARE(fixture.reader.skippedItemCount(), 1);
        return;
    }
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().value("table"), mask);
}

void TestXPediaReader::valuesAreConverted_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // the value's XML
    QTest::addColumn<QString>("code");
    // Null expects no entry under the code at all, which the test checks apart from the value.
    QTest::addColumn<QString>("stored"); // null: no entry

    using namespace ImportFixtures;
    // Five stars of the bundle are a rank field's 100 points, 20 a star.
    QTest::newRow("rating in points") << "book"
                                      << "myRating" << plistString("3.5") << "rank"
                                      << "70";
    // 2.75 x 20 = 55: the quarter star is kept, not rounded to a half or a whole one.
    QTest::newRow("rating of a quarter star") << "book"
                                              << "myRating" << plistString("2.75") << "rank"
                                              << "55";
    QTest::newRow("rating as a real") << "book"
                                      << "myRating"
                                      << "<real>4.5</real>"
                                      << "rank"
                                      << "90";
    // 8 stars would be 160 points. A rating outside 0 to 5 is dropped, not cut down to 100, and
    // the one below zero in the next row goes the same way.
    QTest::newRow("rating past five stars") << "book"
                                            << "myRating" << plistString("8") << "rank" << QString();
    QTest::newRow("rating below none") << "book"
                                       << "myRating" << plistString("-0.5") << "rank" << QString();
    // The type of the target field decides. "artists" is a multi field, so the text is split at
    // the comma and joined with ";", the blank after the comma staying. The next row sends the
    // same text to a plain field, which keeps the comma.
    QTest::newRow("artists into values") << "cd"
                                         << "artist" << plistString("Anna, Bob") << "artists"
                                         << "Anna; Bob";
    QTest::newRow("artists into a text") << "book"
                                         << "publisher" << plistString("Anna, Bob") << "editor"
                                         << "Anna, Bob";
    QTest::newRow("array into values") << "book"
                                       << "genre" << plistArray({"Polar", "Noir"}) << "genre"
                                       << "Polar;Noir";
    // A text field keeps an array's values apart with "$|$", where a multi field, as in the row
    // above, uses ";". The capital in "Publisher" also shows that the case of a key doesn't
    // matter.
    QTest::newRow("array into a text") << "book"
                                       << "Publisher" << plistArray({"a", "b", "c"}) << "editor"
                                       << "a$|$b$|$c";
    // The array holds no text to take, so no entry is made, rather than an empty one.
    QTest::newRow("array of dictionaries") << "book"
                                           << "publisher"
                                           << "<array><dict/></array>"
                                           << "editor" << QString();
    QTest::newRow("tracks into values") << "cd"
                                        << "tracks" << plistTracks({"One", "Two"}) << "tracks"
                                        << "One;Two";
    // No field receives "signed" here. The row checks that a boolean, which in a property list is
    // an empty element, leaves the rest of the item readable.
    QTest::newRow("true") << "book"
                          << "signed" << plistBool(true) << "title"
                          << "T";
    QTest::newRow("boolean into a text") << "book"
                                         << "publisher" << plistBool(true) << "editor"
                                         << "1";
    QTest::newRow("false into a text") << "book"
                                       << "publisher" << plistBool(false) << "editor"
                                       << "0";
    // An empty string counts as no value: the entry is missing, not present and empty.
    QTest::newRow("empty string") << "book"
                                  << "publisher" << plistString("") << "editor" << QString();
    // The inner key and string must not be taken for a pair of the item or for the publisher's
    // value.
    QTest::newRow("nested dictionary") << "book"
                                       << "publisher"
                                       << "<dict><key>a</key><string>b</string></dict>"
                                       << "editor" << QString();
    // A creation date is stored as seconds since 1970 in UTC; the row below gives -60 for one
    // minute before that, so negative values are kept.
    QTest::newRow("date-time") << "book"
                               << "dateAdded" << plistDate("2009-02-13T23:31:30Z") << "reserved_date_creation"
                               << "1234567890";
    QTest::newRow("date-time before 1970")
        << "book"
        << "dateAdded" << plistDate("1969-12-31T23:59:00Z") << "reserved_date_creation"
        << "-60";
    QTest::newRow("no date-time") << "book"
                                  << "dateAdded" << plistString("soon") << "reserved_date_creation" << QString();
    // A date field stores the Julian day number, not seconds, and the time of day is lost.
    QTest::newRow("date") << "book"
                          << "releaseDate" << plistDate("2004-05-06T00:00:00Z") << "publication_date"
                          << QString::number(QDate(2004, 5, 6).toJulianDay());
    // Text that is no date still makes an entry in a date field, with the value 0, whereas the
    // creation date above gets none from "soon".
    QTest::newRow("no date") << "book"
                             << "releaseDate" << plistString("May 2004") << "publication_date"
                             << "0";
    // A plain text field gets ", " for each line feed. The text tabs of the next rows keep theirs.
    QTest::newRow("line feeds") << "book"
                                << "summary" << plistString("One\nTwo") << "others_details"
                                << "One, Two";
    QTest::newRow("comments of a book") << "book"
                                        << "comments" << plistString("Nice\nread") << "reserved_text_tab_1"
                                        << "Nice\nread";
    QTest::newRow("subjects of a film") << "dvd"
                                        << "subjects" << plistString("War") << "reserved_text_tab_0"
                                        << "War";
    QTest::newRow("upc") << "dvd"
                         << "upc" << plistString("123") << "ean"
                         << "123";
    QTest::newRow("isbn") << "book"
                          << "isbn" << plistString("978") << "eancode"
                          << "978";
    // The same key goes to a different field by thematic: "languages" for a game, "language" for a
    // book.
    QTest::newRow("language of a game") << "game"
                                        << "language" << plistString("fr") << "languages"
                                        << "fr";
    QTest::newRow("language of a book") << "book"
                                        << "language" << plistString("fr") << "language"
                                        << "fr";
    QTest::newRow("label of music") << "cd"
                                    << "label" << plistString("EMI") << "label"
                                    << "EMI";
    QTest::newRow("not imported") << "book"
                                  << "dewey" << plistString("843") << "dewey" << QString();
    // The largest 64-bit integer has no exact double. The nearest is 2^63, one higher, so the
    // expected text ends in 808 and not 807; the two decimals are part of the stored form.
    QTest::newRow("huge number") << "dvd"
                                 << "duration" << plistInteger(Q_INT64_C(9223372036854775807)) << "duration"
                                 << "9223372036854775808.00";
}

void TestXPediaReader::valuesAreConverted()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, code);
    QFETCH(QString, stored);
    Fixture fixture;
    const auto items = fixture.read(kind, {item({{key, value}})});
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().value(code, code == "title" ? "T" : QString()), code == "title" ? "T" : stored);
    // A null and an empty QString compare as equal, so the comparison above can't tell a missing
    // entry from an empty one. This check does.
    if (code != "title")
        QCOMPARE(items.first().contains(code), !stored.isNull());
}

// In a book both "label" and "publisher" feed "editor", and the pair that stands first in the
// dictionary fills it. The first two items hold the same keys in opposite order, so neither key
// can be winning by rank.
void TestXPediaReader::firstPairWins()
{
    using namespace ImportFixtures;
    Fixture fixture;
    const auto items = fixture.read(
        QStringLiteral("book"),
        {item({{"label", plistString("Label first")}, {"publisher", plistString("Publisher")}}),
         item({{"publisher", plistString("Publisher first")}, {"label", plistString("Label")}}, QStringLiteral("2")),
         // The first "comments" decides the thematic; the second is not read.
         item({{"comments", plistString("@tarvisk:comics")}, {"Comments", plistString("@tarvisk:book")}},
              QStringLiteral("3"))});
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0).value("editor"), QStringLiteral("Label first"));
    QCOMPARE(items.at(1).value("editor"), QStringLiteral("Publisher first"));
    QCOMPARE(items.at(2).value("table"), QStringLiteral("comics"));
}

void TestXPediaReader::itemNumberNamesTheCover_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("images");
    QTest::addColumn<int>("cover");       // the cover file written, -1 for none
    QTest::addColumn<QString>("picture"); // relative to the bundle; "-" for no entry

    QTest::newRow("number") << "12" << true << 12 << "Covers/12.jpg";
    // The key is read as a number, so "0012" finds 12.jpg and no file named after the text is
    // looked for.
    QTest::newRow("leading zeros") << "0012" << true << 12 << "Covers/12.jpg";
    // A key that is no number counts as 0, and a cover of that number is taken.
    QTest::newRow("no number") << "cover" << true << 0 << "Covers/0.jpg";
    // With pictures wanted but no file there, the entry exists and is empty; in the next row, with
    // pictures not wanted, there is no entry at all.
    QTest::newRow("no cover file") << "12" << true << -1 << "";
    QTest::newRow("pictures not imported") << "12" << false << 12 << "-";
}

void TestXPediaReader::itemNumberNamesTheCover()
{
    QFETCH(QString, key);
    QFETCH(bool, images);
    QFETCH(int, cover);
    QFETCH(QString, picture);
    Fixture fixture;
    // -1 becomes an empty list, so no cover file is written into the bundle.
    const auto items =
        fixture.read(QStringLiteral("book"), {item({}, key)}, images, cover < 0 ? QList<int>() : QList<int>{cover});
    QCOMPARE(items.size(), 1);
    if (picture == "-") {
        QVERIFY(!items.first().contains("image"));
        return;
    }
    QVERIFY(items.first().contains("image"));
    QCOMPARE(items.first().value("image"),
             picture.isEmpty() ? QString() : QDir(fixture.bundle).absoluteFilePath(picture));
}

void TestXPediaReader::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("content");

    const QByteArray valid = ImportFixtures::plistXml({item({})});
    // Cutting the last 30 bytes takes away the closing tag of the property list, so the document
    // ends with elements still open.
    QTest::newRow("truncated") << valid.left(valid.size() - 30);
    QTest::newRow("not XML") << QByteArray("{ \"title\": \"T\" }");
    // The length is given so that the array is these 11 bytes, 8 of text and 3 above or below the
    // printable range. The binary form of a property list is refused like any other content that
    // isn't XML.
    QTest::newRow("binary property list") << QByteArray("bplist00\xd1\x01\x02", 11);
    // 100,000 dictionaries opened and none closed. A reader that called itself for each level
    // could run out of stack, so the refusal has to come without following them all down.
    QTest::newRow("deep nesting") << QByteArray("<plist>") + QByteArray("<dict>").repeated(100000);
    QByteArray attributes = "<plist><dict";
    // Counts from 0 through the bound, which makes one attribute more than is allowed.
    for (int i = 0; i <= ThirdPartyReaderInterface::maximumXmlAttributes; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"v\"";
    QTest::newRow("thousands of attributes") << attributes + "/></plist>";
    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\">";
    // Levels 1 to 9 define "b" to "j", each as ten references to the letter before. With "a" at 10
    // characters, "b" stands for 100 and "j" for 10^10, which a parser that expanded it would have
    // to produce from a few hundred bytes.
    for (int level = 1; level < 10; ++level)
        bomb += QStringLiteral("<!ENTITY %1 \"%2\">")
                    .arg(QChar('a' + level))
                    .arg(QStringLiteral("&%1;").arg(QChar('a' + level - 1)).repeated(10))
                    .toUtf8();
    bomb += "]><plist><dict><key>1</key><dict><key>title</key><string>&j;</string></dict></dict></plist>";
    QTest::newRow("entity bomb") << bomb;
    QTest::newRow("entity opening elements, used 3,000 times")
        << TestSupport::readData(QStringLiteral("xmlmapping/doctype-entity-nesting.xml"));
}

// Checks the whole state after a refusal: no file name, an error set, one message, and no items.
// The file is written as raw bytes, since the contents are broken on purpose and can't come from
// writeBundle.
void TestXPediaReader::refusedFiles()
{
    QFETCH(QByteArray, content);
    Fixture fixture;
    const QString bundle = fixture.dir.filePath(QStringLiteral("Broken.bookpedia"));
    QVERIFY(ImportFixtures::writeFile(bundle + QStringLiteral("/info.xml"), content));
    // Connected before setFileName, or the message it sends would be missed.
    QSignalSpy spy(&fixture.reader, &ThirdPartyReaderInterface::message);
    QVERIFY(!fixture.reader.setFileName(bundle));
    QVERIFY(fixture.reader.fileName().isEmpty());
    QVERIFY(fixture.reader.hasError());
    QCOMPARE(spy.count(), 1);
    // The "$" ties the position to the end of the message, after the reason.
    QVERIFY(spy.first().first().toString().contains(QRegularExpression(" on line \\d+ column \\d+$")));
    QVERIFY(fixture.reader.readItems().isEmpty());
}

// Has a separate tool read what the helpers write, so the other tests don't rest on a reader and a
// writer that share the same mistake.
void TestXPediaReader::fixturesAreValidPropertyLists()
{
    const QString plistutil = QStandardPaths::findExecutable(QStringLiteral("plistutil"));
    if (plistutil.isEmpty())
        QSKIP("plistutil (libplist-utils) is not installed");
    using namespace ImportFixtures;
    QTemporaryDir dir;
    // One item with each kind of value the helpers make: string, tracks, array, boolean, date and
    // integer.
    const QString bundle = writeBundle(dir.path(), QStringLiteral("Check"), QStringLiteral("cd"),
                                       {item({{"artist", plistString("A, B")},
                                              {"tracks", plistTracks({"One", "Two"})},
                                              {"genre", plistArray({"Rock"})},
                                              {"signed", plistBool(true)},
                                              {"dateAdded", plistDate("2009-02-13T23:31:30Z")},
                                              {"discs", plistInteger(2)}})});
    // Starts at a value that isn't success, so a run that leaves it untouched fails the check.
    int exitCode = -1;
    const QString binary = dir.filePath(QStringLiteral("info.plist"));
    ImportFixtures::run(plistutil, {"-i", bundle + QStringLiteral("/info.xml"), "-o", binary}, &exitCode);
    QCOMPARE(exitCode, 0);
    // The exit code alone doesn't show that anything was converted; a file with content does.
    QVERIFY(QFileInfo(binary).size() > 0);
}

QTEST_MAIN(TestXPediaReader)
#include "tst_xpediareader.moc"
