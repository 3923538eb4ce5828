// The import thread on a collection made from the "multimedia" template: its refusals, one
// transaction committed before the new records are handed over, cancellation before and after
// the items, the columns it never copies, text tabs remapped, dates and pictures kept,
// attachments copied, and hostile sources that insert nothing.
#include "controllerfixture.h"
#include "deliciouslibraryreader.h"
#include "importfixtures.h"
#include "testreader.h"
#include "testsupport.h"
#include "thirdpartyimportthread.h"
#include "thirdpartyreadersregistry.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Item = QHash<QString, QString>;

namespace
{

// A tab of named text tabs on the book mask, added to the copied template before it opens.
bool addTextTabs(const QString &maskFile)
{
    QFile file(maskFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The whole file is read and closed first, since the same QFile is opened again below to write
    // the result back.
    QByteArray xml = file.readAll();
    file.close();
    // The tab's field_code, others_details, is what gives the book table the column
    // reserved_text_tab_others_details that textTabRemapped() reads. Change one and the other must
    // follow.
    const QByteArray tab =
        "<OBJECT class=\"MaskLayoutTabItemData\"><field_label class=\"GuiLocalizedSring\"><loc_string "
        "val=\"en@Notes\"/>"
        "</field_label><field_code val=\"\"/><index_wysiwyg_view val=\"0\"/><relevance val=\"20\"/><tab_id val=\"n1\"/>"
        "<tabs><OBJECT class=\"MaskLayoutTabSubItemData\"><tab_label class=\"GuiLocalizedSring\">"
        "<loc_string val=\"en@Details\"/></tab_label><field_code val=\"others_details\"/><tab_type val=\"#textfield\"/>"
        "</OBJECT></tabs></OBJECT>";
    // The tab goes in just before the first closing items tag, so it becomes the last entry of
    // that list. A mask without the tag makes the function return false and the fixture stays not
    // ready.
    const int end = xml.indexOf("</items>");
    if (end < 0)
        return false;
    xml.insert(end, tab);
    // Truncate drops the old text before the longer one is written. Comparing the byte count makes
    // a short write a failure too, not just a failed open.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(xml) == xml.size();
}

// Everything one test works on: an open collection, a temporary folder and a source file in it. A
// constructor can't return a failure, so the outcome is kept in ready, and each test checks it
// before touching the rest.
class Fixture
{
public:
    Fixture()
    {
        // The order matters: the mask must be changed before open(), because the collection is
        // made from the copied template. The && skips open() when the mask could not be changed,
        // so ready then stays false.
        ready =
            addTextTabs(collection.home.spacesPath() + QStringLiteral("Multimedia/mask/book.xml")) && collection.open();
        source = dir.filePath(QStringLiteral("source.txt"));
        ready = ready && ImportFixtures::writeFile(source, "the test reader's source");
    }
    // The table name is put into the SQL text because a name can't be bound as a parameter, so
    // pass plain table names and no outside text. The callers here use the default, book.
    qint64 count(const QString &table = QStringLiteral("book")) const
    {
        return collection.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
    }

    // Members are destroyed in reverse order, so the temporary folder with the source goes away
    // while the collection still exists.
    ControllerFixture collection;
    QTemporaryDir dir;
    QString source;
    bool ready = false;
};

// Takes the first argument of every recorded emission, in order. It suits signals whose first
// argument converts to text, such as message; a signal without arguments would break first().
QStringList lines(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &arguments : spy)
        texts << arguments.first().toString();
    return texts;
}

} // namespace

// Each test builds its own Fixture, fills the static fields of TestReader, connects its spies and
// then calls start(). That order is needed: the reader runs on the worker thread and may look at
// the fields at once, and an emission made before a spy exists is lost. Results are read after
// finished has arrived, whose first argument tells success.
class TestThirdPartyImportThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void refusals_data();
    void refusals();
    void startTwice();
    void everyItemSkipped();
    void cancelWhileReading();
    void cancelAfterTheItems();
    void recordsCommittedBeforeTheUpdate();
    void reservedKeysNotCopied();
    void datesKept();
    void textTabRemapped();
    void attachments();
    void refusedAttachmentStoresNothing();
    void readerPictures();
    void folderLeftTakesNoRecord_data();
    void folderLeftTakesNoRecord();
    void hostileSourcesInsertNothing_data();
    void hostileSourcesInsertNothing();
    void manyLinesReachTheWindowOverTurns();
    void repeatedLineCounted();
};

