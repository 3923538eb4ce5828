/*
 * Exercises DBFactory against a real database and real picture files. init() builds a fresh
 * collection with a books and a films table for each test, and the tests then write through the
 * factory and check the result with plain SQL, with the files on disk and with the state left in
 * the snapshots. book(), sharedChange() and insert() prepare the usual inputs. Many tests compare
 * the column with the file, because a picture is a file in the record's folder while its column
 * holds only a short marker text.
 */
#include "dbfactory.h"
#include "dbrecordmodification.h"
#include "dbrecordsnapshot.h"
#include "testcollection.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

namespace
{

// A new snapshot that has no id yet. The front column is set only for a valid variant, so by
// default it is absent from the record rather than present with a null, which gives the record a
// different shape.
DBRecordSnapshot book(const QString &title, const QVariant &front = QVariant())
{
    DBRecordSnapshot snapshot(QStringLiteral("books"));
    snapshot.setValue(QStringLiteral("title"), title);
    if (front.isValid())
        snapshot.setValue(QStringLiteral("front"), front);
    return snapshot;
}

// One row for all ids. The snapshots list stays empty, so a test that wants the write reflected in
// its snapshots has to append their addresses itself.
DBRecordModification sharedChange(const QList<qint64> &ids, const QStringList &columns, const QList<QVariant> &row)
{
    DBRecordModification change;
    change.table = QStringLiteral("books");
    change.columns = columns;
    change.ids = ids;
    change.rows = {row};
    return change;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY leaves only this helper when it fails: the failure is recorded, but the calling test
    // runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// Reading, inserting and updating records with their pictures, and the small operations
// on simple lists, the trash and attached files, on real collection folders.
class TestDBRecords : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadRecords();
    void insertRecordStoresPictures();
    void insertRefusesStoredSnapshot();
    void insertNewRecordsIsAllOrNothing();
    void insertNewRecordsOfSeveralShapes();
    void insertNewRecordsKeepsGivenDates();
    void insertTellsWhatItWrote();
    void newIdGetsAnEmptyFolder();
    void textWithNulIsSaved_data();
    void textWithNulIsSaved();
    void storeImageValue_data();
    void storeImageValue();
    void sharedRowSetsPictures();
    void skipImagesLeavesPictures();
    void modifiedIdCounts_data();
    void modifiedIdCounts();
    void rowPerRecord();
    void entriesOfNeitherShapeWriteNothing();
    void failedUpdateKeepsOldPicture();
    void clearTagColumnAddsMissingColumn();
    void attachedFilesSize();
    void tagListRecords();
    void trashRecords();

private:
    DBFactory *factory() const { return m_collection->factory(); }
    // A failed insert only prints a warning and still returns the snapshot's id, so the caller's
    // own checks have to notice it.
    qint64 insert(const QString &title, const QVariant &front = QVariant());

    std::unique_ptr<TestCollection> m_collection;
    // Lives as long as the test object, not as long as one test, so files written here by one test
    // are still present in the next.
    QTemporaryDir m_imports;
};

void TestDBRecords::init()
{
    m_collection = std::make_unique<TestCollection>();
    m_collection->setTable(QStringLiteral("books"),
                           {QStringLiteral("title:text"), QStringLiteral("front:image"), QStringLiteral("back:image")});
    m_collection->setTable(QStringLiteral("films"), {QStringLiteral("title:text")});
    // Has to be set before openAndSync(), which creates the tag columns:
    // clearTagColumnAddsMissingColumn() needs list 1 to have its column and list 3 to have none
    // yet.
    m_collection->dbData.maxTagId = 2;
    QVERIFY(m_collection->openAndSync());
    // A picture given as a path is taken only from a registered folder, so the tests put their
    // import files here.
    factory()->setImageFolders({m_imports.path()});
}

void TestDBRecords::cleanup()
{
    m_collection.reset();
}

qint64 TestDBRecords::insert(const QString &title, const QVariant &front)
{
    DBRecordSnapshot snapshot = book(title, front);
    QString error;
    if (!factory()->insertRecord(snapshot, true, &error))
        qWarning("%s", qPrintable(error));
    return snapshot.id();
}

void TestDBRecords::loadRecords()
{
    const qint64 dune = insert(QStringLiteral("Dune"));
    const qint64 emma = insert(QStringLiteral("Emma"));
    // Written by plain SQL to give the film an id of the test's choosing, well away from those of
    // the two books.
    QVERIFY(factory()->executeQuery(QStringLiteral("INSERT INTO films (id, title) VALUES (12, 'Alien')")));
    // Mixes two tables, a snapshot without an id (-1), an id with no row (999) and the same record
    // twice. The snapshots that find no row stay empty and do not stop the others from loading.
    QVector<DBRecordSnapshot> snapshots{
        DBRecordSnapshot(QStringLiteral("books"), dune), DBRecordSnapshot(QStringLiteral("films"), 12),
        DBRecordSnapshot(QStringLiteral("books"), -1),   DBRecordSnapshot(QStringLiteral("books"), 999),
        DBRecordSnapshot(QStringLiteral("books"), emma), DBRecordSnapshot(QStringLiteral("books"), emma)};
    factory()->loadRecords(snapshots);
    QCOMPARE(snapshots.at(0).value(QStringLiteral("title")).toString(), QStringLiteral("Dune"));
    QCOMPARE(snapshots.at(1).value(QStringLiteral("title")).toString(), QStringLiteral("Alien"));
    QVERIFY(snapshots.at(2).record().isEmpty());
    QVERIFY(snapshots.at(3).record().isEmpty());
    // Of two snapshots of one record, the later is filled.
    QVERIFY(snapshots.at(4).record().isEmpty());
    QCOMPARE(snapshots.at(5).value(QStringLiteral("title")).toString(), QStringLiteral("Emma"));
    // Both books carry the same number of fields, so the second one of the table was loaded as
    // completely as the first.
    QCOMPARE(snapshots.at(5).record().count(), snapshots.at(0).record().count());
}

void TestDBRecords::insertRecordStoresPictures()
{
    const QString png = m_imports.filePath(QStringLiteral("scan.png"));
    QVERIFY(TestCollection::image(Qt::blue).save(png));
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("private.png"));
    QVERIFY(TestCollection::image(Qt::green).save(outside));

