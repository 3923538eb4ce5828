// The BDGest reader: the files it takes, the album rows it puts together from the three tables
// and the items it makes of them, on an SQLite file of the same tables, then on a real Jet 4 file
// through the Access reader (checked by mdb-tables and mdb-export first), which must give the
// same items; and the damaged databases it reports without stopping the program.
#include "accessfilereader.h"
#include "accessrowsprotocol.h"
#include "bdgestreader.h"
#include "currencyutil.h"
#include "helperprocess.h"
#include "importfixtures.h"
#include "readercollection.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(QVariantMap)

namespace
{

const QStringList comicsFields{"number:number",       "title:text",
                               "serie:text",          "buy_date:date",
                               "buy_price:price",     "editor:text",
                               "state:text",          "format:text",
                               "edition_type:text",   "dedicated:text",
                               "collection:text",     "cotation:price",
                               "eancode:ean",         "legal_printing_date:text",
                               "pages_number:number", "printing_end:date",
                               "story:multi",         "drawing:multi",
                               "colors:text",         "image:image"};

QVariantMap album(const QVariantMap &changes = {})
{
    QVariantMap row{{"IdAlbum", 1},
                    {"Num", "1"},
                    {"Titre", QString::fromUtf8("Le Lotus bleu")},
                    {"IdSerie", 1},
                    {"DateAchat", "2004-05-06"},
                    {"PrixAchat", 12.5},
                    {"Editeur", "Casterman"},
                    {"Etat", 3},
                    {"Format", 5},
                    {"EdO", 1},
                    {"HorsSerie", 0},
                    {"Collection", "Tintin"},
                    {"CoteActuelle", 40},
                    {"Reference", "9782203001053"},
                    {"DL", "1946"},
                    {"Commentaire", "Deux\nlignes"},
                    {"Couverture", "lotus.jpg"},
                    {"IdDessinateur", 1},
                    {"IdColoriste", 2},
                    {"IdScenariste", 1},
                    {"NbPages", 62},
                    {"DateMod", "2010-01-02T03:04:05"},
                    {"DateImpression", "1946-02-01"},
                    {"IdBEL", 1234},
                    {"Resume", QString::fromUtf8("Un résumé")}};
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

const QList<QVariantMap> authors{{{"IdAuteur", 1}, {"Nom", QString::fromUtf8("Hergé")}},
                                 {{"IdAuteur", 2}, {"Nom", "Studios"}, {"Prenom", QString::fromUtf8("Hergé")}}};
const QList<QVariantMap> series{{{"IdSerie", 1}, {"Titre", "Tintin"}}};

// What the Access helper answers while a test sets it.
QByteArray helperOutput;

HelperProcess::Result answerHelper(const QString &, const QList<QByteArray> &)
{
    HelperProcess::Result result;
    result.started = true;
    result.exitCode = 0;
    result.output = helperOutput;
    return result;
}

// What a price item keeps of a price text.
QString priceText(const QString &raw)
{
    const QString normalized = CurrencyUtil::normalizePrice(raw);
    return normalized.isEmpty() ? raw : normalized;
}

class Fixture
{
public:
    explicit Fixture(const QString &thematic = QStringLiteral("comics"))
    {
        collection.addMask(QStringLiteral("bd"), thematic, comicsFields);
        collection.load();
        reader.setGuiProxy(collection.proxy());
    }
    // The database's path; a file that exists, for the reader's name.
    QString path(const QString &name = QStringLiteral("collection.mdb")) const { return dir.filePath(name); }
    // The items of the tables, through an SQLite file of them.
    QList<QHash<QString, QString>> readSqlite(const QList<QVariantMap> &albums, bool images = false,
                                              QString *error = nullptr)
    {
        const QString sqlite = dir.filePath(QStringLiteral("tables.sqlite"));
        QFile::remove(sqlite);
        if (!ImportFixtures::writeSqlite(sqlite, ImportFixtures::bdgestTables(albums, authors, series)) ||
            !ImportFixtures::writeFile(path(), "placeholder") || !reader.setFileName(path()))
            return {};
        reader.setImportImages(images);
        QList<QSqlRecord> rows;
        QString failure;
        if (!BDGestReader::albumRows(ImportFixtures::sqliteRows(sqlite, "ALBUMS"),
                                     ImportFixtures::sqliteRows(sqlite, "AUTEURS"),
                                     ImportFixtures::sqliteRows(sqlite, "SERIES"), &rows, &failure)) {
            if (error)
                *error = failure;
            return {};
        }
        return reader.readAlbums(rows);
    }

    QTemporaryDir dir;
    ReaderCollection collection;
    BDGestReader reader;
};

} // namespace

class TestBDGestReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void describesItself();
    void takesOnlyDatabases_data();
    void takesOnlyDatabases();
    void albumsBecomeItems();
    void valuesAreConverted_data();
    void valuesAreConverted();
    void authorsAndCovers_data();
    void authorsAndCovers();
    void albumsWithoutValues();
    void withoutComicsMask();
    void missingColumns_data();
    void missingColumns();
    void accessFileGivesTheSameItems();
    void accessFileWithoutTable();
    void damagedDatabases_data();
    void damagedDatabases();
    void brokenHelperOutput_data();
    void brokenHelperOutput();
};

