// An import into each shipped template through the import thread, with sources that carry
// every field of the reader's table: each field of the template's masks that the reader maps
// receives a value, its picture included.
#include "bdgestreader.h"
#include "controllerfixture.h"
#include "importfixtures.h"
#include "masklayoutdata.h"
#include "thirdpartyimportthread.h"
#include "thirdpartyreaderinterface.h"
#include "thirdpartyreadersregistry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

// A value each source field can be read as, by its name.
QString valueFor(const QString &key)
{
    // Keys are compared in lower case because the sources differ in their spelling. The first
    // matching branch wins, so the order of the tests matters: "theatricalDate" becomes a date,
    // "currentValue" becomes "12.50" and "myRating" becomes "3".
    const QString lower = key.toLower();
    if (lower.contains("date") || lower == "published" || lower == "theatrical" || lower == "dl" ||
        lower == "dateimpression")
        return QStringLiteral("2004-05-06T10:20:30");
    // "lastLookupTime" does not contain "date", so the branch above misses it and it needs its own
    // test.
    if (lower == "lastlookuptime" || lower == "datemod")
        return QStringLiteral("2009-02-13T23:31:30");
    if (lower.contains("price") || lower.contains("value") || lower.contains("prix") || lower.contains("cote"))
        return QStringLiteral("12.50");
    // Short or common words are compared whole and not as a part of the key. Thus "format" gives
    // "3", while "videoFormat" falls through to plain text.
    if (lower.contains("rating") || lower.contains("pages") || lower == "minutes" || lower == "duration" ||
        lower == "mediacount" || lower == "discs" || lower == "players" || lower == "numberinseries" ||
        lower == "num" || lower == "nbpages" || lower == "etat" || lower == "format" || lower == "idbel")
        return QStringLiteral("3");
    if (lower == "upc" || lower == "isbn" || lower == "reference")
        return QStringLiteral("9782203001053");
    // The key is part of the text, for example "genre text", so the value is never empty and
    // differs from field to field.
    return QStringLiteral("%1 text").arg(key);
}

// These names become the attributes of one item. The uuid is left out because the test adds it
// separately to tie the item to its cover.
const QStringList deliciousKeys{"artist",  "asin",           "aspect",         "author",         "currentValue",
                                "genre",   "label",          "language",       "lastLookupTime", "mediacount",
                                "minutes", "numberInSeries", "pages",          "platform",       "players",
                                "price",   "published",      "publisher",      "purchaseDate",   "rating",
                                "signed",  "stars",          "theatricalDate", "title",          "tracklisting",
                                "upc"};
// Two of these keys get special treatment when the bundle is written: "comments" may carry the tag
// of the thematic, and "tracks" is written through its own plist helper.
const QStringList pediaKeys{"artist",    "asin",       "aspectRatio", "author",      "children",    "comments",
                            "dateAdded", "dateEdited", "dimensions",  "director",    "discs",       "duration",
                            "format",    "genre",      "isbn",        "label",       "language",    "price",
                            "locale",    "media",      "myRating",    "pages",       "platform",    "producer",
                            "publisher", "rated",      "region",      "releaseDate", "series",      "signed",
                            "tracks",    "sound",      "starring",    "studio",      "subjects",    "subtitles",
                            "summary",   "theatrical", "title",       "upc",         "videoFormat", "writer"};

// The Delicious element, the Pedia bundle kind and the tag of a thematic.
struct Kind {
    QString delicious;
    QString pedia;
    QString tag;
};
// Book and comics share the same kind in both sources, so only the tag tells them apart. A
// thematic that is not listed here yields three empty strings from value().
const QMap<QString, Kind> kinds{{"book", {"book", "book", QString()}},
                                {"comics", {"book", "book", "@tarvisk:comics"}},
                                {"music", {"music", "cd", QString()}},
                                {"video", {"movie", "dvd", QString()}},
                                {"videogame", {"game", "game", QString()}}};

} // namespace

class TestImportIntoTemplates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyMappedFieldFilled_data();
    void everyMappedFieldFilled();
};