    // The two image fields take the two accepted forms of a picture: an image held in memory for
    // front and a file path for back.
    DBRecordSnapshot snapshot = book(QStringLiteral("Dune"), TestCollection::image(Qt::red));
    snapshot.setValue(QStringLiteral("back"), png);
    QVERIFY(factory()->insertRecord(snapshot, true));
    QVERIFY(snapshot.id() > 0);
    QVERIFY(snapshot.imageChanged);
    // The colour is tested against a threshold and not for equality, since pictures are stored as
    // JPEG and lossy compression shifts the values a little.
    QVERIFY(QImage(m_collection->picturePath("books", snapshot.id(), "front")).pixelColor(5, 5).red() > 200);
    QVERIFY(QImage(m_collection->picturePath("books", snapshot.id(), "back")).pixelColor(5, 5).blue() > 200);
    // Each column holds 1 for a stored picture, so the sum is 2. A null in either would make the
    // whole sum null, which reads as 0.
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT front + back FROM books")).toInt(), 2);

    // A path outside the registered folders, or a missing file, is no picture.
    for (const QString &path : {outside, m_imports.filePath(QStringLiteral("missing.png"))}) {
        DBRecordSnapshot other = book(QStringLiteral("Other"), path);
        // An unusable path does not fail the insert: the record is saved, with no file and a null
        // column.
        QVERIFY(factory()->insertRecord(other, true));
        QVERIFY(!QFileInfo::exists(m_collection->picturePath("books", other.id(), "front")));
        QVERIFY(m_collection->scalar(QStringLiteral("SELECT front FROM books WHERE id = %1").arg(other.id())).isNull());
    }
}

