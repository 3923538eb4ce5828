// The Delicious Library reader over masks of every thematic it fills: which mask an item goes
// to, which field each attribute fills, how values are converted, the covers it may name, and
// the files it refuses.
#include "currencyutil.h"
#include "deliciouslibraryreader.h"
#include "importfixtures.h"
#include "readercollection.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ImportFixtures::DeliciousItem;
using Attributes = QList<QPair<QString, QString>>;

// Lets the "box" column of dimensions_data() hold a list of attributes. The alias is needed here,
// as the comma inside the QPair's arguments would split those of the macro.
Q_DECLARE_METATYPE(Attributes)

namespace
{

// Masks by "name:thematic"; each has every field the reader's table can fill.
std::unique_ptr<ReaderCollection> collectionOf(const QStringList &masks)
{
    // An entry such as "books:book" is cut at the colon: section 0, "books", is the mask's name
    // and section 1, "book", its thematic. The name is what a record later gives under "table".
    auto collection = std::make_unique<ReaderCollection>();
    for (const QString &entry : masks) {
        const QString thematic = entry.section(QLatin1Char(':'), 1, 1);
        // The masks differ by thematic alone. Each has both "format" and "media_type", "editor"
        // and "label", "language" and "languages", so where an attribute lands shows the reader's
        // choice and not which field happened to exist.
        collection->addMask(entry.section(QLatin1Char(':'), 0, 0), thematic,
                            {"title:text",      "authors:multi",       "artists:multi",
                             "editor:text",     "label:text",          "publication_date:date",
                             "buy_date:date",   "pages_number:number", "eancode:ean",
                             "rank:rank",       "buy_price:price",     "cotation:price",
                             "format:text",     "media_type:text",     "language:text",
                             "languages:text",  "tracks:multi",        "number:number",
                             "duration:number", "console:text",        "dimensions:text",
                             "image:image"});
    }
    collection->load();
    return collection;
}

// One reader with its own temporary folder and masks, made anew by each test function that reads a
// file, so that no file, count or signal passes from one row to the next. Members are destroyed in
// reverse order: the reader goes before the collection whose proxy it was given, and the folder
// goes last.
class Fixture
{
public:
    // By default there is one mask for each supported thematic, so a book, film, disc or game
    // finds a mask of its own kind. A row passes a shorter list to test what happens without one.
    explicit Fixture(const QStringList &masks = {"books:book", "comics:comics", "films:video", "discs:music",
                                                 "games:videogame"})
        : collection(collectionOf(masks))
    {
        reader.setGuiProxy(collection->proxy());
    }
    // Writes the export with the items and reads it; the items that give records.
    QList<QHash<QString, QString>> read(const QList<DeliciousItem> &items, bool images = false)
    {
        path = dir.filePath(QStringLiteral("Library Media Data.xml"));
        // A file that can't be written or that the reader refuses gives an empty list, the same as
        // an export without usable items. Callers therefore check the size before they call
        // first(), which must not be called on an empty list.
        if (!ImportFixtures::writeFile(path, ImportFixtures::deliciousXml(items)) || !reader.setFileName(path))
            return {};
        // The choice about pictures is made after the file is accepted and before the items are
        // read; it is off unless the caller asks for it.
        reader.setImportImages(images);
        return reader.readItems();
    }
    QString coverPath(const QString &uuid) const
    {
        return dir.filePath(QStringLiteral("Images/Plain Covers/%1.jpg").arg(uuid));
    }

    QTemporaryDir dir;
    std::unique_ptr<ReaderCollection> collection;
    DeliciousLibraryReader reader;
    QString path;
};

// Makes an item of any kind in spite of its name: "movie", "game", "music" and "software" come
// through here too. The attributes keep the order of the list, on which firstAttributeWins()
// depends.
DeliciousItem book(const Attributes &attributes, const QString &kind = QStringLiteral("book"),
                   const QString &notes = QString())
{
    return DeliciousItem{kind, attributes, notes};
}

} // namespace