// Runs once, before all the tests. The TestReader object is gone when this function returns, so
// the tests that start an import by TestReader::type rely on what its constructor leaves behind.
void TestThirdPartyImportThread::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    ThirdPartyReadersRegistry::registerReaders();
    TestReader registering;
}

// Qt Test calls this before every test function and again before every data row. The items, the
// hold, the pictures folder and the failure text are static, so without the reset one test's
// settings would leak into the next.
void TestThirdPartyImportThread::init()
{
    TestReader::reset();
}

void TestThirdPartyImportThread::refusals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("said");

    // No reader has number 7, so the refusal comes before the file matters. The other two rows get
    // one same message for different reasons: missing.txt is never written, while source.txt
    // exists but holds plain text that reader 2 does not accept.
    QTest::newRow("type without reader") << 7 << "source.txt"
                                         << "Can't start, invalid reader";
    QTest::newRow("missing file") << int(TestReader::type) << "missing.txt"
                                  << "Can't start, reader can't read file name";
    QTest::newRow("not a database") << 2 << "source.txt"
                                    << "Can't start, reader can't read file name";
}

void TestThirdPartyImportThread::refusals()
{
    QFETCH(int, type);
    QFETCH(QString, file);
    QFETCH(QString, said);
    Fixture fixture;
    QVERIFY(fixture.ready);
    ThirdPartyImportThread thread;
    QSignalSpy messages(&thread, &ThirdPartyImportThread::message);
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    // A refused start() returns false and has already told why: the message is in the spy before
    // the event loop has had a turn.
    QVERIFY(!thread.start(fixture.collection.proxy, type, true, fixture.dir.filePath(file)));
    QCOMPARE(lines(messages), QStringList{said});
    QVERIFY(!thread.isRunning());
    // A finished signal sent through the event queue would arrive here. Without this turn the
    // count of 0 below would hold even if one were waiting.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
    QCOMPARE(thread.skippedItemCount(), 0);
}

void TestThirdPartyImportThread::startTwice()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    TestReader::items = {{{"table", "book"}, {"title", "One"}}};
    // Makes the reader stop on the worker thread until release() is called, so the run can't end
    // before the second start() is tried.
    TestReader::holding = true;
    ThirdPartyImportThread thread;
    QSignalSpy messages(&thread, &ThirdPartyImportThread::message);
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    QVERIFY(thread.start(fixture.collection.proxy, TestReader::type, true, fixture.source));
    // Waits up to 10 seconds for the worker to be inside the reader. From here on the thread is
    // surely running, so the refusal below doesn't depend on timing.
    QVERIFY(TestReader::entered().tryAcquire(1, 10000));
    QVERIFY(!thread.start(fixture.collection.proxy, TestReader::type, true, fixture.source));
    QCOMPARE(lines(messages), QStringList{"Can't start, thread is already running"});
    // Must come before the wait for finished, or the worker would stay held and the wait would
    // time out.
    TestReader::release();
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), true);
    // One book, not two: the refused second start() neither added a record nor disturbed the first
    // run, which still ends as a success.
    QCOMPARE(fixture.count(), 1);
}

void TestThirdPartyImportThread::everyItemSkipped()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    // An item with the skip key is counted by the thread instead of being stored. Three of them
    // give a skipped count of 3 and no book.
    TestReader::items = {{{"skip", "1"}}, {{"skip", "1"}}, {{"skip", "1"}}};
    ThirdPartyImportThread thread;
    QSignalSpy updates(&thread, &ThirdPartyImportThread::requestNewRecordsUpdate);
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    QVERIFY(thread.start(fixture.collection.proxy, TestReader::type, true, fixture.source));
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), true);
    // The update is sent once even when there is nothing to hand over, with an empty vector. A
    // receiver must therefore cope with no records.
    QCOMPARE(updates.count(), 1);
    QVERIFY(updates.first().first().value<QVector<DBRecordSnapshot>>().isEmpty());
    QCOMPARE(thread.skippedItemCount(), 3);
    QCOMPARE(fixture.count(), 0);
}

