/*
 * Tests of how BDGestSearchDriver turns reply text into results, page count and error signal. A
 * temporary services.ini first sets the site's address, which lets the links built from album
 * columns be compared in full; the setting is taken back at the end. Most replies are made up from
 * numbered columns, so a value such as c19 tells which column it came from. The last test starts
 * from stored bytes instead and checks the decoding step that comes before parsing.
 */
#include "bdgestsearchdriver.h"
#include "searchserviceconfiguration.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// BDGest replies: rows split at "##" without empty ones, columns at "|" keeping empty ones, each
// named by its FieldType key or "Unknow<index>", the display keys copied or built from them and
// the page count 1 or 0; a reply of one-column rows is the site's message, told and not listed;
// the site's Windows-1252 text decoded.
class TestBDGestReplies : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void rows_data();
    void rows();
    void columns();
    void message_data();
    void message();
    void windows1252();

private:
    // Deletes its folder when destroyed, so it has to live as long as the configuration points to
    // the file inside it.
    QTemporaryDir m_dir;
};

namespace
{
// Written to the configuration and used again in the expected links, so both sides agree. It ends
// without a slash because the expected paths start with one.
const QString site = QStringLiteral("https://www.comics.test");

// A row of the count of columns, column i holding "c<i>".
QString row(int columns)
{
    // row(3) gives "c0|c1|c2", with no separator at the end. row(1) would hold no separator at all
    // and so count as a message when it stands alone.
    QStringList values;
    for (int i = 0; i < columns; ++i)
        values << QStringLiteral("c%1").arg(i);
    return values.join(QLatin1Char('|'));
}

AbstractSearchDriver::Query query(const QVariant &thematic)
{
    AbstractSearchDriver::Query q;
    // An invalid thematic leaves the key out of the query, which differs from a key holding an
    // empty value.
    if (thematic.isValid())
        q.insert(AbstractSearchDriver::ThematicKey, thematic);
    return q;
}
} // namespace

void TestBDGestReplies::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("services.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[BDGest]\nSiteAddress=" + site.toUtf8() + "\n");
    // Closing flushes the buffered text, so the file is complete on disk before the configuration
    // is pointed at it.
    file.close();
    SearchServiceConfiguration::setFilePath(path);
}

void TestBDGestReplies::cleanupTestCase()
{
    // The path is static state, not owned by this object; it is reset before m_dir goes away and
    // takes the file with it.
    SearchServiceConfiguration::setFilePath(QString());
}