class TestDeliciousLibraryReader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once before the other slots, and calls a slot once for each row
    // of the _data slot that bears its name. The _data slots are not tests of their own.
    void initTestCase();
    void describesItself();
    void thematicChoosesTheMask_data();
    void thematicChoosesTheMask();
    void fieldsFollowTheMaskThematic_data();
    void fieldsFollowTheMaskThematic();
    void valuesAreConverted_data();
    void valuesAreConverted();
    void firstAttributeWins();
    void dimensions_data();
    void dimensions();
    void covers_data();
    void covers();
    void refusedFiles_data();
    void refusedFiles();
    void attributesPerItemBounded_data();
    void attributesPerItemBounded();
    void nodesOtherThanItems();
};

void TestDeliciousLibraryReader::initTestCase()
{
    // Set before any reader is made. The tags in the rows of thematicChoosesTheMask_data(), such
    // as "@tarvisk:comics", carry this same name, while "@other:comics" is expected to have no
    // effect.
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
}

void TestDeliciousLibraryReader::describesItself()
{
    DeliciousLibraryReader reader;
    QCOMPARE(reader.name(), QStringLiteral("Delicious Library"));
    QCOMPARE(reader.readerType(), 0);
    QVERIFY(!reader.icon().isNull());
    QVERIFY(reader.description().first.startsWith(QStringLiteral("Ce plugin vous permet")));
    // U+2028 is Unicode's line separator: three of them make a text of four lines.
    QCOMPARE(reader.description().second.count(QChar(0x2028)), 3);
    // Compared as sets, so the order in which the reader lists its thematics does not matter.
    QCOMPARE(reader.supportedThematics(), (QSet<QString>{"book", "comics", "music", "videogame", "video"}));
}

void TestDeliciousLibraryReader::thematicChoosesTheMask_data()
{
    QTest::addColumn<QStringList>("masks");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("mask"); // empty: skipped

    const QStringList all{"books:book", "comics:comics", "films:video", "discs:music", "games:videogame"};
    // Without a tag the kind decides: a book goes to the book mask, though a comics mask is there
    // too.
    QTest::newRow("book") << all << "book" << QString() << "books";
    // Case does not count in the program's name nor in the thematic: "Comics" finds the comics
    // mask.
    QTest::newRow("tag in capitals") << all << "book"
                                     << "@Tarvisk:Comics"
                                     << "comics";
    // The thematic ends at a slash, or at a colon in the next row; the free text that follows is
    // not part of it.
    QTest::newRow("tag with slash") << all << "book"
                                    << "@tarvisk:comics/ read twice"
                                    << "comics";
    QTest::newRow("tag with colon") << all << "book"
                                    << "@tarvisk:comics: a gift"
                                    << "comics";
    QTest::newRow("tag after blanks") << all << "book"
                                      << "  @tarvisk:comics"
                                      << "comics";
    // Only blanks may come before a tag. After other text it is ordinary notes, and the item goes
    // where its kind sends it.
    QTest::newRow("tag not at the start") << all << "book"
                                          << "see @tarvisk:comics"
                                          << "books";
    // A tag with a thematic the reader does not support is ignored: the book is still imported as
    // a book, not skipped.
    QTest::newRow("unsupported tag") << all << "book"
                                     << "@tarvisk:dvd"
                                     << "books";
    QTest::newRow("tag of another program") << all << "book"
                                            << "@other:comics"
                                            << "books";
    // With no book mask, a book falls back on a comics mask. The next row has neither, so the item
    // is skipped.
    QTest::newRow("book into comics") << QStringList{"comics:comics"} << "book" << QString() << "comics";
    QTest::newRow("book without mask") << QStringList{"films:video"} << "book" << QString() << "";
    QTest::newRow("game") << all << "game" << QString() << "games";
    QTest::newRow("movie") << all << "movie" << QString() << "films";
    QTest::newRow("music") << all << "music" << QString() << "discs";
    // Software has no thematic of its own and is skipped even with all the masks there; a tag is
    // enough to import it, as the next row shows.
    QTest::newRow("software") << all << "software" << QString() << "";
    QTest::newRow("software tagged") << all << "software"
                                     << "@tarvisk:book"
                                     << "books";
    // The tag wins over the kind, even when a mask for the kind exists.
    QTest::newRow("movie tagged music") << all << "movie"
                                        << "@tarvisk:music"
                                        << "discs";
}