void TestThirdPartyImportThread::cancelWhileReading()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    TestReader::items = {{{"table", "book"}, {"title", "One"}}, {{"table", "book"}, {"title", "Two"}}};
    TestReader::holding = true;
    ThirdPartyImportThread thread;
    QSignalSpy messages(&thread, &ThirdPartyImportThread::message);
    QSignalSpy aborted(&thread, &ThirdPartyImportThread::aborted);
    QSignalSpy updates(&thread, &ThirdPartyImportThread::requestNewRecordsUpdate);
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    QVERIFY(thread.start(fixture.collection.proxy, TestReader::type, true, fixture.source));
    // The cancel has to come while the reader is at work and nothing is stored yet; the semaphore
    // makes sure of that moment.
    QVERIFY(TestReader::entered().tryAcquire(1, 10000));
    thread.abort();
    // abort() emits aborted and its message within the call, so both are checked without waiting.
    // The end of the run comes later, once the held reader is let go.
    QCOMPARE(aborted.count(), 1);
    QCOMPARE(lines(messages), QStringList{"Cancel by user."});
    TestReader::release();
    QVERIFY(finished.wait(10000));
    // A cancelled run still emits finished, with false. No update is sent and neither of the two
    // items is in the table.
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(updates.count(), 0);
    QCOMPARE(fixture.count(), 0);
}

void TestThirdPartyImportThread::cancelAfterTheItems()
{
    // Once the records are in, a cancel changes nothing: they stay, and the run succeeded.
    Fixture fixture;
    QVERIFY(fixture.ready);
    TestReader::items = {{{"table", "book"}, {"title", "One"}}};
    ThirdPartyImportThread thread;
    // The direct connection runs the lambda inside the emit, whichever thread emits. A queued call
    // could come after the run was over, and then the cancel would not fall between the handing
    // over and the end.
    connect(
        &thread, &ThirdPartyImportThread::requestNewRecordsUpdate, &thread, [&thread] { thread.abort(); },
        Qt::DirectConnection);
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    QVERIFY(thread.start(fixture.collection.proxy, TestReader::type, true, fixture.source));
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(fixture.count(), 1);
}

void TestThirdPartyImportThread::recordsCommittedBeforeTheUpdate()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    // Five items, two records: the first and second are stored, one in each table. The third names
    // a table the collection lacks, the fourth names none, and the fifth has no column that book
    // knows. Such items are passed over without failing the run.
    TestReader::items = {{{"table", "book"}, {"title", "One"}},
                         {{"table", "cd"}, {"title", "Two"}},
                         {{"table", "nosuchtable"}, {"title", "Three"}},
                         {{"title", "No table"}},
                         {{"table", "book"}, {"unknown_column", "x"}}};
    ThirdPartyImportThread thread;
    QVector<DBRecordSnapshot> delivered;
    // Starts at -1 so that a slot that never ran, or a database that didn't open, can't be taken
    // for a count of 0 or 2.
    qint64 seenByAnother = -1;
    // Another connection sees the records as soon as they are handed over.
    connect(&thread, &ThirdPartyImportThread::requestNewRecordsUpdate, &thread,
            [&](const QVector<DBRecordSnapshot> &records) {
                delivered = records;
                // A connection with its own name shares no transaction with the collection's, so
                // it sees committed rows alone. Had the import handed over its records before the
                // commit, the sum would be 0 instead of 2.
                QSqlDatabase db = QSqlDatabase::addDatabase(DBNames::driverName, QStringLiteral("another"));
                db.setDatabaseName(fixture.collection.db()->databasePath());
                if (db.open()) {
                    // The query lives in this inner block so that it is destroyed before the
                    // connection is closed and removed.
                    QSqlQuery query(db);
                    if (query.exec(QStringLiteral("SELECT (SELECT count(*) FROM book) + (SELECT count(*) FROM cd)")) &&
                        query.next())
                        seenByAnother = query.value(0).toLongLong();
                    db.close();
                }
                // The handle must be emptied first: removeDatabase() expects that no QSqlDatabase
                // still refers to the connection, and warns when one does.
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("another"));
            });
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    QVERIFY(thread.start(fixture.collection.proxy, TestReader::type, true, fixture.source));
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(delivered.size(), 2);
    QCOMPARE(seenByAnother, 2);
    QCOMPARE(delivered.at(0).tableName(), QStringLiteral("book"));
    QVERIFY(delivered.at(0).id() > 0);
    // The snapshots come in the order of the stored items, so the second one is the cd. Its id
    // must find the real row, which ties what was handed over to what was stored.
    QCOMPARE(fixture.collection.row("cd", delivered.at(1).id()).value("title").toString(), QStringLiteral("Two"));
}