void TestBDGestReader::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    QVERIFY2(QFileInfo(AccessFileReader::helperPath()).isExecutable(), qPrintable(AccessFileReader::helperPath()));
}

void TestBDGestReader::describesItself()
{
    BDGestReader reader;
    QCOMPARE(reader.name(), QStringLiteral("BDGest"));
    QCOMPARE(reader.readerType(), 2);
    QVERIFY(!reader.icon().isNull());
    QVERIFY(reader.description().first.contains(QStringLiteral("sélectionner")));
    QCOMPARE(reader.supportedThematics(), QSet<QString>{"comics"});
    QCOMPARE(BDGestReader::albumColumns().size(), 28);
    QCOMPARE(BDGestReader::formatText(2), QStringLiteral("A l'Italienne"));
    QCOMPARE(BDGestReader::stateText(-1), QString(""));
}

void TestBDGestReader::takesOnlyDatabases_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");

    QTest::newRow("mdb") << "albums.mdb" << true;
    QTest::newRow("upper case") << "ALBUMS.MDB" << true;
    QTest::newRow("two dots") << "albums.backup.mdb" << false;
    QTest::newRow("accdb") << "albums.accdb" << false;
    QTest::newRow("no suffix") << "albums" << false;
}

void TestBDGestReader::takesOnlyDatabases()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    Fixture fixture;
    QVERIFY(ImportFixtures::writeFile(fixture.path(QStringLiteral("first.mdb")), "x"));
    QVERIFY(fixture.reader.setFileName(fixture.path(QStringLiteral("first.mdb"))));
    QVERIFY(ImportFixtures::writeFile(fixture.path(name), "x"));
    QCOMPARE(fixture.reader.canRead(fixture.path(name)), taken);
    QCOMPARE(fixture.reader.setFileName(fixture.path(name)), taken);
    // A refused or missing file leaves the name before it.
    QCOMPARE(fixture.reader.fileName(), fixture.path(taken ? name : QStringLiteral("first.mdb")));
    QVERIFY(!fixture.reader.setFileName(fixture.path(QStringLiteral("missing.mdb"))));
    QCOMPARE(fixture.reader.fileName(), fixture.path(taken ? name : QStringLiteral("first.mdb")));
}

