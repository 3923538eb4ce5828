/*
 * Checks how AmazonSearchDriver turns the XML of an item into nested variant maps, and how it
 * renames browse-node categories. Each row of the first table parses a stored fixture afresh and
 * compares the list of values VariantTree::values finds at one path, so order and repetition count
 * as much as content. The second table needs no fixture and calls the static browseNodeName
 * directly.
 */
#include "amazonsearchdriver.h"
#include "testsupport.h"
#include "varianttree.h"

#include <QDomDocument>
#include <QtTest>

// The tree an item element of an Amazon reply becomes, read through the paths the driver's
// tables use: repeated elements newest first, the few reshaped elements (links, image sets,
// barcodes, languages, tracks, creators, ratings, browse-node categories), the leaf renaming
// and the repair of texts encoded twice where the service sends them so.
class TestAmazonItemData : public QObject
{
    Q_OBJECT
private slots:
    void paths_data();
    void paths();
    void browseNodeNames_data();
    void browseNodeNames();
};

namespace
{

// An unreadable fixture gives an empty map, the same as an item without content; paths() rejects
// both.
QVariantMap itemData(const QString &fixture)
{
    QDomDocument document;
    const QByteArray bytes = TestSupport::readData(QStringLiteral("search_engine/amazon/") + fixture);
    if (!document.setContent(bytes))
        return QVariantMap();
    QVariantMap data;
    AmazonSearchDriver().parseItemNode(data, document.documentElement());
    return data;
}

// A map whose keys may repeat, from entries in document order (the later listed first).
QVariantMap multi(const QList<QPair<QString, QVariant>> &entries)
{
    QMultiMap<QString, QVariant> map;
    for (const auto &entry : entries)
        map.insert(entry.first, entry.second);
    return map;
}

} // namespace

void TestAmazonItemData::paths_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariantList>("values");

    const QString attributes = QStringLiteral("item-attributes.xml");
    // The value of a repeated element that comes later in the document is read first, so the
    // expected lists run backwards through the fixture.
    QTest::newRow("two authors, the second first")
        << attributes << "ItemAttributes/Author" << QVariantList{"Second Author", "First Author"};
    // The links become a single map from description to address, so of two "Technical Details"
    // only the later one can remain.
    QTest::newRow("links: a repeated description keeps the later address")
        << attributes << "ItemLinks"
        << QVariantList{QVariantMap{{"Technical Details", "https://shop.service.test/tech/2"},
                                    {"Add To Wishlist", "https://shop.service.test/wish"}}};
    // The element is reshaped like ItemLinks although its case differs, but its key keeps the
    // spelling of the document, so the path has to use it too.
    QTest::newRow("links written in lower case keep their name")
        << attributes << "itemlinks/All Offers" << QVariantList{"https://shop.service.test/offers"};
    QTest::newRow("three image sets at the item's level")
        << attributes << "ImageSet/SmallImage/URL"
        << QVariantList{"https://images.service.test/3s.jpg", "https://images.service.test/2s.jpg",
                        "https://images.service.test/1s.jpg"};
    // An empty list means that nothing exists at the path. The sets are found one level up, under
    // ImageSet, and the wrapping element must leave no key behind.
    QTest::newRow("no image sets key") << attributes << "ImageSets" << QVariantList();
    QTest::newRow("creators by role, the later name, the unnamed role")
        << attributes << "ItemAttributes/Creator"
        << QVariantList{QVariantMap{{"Dessins", "Later Artist"}, {"Scenario", "Writer"}, {"", "Nobody Knows"}}};
    QTest::newRow("the original language")
        << attributes << "ItemAttributes/Original Language" << QVariantList{"Anglais"};
    QTest::newRow("an audio format without a language")
        << attributes << "ItemAttributes/AudioFormat" << QVariantList{"DTS"};
    QTest::newRow("a language without name is none") << attributes << "ItemAttributes/Subtitled" << QVariantList();
    QTest::newRow("no languages key") << attributes << "ItemAttributes/Languages" << QVariantList();
    QTest::newRow("discs are items") << attributes << "ItemAttributes/NumberOfItems" << QVariantList{"2"};
    QTest::newRow("no discs key") << attributes << "ItemAttributes/NumberOfDiscs" << QVariantList();
    // Ratings of different kinds gather under the one key PEGI without replacing each other, again
    // the newest first.
    QTest::newRow("four ratings, side by side")
        << attributes << "ItemAttributes/PEGI" << QVariantList{"Young Adult", "B", "Teen", "12"};
    // One value that is itself an empty list, unlike the rows that expect no value. The inner
    // QVariant keeps the list from being taken for the outer one.
    QTest::newRow("an empty barcode list")
        << attributes << "ItemAttributes/EANList" << QVariantList{QVariant(QVariantList())};
    QTest::newRow("an empty element is an empty map")
        << attributes << "ItemAttributes/Feature" << QVariantList{QVariantMap()};
    QTest::newRow("no tracks, no tracks key") << attributes << "Tracks" << QVariantList();
    // The two UTF-8 bytes of "é", C3 A9, read as Latin-1 give "Ã©". A title keeps that form while
    // the review in the next row is repaired, so the repair must stay tied to certain texts.
    QTest::newRow("a title encoded twice stays")
        << attributes << "ItemAttributes/Title" << QVariantList{QStringLiteral("CafÃ© noir")};
    QTest::newRow("a review encoded twice is repaired") << attributes << "EditorialReviews/EditorialReview/Content"
                                                        << QVariantList{QStringLiteral("Un café très noir")};

    // The tracks are one value holding a list, and they keep the order of the document. A missing
    // number leaves its place empty, hence the text that begins with ". ".
    QTest::newRow("one disc: no prefix, a track without number, a title repaired")
        << "item-one-disc.xml"
        << "Tracks"
        << QVariantList{QVariant(QVariantList{"1. Intro", QStringLiteral("2. Café del Mar"), ". Hidden Track"})};
    // The disc prefix appears once there is more than one disc; without it the two tracks numbered
    // 1 could not be told apart.
    QTest::newRow("two discs: prefixed") << "item-two-discs.xml"
                                         << "Tracks"
                                         << QVariantList{QVariant(QVariantList{
                                                "CD1 - 1. Opening", "CD1 - 2. Second Song", "CD2 - 1. Encore"})};

    const QString nodes = QStringLiteral("item-browse-nodes.xml");
    // Only the order among equal keys matters here, as a map sorts its keys: "Brésil" is inserted
    // after "Originalfassung" and has to be read before it.
    QTest::newRow("browse-node categories") << nodes << "BrowseNodes"
                                            << QVariantList{multi({{"Crime", "Thrillers"},
                                                                   {"Genres", "Action"},
                                                                   {"Genres", "Fantasy"},
                                                                   {"Genres", "General AAS"},
                                                                   {"Genres", "Romans"},
                                                                   {"Regions", "Originalfassung"},
                                                                   {"Version", "Director's Cut"},
                                                                   {"Regions", QStringLiteral("Brésil")},
                                                                   {"Serie", QStringLiteral("Astérix")}})};
    QTest::newRow("a rating node replaces the attributes' last rating")
        << nodes << "ItemAttributes/PEGI" << QVariantList{"18"};
    // With no attributes to write into yet, the rating gets an ItemAttributes map of its own. The
    // real one comes later, stays separate and is listed first.
    QTest::newRow("a rating node before the attributes")
        << "item-pegi-first.xml"
        << "ItemAttributes" << QVariantList{QVariantMap{{"Title", "Late attributes"}}, QVariantMap{{"PEGI", "16"}}};
}