void TestDeliciousLibraryReader::thematicChoosesTheMask()
{
    QFETCH(QStringList, masks);
    QFETCH(QString, kind);
    QFETCH(QString, notes);
    QFETCH(QString, mask);
    Fixture fixture(masks);
    const auto items = fixture.read({book({{"title", "Le Lotus bleu"}}, kind, notes)});
    // An empty list alone would not tell a skipped item from a refused file, as Fixture::read()
    // gives the same for both. The count of 1 shows that the file was read and its item left out.
    if (mask.isEmpty()) {
        QVERIFY(items.isEmpty());
        QCOMPARE(fixture.reader.skippedItemCount(), 1);
        return;
    }
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().value("table"), mask);
    QCOMPARE(items.first().value("reserved_web_import_source"), QStringLiteral("Delicious Library"));
    QCOMPARE(fixture.reader.skippedItemCount(), 0);
}

void TestDeliciousLibraryReader::fieldsFollowTheMaskThematic_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("stored");

    // The same attribute fills another field depending on the thematic: "aspect" goes to
    // "media_type" for a film and to "format" for a book. The rows on language and label below
    // come in pairs for the same reason.
    QTest::newRow("aspect of a film") << "movie"
                                      << "aspect"
                                      << "media_type"
                                      << "7";
    QTest::newRow("aspect of a book") << "book"
                                      << "aspect"
                                      << "format"
                                      << "7";
    QTest::newRow("language of a film") << "movie"
                                        << "language"
                                        << "languages"
                                        << "7";
    QTest::newRow("language of a game") << "game"
                                        << "language"
                                        << "language"
                                        << "7";
    // A music mask keeps the label under "label"; elsewhere it goes to "editor", the field that
    // "publisher" fills too.
    QTest::newRow("label of music") << "music"
                                    << "label"
                                    << "label"
                                    << "7";
    QTest::newRow("label of a film") << "movie"
                                     << "label"
                                     << "editor"
                                     << "7";
    QTest::newRow("publisher") << "book"
                               << "publisher"
                               << "editor"
                               << "7";
    QTest::newRow("asin") << "book"
                          << "asin"
                          << "reserved_web_import_id"
                          << "7";
    QTest::newRow("platform") << "game"
                              << "platform"
                              << "console"
                              << "7";
    QTest::newRow("upc") << "music"
                         << "upc"
                         << "eancode"
                         << "7";
    // The target is a number field, so the 7 is stored with two decimals. The text fields of the
    // other rows keep it as written.
    QTest::newRow("number in series") << "book"
                                      << "numberInSeries"
                                      << "number"
                                      << "7.00";
    // An empty code means that the attribute adds no entry. This row and the next expect the same
    // result for a name the reader may know and for one made up.
    QTest::newRow("not imported") << "book"
                                  << "conductor"
                                  << ""
                                  << "7";
    QTest::newRow("unknown") << "book"
                             << "shelfColour"
                             << ""
                             << "7";
}

void TestDeliciousLibraryReader::fieldsFollowTheMaskThematic()
{
    QFETCH(QString, kind);
    QFETCH(QString, attribute);
    QFETCH(QString, code);
    QFETCH(QString, stored);
    Fixture fixture;
    const auto items = fixture.read({book({{"title", "T"}, {attribute, "7"}}, kind)});
    QCOMPARE(items.size(), 1);
    // The whole record is compared, so an entry that should not be there fails the test as much as
    // a missing one. The "table" value is copied from the result itself: which mask is chosen is
    // tested by thematicChoosesTheMask().
    QHash<QString, QString> expected{
        {"title", "T"}, {"table", items.first().value("table")}, {"reserved_web_import_source", "Delicious Library"}};
    if (!code.isEmpty())
        expected.insert(code, stored);
    QCOMPARE(items.first(), expected);
}

