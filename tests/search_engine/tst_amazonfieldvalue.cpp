/*
 * Feeds product data to AmazonSearchDriver::fieldValue and compares both the type and the content
 * of what comes back. Hand-written entries such as "ItemAttributes/Author=Ann" become the nested
 * map a result carries, so one conversion rule can be tried per row; stored replies then go
 * through parseReply and whole masks, field by field. The mask items are prepared once in
 * initTestCase, and rows name them by a short kind. A date item is expected to give an int Julian
 * day, other cases a string.
 */
#include "amazonsearchdriver.h"
#include "applicationsettings.h"
#include "masklayoutdata.h"
#include "masklayoutfieldstringdata.h"
#include "testsupport.h"

#include <QTranslator>
#include <QtTest>

// What an Amazon result gives each mask item when it is imported: by the item's kind (none,
// cotation, date, other, text of each kind) and the field's own rules, with real items of the
// shipped book mask; then a search result imported into every shipped template the driver
// serves, each field its table maps filled.
class TestAmazonFieldValue : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this first because of its name, and skips the tests below when it fails, so they
    // can rely on the loaded mask.
    void initTestCase();
    // QtTest pairs the table with its test by the _data suffix alone, so conversion and
    // conversion_data have to be renamed together.
    void conversion_data();
    void conversion();
    void genreUndefinedTranslated();
    void templates_data();
    void templates();

private:
    const MaskLayoutItemData *itemOfKind(const QString &kind);

    // Loaded in initTestCase and only read afterwards. It supplies the date, cotation, number and
    // EAN items, and the title from which the text items are cloned.
    MaskLayoutData m_book;
    // Owns the clones in the order normal, multivalued, predefined, free. itemOfKind finds them by
    // position, so its list of names must keep the same order.
    std::vector<std::unique_ptr<MaskLayoutItemData>> m_textItems;
};

namespace
{

const QString review = QStringLiteral("EditorialReviews/EditorialReview/Content");

// Goes down one key per call and rebuilds the branch on the way back, since a QVariant gives its
// map by value: the child is copied, extended and put back. keys is a copy because each call takes
// its first entry off; it must not be empty.
void insertAt(QMultiMap<QString, QVariant> &map, QStringList keys, const QVariant &value)
{
    const QString key = keys.takeFirst();
    if (keys.isEmpty()) {
        // On a QMultiMap, insert adds beside an equal key, which lets two authors share one path.
        map.insert(key, value);
        return;
    }
    // A key not there yet gives an invalid QVariant, whose map is empty, so a new branch needs no
    // case of its own.
    QMultiMap<QString, QVariant> child(map.value(key).toMap());
    insertAt(child, keys, value);
    // With insert here, a second author would leave two ItemAttributes maps, the old one with one
    // author and the new one with both. replace keeps a single branch.
    map.replace(key, QVariantMap(child));
}

// "path=value" entries; the values of one path come back in the order listed.
AbstractSearchResult resultOf(const QString &thematic, const QStringList &entries)
{
    QMultiMap<QString, QVariant> data;
    // A QMultiMap lists the newest value of a key first, so the entries go in backwards: Bob, then
    // Ann, reads back as Ann, Bob. Only the first '=' separates path and value, and an empty text
    // after it still creates the path.
    for (int i = entries.size() - 1; i >= 0; --i)
        insertAt(data, entries.at(i).section(QLatin1Char('='), 0, 0).split(QLatin1Char('/')),
                 entries.at(i).section(QLatin1Char('='), 1));
    return AbstractSearchResult(thematic, QVariantMap(data));
}

QString templatesFolder()
{
    return ApplicationSettings::instance()->templatesFolderPath();
}

} // namespace

void TestAmazonFieldValue::initTestCase()
{
    QString error;
    QVERIFY2(m_book.load(templatesFolder() + QStringLiteral("book/mask/book.xml"), &error), qPrintable(error));
    const MaskLayoutItemData *title = m_book.item(QStringLiteral("title"));
    // qobject_cast gives null for a null pointer as well, so this covers both a mask without a
    // title and a title of another item class.
    QVERIFY(qobject_cast<const MaskLayoutFieldStringData *>(title));
    // The book mask's text item in each kind of text.
    for (int type : {MaskLayoutFieldStringData::NormalText, MaskLayoutFieldStringData::Multivalued,
                     MaskLayoutFieldStringData::Predefined, MaskLayoutFieldStringData::FreeText}) {
        // The kind of text is changed on a clone, so the title in m_book stays as loaded.
        auto *copy = qobject_cast<MaskLayoutFieldStringData *>(title->clone());
        QVERIFY(copy);
        copy->setFieldType(type);
        m_textItems.emplace_back(copy);
    }
}