void TestThirdPartyImportThread::reservedKeysNotCopied()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    // The source's own id is given in two spellings, so a check that minds upper and lower case
    // would let one through. The trash tag and the key starting with # also describe the record in
    // its old home, not in this one.
    TestReader::items = {{{"table", "book"},
                          {"title", "Trashed at home"},
                          {"id", "55"},
                          {"ID", "56"},
                          {"reserved_trash_tag", "1"},
                          {"#original_reserved_table_name", "books"}}};
    ThirdPartyImportThread thread;
    QSignalSpy updates(&thread, &ThirdPartyImportThread::requestNewRecordsUpdate);
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    QVERIFY(thread.start(fixture.collection.proxy, TestReader::type, true, fixture.source));
    QVERIFY(finished.wait(10000));
    const qint64 id = updates.first().first().value<QVector<DBRecordSnapshot>>().first().id();
    // The new record gets an id from this collection. Copying 55 or 56 could clash with a record
    // already there.
    QVERIFY(id != 55 && id != 56);
    const auto row = fixture.collection.row("book", id);
    QCOMPARE(row.value("title").toString(), QStringLiteral("Trashed at home"));
    QVERIFY(row.value("reserved_trash_tag").isNull());
}

void TestThirdPartyImportThread::datesKept()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    // The first item brings its creation date and must keep it; the second brings none and is
    // stamped during the import.
    TestReader::items = {{{"table", "book"}, {"title", "Dated"}, {"reserved_date_creation", "1234567890"}},
                         {{"table", "book"}, {"title", "Now"}}};
    ThirdPartyImportThread thread;
    QSignalSpy updates(&thread, &ThirdPartyImportThread::requestNewRecordsUpdate);
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    // Taken before start() to give the lower bound. The stamp counts whole seconds, so both bounds
    // are inclusive: a run within one second gives three equal numbers.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    QVERIFY(thread.start(fixture.collection.proxy, TestReader::type, true, fixture.source));
    QVERIFY(finished.wait(10000));
    const auto records = updates.first().first().value<QVector<DBRecordSnapshot>>();
    QCOMPARE(fixture.collection.row("book", records.at(0).id()).value("reserved_date_creation").toLongLong(),
             Q_INT64_C(1234567890));
    const qint64 stamped =
        fixture.collection.row("book", records.at(1).id()).value("reserved_date_creation").toLongLong();
    QVERIFY(stamped >= before && stamped <= QDateTime::currentSecsSinceEpoch());
    // toInt() gives 0 for a null value as well, so this accepts either an unset column or a stored
    // 0.
    QCOMPARE(fixture.collection.row("book", records.at(1).id()).value("reserved_modified_id").toInt(), 0);
}

void TestThirdPartyImportThread::textTabRemapped()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    // The numbered tab of the book template lands in the named tab the table has; without a
    // thematic, or where the table has the numbered column's named tab, nothing moves.
    TestReader::items = {
        {{"table", "book"}, {"title", "Remapped"}, {"reserved_thematic", "book"}, {"reserved_text_tab_1", "A comment"}},
        {{"table", "book"}, {"title", "No thematic"}, {"reserved_text_tab_1", "Lost"}},
        {{"table", "book"},
         {"title", "Both"},
         {"reserved_thematic", "book"},
         {"reserved_text_tab_1", "Numbered"},
         {"reserved_text_tab_others_details", "Named"}}};
    ThirdPartyImportThread thread;
    QSignalSpy updates(&thread, &ThirdPartyImportThread::requestNewRecordsUpdate);
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    QVERIFY(thread.start(fixture.collection.proxy, TestReader::type, true, fixture.source));
    QVERIFY(finished.wait(10000));
    // The records are matched to the items by position: 0 is the remapped one, 1 the one without a
    // thematic, 2 the one with both tabs.
    const auto records = updates.first().first().value<QVector<DBRecordSnapshot>>();
    QCOMPARE(records.size(), 3);
    const QString column = QStringLiteral("reserved_text_tab_others_details");
    QCOMPARE(fixture.collection.row("book", records.at(0).id()).value(column).toString(), QStringLiteral("A comment"));
    QVERIFY(fixture.collection.row("book", records.at(1).id()).value(column).isNull());
    // The numbered tab must not overwrite a named one that the source filled: "Named" stays and
    // "Numbered" is dropped.
    QCOMPARE(fixture.collection.row("book", records.at(2).id()).value(column).toString(), QStringLiteral("Named"));
}