void TestDeliciousLibraryReader::valuesAreConverted_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("stored"); // null: no entry
    // The texts the reader is expected to send through its message signal, in order; an empty list
    // means that the value must be taken, or dropped, without a word.
    QTest::addColumn<QStringList>("messages");

    // Five stars of the file are a rank field's 100 points, 20 a star.
    QTest::newRow("rating in points") << "rating"
                                      << "4"
                                      << "rank"
                                      << "80" << QStringList();
    QTest::newRow("rating of a quarter star") << "rating"
                                              << "3.75"
                                              << "rank"
                                              << "75" << QStringList();
    // 4.33 stars make 86.6 points, stored as 87: the value is rounded, not cut to 86.
    QTest::newRow("rating to the nearest point") << "rating"
                                                 << "4.33"
                                                 << "rank"
                                                 << "87" << QStringList();
    // Zero is a valid rating and is stored as "0", unlike a rating out of range, which leaves no
    // entry.
    QTest::newRow("no star") << "rating"
                             << "0"
                             << "rank"
                             << "0" << QStringList();
    QTest::newRow("five stars") << "rating"
                                << "5"
                                << "rank"
                                << "100" << QStringList();
    // A rating outside 0 to 5 is dropped, not brought back to the nearest bound: there is no
    // entry, and the message quotes the value as written in the file.
    QTest::newRow("rating past five stars") << "rating"
                                            << "5.5"
                                            << "rank" << QString() << QStringList{"rating out of 0 to 5 stars: 5.5"};
    QTest::newRow("rating below none") << "rating"
                                       << "-1"
                                       << "rank" << QString() << QStringList{"rating out of 0 to 5 stars: -1"};
    // 3000000000 is past 2147483647, the largest 32-bit signed integer. The range has to be
    // checked on the real number, before any conversion to an integer.
    QTest::newRow("rating past 32 bits") << "rating"
                                         << "3000000000"
                                         << "rank" << QString()
                                         << QStringList{"rating out of 0 to 5 stars: 3000000000"};
    // 1e19 is past the largest 64-bit signed integer as well, about 9.2e18.
    QTest::newRow("rating out of range") << "rating"
                                         << "1e19"
                                         << "rank" << QString() << QStringList{"rating out of 0 to 5 stars: 1e19"};
    // 1e308 still fits a double, but 20 times that does not and becomes infinite, so a check made
    // after the multiplication would meet an infinity.
    QTest::newRow("rating past a double") << "rating"
                                          << "1e308"
                                          << "rank" << QString() << QStringList{"rating out of 0 to 5 stars: 1e308"};
    QTest::newRow("rating not a number") << "rating"
                                         << "four"
                                         << "rank" << QString() << QStringList{"can't convert to integer: four"};
    // "nan" reads as a number, hence the message on the range and not the one on conversion. Every
    // ordering comparison with it is false, so a test for "below 0 or above 5" alone would let it
    // through.
    QTest::newRow("rating spelt nan") << "rating"
                                      << "nan"
                                      << "rank" << QString() << QStringList{"rating out of 0 to 5 stars: nan"};
    QTest::newRow("pages as real") << "pages"
                                   << "312"
                                   << "pages_number"
                                   << "312.00" << QStringList();
    // Written without an exponent, the number has 301 digits before its two decimals; it must not
    // be cut or go through an integer.
    QTest::newRow("pages huge") << "pages"
                                << "1e300"
                                << "pages_number" << QString::number(1e300, 'f', 2) << QStringList();
    // A comma is not read as a decimal sign. Unlike a bad rating, the text is kept as it stands,
    // with a message.
    QTest::newRow("pages with comma") << "pages"
                                      << "1,5"
                                      << "pages_number"
                                      << "1,5" << QStringList{"can't convert to double: 1,5"};
    // In a field of multiple values each line becomes one value, and the semicolon separates them.
    QTest::newRow("tracks into multiple values") << "tracklisting"
                                                 << "One\nTwo"
                                                 << "tracks"
                                                 << "One;Two" << QStringList();
    // The empty line stays as an empty value, so the third line remains the third track.
    QTest::newRow("empty track kept") << "tracklisting"
                                      << "One\n\nTwo"
                                      << "tracks"
                                      << "One;;Two" << QStringList();
    // As the semicolon separates values, one inside a track is stored as "&#59", without the
    // closing semicolon of an HTML entity, which would itself split the value.
    QTest::newRow("semicolon in a track") << "tracklisting"
                                          << "A;B\nC"
                                          << "tracks"
                                          << "A&#59B;C" << QStringList();
    // A plain text field holds a single value, so the lines are joined with a comma and a space.
    QTest::newRow("lines of a plain text") << "publisher"
                                           << "One\nTwo"
                                           << "editor"
                                           << "One, Two" << QStringList();
    // Dates are stored as Julian day numbers: 6 May 2004 is 2453132. The next row gives the same
    // day, its time being dropped.
    QTest::newRow("date") << "purchaseDate"
                          << "2004-05-06"
                          << "buy_date" << QString::number(QDate(2004, 5, 6).toJulianDay()) << QStringList();
    QTest::newRow("date with a time") << "published"
                                      << "2004-05-06T10:00:00"
                                      << "publication_date" << QString::number(QDate(2004, 5, 6).toJulianDay())
                                      << QStringList();
    // Slashes are not the ISO form. The field gets "0" and no message, whereas a date-time that
    // can't be read leaves no entry at all, as in the row "no date-time".
    QTest::newRow("no date") << "published"
                             << "06/05/2004"
                             << "publication_date"
                             << "0" << QStringList();
    // Unlike a plain date, this one is stored as seconds since 1 January 1970 UTC. Earlier times
    // are negative: one minute before gives -60 in the next row.
    QTest::newRow("date-time") << "lastLookupTime"
                               << "2009-02-13T23:31:30Z"
                               << "reserved_date_last_modification"
                               << "1234567890" << QStringList();
    QTest::newRow("date-time before 1970") << "lastLookupTime"
                                           << "1969-12-31T23:59:00Z"
                                           << "reserved_date_last_modification"
                                           << "-60" << QStringList();
    QTest::newRow("no date-time") << "lastLookupTime"
                                  << "yesterday"
                                  << "reserved_date_last_modification" << QString() << QStringList();
    // The expected value comes from the same function, so the row checks that the price is passed
    // through it and not what it makes of the text.
    QTest::newRow("price normalised") << "price"
                                      << "12.5 EUR"
                                      << "buy_price" << CurrencyUtil::normalizePrice("12.5 EUR") << QStringList();
}