// The callers must not delete what they get: the items stay with the test object. An unknown kind
// gives null just as "none" does, which conversion() checks for.
const MaskLayoutItemData *TestAmazonFieldValue::itemOfKind(const QString &kind)
{
    static const QMap<QString, QString> codes{
        {"date", "publication_date"}, {"cotation", "buy_price"}, {"number", "pages_number"}, {"ean", "eancode"}};
    static const QStringList texts{"normal", "multivalued", "predefined", "free"};
    if (codes.contains(kind))
        return m_book.item(codes.value(kind));
    if (texts.contains(kind))
        return m_textItems.at(size_t(texts.indexOf(kind))).get();
    return nullptr;
}

void TestAmazonFieldValue::conversion_data()
{
    QTest::addColumn<QString>("thematic");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("values");
    // A QVariant column, because the type of the value is part of what is expected: 0 for a
    // missing date, but an empty string for a missing text.
    QTest::addColumn<QVariant>("expected");

    const QString html = QStringLiteral("<p>A <b>bold</b> word<br/></p>");
    const QStringList twoAuthors{"ItemAttributes/Author=Ann", "ItemAttributes/Author=Bob"};
    // Without an item the field's name decides. Under the reserved_text_tab_ prefix the tags are
    // taken out and "A bold word" is left; under title the same string comes back with its markup.
    QTest::newRow("no item, a text tab: plain text")
        << "book"
        << "none"
        << "reserved_text_tab_summary" << QStringList{review + "=" + html} << QVariant("A bold word");
    QTest::newRow("no item, the text tab's prefix in capitals")
        << "book"
        << "none"
        << "RESERVED_TEXT_TAB_SUMMARY" << QStringList{review + "=" + html} << QVariant("A bold word");
    QTest::newRow("no item, another field keeps its markup")
        << "book"
        << "none"
        << "title" << QStringList{"ItemAttributes/Title=" + html} << QVariant(html);
    // With no item there is no kind of text to choose a separator, so the two authors stay on
    // lines of their own.
    QTest::newRow("no item, the lines as they are") << "book"
                                                    << "none"
                                                    << "authors" << twoAuthors << QVariant("Ann\nBob");
    // The first of August 2011 is Julian day 2455775, and the value is that number as an int, not
    // a QDate.
    QTest::newRow("date") << "book"
                          << "date"
                          << "publication_date" << QStringList{"ItemAttributes/PublicationDate=2011-08-01"}
                          << QVariant(int(QDate(2011, 8, 1).toJulianDay()));
    // Only a full year-month-day text counts. "2011-08" is not completed to the first of the month
    // but gives 0, the value for no date. newRow copies the name, so the temporary string may go.
    for (const char *text : {"2011-08", "2011", "01/08/2011", ""})
        QTest::newRow(qPrintable(QStringLiteral("date '%1' is none").arg(QLatin1String(text))))
            << "book"
            << "date"
            << "publication_date" << QStringList{QStringLiteral("ItemAttributes/PublicationDate=") + text}
            << QVariant(0);
    // Here the path itself is absent, while the empty text above leaves an empty value at it; both
    // have to end as 0.
    QTest::newRow("a date item with nothing at its path") << "book"
                                                          << "date"
                                                          << "publication_date" << QStringList() << QVariant(0);
    // The currency moves behind the amount and the decimal comma becomes a point: "EUR 12,50"
    // turns into "12.50 EUR".
    QTest::newRow("cotation") << "book"
                              << "cotation"
                              << "buy_price" << QStringList{"ItemAttributes/ListPrice/FormattedPrice=EUR 12,50"}
                              << QVariant("12.50 EUR");
    // A price text without digits is not passed on as it stands; the item gets an empty string.
    QTest::newRow("cotation without a price")
        << "book"
        << "cotation"
        << "buy_price" << QStringList{QStringLiteral("ItemAttributes/ListPrice/FormattedPrice=épuisé")}
        << QVariant(QString());
    // A number item gets no conversion to int; of the items tried here, only the date changes the
    // type.
    QTest::newRow("a number item keeps the text")
        << "book"
        << "number"
        << "pages_number" << QStringList{"ItemAttributes/NumberOfPages=928"} << QVariant("928");
    QTest::newRow("an EAN item keeps the lines")
        << "book"
        << "ean"
        << "eancode" << QStringList{"ItemAttributes/EAN=9782266233200", "ItemAttributes/EAN=9782266233201"}
        << QVariant("9782266233200\n9782266233201");
    // Sorted, the three are Action, Fantasy, General AAS, so Action wins although it was listed
    // last.
    QTest::newRow("genre: the first sorted, General AAS dropped")
        << "book"
        << "normal"
        << "genre"
        << QStringList{"BrowseNodes/Genres=Fantasy", "BrowseNodes/Genres=General AAS", "BrowseNodes/Genres=Action"}
        << QVariant("Action");
    // Sorting alone would choose "General AAS", as G comes before W. The row shows that it is
    // dropped before the first genre is taken.
    QTest::newRow("genre: General AAS beside a genre after it")
        << "book"
        << "normal"
        << "genre" << QStringList{"BrowseNodes/Genres=General AAS", "BrowseNodes/Genres=Western"}
        << QVariant("Western");
    QTest::newRow("genre: General AAS alone")
        << "book"
        << "normal"
        << "genre" << QStringList{"BrowseNodes/Genres=General AAS"} << QVariant("General AAS");
    // The order goes by character code, where 'Z' (90) comes before 'a' (97), so no locale or case
    // folding may enter the sort.
    QTest::newRow("genre: capitals sort first")
        << "book"
        << "normal"
        << "genre" << QStringList{"BrowseNodes/Genres=action", "BrowseNodes/Genres=Zombies"} << QVariant("Zombies");
    // The untranslated key is expected because no translator is installed here;
    // genreUndefinedTranslated covers the other case.
    QTest::newRow("genre: none") << "book"
                                 << "normal"
                                 << "genre" << QStringList() << QVariant("genre_undefined");
    // The genre is chosen before the item's kind matters: a multi-valued item gets "Polar" and not
    // "Polar;Thriller".
    QTest::newRow("genre of a multi-valued item: one genre")
        << "book"
        << "multivalued"
        << "genre" << QStringList{"BrowseNodes/Genres=Thriller", "BrowseNodes/Genres=Polar"} << QVariant("Polar");
    // Video games read their genre from ItemAttributes/Genre, where the book rows use
    // BrowseNodes/Genres.
    QTest::newRow("genre of a video game")
        << "videogame"
        << "normal"
        << "genre" << QStringList{"ItemAttributes/Genre=Aventure"} << QVariant("Aventure");
    // With no scenario writer in the result, the authors stand in, and they still take the form of
    // the item: ", " for normal text, ';' for multi-valued, lines for free text.
    QTest::newRow("story falls back to the authors") << "comics"
                                                     << "normal"
                                                     << "story" << twoAuthors << QVariant("Ann, Bob");
    QTest::newRow("story falls back, multi-valued") << "comics"
                                                    << "multivalued"
                                                    << "story" << twoAuthors << QVariant("Ann;Bob");
    QTest::newRow("drawing falls back") << "comics"
                                        << "free"
                                        << "drawing" << twoAuthors << QVariant("Ann\nBob");
    // The authors are present too, so this shows that they are used only when the field's own path
    // gives nothing.
    QTest::newRow("a story of its own") << "comics"
                                        << "normal"
                                        << "story"
                                        << (QStringList{"ItemAttributes/Creator/Scenario=Writer"} + twoAuthors)
                                        << QVariant("Writer");
    // The fallback needs a text item as well as the right field. This row fails the first
    // condition and the next one the second, each with both authors in the result.
    QTest::newRow("no fallback for an item that is no text") << "comics"
                                                             << "number"
                                                             << "story" << twoAuthors << QVariant(QString());
    QTest::newRow("no fallback for the series") << "comics"
                                                << "normal"
                                                << "serie" << twoAuthors << QVariant(QString());
    // A ';' separates the values, so one inside a value becomes "&#59". That replacement has no
    // ';' of its own, which leaves exactly one here, between the two authors.
    QTest::newRow("multi-valued: a ';' inside a value")
        << "book"
        << "multivalued"
        << "authors" << QStringList{"ItemAttributes/Author=Smith; Jr", "ItemAttributes/Author=Bob"}
        << QVariant("Smith&#59 Jr;Bob");
    QTest::newRow("free text keeps the lines") << "book"
                                               << "free"
                                               << "authors" << twoAuthors << QVariant("Ann\nBob");
    QTest::newRow("predefined values keep the lines") << "book"
                                                      << "predefined"
                                                      << "authors" << twoAuthors << QVariant("Ann\nBob");
    QTest::newRow("normal text: the lines joined") << "book"
                                                   << "normal"
                                                   << "authors" << twoAuthors << QVariant("Ann, Bob");
    QTest::newRow("normal text without a line break")
        << "book"
        << "normal"
        << "title" << QStringList{"ItemAttributes/Title=Dune"} << QVariant("Dune");
    // The result does hold a value under "rank", so a driver that took the field's name for a path
    // would return 5 and fail.
    QTest::newRow("a field without path") << "book"
                                          << "normal"
                                          << "rank" << QStringList{"rank=5"} << QVariant(QString());
}