void TestImportIntoTemplates::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    // QtTest calls this slot once before the data rows run, so the registry is filled before
    // createReader() is asked for a type.
    ThirdPartyReadersRegistry::registerReaders();
}

void TestImportIntoTemplates::everyMappedFieldFilled_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<int>("type");

    // Six templates times two sources plus the BDGest row make 13 runs. The numbers 0, 1 and 2 are
    // the reader types given to createReader() and to the import thread, and they also choose the
    // branch that writes the source.
    for (const QString &name : {"book", "cd", "comics", "video", "videogame", "multimedia"}) {
        QTest::newRow(qPrintable(name + QStringLiteral(" from Delicious Library"))) << name << 0;
        QTest::newRow(qPrintable(name + QStringLiteral(" from a Pedia bundle"))) << name << 1;
    }
    QTest::newRow("comics from BDGest") << "comics" << 2;
}

void TestImportIntoTemplates::everyMappedFieldFilled()
{
    QFETCH(QString, templateName);
    QFETCH(int, type);
    ControllerFixture fixture(templateName, QStringLiteral("Template"));
    QVERIFY(fixture.open());
    QTemporaryDir dir;
    // This reader is only asked how it maps keys to fields. The import itself is done by the
    // thread, which receives the type number and not this object.
    std::unique_ptr<ThirdPartyReaderInterface> reader(ThirdPartyReadersRegistry::createReader(type, nullptr));
    reader->setGuiProxy(fixture.proxy);

    // One source per thematic of the template (a bundle is of one kind).
    for (MaskLayoutData *mask : fixture.space->maskFactory()->masks()) {
        // The thematic also names the subfolder of each source, which keeps the sources of a
        // template with several thematics apart in the one temporary folder.
        const QString thematic = mask->thematic();
        QString path;
        QStringList keys;
        if (type == 0) {
            keys = deliciousKeys;
            ImportFixtures::DeliciousItem item{kinds.value(thematic).delicious, {}, kinds.value(thematic).tag};
            for (const QString &key : keys)
                item.attributes.append(qMakePair(key, valueFor(key)));
            // The uuid "cover" matches the base name of cover.jpg, written below to Images/Plain
            // Covers beside the XML file. Change one and the other has to follow.
            item.attributes.append(qMakePair(QStringLiteral("uuid"), QStringLiteral("cover")));
            path = dir.filePath(thematic + QStringLiteral("/Library Media Data.xml"));
            QVERIFY(ImportFixtures::writeFile(path, ImportFixtures::deliciousXml({item})));
            QVERIFY(
                ImportFixtures::writeCover(dir.filePath(thematic + QStringLiteral("/Images/Plain Covers/cover.jpg"))));
        } else if (type == 1) {
            keys = pediaKeys;
            // The id 7 comes back in the last argument of writeBundle(), so keep the two in step.
            ImportFixtures::PediaItem item{"7", {}};
            for (const QString &key : keys) {
                // For comics the comments hold "@tarvisk:comics" in place of "comments text". A
                // thematic with an empty tag keeps the ordinary value.
                const QString value = key == "comments" && !kinds.value(thematic).tag.isEmpty()
                                          ? kinds.value(thematic).tag
                                          : valueFor(key);
                item.properties.append(
                    {key, key == "tracks" ? ImportFixtures::plistTracks({value}) : ImportFixtures::plistString(value)});
            }
            path = ImportFixtures::writeBundle(dir.filePath(thematic), QStringLiteral("Export"),
                                               kinds.value(thematic).pedia, {item}, {7});
            QVERIFY(!path.isEmpty());
        } else {
            // The columns come from the reader itself, so one added there is covered here without
            // touching the test.
            keys = BDGestReader::albumColumns();
            QVariantMap album;
            for (const QString &key : keys)
                album.insert(key, valueFor(key));
            // This replaces the generated text with a real file name. The picture is written below
            // to the Couvertures folder next to the database.
            album.insert("Couverture", "cover.jpg");
            for (const QString &flag : {"EdO", "HorsSerie", "Broche", "Dedicace"})
                album.insert(flag, 1);
            // The ids point to the rows passed to bdgestTables() below: the three author ids to
            // IdAuteur 1, "Herge", and the series id to IdSerie 1, "Tintin".
            album.insert("IdDessinateur", 1);
            album.insert("IdColoriste", 1);
            album.insert("IdScenariste", 1);
            album.insert("IdSerie", 1);
            // These columns leave the album row but not the keys list. A field mapped from one of
            // them is therefore still expected to be filled, although the album itself holds no
            // such value.
            for (const QString &column : {"Dessinateur", "Coloriste", "Scenariste", "Serie", "Planche", "Exlibris"})
                album.remove(column);
            path = dir.filePath(QStringLiteral("comics/bdgest.mdb"));
            QDir().mkpath(dir.filePath("comics"));
            QString error;
            QVERIFY2(
                ImportFixtures::writeMdb(path,
                                         ImportFixtures::bdgestTables({album}, {{{"IdAuteur", 1}, {"Nom", "Herge"}}},
                                                                      {{{"IdSerie", 1}, {"Titre", "Tintin"}}}),
                                         &error),
                qPrintable(error));
            QVERIFY(ImportFixtures::writeCover(dir.filePath(QStringLiteral("comics/Couvertures/cover.jpg"))));
            // This source holds comics only, so a mask of another thematic is skipped before an
            // import is started for it.
            if (thematic != QLatin1String("comics"))
                continue;
        }

        // The fields of this mask that the reader's table reaches from the source's keys.
        QSet<QString> expected;
        // The picture is looked up under the key "image", which is added here to the source's own
        // keys.
        for (const QString &key : keys + QStringList{"image"}) {
            const QString code = reader->fieldCodeFor(mask->name(), thematic, key);
            // An empty code means that the reader does not map the key, and a null item that this
            // mask lacks the field. Neither can be expected. The set merges keys that lead to the
            // same field.
            if (!code.isEmpty() && mask->item(code))
                expected.insert(code);
        }
        // With nothing expected the final loop would check nothing and still pass, so a mask that
        // no key reaches counts as a failure.
        QVERIFY2(!expected.isEmpty(), qPrintable(mask->name()));

        // Each mask gets a fresh thread and fresh spies, so first() below refers to this import
        // alone. The spies are attached before start() so that no early signal is lost.
        ThirdPartyImportThread thread;
        QSignalSpy messages(&thread, &ThirdPartyImportThread::message);
        QSignalSpy updates(&thread, &ThirdPartyImportThread::requestNewRecordsUpdate);
        QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
        QVERIFY(thread.start(fixture.proxy, type, true, path));
        // The wait runs the event loop and returns at the first finished signal, or fails after 30
        // seconds.
        QVERIFY(finished.wait(30000));
        // The signal's first argument tells whether the import succeeded. On failure the first
        // message from the thread, if there is one, becomes the test's explanation.
        QVERIFY2(finished.first().first().toBool(),
                 qPrintable(messages.isEmpty() ? QString() : messages.first().first().toString()));
        QVector<DBRecordSnapshot> records;
        // The update may list records of other tables too, so only those of this mask are kept.
        // One source item has to give exactly one of them.
        for (const DBRecordSnapshot &record : updates.first().first().value<QVector<DBRecordSnapshot>>())
            if (record.tableName() == mask->name())
                records.append(record);
        QCOMPARE(records.size(), 1);
        const auto row = fixture.row(mask->name(), records.first().id());
        for (const QString &code : qAsConst(expected)) {
            // The picture is checked as a file at its record path and not as a value in the row,
            // hence the early continue.
            if (code == reader->imageFieldName(mask->name())) {
                QVERIFY2(QFileInfo(fixture.db()->recordImagePath(mask->name(), records.first().id(), code)).isFile(),
                         qPrintable(mask->name() + "." + code));
                continue;
            }
            // A null value and an empty string both count as unfilled. The failure text names the
            // mask and the field, joined by a dot.
            QVERIFY2(!row.value(code).isNull() && !row.value(code).toString().isEmpty(),
                     qPrintable(mask->name() + "." + code));
        }
    }
}

QTEST_MAIN(TestImportIntoTemplates)
#include "tst_importintotemplates.moc"