void TestDeliciousLibraryReader::valuesAreConverted()
{
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    QFETCH(QString, code);
    QFETCH(QString, stored);
    QFETCH(QStringList, messages);
    Fixture fixture;
    // The spy has to be connected before the read, as it records only what is emitted from then
    // on.
    QSignalSpy spy(&fixture.reader, &ThirdPartyReaderInterface::message);
    // Box sizes present: the dimensions say nothing of their own here.
    const auto items = fixture.read({book({{"title", "T"},
                                           {"boxWidthInInches", "1"},
                                           {"boxHeightInInches", "1"},
                                           {"boxLengthInInches", "1"},
                                           {"boxWeightInPounds", "1"},
                                           {attribute, value}})});
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().value(code), stored);
    // value() gives a null string for a missing key, and QCOMPARE takes null and empty strings as
    // equal. This second check is what tells "no entry" from an entry with an empty text.
    QCOMPARE(items.first().contains(code), !stored.isNull());
    QStringList said;
    for (const QList<QVariant> &arguments : qAsConst(spy))
        said << arguments.first().toString();
    QCOMPARE(said, messages);
}

void TestDeliciousLibraryReader::firstAttributeWins()
{
    // Outside music masks both fill "editor": the attribute written first wins, whatever the run.
    Fixture fixture;
    // The two items have the attributes in opposite orders, so a fixed preference for either name
    // would fail on one of them. Reading both in one run also shows that the first item's choice
    // does not carry over to the second.
    const auto items = fixture.read({book({{"title", "A"}, {"label", "Label first"}, {"publisher", "Publisher"}}),
                                     book({{"title", "B"}, {"publisher", "Publisher first"}, {"label", "Label"}})});
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).value("editor"), QStringLiteral("Label first"));
    QCOMPARE(items.at(1).value("editor"), QStringLiteral("Publisher first"));
}