void TestAmazonFieldValue::conversion()
{
    QFETCH(QString, thematic);
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(QStringList, values);
    QFETCH(QVariant, expected);
    const MaskLayoutItemData *item = itemOfKind(kind);
    // A misspelt kind or a field gone from the book mask would also give null, and the row would
    // then quietly test the case without an item.
    QCOMPARE(item == nullptr, kind == QLatin1String("none"));
    AmazonSearchDriver driver;
    // A column written in capitals, so that its prefix is seen to match in any case.
    AbstractSearchDriver::FieldPaths paths = driver.fieldPaths();
    paths[QStringLiteral("book")].insert(QStringLiteral("RESERVED_TEXT_TAB_SUMMARY"), review);
    // paths is a local copy, so the extra entry reaches the driver only through this call.
    driver.setFieldPaths(paths);
    const QVariant value = driver.fieldValue(thematic, item, field, resultOf(thematic, values));
    // Comparing two QVariants may convert one to the other's type, so the types are compared
    // first.
    QCOMPARE(value.userType(), expected.userType());
    QCOMPARE(value, expected);
}

// The word a genre field gets for a result without genre is the catalogue's.
void TestAmazonFieldValue::genreUndefinedTranslated()
{
    QTranslator french;
    QVERIFY(french.load(ApplicationSettings::instance()->dataFolderPath() + QStringLiteral("languages/tarvisk_fr.qm")));
    QCoreApplication::installTranslator(&french);
    // The word is looked up while fieldValue runs, so the translator has to be installed around
    // this call.
    const QVariant value = AmazonSearchDriver().fieldValue(QStringLiteral("book"), itemOfKind(QStringLiteral("normal")),
                                                           QStringLiteral("genre"), resultOf("book", QStringList()));
    // Done before the comparison, since a failing QCOMPARE leaves the function at once; the later
    // tests then run untranslated either way.
    QCoreApplication::removeTranslator(&french);
    QCOMPARE(value, QVariant(QStringLiteral("Non défini")));
}

