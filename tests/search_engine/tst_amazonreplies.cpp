/*
 * Feeds stored reply files straight to parseReply(), without a network, and compares what comes
 * out: rows, error signals, calls of the error handler and the page count. replies() runs a table
 * of files through RecordingDriver, which keeps the handler's texts, and flattens each row with
 * summary() so that one string list shows the whole result. displayKeys() takes a single book
 * reply and checks it key by key. categoryThematic() asks the static category table directly, the
 * one that also fills "#Group" in replies() when the query has no thematic.
 */
#include "amazonsearchdriver.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>

// Amazon replies into result rows: text that is no XML, the service's error message, the page
// count, the items under the first "Items" element in any letter case, the display keys with
// their fallbacks, and the category table that classes rows when the query names no thematic.
class TestAmazonReplies : public QObject
{
    Q_OBJECT
private slots:
    void replies_data();
    void replies();
    void displayKeys();
    void categoryThematic_data();
    void categoryThematic();
};

namespace
{

// The driver, with what reaches its error handler.
class RecordingDriver : public AmazonSearchDriver
{
public:
    // Mutable because the handler it records is const. The override also keeps the base class's
    // handling out of these tests.
    mutable QStringList handled;
    void handleSearchError(const QString &text) const override { handled << text; }
};

QString fixture(const QString &name)
{
    return QString::fromUtf8(TestSupport::readData(QStringLiteral("search_engine/amazon/") + name));
}

QString text(const QVariant &value)
{
    return value.isValid() ? value.toString() : QStringLiteral("<none>");
}

// "#Id #Group #From #Date" of a row, "<none>" for a key without value.
QString summary(const AbstractSearchResult &row)
{
    const QVariantMap &data = row.data();
    return QStringList{text(data.value("#Id")), text(data.value("#Group")), text(data.value("#From")),
                       text(data.value("#Date"))}
        .join(QLatin1Char('|'));
}

} // namespace

void TestAmazonReplies::replies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("thematic");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QStringList>("rows");

    // Each reply comes after one that announced 5 pages.
    QTest::newRow("not XML") << "reply-not-xml.html"
                             << "book" << 5 << QStringList() << false << QStringList();
    // The message ends the reading: its text is emitted, the handler is called, the items are
    // ignored and the page count stays at 5.
    QTest::newRow("an error message, items after it")
        << "reply-error.xml"
        << "book" << 5 << QStringList{"The request signature does not match."} << true << QStringList();
    // The handler still gets the reply, but no error signal goes out, as there is no text to show.
    QTest::newRow("an empty error message") << "reply-error-empty-message.xml"
                                            << "book" << 5 << QStringList() << true << QStringList();
    QTest::newRow("an error without message is read as a reply")
        << "reply-error-without-message.xml"
        << "" << 4 << QStringList() << false << QStringList{"READ|video|Ann|<none>"};
    QTest::newRow("items in any case, only under the first Items, groups by product")
        << "reply-items.xml"
        << "" << 7 << QStringList() << false
        << QStringList{"A|book|Bob|2001-02-03", "B|videogame|Only Publisher|2004-05-06", "C||<none>|<none>",
                       "D|pop_collectible|<none>|<none>", "E||<none>|<none>"};
    // The same file as above, now with a thematic: C and E, which had no group of their own, get
    // "music" as well.
    QTest::newRow("the query's thematic whatever the product group")
        << "reply-items.xml"
        << "music" << 7 << QStringList() << false
        << QStringList{"A|music|Bob|2001-02-03", "B|music|Only Publisher|2004-05-06", "C|music|<none>|<none>",
                       "D|music|<none>|<none>", "E|music|<none>|<none>"};
    // A count that can't be read replaces the earlier 5 by 0, whereas a missing count, in the next
    // row, leaves the 5 in place.
    QTest::newRow("a page count that is no number")
        << "reply-totalpages-text.xml"
        << "book" << 0 << QStringList() << false << QStringList{"A|book|<none>|<none>"};
    QTest::newRow("no page count keeps the last")
        << "reply-without-totalpages.xml"
        << "" << 5 << QStringList() << false << QStringList{"A|pop_collectible|<none>|<none>"};
    QTest::newRow("a reply without items") << "item-one-disc.xml"
                                           << "book" << 5 << QStringList() << false << QStringList();
}

void TestAmazonReplies::replies()
{
    QFETCH(QString, reply);
    QFETCH(QString, thematic);
    QFETCH(int, pages);
    QFETCH(QStringList, errors);
    QFETCH(bool, handled);
    QFETCH(QStringList, rows);
    RecordingDriver driver;
    // A known count from before, so that a reply which leaves the count alone can be told from one
    // that sets it.
    driver.setPageCount(5);
    QSignalSpy told(&driver, &AbstractSearchDriver::error);
    const QString text = fixture(reply);
    // An empty text would give no rows either, so the "not XML" row could pass without its file
    // having been read.
    QVERIFY(!text.isEmpty());
    AbstractSearchDriver::Query query;
    // Without a thematic the key is left out of the query altogether, rather than inserted with an
    // empty value.
    if (!thematic.isEmpty())
        query.insert(AbstractSearchDriver::ThematicKey, thematic);
    const AbstractSearchResult::List results = driver.parseReply(text, query);

    QCOMPARE(driver.pageCount(), pages);
    QStringList emitted;
    for (const QList<QVariant> &signal : told)
        emitted << signal.first().toString();
    QCOMPARE(emitted, errors);
    // The handler receives the complete reply, not just the message that the error signal carries.
    QCOMPARE(driver.handled, handled ? QStringList{text} : QStringList());
    QStringList made;
    for (const AbstractSearchResult &row : results) {
        made << summary(row);
        // The row's own thematic repeats the query's, even where "#Group" was worked out from the
        // product: with no thematic in the query, item A has the group "book" and an empty
        // thematic().
        QCOMPARE(row.thematic(), thematic);
    }
    QCOMPARE(made, rows);
}