void TestDeliciousLibraryReader::dimensions_data()
{
    QTest::addColumn<Attributes>("box");
    QTest::addColumn<QString>("text"); // null: no entry
    QTest::addColumn<int>("messages");

    QTest::newRow("all") << Attributes{{"boxWidthInInches", "5"},
                                       {"boxHeightInInches", "8"},
                                       {"boxLengthInInches", "1"},
                                       {"boxWeightInPounds", "1.5"}}
                         << "5.00x8.00x1.00 in (1.50 lb)" << 0;
    // A weight of 0 reads as a number, so there is no message, but the part in brackets is left
    // out.
    QTest::newRow("no weight") << Attributes{{"boxWidthInInches", "5"},
                                             {"boxHeightInInches", "8"},
                                             {"boxLengthInInches", "1"},
                                             {"boxWeightInPounds", "0"}}
                               << "5.00x8.00x1.00 in" << 0;
    // Missing sides leave their place empty while both "x" signs stay, so the 8.00 can still be
    // told to be the height. The other three measures give one message each.
    QTest::newRow("one side") << Attributes{{"boxHeightInInches", "8"}} << "x8.00x in" << 3;
    // Without any side the text starts with the space that would separate the weight from the
    // sides.
    QTest::newRow("weight alone") << Attributes{{"boxWeightInPounds", "2"}} << " (2.00 lb)" << 3;
    // With none of the four measures there is no entry, not an empty one, but each is still
    // reported.
    QTest::newRow("none") << Attributes{} << QString() << 4;
}

void TestDeliciousLibraryReader::dimensions()
{
    QFETCH(Attributes, box);
    QFETCH(QString, text);
    QFETCH(int, messages);
    Fixture fixture;
    QSignalSpy spy(&fixture.reader, &ThirdPartyReaderInterface::message);
    // The title gives the item a known attribute in the row without measures too; an item without
    // any would give no record to look at.
    const auto items = fixture.read({book(Attributes{{"title", "T"}} + box)});
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().value("dimensions"), text);
    QCOMPARE(items.first().contains("dimensions"), !text.isNull());
    // Each missing measure is told as a number that does not read.
    QCOMPARE(spy.count(), messages);
}

void TestDeliciousLibraryReader::covers_data()
{
    QTest::addColumn<bool>("images");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("file");    // the picture written, relative to the export's folder
    QTest::addColumn<QString>("link");    // a link written at "file" to this file, relative too
    // Three results are told apart: a path, an empty text for an entry without a picture, and "-"
    // for no entry.
    QTest::addColumn<QString>("picture"); // expected, relative; "-" for no entry

    QTest::newRow("cover") << true << "A1"
                           << "Images/Plain Covers/A1.jpg" << QString() << "Images/Plain Covers/A1.jpg";
    QTest::newRow("pictures not imported") << false << "A1"
                                           << "Images/Plain Covers/A1.jpg" << QString() << "-";
    // An item with a uuid but no usable cover gets an empty "image" entry; without a uuid, as in
    // the next row, it gets no entry.
    QTest::newRow("no cover file") << true << "A1" << QString() << QString() << "";
    QTest::newRow("no uuid") << true << "" << QString() << QString() << "-";
    // From "Images/Plain Covers", the uuid climbs two folders to "outside.jpg" beside the export.
    // The file is there, so the empty result comes from where it lies and not from its absence.
    QTest::newRow("uuid leaving the folder") << true << "../../outside"
                                             << "outside.jpg" << QString() << "";
    // The link has the right name in the right folder, but leads to a picture outside the covers:
    // the place of the link's target counts.
    QTest::newRow("link out of the covers") << true << "A1"
                                            << "Images/Plain Covers/A1.jpg"
                                            << "elsewhere.jpg"
                                            << "";
    // Writing "inside.jpg" below it makes "A1.jpg" a folder, so a check that the path merely
    // exists would accept it.
    QTest::newRow("folder named like a cover") << true << "A1"
                                               << "Images/Plain Covers/A1.jpg/inside.jpg" << QString() << "";
}

void TestDeliciousLibraryReader::covers()
{
    QFETCH(bool, images);
    QFETCH(QString, uuid);
    QFETCH(QString, file);
    QFETCH(QString, link);
    QFETCH(QString, picture);
    Fixture fixture;
    if (!link.isEmpty()) {
        // The picture is written at the link's target, then the link's folder is made, as
        // QFile::link() creates no folders. Its first argument is the existing file and its second
        // the name of the link.
        QVERIFY(ImportFixtures::writeCover(fixture.dir.filePath(link)));
        QVERIFY(QDir().mkpath(QFileInfo(fixture.dir.filePath(file)).absolutePath()));
        QVERIFY(QFile::link(fixture.dir.filePath(link), fixture.dir.filePath(file)));
    } else if (!file.isEmpty()) {
        QVERIFY(ImportFixtures::writeCover(fixture.dir.filePath(file)));
    }
    const auto items = fixture.read({book({{"title", "T"}, {"uuid", uuid}})}, images);
    QCOMPARE(items.size(), 1);
    if (picture == QLatin1String("-")) {
        QVERIFY(!items.first().contains("image"));
        return;
    }
    QVERIFY(items.first().contains("image"));
    // The path stored is the full one, inside the temporary folder, while the table gives it
    // relative to that folder.
    QCOMPARE(items.first().value("image"), picture.isEmpty() ? QString() : fixture.dir.filePath(picture));
}