void TestThirdPartyImportThread::attachments()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    // The thread looks for a folder of this name beside the source file; no path to it is passed
    // to start().
    const QString folder = fixture.dir.filePath(QStringLiteral("attachments"));
    // A file name is read as old table, old id, then the name to keep. For the item with id 12
    // from books, books-12-file1.pdf becomes file1.pdf. The id is compared as a number, so
    // books-012-notes.txt also belongs to 12 and competes for notes.txt. The files of books 99 and
    // films 12 match no item and stay behind.
    for (const QString &name : {"books-12-image0.jpg", "books-12-file1.pdf", "books-12-image-front.jpg",
                                "books-12-notes.txt", "books-012-notes.txt", "books-99-image0.jpg", "films-12-x.txt"})
        QVERIFY(ImportFixtures::writeFile(folder + QLatin1Char('/') + name, name.toUtf8()));
    QVERIFY(ImportFixtures::writeFile(fixture.dir.filePath("private.txt"), "not for the collection"));
    // The link has a fitting name but points outside the attachments folder. It must not be
    // followed: link.txt is missing from the expected list of files below.
    QVERIFY(QFile::link(fixture.dir.filePath("private.txt"), folder + QStringLiteral("/books-12-link.txt")));
    TestReader::items = {
        {{"table", "book"}, {"title", "Twelve"}, {"id", "12"}, {"#original_reserved_table_name", "books"}}};
    ThirdPartyImportThread thread;
    QSignalSpy messages(&thread, &ThirdPartyImportThread::message);
    QSignalSpy updates(&thread, &ThirdPartyImportThread::requestNewRecordsUpdate);
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    QVERIFY(thread.start(fixture.collection.proxy, TestReader::type, true, fixture.source));
    QVERIFY(finished.wait(10000));
    // A name already taken costs one message and no more; the run still succeeds. Compare
    // refusedAttachmentStoresNothing(), where a failed write ends the whole import.
    QCOMPARE(finished.first().first().toBool(), true);
    const qint64 id = updates.first().first().value<QVector<DBRecordSnapshot>>().first().id();
    const QDir gallery(fixture.collection.db()->recordGalleryPath("book", id));
    const QDir files(fixture.collection.db()->recordFilesPath("book", id));
    // The names starting with image go to the record's gallery, the others to its files folder.
    // The lists are sorted by name, and a hyphen comes before a digit, so image-front.jpg is
    // first.
    QCOMPARE(gallery.entryList(QDir::Files, QDir::Name), (QStringList{"image-front.jpg", "image0.jpg"}));
    QCOMPARE(files.entryList(QDir::Files, QDir::Name), (QStringList{"file1.pdf", "notes.txt"}));
    // Two files for one name: the second copy is refused and told.
    const QStringList said = lines(messages);
    QCOMPARE(said.size(), 1);
    QVERIFY(said.first().startsWith(QStringLiteral("Can't copy ")));
    QVERIFY(said.first().endsWith(files.filePath(QStringLiteral("notes.txt"))));
}