void TestBDGestReader::albumsBecomeItems()
{
    Fixture fixture;
    QVERIFY(ImportFixtures::writeCover(fixture.dir.filePath(QStringLiteral("Couvertures/lotus.jpg"))));
    const auto items = fixture.readSqlite({album()}, true);
    QCOMPARE(items.size(), 1);
    const QHash<QString, QString> expected{
        {"table", "bd"},
        {"reserved_web_import_source", "BDGest"},
        {"reserved_web_import_id", "1234"},
        {"number", "1.00"},
        {"title", QString::fromUtf8("Le Lotus bleu")},
        {"serie", "Tintin"},
        {"buy_date", QString::number(QDate(2004, 5, 6).toJulianDay())},
        {"buy_price", priceText("12.5000")},
        {"editor", "Casterman"},
        {"state", "6"},
        {"format", "Manga"},
        {"edition_type", "Originale"},
        {"dedicated", "0"},
        {"collection", "Tintin"},
        {"cotation", priceText("40.0000")},
        {"eancode", "9782203001053"},
        {"legal_printing_date", "1946"},
        {"pages_number", "62.00"},
        {"printing_end", QString::number(QDate(1946, 2, 1).toJulianDay())},
        {"story", QString::fromUtf8("Hergé")},
        {"drawing", QString::fromUtf8("Hergé")},
        {"colors", QString::fromUtf8("Studios Hergé")},
        {"reserved_date_last_modification",
         QString::number(QDateTime(QDate(2010, 1, 2), QTime(3, 4, 5)).toSecsSinceEpoch())},
        // The comics mask has no numbered text tabs: the texts stand as they are, and the
        // import leaves them out.
        {"reserved_text_tab_0", "Deux\nlignes"},
        {"reserved_text_tab_2", QString::fromUtf8("Un résumé")},
        {"image", fixture.dir.filePath(QStringLiteral("Couvertures/lotus.jpg"))}};
    QCOMPARE(items.first(), expected);
}

void TestBDGestReader::valuesAreConverted_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("stored"); // null: no entry

    QTest::newRow("state 0") << QVariantMap{{"Etat", 0}} << "state"
                             << "2";
    QTest::newRow("state 4") << QVariantMap{{"Etat", 4}} << "state"
                             << "8";
    QTest::newRow("state past the table") << QVariantMap{{"Etat", 7}} << "state"
                                          << "";
    QTest::newRow("format 0") << QVariantMap{{"Format", 0}} << "format"
                              << "Normal";
    QTest::newRow("format past the table") << QVariantMap{{"Format", 6}} << "format"
                                           << "";
    QTest::newRow("not first edition") << QVariantMap{{"EdO", 0}} << "edition_type" << QString();
    QTest::newRow("no edition") << QVariantMap{{"EdO", QVariant()}} << "edition_type" << QString();
    QTest::newRow("special issue") << QVariantMap{{"HorsSerie", 1}} << "dedicated"
                                   << "1";
    QTest::newRow("pages not a number") << QVariantMap{{"NbPages", QVariant()}, {"Num", "HS"}} << "number"
                                        << "HS";
    QTest::newRow("impossible date") << QVariantMap{{"DateImpression", "2004-02-30"}} << "printing_end"
                                     << "0";
    QTest::newRow("modified before 1970")
        << QVariantMap{{"DateMod", "1969-12-31T23:59:00"}} << "reserved_date_last_modification"
        << "-60";
    QTest::newRow("no series") << QVariantMap{{"IdSerie", 9}} << "serie" << QString();
}

void TestBDGestReader::valuesAreConverted()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QString, code);
    QFETCH(QString, stored);
    Fixture fixture;
    const auto items = fixture.readSqlite({album(changes)});
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().value(code), stored);
    QCOMPARE(items.first().contains(code), !stored.isNull());
}