void TestDeliciousLibraryReader::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("told");

    // A well-formed export, cut in half for the first row so that it ends before its closing tags.
    const QByteArray valid = ImportFixtures::deliciousXml({book({{"title", "T"}})});
    QTest::newRow("truncated") << valid.left(valid.size() / 2) << true;
    QTest::newRow("not XML") << QByteArray("title,author\nTintin,Hergé\n") << true;
    QTest::newRow("empty") << QByteArray() << true;
    // The length is given because the data starts with a zero byte, at which the constructor would
    // otherwise stop. The 8 bytes are four escapes, three signs and the literal's own closing
    // zero.
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe<<<", 8) << true;
    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE library [<!ENTITY a \"aaaaaaaaaa\">";
    // Entity "a" is 10 characters long, and each of "b" to "j" is ten times the one before. Level
    // 9 is "j", so the single "&j;" below stands for 10 to the power of 10 characters, from a file
    // of a few hundred bytes.
    for (int level = 1; level < 10; ++level)
        bomb += QStringLiteral("<!ENTITY %1 \"%2\">")
                    .arg(QChar('a' + level))
                    .arg(QString(QStringLiteral("&%1;").arg(QChar('a' + level - 1))).repeated(10))
                    .toUtf8();
    bomb += "]><library><items><book title=\"&j;\"/></items></library>";
    QTest::newRow("entity bomb") << bomb << true;
    QTest::newRow("entity opening elements, used 3,000 times")
        << TestSupport::readData(QStringLiteral("xmlmapping/doctype-entity-nesting.xml")) << true;
    // 200,000 elements opened one in another and not closed: the refusal has to come without
    // exhausting the stack.
    QTest::newRow("deep nesting") << QByteArray("<library><items>") + QByteArray("<a>").repeated(200000) << true;
    // The entity names a file on the disk instead of a text. The export is refused, so no record
    // can hold that file's content.
    QTest::newRow("outside entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE library [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                      "<library><items><book title=\"&x;\"/></items></library>")
        << true;
}

void TestDeliciousLibraryReader::refusedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, told);
    Fixture fixture;
    const QString path = fixture.dir.filePath(QStringLiteral("export.xml"));
    QVERIFY(ImportFixtures::writeFile(path, content));
    // Connected before setFileName(), as the message is sent while the file is being opened and
    // not when its items are read.
    QSignalSpy spy(&fixture.reader, &ThirdPartyReaderInterface::message);
    QVERIFY(!fixture.reader.setFileName(path));
    // A refusal leaves the reader without a file but usable: the error is set, the name is null
    // and, as the last check shows, readItems() gives an empty list.
    QVERIFY(fixture.reader.fileName().isNull());
    QVERIFY(fixture.reader.hasError());
    QCOMPARE(spy.count(), told ? 1 : 0);
    // value() gives an empty default where first() would fail on an empty list. The message must
    // end with the position of the error, not just contain one.
    QVERIFY(spy.value(0).value(0).toString().contains(QRegularExpression(" on line \\d+ column \\d+$")));
    QVERIFY(fixture.reader.readItems().isEmpty());
}

void TestDeliciousLibraryReader::attributesPerItemBounded_data()
{
    QTest::addColumn<int>("extra");
    QTest::addColumn<QString>("around");
    QTest::addColumn<bool>("read");
    // The title is the first attribute.
    QTest::newRow("up to the bound") << ThirdPartyReaderInterface::maximumXmlAttributes - 1 << "" << true;
    // One attribute more than the row above, counting the title: the bound itself is accepted and
    // the next number refused.
    QTest::newRow("past the bound") << ThirdPartyReaderInterface::maximumXmlAttributes << "" << false;
    QTest::newRow("past it tenfold") << ThirdPartyReaderInterface::maximumXmlAttributes * 10 << "" << false;
    // arg() replaces each of the three "%1", so 3,000 equals signs stand in a comment, a CDATA
    // section and a processing instruction. Counting signs instead of attributes would give a far
    // higher number than the item's two.
    QTest::newRow("signs in values, comments and texts are no attributes")
        << 1 << QString("<!-- %1 --><![CDATA[%1]]><?pi %1?>").arg(QString(1000, '=')) << true;
}