// An attachment the disk refuses (past a file size limit, as on a full disk) fails the whole
// import: it used to end as a success, the record stored without its file.
void TestThirdPartyImportThread::refusedAttachmentStoresNothing()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    // Above every file the collection writes meanwhile, below the attachment.
    const qint64 limit = qMax<qint64>(QFileInfo(fixture.collection.db()->databasePath()).size(), 1 << 20) * 4;
    const QString folder = fixture.dir.filePath(QStringLiteral("attachments"));
    // Written before the limit is set, because the limit would stop this write as well. With a
    // database under 1 MiB the limit is 4 × 1048576 = 4194304 bytes and the attachment has
    // 4198400, so its copy breaks off near the end.
    QVERIFY(
        ImportFixtures::writeFile(folder + QStringLiteral("/books-12-large.bin"), QByteArray(int(limit) + 4096, 'x')));
    TestReader::items = {
        {{"table", "book"}, {"title", "Twelve"}, {"id", "12"}, {"#original_reserved_table_name", "books"}}};
    const qint64 before = fixture.count();
    ThirdPartyImportThread thread;
    QSignalSpy messages(&thread, &ThirdPartyImportThread::message);
    QSignalSpy updates(&thread, &ThirdPartyImportThread::requestNewRecordsUpdate);
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);

    // Past the limit a write fails with EFBIG instead of stopping the process.
    auto full = std::make_unique<TestSupport::FileSizeLimit>(limit);
    // If the limit could not be set, the copy would succeed and the test would say nothing about a
    // refused write, so it stops here.
    QVERIFY(full->isActive());
    // The results are kept in variables and checked after the limit is lifted, so the checks,
    // their queries and the test's own output run without it. The && avoids a 20 second wait for a
    // run that never started.
    const bool started = thread.start(fixture.collection.proxy, TestReader::type, true, fixture.source);
    const bool ended = started && finished.wait(20000);
    full.reset();

    QVERIFY(ended);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(updates.count(), 0);
    QCOMPARE(fixture.count(), before);
    const QStringList said = lines(messages);
    // Two lines are expected: one about the file that couldn't be copied and one saying that the
    // records were not inserted because of it.
    QVERIFY2(!said.filter(QStringLiteral("Can't copy ")).isEmpty(), qPrintable(said.join(" | ")));
    QVERIFY2(!said.filter(QStringLiteral("Can't insert the records: ")).isEmpty(), qPrintable(said.join(" | ")));
}

void TestThirdPartyImportThread::readerPictures()
{
    Fixture fixture;
    QVERIFY(fixture.ready);
    const QString pictures = fixture.dir.filePath(QStringLiteral("pictures"));
    QVERIFY(ImportFixtures::writeCover(pictures + QStringLiteral("/cover.jpg")));
    QVERIFY(ImportFixtures::writeCover(fixture.dir.filePath(QStringLiteral("elsewhere.jpg"))));
    // The reader names the folder its pictures come from. An image path inside it is taken;
    // elsewhere.jpg is a valid cover too, but lies outside, so its book is stored without a
    // picture.
    TestReader::pictures = pictures;
    TestReader::items = {
        {{"table", "book"}, {"title", "Covered"}, {"image", pictures + "/cover.jpg"}},
        {{"table", "book"}, {"title", "Not from there"}, {"image", fixture.dir.filePath("elsewhere.jpg")}}};
    // Kept for comparison at the end: whatever a run does to the collection's list of image
    // folders, the list must end as it began.
    const QStringList foldersBefore = fixture.collection.db()->imageFolders();
    ThirdPartyImportThread thread;
    QSignalSpy updates(&thread, &ThirdPartyImportThread::requestNewRecordsUpdate);
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    QVERIFY(thread.start(fixture.collection.proxy, TestReader::type, true, fixture.source));
    QVERIFY(finished.wait(10000));
    const auto records = updates.first().first().value<QVector<DBRecordSnapshot>>();
    QVERIFY(QFileInfo(fixture.collection.db()->recordImagePath("book", records.at(0).id())).isFile());
    QVERIFY(!QFileInfo::exists(fixture.collection.db()->recordImagePath("book", records.at(1).id())));
    QCOMPARE(fixture.collection.db()->imageFolders(), foldersBefore);
}

void TestThirdPartyImportThread::folderLeftTakesNoRecord_data()
{
    QTest::addColumn<bool>("renamed");
    QTest::newRow("renamed") << true;
    QTest::newRow("deleted") << false;
}