void TestBDGestReader::authorsAndCovers_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<bool>("images");
    QTest::addColumn<QString>("cover");   // file written under the database's folder
    QTest::addColumn<QString>("link");    // the cover as a link to this file
    QTest::addColumn<QString>("drawing"); // null: no entry
    QTest::addColumn<QString>("picture"); // relative; "-" for no entry

    const QString herge = QString::fromUtf8("Hergé");
    QTest::newRow("cover") << QVariantMap() << true << "Couvertures/lotus.jpg" << QString() << herge
                           << "Couvertures/lotus.jpg";
    QTest::newRow("pictures not imported")
        << QVariantMap() << false << "Couvertures/lotus.jpg" << QString() << herge << "-";
    QTest::newRow("cover file missing") << QVariantMap() << true << QString() << QString() << herge << "";
    QTest::newRow("no cover") << QVariantMap{{"Couverture", QVariant()}} << true << QString() << QString() << herge
                              << "-";
    QTest::newRow("cover out of its folder")
        << QVariantMap{{"Couverture", "../lotus.jpg"}} << true << "lotus.jpg" << QString() << herge << "";
    QTest::newRow("cover linked out") << QVariantMap() << true << "Couvertures/lotus.jpg"
                                      << "elsewhere/lotus.jpg" << herge << "";
    QTest::newRow("no drawer") << QVariantMap{{"IdDessinateur", QVariant()}} << false << QString() << QString()
                               << QString() << "-";
    QTest::newRow("unknown drawer") << QVariantMap{{"IdDessinateur", 7}} << false << QString() << QString() << QString()
                                    << "-";
    QTest::newRow("two first names") << QVariantMap{{"IdDessinateur", 2}} << false << QString() << QString()
                                     << QString::fromUtf8("Studios Hergé") << "-";
}

void TestBDGestReader::authorsAndCovers()
{
    QFETCH(QVariantMap, changes);
    QFETCH(bool, images);
    QFETCH(QString, cover);
    QFETCH(QString, link);
    QFETCH(QString, drawing);
    QFETCH(QString, picture);
    Fixture fixture;
    if (!link.isEmpty()) {
        QVERIFY(ImportFixtures::writeCover(fixture.dir.filePath(link)));
        QVERIFY(QDir().mkpath(QFileInfo(fixture.dir.filePath(cover)).absolutePath()));
        QVERIFY(QFile::link(fixture.dir.filePath(link), fixture.dir.filePath(cover)));
    } else if (!cover.isEmpty()) {
        QVERIFY(ImportFixtures::writeCover(fixture.dir.filePath(cover)));
    }
    const auto items = fixture.readSqlite({album(changes)}, images);
    QCOMPARE(items.size(), 1);
    // The multi-valued drawer keeps the author's name as one value.
    QCOMPARE(items.first().value("drawing"), drawing);
    QCOMPARE(items.first().contains("drawing"), !drawing.isNull());
    if (picture == "-") {
        QVERIFY(!items.first().contains("image"));
        return;
    }
    QVERIFY(items.first().contains("image"));
    QCOMPARE(items.first().value("image"), picture.isEmpty() ? QString() : fixture.dir.filePath(picture));
}

void TestBDGestReader::albumsWithoutValues()
{
    Fixture fixture;
    QVariantMap empty;
    for (const QString &column : BDGestReader::albumColumns())
        empty.insert(column, QVariant());
    empty.insert("IdDessinateur", QVariant());
    empty.insert("IdColoriste", QVariant());
    empty.insert("IdScenariste", QVariant());
    empty.insert("IdSerie", QVariant());
    empty.insert("Couverture", QVariant());
    const auto items = fixture.readSqlite({album({{"Titre", "First"}}), empty, album({{"Titre", "Third"}})});
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).value("title"), QStringLiteral("First"));
    QCOMPARE(items.at(1).value("title"), QStringLiteral("Third"));
}

void TestBDGestReader::withoutComicsMask()
{
    Fixture fixture(QStringLiteral("book"));
    const auto items = fixture.readSqlite({album(), album({{"IdAlbum", 2}})});
    QVERIFY(items.isEmpty());
    QCOMPARE(fixture.reader.skippedItemCount(), 2);
}

void TestBDGestReader::missingColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");

    QTest::newRow("album cover") << "ALBUMS"
                                 << "Couverture";
    QTest::newRow("author's first name") << "AUTEURS"
                                         << "Prenom";
    QTest::newRow("series title") << "SERIES"
                                  << "Titre";
}