void TestDBRecords::insertRefusesStoredSnapshot()
{
    DBRecordSnapshot snapshot = book(QStringLiteral("Dune"));
    QVERIFY(factory()->insertRecord(snapshot, true));
    const qint64 id = snapshot.id();
    QString error;
    // The first insert gave the snapshot its id, and a snapshot with an id counts as stored. The
    // second call must fail with a message, keep that id and add no row.
    QVERIFY(!factory()->insertRecord(snapshot, true, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(snapshot.id(), id);
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT count(*) FROM books")).toInt(), 1);
}

void TestDBRecords::insertNewRecordsIsAllOrNothing()
{
    QVector<DBRecordSnapshot> snapshots;
    for (int i = 0; i < 5; ++i)
        snapshots.append(book(QStringLiteral("Book %1").arg(i), TestCollection::image(Qt::red)));
    QVERIFY(factory()->insertNewRecords(snapshots));
    for (const DBRecordSnapshot &snapshot : qAsConst(snapshots))
        QVERIFY(QFileInfo::exists(m_collection->picturePath("books", snapshot.id(), "front")));
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT count(*) FROM books")).toInt(), 5);

    // The third record names a table that does not exist, so the batch fails after two good
    // records with pictures. Their rows, folders and ids all have to be taken back, and the fourth
    // must not be written either.
    QVector<DBRecordSnapshot> failing{book(QStringLiteral("A"), TestCollection::image(Qt::red)),
                                      book(QStringLiteral("B"), TestCollection::image(Qt::red)),
                                      DBRecordSnapshot(QStringLiteral("missing")), book(QStringLiteral("C"))};
    failing[2].setValue(QStringLiteral("title"), QStringLiteral("nowhere"));
    QString error;
    QVERIFY(!factory()->insertNewRecords(failing, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT count(*) FROM books")).toInt(), 5);
    // SQLite hands out ids upwards from the last one. With five books numbered 1 to 5, A and B
    // would have received 6 and 7, so those are the folders that must not remain.
    const qint64 next = snapshots.last().id() + 1;
    for (const DBRecordSnapshot &snapshot : qAsConst(failing))
        QCOMPARE(snapshot.id(), qint64(-1));
    QVERIFY(!QFileInfo::exists(factory()->recordDataPath(QStringLiteral("books"), next)));
    QVERIFY(!QFileInfo::exists(factory()->recordDataPath(QStringLiteral("books"), next + 1)));
}

void TestDBRecords::insertNewRecordsOfSeveralShapes()
{
    // Tables and column sets mixed in one import: each record keeps its own values.
    QVector<DBRecordSnapshot> snapshots{book(QStringLiteral("Dune")), DBRecordSnapshot(QStringLiteral("films")),
                                        book(QStringLiteral("Emma"), TestCollection::image(Qt::red)),
                                        DBRecordSnapshot(QStringLiteral("books")), book(QStringLiteral("Ulysses"))};
    snapshots[1].setValue(QStringLiteral("title"), QStringLiteral("Alien"));
    // Setting back before title gives this record another field order as well as another column
    // set. The text 1 is stored as it stands, without a picture file behind it.
    snapshots[3].setValue(QStringLiteral("back"), QStringLiteral("1"));
    snapshots[3].setValue(QStringLiteral("title"), QStringLiteral("Nadja"));
    QVERIFY(factory()->insertNewRecords(snapshots));
    // After the colon comes one character for front and one for back, with a dash for null:
    // Emma:1- has only a front, Nadja:-1 only a back.
    QCOMPARE(m_collection->column(QStringLiteral("SELECT title || ':' || ifnull(front, '-') || ifnull(back, '-') "
                                                 "FROM books ORDER BY id")),
             (QStringList{"Dune:--", "Emma:1-", "Nadja:-1", "Ulysses:--"}));
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT title FROM films")).toString(), QStringLiteral("Alien"));
}

void TestDBRecords::insertNewRecordsKeepsGivenDates()
{
    // An import stamps its records and lays the source's dates over the stamp; the insert keeps
    // them, where a record inserted as new is dated now.
    DBRecordSnapshot imported = book(QStringLiteral("Old"));
    // The stamp must come first, because it would otherwise replace the date set on the next line.
    imported.stampCreation(factory()->tableFactory());
    imported.setValue(reservedDateCreationName(), QStringLiteral("1234567890"));
    QVector<DBRecordSnapshot> kept{imported};
    QVERIFY(factory()->insertNewRecords(kept, nullptr, DBFactory::KeepStamps));
    // A second copy of the same unsaved snapshot, so the two inserts differ only in the stamp
    // argument.
    QVector<DBRecordSnapshot> stamped{imported};
    // Taken before the insert, so the comparison below holds even if the clock moves on to the
    // next second in between.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    QVERIFY(factory()->insertNewRecords(stamped));
    QCOMPARE(
        m_collection
            ->scalar(QStringLiteral("SELECT reserved_date_creation FROM books WHERE id = %1").arg(kept.first().id()))
            .toLongLong(),
        Q_INT64_C(1234567890));
    QVERIFY(
        m_collection
            ->scalar(QStringLiteral("SELECT reserved_date_creation FROM books WHERE id = %1").arg(stamped.first().id()))
            .toLongLong() >= before);
}

// A record inserted without a trash flag is out of the trash, which spares its creation command
// an UPDATE; any record given the flag, whatever its value, is told apart. Each shares the
// names of its fields with the records of its shape.
void TestDBRecords::insertTellsWhatItWrote()
{
    QVector<DBRecordSnapshot> snapshots{book("Dune"), book("Emma"), book("Nadja"), book("Ulysses"), book("Zazie")};
    snapshots[1].setValue(QStringLiteral("reserved_trash_tag"), 1);
    // A null integer is still a given flag: the field is in the record, so the insert does not
    // report the record as out of the trash.
    snapshots[2].setValue(QStringLiteral("reserved_trash_tag"), QVariant(QVariant::Int));
    // SQLite ignores case in column names, so this sets the same flag. Ulysses does end up in the
    // trash, as the last query on the stored rows shows.
    snapshots[3].setValue(QStringLiteral("RESERVED_TRASH_TAG"), 1);
    QVERIFY(factory()->insertNewRecords(snapshots));
    const QList<bool> outOfTrash{true, false, false, false, true};
    for (int i = 0; i < snapshots.size(); ++i) {
        const DBRecordSnapshot &snapshot = snapshots.at(i);
        QCOMPARE(snapshot.insertedOutOfTrash, outOfTrash.at(i));
        const QString inTrash = QStringLiteral("SELECT reserved_trash_tag IS NOT NULL FROM books WHERE id = %1");
        // The report is checked in one direction only. A true promises that the row is out of the
        // trash, while a false promises nothing: Nadja has false and is not among the records in
        // the trash.
        if (snapshot.insertedOutOfTrash)
            QVERIFY(!m_collection->scalar(inTrash.arg(snapshot.id())).toBool());
        QStringList names;
        for (int f = 0; f < snapshot.record().count(); ++f)
            names << snapshot.record().fieldName(f);
        QVERIFY(snapshot.sharedFieldNames());
        // The shared list must keep the order of the record's own fields, not just hold the same
        // names.
        QCOMPARE(*snapshot.sharedFieldNames(), names);
    }
    // Dune and Zazie have the same shape, with records of other shapes between them, so a shared
    // list has to outlast a change of shape within the batch.
    QCOMPARE(snapshots.first().sharedFieldNames(), snapshots.last().sharedFieldNames());
    QCOMPARE(m_collection->column(QStringLiteral("SELECT title FROM books WHERE reserved_trash_tag = 1 ORDER BY id")),
             (QStringList{"Emma", "Ulysses"}));

    // A refused batch leaves nothing that claims a row.
    QVector<DBRecordSnapshot> refused{book("Alien"), book("Brazil")};
    // Only the second record is faulty. Alien could be inserted by itself, but the batch is undone
    // as a whole, so its mark has to be withdrawn too.
    refused[1].setValue(QStringLiteral("no_such_column"), 1);
    QVERIFY(!factory()->insertNewRecords(refused));
    for (const DBRecordSnapshot &snapshot : qAsConst(refused))
        QVERIFY(!snapshot.insertedOutOfTrash);
}

void TestDBRecords::newIdGetsAnEmptyFolder()
{
    const qint64 first = insert(QStringLiteral("Dune"));
    // What a record removed in a crashed run left under the id SQLite hands out next.
    const QString stale = factory()->recordDataPath(QStringLiteral("books"), first + 1);
    writeFile(stale + QStringLiteral("files/letter.txt"), "old");
    writeFile(stale + QStringLiteral("back.jpg"), "old");
    const qint64 second = insert(QStringLiteral("Emma"), TestCollection::image(Qt::red));
    // Guards the assumption made above: with any other id the stale folder would not belong to
    // Emma and the next check would prove nothing.
    QCOMPARE(second, first + 1);
    // Both the old back picture and the files subfolder are gone. Only the picture that came with
    // the new record is left.
    QCOMPARE(QDir(stale).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"front.jpg"});
}

void TestDBRecords::textWithNulIsSaved_data()
{
    QTest::addColumn<QString>("write");
    QTest::newRow("insert") << "insert";
    QTest::newRow("insert of a batch") << "batch";
    QTest::newRow("update of one row") << "shared";
    QTest::newRow("update per record") << "per record";
}

// A pasted or imported text may hold U+0000: the record is saved, without the character.
void TestDBRecords::textWithNulIsSaved()
{
    QFETCH(QString, write);
    // One NUL sits inside the text and one at its end, so cutting the text at the first would
    // leave Du and trimming the end would miss the inner one.
    const QString text = QStringLiteral("Du") + QChar(0) + QStringLiteral("ne") + QChar(0);
    QString error;
    if (write == QLatin1String("insert")) {
        DBRecordSnapshot snapshot = book(text);
        QVERIFY2(factory()->insertRecord(snapshot, true, &error), qPrintable(error));
    } else if (write == QLatin1String("batch")) {
        QVector<DBRecordSnapshot> snapshots{book(text)};
        QVERIFY2(factory()->insertNewRecords(snapshots, &error), qPrintable(error));
    } else {
        const qint64 id = insert(QStringLiteral("Emma"));
        DBRecordModification change = sharedChange({id}, {"title"}, {text});
        // One id with one row also counts as a shared row, so a second record is needed to reach
        // the shape with a row per record.
        if (write == QLatin1String("per record"))
            change.rows = {{text}, {text}};
        change.ids = write == QLatin1String("per record") ? QList<qint64>{id, insert(QStringLiteral("Nadja"))}
                                                          : QList<qint64>{id};
        QList<DBRecordModification> changes{change};
        QVERIFY2(factory()->writeRecordModifications(changes, false, &error), qPrintable(error));
    }
    // SQLite's length() stops at the first NUL, so a title saved with the character would give 2
    // here. Dune4 means that all four letters are stored and nothing lies between them.
    const QStringList stored = m_collection->column(QStringLiteral("SELECT title || length(title) FROM books"));
    QVERIFY(!stored.isEmpty());
    for (const QString &title : stored)
        QCOMPARE(title, QStringLiteral("Dune4"));
}

void TestDBRecords::storeImageValue_data()
{
    // Either a keyword for which the test prepares a value, or, for the texts 1 and empty, the
    // value itself.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("hadPicture");
    QTest::addColumn<QString>("result"); // "null" for a null text
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("hasPicture");

    QTest::newRow("new picture") << "image" << false << "1" << true << true;
    QTest::newRow("replaced picture") << "image" << true << "1" << true << true;
    QTest::newRow("picture kept") << "1" << true << "1" << false << true;
    // A null text and an empty one mean different things here: null when there was no picture to
    // remove, empty when one was removed.
    QTest::newRow("removed, none there") << "" << false << "null" << false << false;
    QTest::newRow("removed") << "" << true << "" << true << false;
    QTest::newRow("file in the import folder") << "import" << false << "1" << true << true;
    QTest::newRow("file elsewhere") << "outside" << false << "null" << false << false;
    // A refused value leaves the existing picture alone: the result is null and unchanged, but the
    // old file is still there.
    QTest::newRow("relative path") << "relative" << true << "null" << false << true;
    QTest::newRow("file that is no picture") << "not a picture" << false << "null" << false << false;
    QTest::newRow("no record id") << "no id" << true << "null" << false << true;
}

void TestDBRecords::storeImageValue()
{
    QFETCH(QString, kind);
    QFETCH(bool, hadPicture);
    QFETCH(QString, result);
    const qint64 id =
        insert(QStringLiteral("Dune"), hadPicture ? QVariant(TestCollection::image(Qt::red)) : QVariant());
    const QString picture = m_collection->picturePath("books", id, "front");
    const QByteArray before = TestCollection::fileBytes(picture);
    QTemporaryDir elsewhere;

    QVariant value;
    QList<qint64> ids{id};
    if (kind == QLatin1String("image")) {
        value = TestCollection::image(Qt::blue);
    } else if (kind == QLatin1String("import") || kind == QLatin1String("outside")) {
        const QString path =
            (kind == QLatin1String("import") ? m_imports.path() : elsewhere.path()) + QStringLiteral("/scan.png");
        QVERIFY(TestCollection::image(Qt::blue).save(path));
        value = path;
    } else if (kind == QLatin1String("relative")) {
        value = QStringLiteral("scan.png");
    } else if (kind == QLatin1String("not a picture")) {
        writeFile(m_imports.filePath(QStringLiteral("notes.png")), "just text");
        value = m_imports.filePath(QStringLiteral("notes.png"));
    } else if (kind == QLatin1String("no id")) {
        value = TestCollection::image(Qt::blue);
        // Only the ids passed to the call are replaced. The checks below still look at the real
        // record, whose picture must not be touched.
        ids = {-1};
    } else {
        value = kind;
    }
    // Starts as true, so a false in the data can only be met if the call itself resets it.
    bool changed = true;
    const QString text =
        factory()->storeImageValue(QStringLiteral("books"), QStringLiteral("front"), value, ids, &changed);
    // QString treats null and empty as equal in a comparison, so a null result is spelled out as a
    // word to tell the two apart.
    QCOMPARE(text.isNull() ? QStringLiteral("null") : text, result);
    QTEST(changed, "changed");
    QTEST(QFileInfo::exists(picture), "hasPicture");
    if (kind == QLatin1String("image") || kind == QLatin1String("import"))
        QVERIFY(QImage(picture).pixelColor(5, 5).blue() > 200);
    else if (QFileInfo::exists(picture))
        QCOMPARE(TestCollection::fileBytes(picture), before);
    // With its last picture gone the record has nothing left on disk, so the folder goes as well.
    if (kind.isEmpty() && hadPicture)
        QVERIFY(!QFileInfo::exists(factory()->recordDataPath(QStringLiteral("books"), id)));
    // No file with .new in its name may be left in any of the cases, hidden ones included. For a
    // folder that does not exist the list is simply empty.
    QCOMPARE(QDir(factory()->recordDataPath(QStringLiteral("books"), id))
                 .entryList(QDir::Hidden | QDir::Files)
                 .filter(QStringLiteral(".new")),
             QStringList());
}

void TestDBRecords::sharedRowSetsPictures()
{
    // Two records without a picture and one with a picture, so the same write has to create files
    // and replace one.
    const QList<qint64> ids{insert("A"), insert("B"), insert("C", TestCollection::image(Qt::red))};
    QVector<DBRecordSnapshot> snapshots;
    for (qint64 id : ids)
        snapshots.append(DBRecordSnapshot(QStringLiteral("books"), id));
    QList<DBRecordModification> changes{
        sharedChange(ids, {"title", "front"}, {QStringLiteral("Same"), TestCollection::image(Qt::blue)})};
    // The entry keeps the addresses of these elements, so the vector must not grow from here until
    // the write is done.
    for (DBRecordSnapshot &snapshot : snapshots)
        changes.first().snapshots.append(&snapshot);
    QVERIFY(factory()->writeRecordModifications(changes, false));
    for (qint64 id : ids)
        QVERIFY(QImage(m_collection->picturePath("books", id, "front")).pixelColor(5, 5).blue() > 200);
    QCOMPARE(m_collection->column(QStringLiteral("SELECT front || title FROM books ORDER BY id")),
             (QStringList{"1Same", "1Same", "1Same"}));
    // The entry now holds the column's text, and the snapshots know their picture changed.
    QCOMPARE(changes.first().rows.first().at(1), QVariant(QStringLiteral("1")));
    for (const DBRecordSnapshot &snapshot : qAsConst(snapshots)) {
        QVERIFY(snapshot.imageChanged);
        // The snapshots take the column's text in place of the image that was passed in.
        QCOMPARE(snapshot.value(QStringLiteral("front")).toString(), QStringLiteral("1"));
    }

    // The second image field is not the main picture.
    for (DBRecordSnapshot &snapshot : snapshots)
        snapshot.imageChanged = false;
    QList<DBRecordModification> backs{sharedChange(ids, {"back"}, {TestCollection::image(Qt::green)})};
    for (DBRecordSnapshot &snapshot : snapshots)
        backs.first().snapshots.append(&snapshot);
    QVERIFY(factory()->writeRecordModifications(backs, false));
    QVERIFY(!snapshots.first().imageChanged);
    // The back picture is written all the same; only the mark on the snapshots is reserved for the
    // first image field.
    QVERIFY(QFileInfo::exists(m_collection->picturePath("books", ids.first(), "back")));
}

void TestDBRecords::skipImagesLeavesPictures()
{
    const qint64 id = insert(QStringLiteral("Dune"), TestCollection::image(Qt::red));
    const QString picture = m_collection->picturePath("books", id, "front");
    const QByteArray before = TestCollection::fileBytes(picture);
    // An empty text for front would remove the picture in a normal write. The second argument
    // below, true, is what makes the write pass over image columns.
    QList<DBRecordModification> changes{sharedChange({id}, {"title", "front"}, {QStringLiteral("Emma"), QString()})};
    QVERIFY(factory()->writeRecordModifications(changes, true));
    QCOMPARE(TestCollection::fileBytes(picture), before);
    // Reads as front 1, title Emma, modification count 1: the marker survives, while the title and
    // the count are still updated.
    QCOMPARE(
        m_collection->scalar(QStringLiteral("SELECT front || title || reserved_modified_id FROM books")).toString(),
        QStringLiteral("1Emma1"));
}

void TestDBRecords::modifiedIdCounts_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("counted");
    // A missing count is taken as 0, so the first change makes it 1. Adding to the null directly
    // in SQL would leave it null.
    QTest::newRow("null") << "NULL" << 1;
    QTest::newRow("four") << "4" << 5;
}

void TestDBRecords::modifiedIdCounts()
{
    QFETCH(QString, stored);
    const qint64 id = insert(QStringLiteral("Dune"));
    // The date is put back to 0 so that a stamp close to now can only come from the write under
    // test.
    QVERIFY(factory()->executeQuery(
        QStringLiteral("UPDATE books SET reserved_modified_id = %1, reserved_date_last_modification = 0").arg(stored)));
    QList<DBRecordModification> changes{sharedChange({id}, {"title"}, {QStringLiteral("Emma")})};
    QVERIFY(factory()->writeRecordModifications(changes, false));
    QTEST(m_collection->scalar(QStringLiteral("SELECT reserved_modified_id FROM books")).toInt(), "counted");
    const qint64 modified =
        m_collection->scalar(QStringLiteral("SELECT reserved_date_last_modification FROM books")).toLongLong();
    QVERIFY(qAbs(modified - QDateTime::currentSecsSinceEpoch()) < 60);
}

void TestDBRecords::rowPerRecord()
{
    const QList<qint64> ids{insert("A"), insert("B")};
    DBRecordModification change;
    change.table = QStringLiteral("books");
    change.columns = QStringList{QStringLiteral("title")};
    change.ids = ids;
    // Row n belongs to id n. The apostrophe would break the statement if the title were pasted
    // into the SQL text without quoting.
    change.rows = {{QStringLiteral("O'Brien")}, {QStringLiteral("Emma")}};
    QList<DBRecordModification> changes{change};
    QVERIFY(factory()->writeRecordModifications(changes, false));
    QCOMPARE(m_collection->column(QStringLiteral("SELECT title || reserved_modified_id FROM books ORDER BY id")),
             (QStringList{"O'Brien1", "Emma1"}));
}

void TestDBRecords::entriesOfNeitherShapeWriteNothing()
{
    const QList<qint64> ids{insert("A"), insert("B"), insert("C")};
    // One row but no ids in the first entry, three ids with two rows in the second: neither
    // hasSharedRow() nor hasRowPerRecord() is true for them.
    DBRecordModification noIds = sharedChange({}, {"title"}, {QStringLiteral("X")});
    DBRecordModification twoRows = sharedChange(ids, {"title"}, {QStringLiteral("X")});
    twoRows.rows.append({QStringLiteral("Y")});
    QList<DBRecordModification> changes{noIds, twoRows};
    // Such entries are passed over and not treated as errors: the call succeeds, and titles and
    // counts stay as inserted, as in A0.
    QVERIFY(factory()->writeRecordModifications(changes, false));
    QCOMPARE(m_collection->column(QStringLiteral("SELECT title || reserved_modified_id FROM books ORDER BY id")),
             (QStringList{"A0", "B0", "C0"}));
}

void TestDBRecords::failedUpdateKeepsOldPicture()
{
    const qint64 id = insert(QStringLiteral("Dune"), TestCollection::image(Qt::red));
    const QString picture = m_collection->picturePath("books", id, "front");
    const QByteArray before = TestCollection::fileBytes(picture);
    // Makes every later UPDATE on books fail inside the database, so the error arises in the
    // statement itself and not from a bad picture or column.
    QVERIFY(factory()->executeQuery(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON books BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    QList<DBRecordModification> changes{sharedChange({id}, {"front"}, {TestCollection::image(Qt::blue)})};
    QString error;
    QVERIFY(!factory()->writeRecordModifications(changes, false, &error));
    QVERIFY(error.contains(QStringLiteral("refused")));
    QCOMPARE(TestCollection::fileBytes(picture), before);
    // Hidden files are listed too, so a new picture left over from the failed write would show up
    // next to front.jpg.
    QCOMPARE(QDir(factory()->recordDataPath(QStringLiteral("books"), id)).entryList(QDir::Files | QDir::Hidden),
             QStringList{"front.jpg"});

    // A removal that does not commit leaves the picture too.
    QList<DBRecordModification> removal{sharedChange({id}, {"front"}, {QString()})};
    QVERIFY(!factory()->writeRecordModifications(removal, false));
    QCOMPARE(TestCollection::fileBytes(picture), before);
}

void TestDBRecords::clearTagColumnAddsMissingColumn()
{
    const qint64 id = insert(QStringLiteral("Dune"));
    QVERIFY(factory()->executeQuery(QStringLiteral("UPDATE books SET reserved_tag_1 = 1")));
    // A list created since the tables were last brought in line.
    m_collection->dbData.maxTagId = 4;
    // The tables were synced with two lists, so column 3 does not exist yet and clearing it has to
    // add it first.
    QVERIFY(factory()->clearTagColumn(3));
    QVERIFY(factory()->executeQuery(QStringLiteral("UPDATE books SET reserved_tag_3 = 1")));
    QVERIFY(factory()->clearTagColumn(1));
    // List 1 was cleared to 0 and list 3 kept its 1, giving 01. A null in either column would make
    // the joined text null.
    QCOMPARE(
        m_collection->scalar(QStringLiteral("SELECT reserved_tag_1 || reserved_tag_3 FROM books WHERE id = %1").arg(id))
            .toString(),
        QStringLiteral("01"));
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT count(*) FROM films WHERE reserved_tag_3 IS NULL")).toInt(),
             0);

    // A table whose mask failed to load is never dropped by it.
    QVERIFY(factory()->executeQuery(QStringLiteral("INSERT INTO films (title) VALUES ('Alien')")));
    // Takes away the description of films while its table stays in the database, then clears a
    // column again. The row inserted above must still be there.
    m_collection->removeTable(QStringLiteral("films"));
    QVERIFY(factory()->clearTagColumn(3));
    QCOMPARE(m_collection->scalar(QStringLiteral("SELECT title FROM films")).toString(), QStringLiteral("Alien"));
}

void TestDBRecords::attachedFilesSize()
{
    const qint64 id = insert(QStringLiteral("Dune"));
    const QString files = factory()->recordFilesPath(QStringLiteral("books"), id);
    const QString gallery = factory()->recordGalleryPath(QStringLiteral("books"), id);
    // Neither folder has been created yet, which counts as size 0.
    QCOMPARE(factory()->attachedFilesSize(QStringLiteral("books"), id), qint64(0));

    // Of these four files only the PDF and the scan count, 1000 + 500 = 1500 bytes. The hidden
    // file and the alias, a small XML file that points to a picture elsewhere, add nothing.
    writeFile(files + QStringLiteral("letter.pdf"), QByteArray(1000, 'x'));
    writeFile(files + QStringLiteral(".hidden"), QByteArray(70, 'x'));
    writeFile(gallery + QStringLiteral("scan.jpg"), QByteArray(500, 'x'));
    writeFile(gallery + QStringLiteral("cover.jpg"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<symlink>\n"
                                                     "  <target val=\"/home/someone/cover.jpg\"/>\n"
                                                     "  <hash val=\"\"/>\n</symlink>\n");
    QCOMPARE(factory()->attachedFilesSize(QStringLiteral("books"), id), qint64(1500));

    // Only a small file that begins as an alias is one: other files count whole.
    const QByteArray emptyTarget = "<symlink><target val=\"\"/></symlink>";
    // An alias without a target points nowhere, so it counts with its own bytes like an ordinary
    // file.
    writeFile(gallery + QStringLiteral("empty.jpg"), emptyTarget);
    const QByteArray otherRoot = "<?xml version=\"1.0\"?><gallery><target val=\"/x\"/></gallery>";
    writeFile(gallery + QStringLiteral("other.xml"), otherRoot);
    // Begins exactly like an alias, but the padding takes it past 100 KB, so it is counted by its
    // size.
    QByteArray large = "<symlink><target val=\"/x\"/></symlink><!--";
    large.append(QByteArray(100 * 1024, ' ')).append("-->");
    writeFile(gallery + QStringLiteral("large.xml"), large);
    QCOMPARE(factory()->attachedFilesSize(QStringLiteral("books"), id),
             qint64(1500 + emptyTarget.size() + otherRoot.size() + large.size()));
}

void TestDBRecords::tagListRecords()
{
    const qint64 dune = insert(QStringLiteral("Dune"));
    insert(QStringLiteral("Emma"));
    // The comparison yields 1 for Dune and 0 for Emma, so one statement both tags the first and
    // untags the second.
    QVERIFY(factory()->executeQuery(QStringLiteral("UPDATE books SET reserved_tag_1 = (id = %1)").arg(dune)));
    QList<QPair<QString, QList<DBRecordLocation>>> records;
    factory()->tagListRecords(1, true, records);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).first, QStringLiteral("books"));
    QCOMPARE(records.at(0).second.size(), 1);
    QCOMPARE(records.at(0).second.first().id, dune);
    // A table without tagged records still gets its pair, with an empty list, so callers cannot
    // take a pair as a sign of a match.
    QCOMPARE(records.at(1).first, QStringLiteral("films"));
    QVERIFY(records.at(1).second.isEmpty());
    // A list whose column no table has yet still gives one pair per table.
    records.clear();
    factory()->tagListRecords(7, true, records);
    QCOMPARE(records.size(), 2);
}

void TestDBRecords::trashRecords()
{
    // These snapshots carry only a table and an id, which is enough to move a record to the trash.
    const QVector<DBRecordSnapshot> snapshots{DBRecordSnapshot(QStringLiteral("books"), insert("A")),
                                              DBRecordSnapshot(QStringLiteral("books"), insert("B"))};
    // Not passed on, so its absence from the result shows that only the given records are flagged.
    insert("C");
    QVERIFY(factory()->trashRecords(snapshots));
    QCOMPARE(m_collection->column(QStringLiteral("SELECT title FROM books WHERE reserved_trash_tag = 1 ORDER BY id")),
             (QStringList{"A", "B"}));
}

QTEST_MAIN(TestDBRecords)
#include "tst_dbrecords.moc"