void TestBDGestReplies::rows_data()
{
    QTest::addColumn<QString>("reply");
    // A QVariant rather than a string, so that a row can pass no thematic at all.
    QTest::addColumn<QVariant>("thematic");
    QTest::addColumn<QStringList>("ids");
    // "key=text" of the first result; "key" alone: present, holding no value.
    QTest::addColumn<QStringList>("first");

    // The start marker must be gone before the split, or the first id would read "[DEBUT]c0". The
    // expected links show where columns go: c19 ends the cover's address, while c0 and c4 form the
    // page's.
    QTest::newRow("two rows of 41 within the markers")
        << "[DEBUT]" + row(41) + "##" + QString(row(41)).replace("c0|", "d0|") + "[FIN]" << QVariant("comics")
        << QStringList{"c0", "d0"}
        << QStringList{"AlbumId=c0",
                       "Serie=c1",
                       "Title=c4",
                       "Unknow20=c20",
                       "Unknow39=c39",
                       "Verso=c40",
                       "#Id=c0",
                       "#Title=c4",
                       "#From=c5",
                       "#Date=c10",
                       "#Serie=c1",
                       "#Edition=c3",
                       "#BackendType=0",
                       "#Group=comics",
                       "#FullData=true",
                       "#PixmapURL=" + site + "/Couvertures/c19",
                       "#MoreInfosURL=" + site + "/album-c0-BD-c4.html"};
    // The split leaves an empty piece after the separator; kept as a row, it would add a second
    // id.
    QTest::newRow("a separator at the end") << row(3) + "##" << QVariant("book") << QStringList{"c0"} << QStringList();
    QTest::newRow("two separators in a row") << row(3) + "####" + QString(row(3)).replace("c0", "d0")
                                             << QVariant("book") << QStringList{"c0", "d0"} << QStringList();
    // Rows are not trimmed: the space before "##" stays in "c2 " and the one after it in the id "
    // d0".
    QTest::newRow("white space around a separator belongs to the columns")
        << row(3) + " ## " + QString(row(3)).replace("c0", "d0") << QVariant("book") << QStringList{"c0", " d0"}
        << QStringList{"Number=c2 "};
    // If the empty column were dropped, "c" would move from Number to Serie.
    QTest::newRow("empty columns keep their place") << "a||c" << QVariant("comics") << QStringList{"a"}
                                                    << QStringList{"AlbumId=a", "Serie=", "Number=c", "#Serie="};
    // Display keys whose column is missing are still present, with an invalid value. The two links
    // are built all the same, with nothing in the missing column's place.
    QTest::newRow("three columns") << row(3) << QVariant("comics") << QStringList{"c0"}
                                   << QStringList{"#Title",
                                                  "#From",
                                                  "#Date",
                                                  "#Edition",
                                                  "#PixmapURL=" + site + "/Couvertures/",
                                                  "#MoreInfosURL=" + site + "/album-c0-BD-.html"};
    // Columns past the 41 known ones are not cut off but named by their index.
    QTest::newRow("45 columns") << row(45) << QVariant("comics") << QStringList{"c0"}
                                << QStringList{"Unknow41=c41", "Unknow44=c44"};
    // The thematic chooses the cover's folder: ParaBD here, Couvertures for comics and, as the
    // next row shows, without a thematic.
    QTest::newRow("pop_collectible") << row(20) << QVariant("pop_collectible") << QStringList{"c0"}
                                     << QStringList{"#PixmapURL=" + site + "/ParaBD/c19"};
    QTest::newRow("no thematic") << row(20) << QVariant() << QStringList{"c0"}
                                 << QStringList{"#Group=", "#PixmapURL=" + site + "/Couvertures/c19"};
    // Blank text must be told from a one-column message, since rows() expects no error signal for
    // it.
    QTest::newRow("white space only") << " \r\n\t " << QVariant("comics") << QStringList() << QStringList();
    QTest::newRow("markers only") << "[DEBUT] [FIN]" << QVariant("comics") << QStringList() << QStringList();
    // Markers are removed wherever they stand, which leaves "a|b".
    QTest::newRow("markers inside") << "a[FIN]|b[DEBUT]" << QVariant("comics") << QStringList{"a"}
                                    << QStringList{"Serie=b"};
    // Not every row is a message: the one-column row stays a row.
    QTest::newRow("a one-column row beside an album")
        << "Attention##" + row(5) << QVariant("comics") << QStringList{"Attention", "c0"} << QStringList();
}

void TestBDGestReplies::rows()
{
    QFETCH(QString, reply);
    QFETCH(QVariant, thematic);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, first);
    BDGestSearchDriver driver;
    // A preset that no row expects, so the 1 or 0 checked below must have been set by
    // parseReply().
    driver.setPageCount(7);
    // Created before parsing because a spy records only the signals sent after it is attached.
    QSignalSpy errors(&driver, &AbstractSearchDriver::error);
    const AbstractSearchResult::List results = driver.parseReply(reply, query(thematic));
    QCOMPARE(errors.count(), 0);
    QStringList found;
    for (const AbstractSearchResult &result : results) {
        found << result.data().value(QStringLiteral("#Id")).toString();
        QCOMPARE(result.thematic(), thematic.toString());
    }
    // Also protects results.first() below: rows that expect no ids have an empty "first" list, so
    // the loop does not run for them.
    QCOMPARE(found, ids);
    QCOMPARE(driver.pageCount(), ids.isEmpty() ? 0 : 1);
    for (const QString &entry : first) {
        const QString key = entry.section(QLatin1Char('='), 0, 0);
        QVERIFY2(results.first().data().contains(key), qPrintable(key));
        const QVariant value = results.first().data().value(key);
        // An entry without "=" requires the key to exist and its value to be invalid; an empty
        // text would fail.
        if (!entry.contains(QLatin1Char('='))) {
            QVERIFY2(!value.isValid(), qPrintable(key));
            continue;
        }
        // Links are compared in encoded form, so the expected text is the address as it would be
        // sent.
        const QString text =
            value.userType() == QMetaType::QUrl ? value.toUrl().toString(QUrl::FullyEncoded) : value.toString();
        QCOMPARE(key + QLatin1Char('=') + text, entry);
    }
}