void TestAmazonFieldValue::templates_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("reply");
    // "field=value" of every field with a path, dates as "date:yyyy-MM-dd"; the text tabs last.
    QTest::addColumn<QStringList>("expected");

    // The order counts: fields as the mask lists them, then the text tabs sorted by name. A
    // changed order in a mask means a changed list here.
    const QStringList book{
        "title=Dune",         "authors=Frank Herbert",
        "editor=Pocket",      "publication_date=date:2012-10-04",
        "pages_number=928",   "eancode=9782266233200",
        "buy_price=9.90 EUR", QStringLiteral("reserved_text_tab_summary=Sur Arrakis, la planète des sables.")};
    // The barcode keeps its leading zero because it stays text, and the tracks end up on one line
    // joined by ", ".
    const QStringList music{"artists=Nirvana",
                            "title=Nevermind",
                            "label=DGC",
                            "eancode=0720642442524",
                            "tracks=1. Smells Like Teen Spirit, 2. In Bloom, 3. Come As You Are",
                            "reserved_text_tab_others_details=Recorded in Van Nuys in 1991."};
    const QStringList comics{QStringLiteral("serie=Tintin"),
                             QStringLiteral("title=On a marché sur la Lune"),
                             QStringLiteral("story=Hergé"),
                             QStringLiteral("drawing=Hergé"),
                             "editor=Casterman",
                             "eancode=9782203001190",
                             "reserved_text_tab_comments=Tintin, Haddock et Tournesol partent pour la Lune.",
                             "reserved_text_tab_summary=Tintin, Haddock et Tournesol partent pour la Lune."};
    const QStringList video{"title=Metropolis",      "directors=Fritz Lang",
                            "duration=147",          "format=PAL, Noir et blanc",
                            "eancode=3700301007806", "reserved_text_tab_synopsis=En 2026, la ville de Metropolis..."};
    const QStringList videogame{"title=Odyssey of the Lantern", "editor=Lantern Works", "eancode=3307215804155",
                                "story=Mira Okafor",
                                "reserved_text_tab_story=A lighthouse keeper follows the lights out to sea."};
    QTest::newRow("book") << "book/mask/book.xml"
                          << "reply-book.xml" << book;
    QTest::newRow("cd") << "cd/mask/cd.xml"
                        << "reply-music.xml" << music;
    QTest::newRow("comics") << "comics/mask/comics.xml"
                            << "reply-comics.xml" << comics;
    QTest::newRow("video") << "video/mask/video.xml"
                           << "reply-video.xml" << video;
    QTest::newRow("videogame") << "videogame/mask/videogame.xml"
                               << "reply-videogame.xml" << videogame;
    // The multimedia masks share the lists above, so the same reply has to fill the same fields in
    // the same order as in the single templates.
    QTest::newRow("multimedia, book") << "multimedia/mask/book.xml"
                                      << "reply-book.xml" << book;
    QTest::newRow("multimedia, cd") << "multimedia/mask/cd.xml"
                                    << "reply-music.xml" << music;
    QTest::newRow("multimedia, video") << "multimedia/mask/video.xml"
                                       << "reply-video.xml" << video;
    QTest::newRow("multimedia, videogame") << "multimedia/mask/videogame.xml"
                                           << "reply-videogame.xml" << videogame;
}