// The collection's folder left while it is open: the import hands over nothing and makes no
// picture where the folder was; the user, offered to close the collection, agrees.
void TestThirdPartyImportThread::folderLeftTakesNoRecord()
{
    QFETCH(bool, renamed);
    Fixture fixture;
    QVERIFY(fixture.ready);
    const QString pictures = fixture.dir.filePath(QStringLiteral("pictures"));
    QVERIFY(ImportFixtures::writeCover(pictures + QStringLiteral("/cover.jpg")));
    TestReader::pictures = pictures;
    TestReader::items = {{{"table", "book"}, {"title", "Covered"}, {"image", pictures + "/cover.jpg"}}};
    // Counted now, because the folder is about to leave and the number is needed after the moved
    // collection is loaded again.
    const qint64 books = fixture.count();
    const QString folder = fixture.collection.space->folderPath();
    // The new place is beside the old one, under the same spaces folder, so the collection can
    // later be loaded by the name Moved.
    const QString moved = fixture.collection.home.spacesPath() + QStringLiteral("Moved/");
    if (renamed)
        QCOMPARE(std::rename(QFile::encodeName(folder).constData(), QFile::encodeName(moved).constData()), 0);
    else
        QVERIFY(QDir(folder).removeRecursively());

    ThirdPartyImportThread thread;
    QSignalSpy messages(&thread, &ThirdPartyImportThread::message);
    QSignalSpy updates(&thread, &ThirdPartyImportThread::requestNewRecordsUpdate);
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    // start() still returns true with the folder gone. The failure is told by message and by
    // finished, so a caller can't rely on the return value alone.
    QVERIFY(thread.start(fixture.collection.proxy, TestReader::type, true, fixture.source));
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(updates.count(), 0);
    QVERIFY2(lines(messages).join(QLatin1Char('\n')).contains(QStringLiteral("moved or deleted")),
             qPrintable(lines(messages).join(QLatin1Char('\n'))));
    // Closing the collection happens through the event loop and may come after finished, so it is
    // waited for instead of checked once.
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.collection.space->isOpen(), 10000);
    // The old path must stay empty. Storing the cover could otherwise create the folder anew and
    // leave a stray picture in it.
    QVERIFY(!QFileInfo::exists(folder));
    // A deleted collection can't be loaded again, so the rest is for the renamed row.
    if (!renamed)
        return;
    QVERIFY(fixture.collection.space->loadCollection(QStringLiteral("Moved"), fixture.collection.window.get()));
    QCOMPARE(fixture.count(), books);
}

void TestThirdPartyImportThread::hostileSourcesInsertNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");

    // A well-formed export with one book; the first row keeps its first 60 bytes, which leaves the
    // XML unfinished.
    const QByteArray library = ImportFixtures::deliciousXml({{"book", {{"title", "T"}}, QString()}});
    QTest::newRow("truncated export") << 0 << "Library Media Data.xml" << library.left(60);
    // Fifty thousand book tags are opened inside one another and none is closed. A reader that
    // calls itself for each level could run out of stack here.
    QTest::newRow("deep export") << 0 << "Library Media Data.xml"
                                 << QByteArray("<library><items>") + QByteArray("<book>").repeated(50000);
    QTest::newRow("bundle not XML") << 1 << "Bad.bookpedia/info.xml" << QByteArray("bplist00\x01\x02", 10);
    QTest::newRow("random database") << 2 << "random.mdb" << QByteArray(9000, '\x5a');
    // The content plays no part in this row; the reader fails because TestReader::failure is set
    // in the test.
    QTest::newRow("reader failure") << int(TestReader::type) << "source.txt" << QByteArray("x");
}

void TestThirdPartyImportThread::hostileSourcesInsertNothing()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    Fixture fixture;
    QVERIFY(fixture.ready);
    const QString path = fixture.dir.filePath(name);
    QVERIFY(ImportFixtures::writeFile(path, content));
    // Set for every row, though it matters just to the last, where TestReader does the reading.
    TestReader::failure = QStringLiteral("the test source is broken");
    const qint64 before = fixture.count();
    ThirdPartyImportThread thread;
    QSignalSpy messages(&thread, &ThirdPartyImportThread::message);
    QSignalSpy updates(&thread, &ThirdPartyImportThread::requestNewRecordsUpdate);
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    // These sources pass the first check, so start() returns true and the failure comes from the
    // run itself. That is the difference from refusals(), where start() returns false.
    QVERIFY(thread.start(fixture.collection.proxy, type, true, path));
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(updates.count(), 0);
    QCOMPARE(fixture.count(), before);
    const QStringList said = lines(messages);
    // Two lines in all, the reason being the last. Either beginning is accepted, since the source
    // may be refused when it is opened again or while it is read.
    QVERIFY2(said.size() == 2, qPrintable(said.join(" | ")));
    QVERIFY2(said.last().startsWith(QStringLiteral("Can't start, reader can't read file name")) ||
                 said.last().startsWith(QStringLiteral("Can't read the source: ")),
             qPrintable(said.join(" | ")));
}