// Every column of a 41-column row under its name, and the 11 display keys: nothing else.
void TestBDGestReplies::columns()
{
    BDGestSearchDriver driver;
    const AbstractSearchResult::List results = driver.parseReply(row(41), query("comics"));
    QCOMPARE(results.size(), 1);
    const QVariantMap data = results.first().data();
    QStringList expected;
    for (int i = 0; i < 41; ++i)
        expected << BDGestSearchDriver::fieldTypeName(i);
    for (const char *key : {"#BackendType", "#Group", "#Id", "#Title", "#PixmapURL", "#From", "#Date", "#MoreInfosURL",
                            "#Serie", "#Edition", "#FullData"})
        expected << QLatin1String(key);
    // QVariantMap::keys() comes in ascending order, so the expected names need the same sorting.
    // There are 41 + 11 = 52 of them, and since map keys are unique, two columns sharing a name
    // would fail here too.
    expected.sort();
    QCOMPARE(data.keys(), expected);
    // The expected names above come from the driver itself; these literals pin the spelling
    // independently.
    for (int i : {20, 30, 32, 34, 39})
        QVERIFY(data.contains(QStringLiteral("Unknow%1").arg(i)));
    QVERIFY(!data.contains(QStringLiteral("Story")));
    // rows() compares texts, where a string "true" would pass as well, so the stored types are
    // checked here.
    QCOMPARE(data.value(QStringLiteral("#FullData")).userType(), int(QMetaType::Bool));
    QCOMPARE(data.value(QStringLiteral("#PixmapURL")).userType(), int(QMetaType::QUrl));
    QCOMPARE(data.value(QStringLiteral("#MoreInfosURL")).userType(), int(QMetaType::QUrl));
}

void TestBDGestReplies::message_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("an expired login") << QStringLiteral("[DEBUT]Votre session a expiré[FIN]")
                                      << QStringLiteral("Votre session a expiré");
    // With one column in each row, the rows are joined by a line break into a single message.
    QTest::newRow("two lines of it") << "Trop de recherches##Revenez plus tard"
                                     << "Trop de recherches\nRevenez plus tard";
}

// A site message is no album: told to the user, not offered for import.
void TestBDGestReplies::message()
{
    QFETCH(QString, reply);
    QFETCH(QString, message);
    BDGestSearchDriver driver;
    // Set to 3 so that the 0 expected afterwards proves that a message resets the count.
    driver.setPageCount(3);
    QSignalSpy errors(&driver, &AbstractSearchDriver::error);
    QVERIFY(driver.parseReply(reply, query("comics")).isEmpty());
    QCOMPARE(driver.pageCount(), 0);
    // One signal for the whole reply, even when the message spans two rows.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(), message);
}

void TestBDGestReplies::windows1252()
{
    BDGestSearchDriver driver;
    // parseReply() works on text, so the bytes have to pass through decodeReply() first.
    const QString text =
        driver.decodeReply(TestSupport::readData(QStringLiteral("search_engine/bdgest/reply-albums.txt")));
    const AbstractSearchResult::List results = driver.parseReply(text, query("book"));
    QCOMPARE(results.size(), 2);
    const QVariantMap first = results.first().data();
    QCOMPARE(first.value(QStringLiteral("#Title")).toString(), QStringLiteral("On a marché sur la Lune"));
    QCOMPARE(first.value(QStringLiteral("#From")).toString(), QStringLiteral("Hergé"));
    const QVariantMap second = results.last().data();
    // "œ" here and "€" below exist in Windows-1252 but not in Latin-1, so decoding as Latin-1
    // would fail on them, while "é" alone would not show the difference.
    QCOMPARE(second.value(QStringLiteral("#Serie")).toString(), QStringLiteral("Sœurs de sang"));
    QCOMPARE(second.value(QStringLiteral("Illustrator")).toString(), QStringLiteral("Zoé Lœwe"));
    QCOMPARE(second.value(QStringLiteral("Cost")).toString(), QStringLiteral("12 €"));
    // The title is simplified for the link: accents are dropped, and the apostrophe and spaces
    // become hyphens, so "L'été à Paris" gives "L-ete-a-Paris".
    QCOMPARE(second.value(QStringLiteral("#MoreInfosURL")).toUrl().toString(QUrl::FullyEncoded),
             site + QStringLiteral("/album-67890-BD-L-ete-a-Paris.html"));
    // The reply's last line break is no row.
    QCOMPARE(second.value(QStringLiteral("Verso")).toString(), QStringLiteral("Verso_67890.jpg"));
}

QTEST_MAIN(TestBDGestReplies)
#include "tst_bdgestreplies.moc"