// The web import asks once per field of the mask, and with no item for the thematic's text tabs.
void TestAmazonFieldValue::templates()
{
    QFETCH(QString, mask);
    QFETCH(QString, reply);
    QFETCH(QStringList, expected);
    MaskLayoutData layout;
    QString error;
    QVERIFY2(layout.load(templatesFolder() + mask, &error), qPrintable(error));
    // Taken from the mask itself, so a template whose thematic the driver does not serve fails at
    // the check below.
    const QString thematic = layout.thematic();
    AmazonSearchDriver driver;
    QVERIFY(driver.supportedThematics().contains(thematic));
    const AbstractSearchResult::List results =
        driver.parseReply(QString::fromUtf8(TestSupport::readData(QStringLiteral("search_engine/amazon/") + reply)),
                          {{AbstractSearchDriver::ThematicKey, thematic}});
    // A failing QVERIFY returns from the function, so first() is not reached with an empty list.
    QVERIFY(!results.isEmpty());
    const AbstractSearchResult &result = results.first();
    QVERIFY(driver.resultThematics(result).contains(thematic));

    QStringList filled;
    for (const MaskLayoutItemData *item : layout.fieldItems(true)) {
        const QString code = item->fieldCode();
        const QVariant value = driver.fieldValue(thematic, item, code, result);
        // Fields without a path are checked on the spot and kept out of filled, so expected names
        // mapped fields only.
        if (driver.fieldPath(thematic, code).isEmpty()) {
            // Nothing for the fields the table leaves out, in their item's form.
            QCOMPARE(value, item->isDateField() ? QVariant(0) : QVariant(QString()));
            continue;
        }
        if (item->isDateField()) {
            QCOMPARE(value.userType(), int(QMetaType::Int));
            // The day number is turned back into a readable date: 2456205 becomes
            // "date:2012-10-04".
            filled << code + "=date:" + QDate::fromJulianDay(value.toInt()).toString(Qt::ISODate);
        } else {
            QCOMPARE(value.userType(), int(QMetaType::QString));
            // Added even when the value is empty: a mapped field that got nothing shows up as
            // "title=" and breaks the comparison instead of vanishing.
            filled << code + "=" + value.toString();
        }
    }
    // The tabs are looked up in the driver's table, not in the mask, and asked for with a null
    // item.
    const QHash<QString, QString> paths = driver.fieldPaths().value(thematic);
    QStringList tabs;
    for (auto it = paths.constBegin(); it != paths.constEnd(); ++it) {
        if (it.key().startsWith(QLatin1String("reserved_text_tab_")) && !it.value().isEmpty())
            tabs << it.key() + "=" + driver.fieldValue(thematic, nullptr, it.key(), result).toString();
    }
    // A QHash has no fixed order, so without sorting the comparison could fail from one run to the
    // next.
    tabs.sort();
    QCOMPARE(filled + tabs, expected);
}

// The class is declared in a .cpp file, so the moc output has to be included here, after the
// class, for its meta-object to be built.
QTEST_MAIN(TestAmazonFieldValue)
#include "tst_amazonfieldvalue.moc"