void TestThirdPartyImportThread::manyLinesReachTheWindowOverTurns()
{
    // A line of the reader's for every item: they come a batch per turn of the event loop, all
    // of them, in the reader's order, before the end of the run.
    Fixture fixture;
    QVERIFY(fixture.ready);
    // Each book gives exactly one message: its pages value, p0 to p999, is no number, while the
    // four box values are. As the lines all differ, none is folded into a count as in
    // repeatedLineCounted().
    QList<ImportFixtures::DeliciousItem> items;
    for (int i = 0; i < 1000; ++i)
        items.append({QStringLiteral("book"),
                      {{"title", QStringLiteral("Book %1").arg(i)},
                       {"pages", QStringLiteral("p%1").arg(i)},
                       {"boxWidthInInches", "1"},
                       {"boxHeightInInches", "1"},
                       {"boxLengthInInches", "1"},
                       {"boxWeightInPounds", "1"}},
                      QString()});
    const QString path = fixture.dir.filePath(QStringLiteral("Library Media Data.xml"));
    QVERIFY(ImportFixtures::writeFile(path, ImportFixtures::deliciousXml(items)));
    QStringList told;
    {
        // The reader is first run alone on this thread to record what it tells. That list is what
        // the import must repeat, line for line.
        DeliciousLibraryReader reader;
        reader.setGuiProxy(fixture.collection.proxy);
        QSignalSpy spy(&reader, &ThirdPartyReaderInterface::message);
        QVERIFY(reader.setFileName(path));
        reader.readItems();
        told = lines(spy);
    }
    QCOMPARE(told.size(), 1000);
    QCOMPARE(told.last(), QStringLiteral("can't convert to double: p999"));

    ThirdPartyImportThread thread;
    QStringList said;
    int saidAtTheEnd = -1;
    connect(&thread, &ThirdPartyImportThread::message, this, [&said](const QString &line) { said << line; });
    // Notes how many lines had come when finished arrived. The value -1 means that it hasn't
    // arrived yet, which the wait below relies on.
    connect(&thread, &ThirdPartyImportThread::finished, this, [&] { saidAtTheEnd = said.size(); });
    QVERIFY(thread.start(fixture.collection.proxy, 0, false, path));
    // The run is over: everything it told waits for the event loop.
    QVERIFY(thread.wait(60000));
    // One turn of the event loop must deliver fewer than the 1000 lines. If all came at once, the
    // window would be blocked while it showed them.
    QCoreApplication::processEvents();
    QVERIFY2(said.size() < told.size(), qPrintable(QString::number(said.size())));
    QTRY_VERIFY_WITH_TIMEOUT(saidAtTheEnd >= 0, 60000);
    QCOMPARE(said, told);
    // Equal numbers mean that no line came after finished; comparing the lists alone would not
    // tell that.
    QCOMPARE(saidAtTheEnd, told.size());
}

void TestThirdPartyImportThread::repeatedLineCounted()
{
    // Items without box measurements tell the same four lines each: the window gets the line
    // once, and how many times more it came.
    Fixture fixture;
    QVERIFY(fixture.ready);
    QList<ImportFixtures::DeliciousItem> items;
    // A title and nothing else, so width, height, length and weight each fail to convert an empty
    // text.
    for (int i = 0; i < 1000; ++i)
        items.append({QStringLiteral("book"), {{"title", QStringLiteral("Book %1").arg(i)}}, QString()});
    const QString path = fixture.dir.filePath(QStringLiteral("Library Media Data.xml"));
    QVERIFY(ImportFixtures::writeFile(path, ImportFixtures::deliciousXml(items)));
    ThirdPartyImportThread thread;
    QSignalSpy messages(&thread, &ThirdPartyImportThread::message);
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    QVERIFY(thread.start(fixture.collection.proxy, 0, false, path));
    QVERIFY(finished.wait(60000));
    QVERIFY(finished.first().first().toBool());
    // 4 lines × 1000 books = 4000 equal lines. The first is shown as it is, and the remaining 3999
    // become the count in the second.
    QCOMPARE(lines(messages),
             (QStringList{"can't convert to double: ", "can't convert to double:  (3999 more times)"}));
}

// Supplies main() and runs the private slots as tests. The .moc file is included after it because
// the Q_OBJECT class is declared in a .cpp, so its generated code has to be compiled here.
QTEST_MAIN(TestThirdPartyImportThread)
#include "tst_thirdpartyimportthread.moc"