void TestAmazonReplies::displayKeys()
{
    AmazonSearchDriver driver;
    const AbstractSearchResult::List results =
        driver.parseReply(fixture(QStringLiteral("reply-book.xml")), {{AbstractSearchDriver::ThematicKey, "book"}});
    QCOMPARE(results.size(), 2);
    const QVariantMap &data = results.first().data();
    QCOMPARE(data.value("#BackendType"), QVariant(QStringLiteral("1")));
    QCOMPARE(data.value("#Group"), QVariant(QStringLiteral("book")));
    QCOMPARE(data.value("#Id"), QVariant(QStringLiteral("2266233203")));
    QCOMPARE(data.value("#Title"), QVariant(QStringLiteral("Dune")));
    QCOMPARE(data.value("#PixmapURL"), QVariant(QStringLiteral("https://images.service.test/I/51dune+.jpg")));
    QCOMPARE(data.value("#From"), QVariant(QStringLiteral("Frank Herbert")));
    QCOMPARE(data.value("#Date"), QVariant(QStringLiteral("2012-10-04")));
    QCOMPARE(data.value("#MoreInfosURL"), QVariant(QStringLiteral("https://shop.service.test/dp/2266233203?tag=test")));
    QCOMPARE(data.value("#Serie"), QVariant(QStringLiteral("Dune")));
    QCOMPARE(data.value("#Edition"), QVariant(QStringLiteral("Nouvelle édition")));
    QCOMPARE(data.value("#FullData"), QVariant(true));
    // value() returns a single entry and can't show that a key was stored twice; count() can.
    for (const char *key : {"#BackendType", "#Group", "#Id", "#Title", "#PixmapURL", "#From", "#Date", "#MoreInfosURL",
                            "#Serie", "#Edition", "#FullData"})
        QCOMPARE(data.count(QLatin1String(key)), 1);
    QCOMPARE(driver.pixmapUrl(results.first()), QUrl(QStringLiteral("https://images.service.test/I/51dune+.jpg")));

    // The second item lacks most elements: the keys are there, without value.
    const QVariantMap &bare = results.at(1).data();
    QVERIFY(bare.contains("#Serie") && !bare.value("#Serie").isValid());
    QVERIFY(bare.contains("#Date") && !bare.value("#Date").isValid());
    QCOMPARE(bare.value("#From"), QVariant(QStringLiteral("Frank Herbert")));
    // Compared as text, so both a missing value and an empty one pass here, unlike the two
    // isValid() checks above.
    QCOMPARE(bare.value("#PixmapURL").toString(), QString());
    QCOMPARE(bare.value("#MoreInfosURL").toString(), QString());
    QCOMPARE(driver.pixmapUrl(results.at(1)), QUrl());
}

void TestAmazonReplies::categoryThematic_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("thematic");
    for (const char *name : {"Book", "Books", "ForeignBooks"})
        QTest::newRow(name) << name << "book";
    for (const char *name : {"Classical", "DigitalMusic", "MP3Downloads", "Music", "MusicalInstruments"})
        QTest::newRow(name) << name << "music";
    for (const char *name : {"DVD", "VHS", "Video"})
        QTest::newRow(name) << name << "video";
    for (const char *name : {"Video Games", "VideoGames", "SoftwareVideoGames"})
        QTest::newRow(name) << name << "videogame";
    for (const char *name : {"Magazines", "Toys"})
        QTest::newRow(name) << name << "pop_collectible";
    // The null QString expected here stands for "no thematic"; the lookup needs the exact
    // spelling, so "book" misses where "Book" is found.
    QTest::newRow("letter case counts") << "book" << QString();
    QTest::newRow("spaces count") << "Video  Games" << QString();
    QTest::newRow("outside the table") << "Apparel" << QString();
    QTest::newRow("empty") << "" << QString();
}

void TestAmazonReplies::categoryThematic()
{
    QFETCH(QString, category);
    QFETCH(QString, thematic);
    const QString found = AmazonSearchDriver::categoryThematic(category);
    QCOMPARE(found, thematic);
    // QString compares null and empty as equal, so the line above would accept "" for a category
    // outside the table; this one insists on null.
    QCOMPARE(found.isNull(), thematic.isNull());
}

QTEST_MAIN(TestAmazonReplies)
#include "tst_amazonreplies.moc"