void TestDeliciousLibraryReader::attributesPerItemBounded()
{
    // The parser compares each attribute's name with those before it: tens of thousands on one
    // item would take seconds.
    QFETCH(int, extra);
    QFETCH(QString, around);
    QFETCH(bool, read);
    // The title's value holds 1,000 equals signs, and the values added below have one each, to
    // show that signs within quotes are not counted either.
    Attributes attributes{{"title", QString(1000, '=')}};
    // The number makes each name different: XML forbids the same attribute twice on one element,
    // and the file would be refused for that instead.
    for (int i = 0; i < extra; ++i)
        attributes.append({QStringLiteral("extra%1").arg(i), QStringLiteral("a=b")});
    QByteArray xml = ImportFixtures::deliciousXml({book(attributes)});
    // The text goes in just after the opening tag, ahead of the item, so a count of the item's
    // attributes must get past it first.
    xml.replace("<items>", "<items>" + around.toUtf8());
    Fixture fixture;
    const QString path = fixture.dir.filePath(QStringLiteral("Library Media Data.xml"));
    QVERIFY(ImportFixtures::writeFile(path, xml));
    QSignalSpy spy(&fixture.reader, &ThirdPartyReaderInterface::message);
    // Called directly and not through Fixture::read(), which writes the XML itself and does not
    // tell a refusal from an empty export.
    QCOMPARE(fixture.reader.setFileName(path), read);
    if (read) {
        QCOMPARE(fixture.reader.readItems().size(), 1);
        return;
    }
    QCOMPARE(spy.count(), 1);
    // The position is that of the item in the layout deliciousXml() writes, so a change of that
    // layout changes the line and column expected here.
    QCOMPARE(spy.first().first().toString(),
             QStringLiteral("an element with more than %1 attributes on line 4 column 3")
                 .arg(ThirdPartyReaderInterface::maximumXmlAttributes));
}

void TestDeliciousLibraryReader::nodesOtherThanItems()
{
    Fixture fixture;
    // A path that does not exist is refused without a word, and the reader is left without file.
    fixture.read({book({{"title", "T"}})});
    QVERIFY(!fixture.reader.fileName().isEmpty());
    // Made after the successful read, so the count at the end covers the missing path alone.
    QSignalSpy spy(&fixture.reader, &ThirdPartyReaderInterface::message);
    QVERIFY(!fixture.reader.setFileName(fixture.dir.filePath("missing.xml")));
    QVERIFY(fixture.reader.fileName().isNull());
    QVERIFY(fixture.reader.readItems().isEmpty());
    QCOMPARE(spy.count(), 0);

    // A comment among the items counts as an item without mask; an item without a known
    // attribute gives nothing and is not counted; a file without "items" has no items.
    const QString path = fixture.dir.filePath(QStringLiteral("other.xml"));
    // Three nodes with three outcomes: the comment is counted as skipped, the titled book gives
    // the one record, and the book with an unknown attribute adds to neither number.
    QVERIFY(ImportFixtures::writeFile(path, "<library><items><!-- a comment --><book title=\"T\"/>"
                                            "<book colour=\"red\"/></items></library>"));
    QVERIFY(fixture.reader.setFileName(path));
    QCOMPARE(fixture.reader.readItems().size(), 1);
    QCOMPARE(fixture.reader.skippedItemCount(), 1);
    // The same path is written again with other content, so setFileName() has to read the file
    // anew even when the name has not changed. Such a file is accepted, not refused; it just gives
    // no records.
    QVERIFY(ImportFixtures::writeFile(path, "<library><shelf><book title=\"T\"/></shelf></library>"));
    QVERIFY(fixture.reader.setFileName(path));
    QVERIFY(fixture.reader.readItems().isEmpty());
}

QTEST_MAIN(TestDeliciousLibraryReader)
#include "tst_deliciouslibraryreader.moc"