void TestBDGestReader::missingColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QList<ImportFixtures::Table> tables = ImportFixtures::bdgestTables({album()}, authors, series);
    for (ImportFixtures::Table &each : tables) {
        if (each.name != table)
            continue;
        int at = 0;
        while (each.columns.at(at).first != column)
            ++at;
        each.columns.removeAt(at);
        for (QVariantList &row : each.rows)
            row.removeAt(at);
    }
    QTemporaryDir dir;
    const QString sqlite = dir.filePath(QStringLiteral("tables.sqlite"));
    QVERIFY(ImportFixtures::writeSqlite(sqlite, tables));
    QList<QSqlRecord> rows;
    QString error;
    QVERIFY(!BDGestReader::albumRows(ImportFixtures::sqliteRows(sqlite, "ALBUMS"),
                                     ImportFixtures::sqliteRows(sqlite, "AUTEURS"),
                                     ImportFixtures::sqliteRows(sqlite, "SERIES"), &rows, &error));
    QCOMPARE(error, QStringLiteral("no column %1.%2 in the database").arg(table, column));
}

void TestBDGestReader::accessFileGivesTheSameItems()
{
    Fixture fixture;
    QVERIFY(ImportFixtures::writeCover(fixture.dir.filePath(QStringLiteral("Couvertures/lotus.jpg"))));
    const QList<QVariantMap> albums{album(), album({{"IdAlbum", 2},
                                                    {"Titre", "Sans auteur"},
                                                    {"IdDessinateur", QVariant()},
                                                    {"PrixAchat", QVariant()},
                                                    {"DateAchat", QVariant()},
                                                    {"EdO", 0},
                                                    {"Couverture", QVariant()}})};
    const auto expected = fixture.readSqlite(albums, true);
    QCOMPARE(expected.size(), 2);

    const QString database = fixture.path();
    QFile::remove(database);
    QString error;
    QVERIFY2(ImportFixtures::writeMdb(database, ImportFixtures::bdgestTables(albums, authors, series), &error),
             qPrintable(error));
    // The file is one that the Access tools read.
    const QString tablesTool = QStandardPaths::findExecutable(QStringLiteral("mdb-tables"));
    const QString exportTool = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    QVERIFY2(!tablesTool.isEmpty() && !exportTool.isEmpty(), "mdbtools is not installed");
    QCOMPARE(ImportFixtures::run(tablesTool, {"-1", database}).split('\n', Qt::SkipEmptyParts),
             (QStringList{"ALBUMS", "AUTEURS", "SERIES"}));
    const QStringList exported = ImportFixtures::run(exportTool, {"-T", "%Y-%m-%dT%H:%M:%S", database, "ALBUMS"})
                                     .split('\n', Qt::SkipEmptyParts);
    QVERIFY(exported.first().startsWith("IdAlbum,Num,Titre,IdSerie,DateAchat,PrixAchat"));
    QVERIFY2(exported.join('\n').contains(",\"Le Lotus bleu\",1,\"2004-05-06T00:00:00\",12.5000,"),
             qPrintable(exported.join('\n')));
    QVERIFY2(exported.join('\n').contains("\"Sans auteur\",1,,,"), qPrintable(exported.join('\n')));

    QVERIFY(fixture.reader.setFileName(database));
    fixture.reader.setImportImages(true);
    QSignalSpy spy(&fixture.reader, &ThirdPartyReaderInterface::message);
    const auto items = fixture.reader.readItems();
    QVERIFY2(!fixture.reader.hasError(), qPrintable(fixture.reader.errorString()));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(items, expected);
}

void TestBDGestReader::accessFileWithoutTable()
{
    Fixture fixture;
    QList<ImportFixtures::Table> tables = ImportFixtures::bdgestTables({album()}, authors, series);
    tables.removeAt(1); // AUTEURS
    QString error;
    QVERIFY2(ImportFixtures::writeMdb(fixture.path(), tables, &error), qPrintable(error));
    QVERIFY(fixture.reader.setFileName(fixture.path()));
    QSignalSpy spy(&fixture.reader, &ThirdPartyReaderInterface::message);
    QVERIFY(fixture.reader.readItems().isEmpty());
    QVERIFY(fixture.reader.hasError());
    QCOMPARE(spy.count(), 1);
    QVERIFY2(spy.first().first().toString().startsWith("Can't execute the query: "),
             qPrintable(spy.first().first().toString()));
}