void TestAmazonItemData::paths()
{
    QFETCH(QString, fixture);
    QFETCH(QString, path);
    QFETCH(QVariantList, values);
    const QVariantMap data = itemData(fixture);
    // Without this check, rows that expect an empty list would pass on a fixture that could not be
    // read.
    QVERIFY(!data.isEmpty());
    QCOMPARE(VariantTree::values(data, path), values);
}

void TestAmazonItemData::browseNodeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("a platform after a no-break space") << QStringLiteral("Action\u00A0(PC)") << "Action";
    QTest::newRow("a platform after a space") << "Action (PC)"
                                              << "Action";
    // Each group goes together with the space before it, but not the one after it: "(Neu) Krimi
    // (DVD)(2)" keeps the blank in front of Krimi.
    QTest::newRow("every group, anywhere") << "(Neu) Krimi (DVD)(2)"
                                           << " Krimi";
    // A group needs some text between its parentheses to be removed.
    QTest::newRow("empty parentheses stay") << "Pop ()"
                                            << "Pop ()";
    QTest::newRow("Fassung ends as Regions") << "Fassung"
                                             << "Regions";
    QTest::newRow("version in lower case stays") << "version"
                                                 << "version";
    // The new names replace whole names only, so a longer name that merely begins with a known one
    // is left alone.
    QTest::newRow("a whole name only") << "Styles of Jazz"
                                       << "Styles of Jazz";
    QTest::newRow("letter case counts") << "styles"
                                        << "styles";
    QTest::newRow("Japanese genres") << QStringLiteral("ジャンル別") << "Genres";
    QTest::newRow("Japanese series") << QStringLiteral("シリーズ・キャラクター別") << "Serie";
    QTest::newRow("German countries") << QStringLiteral("Produktionsländer") << "Regions";
    QTest::newRow("German rating") << "USK-Einstufung"
                                   << "PEGI";
    QTest::newRow("French series") << QStringLiteral("Les séries de A à Z") << "Serie";
    QTest::newRow("French themes") << QStringLiteral("Thèmes") << "Genres";
    // "Subjects (Books)" first loses its group, and the "Subjects" left over then becomes
    // "Genres". In the other order the whole-name match would miss and "Subjects" would remain.
    QTest::newRow("the group goes first") << "Subjects (Books)"
                                          << "Genres";
}

void TestAmazonItemData::browseNodeNames()
{
    QFETCH(QString, name);
    QFETCH(QString, renamed);
    QCOMPARE(AmazonSearchDriver::browseNodeName(name), renamed);
}

QTEST_MAIN(TestAmazonItemData)
#include "tst_amazonitemdata.moc"