void TestBDGestReader::damagedDatabases_data()
{
    QTest::addColumn<QString>("damage");

    QTest::newRow("random bytes") << "random";
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("usage map out of its page") << "map";
    QTest::newRow("text file") << "text";
    QTest::newRow("empty") << "empty";
    QTest::newRow("path with a semicolon") << "semicolon";
}

void TestBDGestReader::damagedDatabases()
{
    QFETCH(QString, damage);
    Fixture fixture;
    QString path = fixture.path();
    if (damage == "semicolon")
        path = fixture.path(QStringLiteral("my;DBQ=other.mdb"));
    QString error;
    QVERIFY2(ImportFixtures::writeMdb(path, ImportFixtures::bdgestTables({album()}, authors, series), &error),
             qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    if (damage == "random") {
        QRandomGenerator random(7);
        for (char &byte : bytes)
            byte = char(random.bounded(256));
    } else if (damage == "truncated") {
        bytes.truncate(4096 * 3 + 100);
    } else if (damage == "map") {
        // The albums' page map named by a row its page lacks: the driver breaks on it.
        bytes[4096 * 3 + 0x37] = char(0xD5);
    } else if (damage == "text") {
        bytes = "IdAlbum;Titre\n1;Tintin\n";
    } else if (damage == "empty") {
        bytes.clear();
    }
    file.resize(0);
    file.write(bytes);
    file.close();

    QVERIFY(fixture.reader.setFileName(path));
    QSignalSpy spy(&fixture.reader, &ThirdPartyReaderInterface::message);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(fixture.reader.readItems().isEmpty());
    QVERIFY(fixture.reader.hasError());
    QCOMPARE(spy.count(), 1);
    QVERIFY2(spy.first().first().toString().startsWith("Can't open the database: ") ||
                 spy.first().first().toString().startsWith("Can't execute the query: "),
             qPrintable(spy.first().first().toString()));
    QVERIFY(clock.elapsed() < 60000);
}

void TestBDGestReader::brokenHelperOutput_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("message");

    // A table's column list, then its type list, claiming a thousand million entries.
    const quint32 huge = 0x40000003;
    for (int broken : {0, 1}) {
        QByteArray output;
        QDataStream out(&output, QIODevice::WriteOnly);
        out.setVersion(AccessRowsProtocol::streamVersion);
        out << AccessRowsProtocol::magic() << quint8(AccessRowsProtocol::Table) << QStringLiteral("ALBUMS");
        if (broken == 0)
            out << huge << QStringLiteral("IdAlbum");
        else
            out << QStringList{QStringLiteral("IdAlbum")} << huge << qint32(4);
        out << quint8(AccessRowsProtocol::End);
        QTest::newRow(broken == 0 ? "columns past the end" : "types past the end")
            << output << "Can't open the database: the reader of Access files stopped before the end of this file";
    }
}

// The helper's output is read as outside data: a count it cannot hold is refused before any
// room is made for it.
void TestBDGestReader::brokenHelperOutput()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, message);
    Fixture fixture;
    QVERIFY(ImportFixtures::writeFile(fixture.path(), "placeholder"));
    QVERIFY(fixture.reader.setFileName(fixture.path()));
    QSignalSpy spy(&fixture.reader, &ThirdPartyReaderInterface::message);
    helperOutput = output;
    HelperProcess::setRunner(answerHelper);
    const auto items = fixture.reader.readItems();
    HelperProcess::setRunner(nullptr);
    QVERIFY(items.isEmpty());
    QVERIFY(fixture.reader.hasError());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toString(), message);
}

QTEST_MAIN(TestBDGestReader)
#include "tst_bdgestreader.moc"
