// The folder export on a collection made from the "multimedia" template: the bytes of "data.xml"
// and of a table's CSV file for a record with a picture, gallery and files, a quote in its
// mask's thematic and an empty date-time; the CSV escaping and the statement's white space;
// refusals; a record shared by two filters written once; an unknown table; an abort during
// 10,000 rows; date-times at their own offsets; an old export holding a link out of it; every
// kind of stored value as both forms write it; copies that keep their permissions and are read
// through where the kernel cannot copy; and a round trip through the native import into a new
// collection of the same template.
#include "controllerfixture.h"
#include "dbthreadconnection.h"
#include "testsupport.h"
#include "thirdpartyimportthread.h"
#include "thirdpartyreadersregistry.h"
#include "xmlcollectionbuilder.h"

#include <QCryptographicHash>
#include <QImage>
#include <QMap>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <memory>
#include <sys/stat.h>

namespace
{

// An unreadable or missing file gives the same empty bytes as an empty one. A comparison with
// non-empty expected text then fails by itself, but a check that compares two files needs one of
// them known to be non-empty.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Missing parent folders are made first, so a test may name a file in a folder that does not exist
// yet. An existing file is truncated, and true means that write() took the full length.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A collection of the template whose book mask's thematic may be replaced, and its field
// codes renamed (from, to).
std::unique_ptr<ControllerFixture> openCollection(const QString &name, const QString &bookThematic = QString(),
                                                  const QList<QPair<QByteArray, QByteArray>> &renamed = {})
{
    // The fixture exists here but is not open yet: the mask is changed on disk before open() is
    // called, so that the collection is opened with the changed mask.
    auto fixture = std::make_unique<ControllerFixture>(QStringLiteral("multimedia"), name);
    if (!bookThematic.isEmpty() || !renamed.isEmpty()) {
        const QString mask = fixture->home.spacesPath() + name + QStringLiteral("/mask/book.xml");
        QByteArray xml = bytesOf(mask);
        // The thematic is pasted in as raw text, so it must be valid inside a double-quoted XML
        // attribute. An apostrophe, as in "bo'ok", needs no escaping there.
        if (!bookThematic.isEmpty())
            xml.replace("<db_thematic val=\"book\"/>", "<db_thematic val=\"" + bookThematic.toUtf8() + "\"/>");
        // The pattern holds both quotes round the code, so renaming "editor" cannot touch a longer
        // code that merely begins with it. A code that is not found changes nothing and raises no
        // error; the caller has to check that the field came into being.
        for (const auto &pair : renamed)
            xml.replace("field_code val=\"" + pair.first + "\"", "field_code val=\"" + pair.second + "\"");
        if (!writeBytes(mask, xml))
            return nullptr;
    }
    // Null stands for every failure here, a mask that cannot be written as well as a collection
    // that does not open, so callers check the pointer before they use it.
    return fixture->open() ? std::move(fixture) : nullptr;
}

// Looks the filter up in the layout by its id, not its title or place. It gives nullptr when the
// layout has no such filter.
GUI_actionFilter *filterOf(ControllerFixture &fixture, const QString &guiId)
{
    for (GUI_actionFilter *filter : fixture.layout()->findActionFilters()) {
        if (filter->guiId() == guiId)
            return filter;
    }
    return nullptr;
}

// What one export did, as the main thread saw it. The flags build on each other: finished can be
// true only if started is, and success only if finished is. A refused start thus leaves all three
// false, with the reason in messages.
struct Run {
    bool started = false;
    bool finished = false;
    bool success = false;
    QStringList messages;
};

// Runs one export to its end and returns its outcome, so that tests read as one call. It blocks in
// a local event loop for at most 20 seconds; an export that takes longer comes back as started but
// not finished.
Run exportWith(ControllerFixture &fixture, const QHash<QString, GUI_actionFilter *> &filters, const QString &path,
               int type = XmlCollectionBuilder::Xml, bool images = true, bool attachments = true)
{
    Run run;
    XmlCollectionBuilder builder(fixture.proxy);
    // The spy and the message handler are attached before start(), because a refusal sends its
    // message from within that call.
    QSignalSpy finished(&builder, &XmlCollectionBuilder::finished);
    QObject::connect(&builder, &XmlCollectionBuilder::message, [&run](const QString &line) { run.messages << line; });
    run.started = builder.start(type, images, attachments, filters, path);
    // The wait is skipped when start() refuses, as no finished signal would come and the test
    // would lose the full 20 seconds.
    run.finished = run.started && finished.wait(20000);
    // The signal's first argument is the success flag. It is read only after finished is known to
    // have come, since first() on an empty spy is not allowed.
    run.success = run.finished && finished.first().first().toBool();
    QCoreApplication::processEvents(); // the last queued messages
    return run;
}

// The book of the example: its stamps fixed (creation at 2012-03-08 00:00 UTC, no last
// modification), a picture, two gallery pictures and an attached file.
qint64 addExampleBook(ControllerFixture &fixture)
{
    // The values are chosen for the CSV rules: a comma in the summary, double quotes in the code.
    // The date is stored as a Julian day number, 2455988 for 2012-03-01, and must come out as an
    // ISO date.
    const QList<qint64> ids =
        fixture.addRecords(QStringLiteral("book"), {{{"title", "Voyage"},
                                                     {"summary", "one, two"},
                                                     {"eancode", "say \"hi\""},
                                                     {"publication_date", QDate(2012, 3, 1).toJulianDay()}}});
    // Any failure returns -1, so callers test for an id above zero.
    if (ids.size() != 1)
        return -1;
    const qint64 id = ids.first();
    // The stamps are set by SQL after the record is made, so that the expected output can be a
    // fixed text: 1331164800 is 15407 whole days after 1970-01-01. The NULL last modification
    // gives the case of an empty date-time.
    QSqlQuery query(fixture.db()->database());
    if (!query.exec(QStringLiteral("UPDATE book SET reserved_date_creation = 1331164800, image = 1, "
                                   "reserved_date_last_modification = NULL WHERE id = %1")
                        .arg(id)))
        return -1;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    DBFactory *db = fixture.db();
    // Three files are laid beside the picture: one visible gallery file, one hidden one that the
    // export must leave out, and an attached file with a double suffix, of which ".tar.gz" must be
    // kept whole.
    if (!db->saveRecordImage(QStringLiteral("book"), id, QStringLiteral("image"), picture) ||
        !writeBytes(db->recordGalleryPath(QStringLiteral("book"), id) + QStringLiteral("/a.png"), "png bytes") ||
        !writeBytes(db->recordGalleryPath(QStringLiteral("book"), id) + QStringLiteral("/.hidden"), "hidden") ||
        !writeBytes(db->recordFilesPath(QStringLiteral("book"), id) + QStringLiteral("/notes.tar.gz"), "files"))
        return -1;
    return id;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() before the
// rest; a slot ending in "_data" gives the rows for the test it is named after. The class has no
// fields: each test that needs a collection opens its own, so one test's records cannot reach
// another.
class TestXmlCollectionBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exampleRecord_data();
    void exampleRecord();
    void csvEscape_data();
    void csvEscape();
    void simplifyStatement_data();
    void simplifyStatement();
    void refusals();
    void folderLeftKeepsTheFormerExport_data();
    void folderLeftKeepsTheFormerExport();
    void sharedRecordWrittenOnce_data();
    void sharedRecordWrittenOnce();
    void unknownTable();
    void abortDuringTenThousandRows();
    void dateTimesAtTheirOwnOffsets_data();
    void dateTimesAtTheirOwnOffsets();
    void oldExportRemovedWithoutFollowingLinks();
    void withoutImagesOrAttachments();
    void fieldsNamedLikeNull();
    void storedValuesAsWritten_data();
    void storedValuesAsWritten();
    void failedWritesFailTheExport_data();
    void failedWritesFailTheExport();
    void copiesKeepTheirPermissions_data();
    void copiesKeepTheirPermissions();
    void copiesWhereTheKernelCannotCopy_data();
    void copiesWhereTheKernelCannotCopy();
    void roundTrip();
};

void TestXmlCollectionBuilder::initTestCase()
{
    // Set once before the tests: the expected "data.xml" carries this name in its DOCTYPE, and
    // roundTrip() expects the same word as the import source.
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    // The import in roundTrip() relies on the readers, so they are registered before any test
    // runs.
    ThirdPartyReadersRegistry::registerReaders();
}

void TestXmlCollectionBuilder::exampleRecord_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("xml") << int(XmlCollectionBuilder::Xml);
    QTest::newRow("csv") << int(XmlCollectionBuilder::CSV);
}

// Compares the whole output file, not parts of it, so a change in field order, indent, escaping or
// the treatment of nulls shows up here first.
void TestXmlCollectionBuilder::exampleRecord()
{
    QFETCH(int, type);
    // An apostrophe would end an SQL string early if it were put into one undoubled. Both forms
    // must show it once, as it stands in the mask.
    auto fixture = openCollection(QStringLiteral("Books"), QStringLiteral("bo'ok"));
    QVERIFY(fixture);
    const qint64 id = addExampleBook(*fixture);
    QVERIFY(id > 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Books.tarvisk_extract"));
    GUI_actionFilter *all = filterOf(*fixture, QStringLiteral("all_records"));
    QVERIFY(all);
    const Run run = exportWith(*fixture, {{all->guiId(), all}}, path, type);
    QVERIFY2(run.success, qPrintable(run.messages.join('\n')));
    // Comparing the complete list also proves that no warning was sent, for instance about a
    // picture that could not be copied.
    QCOMPARE(run.messages, QStringList{QStringLiteral("Exporting book/%1...").arg(id)});

    const QString n = QString::number(id);
    if (type == XmlCollectionBuilder::Xml) {
        // Fields that are NULL have no element at all, which is why authors, weight and the last
        // modification are absent, while a stored 0 is written. Double quotes stay as they are in
        // element text. The creation stamp reads as midnight because the tests run in UTC; in
        // another zone the local time would be written.
        const QString expected =
            QStringLiteral("<!DOCTYPE Tarvisk>\n<records>\n    <record>\n"
                           "        <id>%1</id>\n"
                           "        <reserved_table_name>book</reserved_table_name>\n"
                           "        <image>resources/book-%1-image.jpg</image>\n"
                           "        <title>Voyage</title>\n"
                           "        <publication_date>2012-03-01</publication_date>\n"
                           "        <eancode>say \"hi\"</eancode>\n"
                           "        <summary>one, two</summary>\n"
                           "        <reserved_date_creation>2012-03-08T00:00:00</reserved_date_creation>\n"
                           "        <reserved_modified_id>0</reserved_modified_id>\n"
                           "        <reserved_thematic>bo'ok</reserved_thematic>\n"
                           "    </record>\n</records>\n")
                .arg(n);
        QCOMPARE(QString::fromUtf8(bytesOf(path + QStringLiteral("/data.xml"))), expected);
        // One export writes one form: no CSV file beside "data.xml", and the reverse in the other
        // branch.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("/book.csv")));
    } else {
        // Here a NULL keeps its place as an empty field, so that the columns line up with the
        // header's 22 names. Between the summary and the creation date there are six commas, for
        // the five empty fields from buy_price to reserved_web_import_id.
        const QString expected =
            QStringLiteral(
                "id,reserved_table_name,image,title,authors,editor,publication_date,pages_number,eancode,rank,"
                "read,summary,buy_price,buy_price___cotation_historic,weight,reserved_web_import_source,"
                "reserved_web_import_id,reserved_date_creation,reserved_date_last_modification,"
                "reserved_size_attached_files,reserved_modified_id,reserved_thematic\n"
                "%1,book,resources/book-%1-image.jpg,Voyage,,,2012-03-01,,\"say \"\"hi\"\"\",,,\"one, two\","
                ",,,,,2012-03-08T00:00:00,,,0,bo'ok\n")
                .arg(n);
        QCOMPARE(QString::fromUtf8(bytesOf(path + QStringLiteral("/book.csv"))), expected);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("/data.xml")));
    }
    // The picture is compared with the file the collection stored, not with the image drawn in the
    // test: the export copies bytes and does not encode the picture again.
    const QString picture = fixture->db()->recordImagePath(QStringLiteral("book"), id, QStringLiteral("image"));
    QCOMPARE(bytesOf(QStringLiteral("%1/resources/book-%2-image.jpg").arg(path, n)), bytesOf(picture));
    // Copies are named after the table, the record and a number counted from 0 for each kind, so
    // "a.png" becomes "image0.png" and "notes.tar.gz" becomes "file0.tar.gz".
    QCOMPARE(bytesOf(QStringLiteral("%1/attachments/book-%2-image0.png").arg(path, n)), QByteArray("png bytes"));
    QCOMPARE(bytesOf(QStringLiteral("%1/attachments/book-%2-file0.tar.gz").arg(path, n)), QByteArray("files"));
    // The listing includes hidden files, so a copy of ".hidden" would be counted as a third entry.
    QCOMPARE(QDir(path + QStringLiteral("/attachments")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestXmlCollectionBuilder::csvEscape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");

    // An empty text stays empty and gets no quotes, so it looks the same as a NULL in the CSV
    // file.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("plain") << "Voyage"
                           << "Voyage";
    // A comma makes the field quoted as a whole, or a reader would see two fields.
    QTest::newRow("comma") << "one,two"
                           << "\"one,two\"";
    // Each inner quote is doubled and the whole is then wrapped in a pair: say "hi" gains two
    // quotes inside and two outside.
    QTest::newRow("double quote alone") << "say \"hi\""
                                        << "\"say \"\"hi\"\"\"";
    // The three quotes at the start are the wrapping one followed by the doubled one of the text.
    QTest::newRow("leading double quote") << "\"x"
                                          << "\"\"\"x\"";
    // CR LF becomes a single LF, not two, and the line break makes the field quoted.
    QTest::newRow("CR LF") << "a\r\nb"
                           << "\"a\nb\"";
    // A CR by itself is a line break as well and also comes out as LF, so no CR is left in a
    // field.
    QTest::newRow("lone CR") << "a\rb"
                             << "\"a\nb\"";
    // Blanks at the ends are part of the value: they are neither trimmed nor a reason for quotes.
    QTest::newRow("spaces kept") << "  a  "
                                 << "  a  ";
}

void TestXmlCollectionBuilder::csvEscape()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(XmlCollectionBuilder::csvEscape(text), field);
}

void TestXmlCollectionBuilder::simplifyStatement_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("simplified");

    // Spaces, tabs and line feeds in a row become one space, and the ends are trimmed. The LF and
    // tab after the comma thus turn into a single space.
    QTest::newRow("runs outside") << "  SELECT  a,\n\tb FROM t  "
                                  << "SELECT a, b FROM t";
    // White space inside a string literal is data: folding it would make the condition look for
    // another value.
    QTest::newRow("literal kept") << "WHERE x = 'a  b\nc'"
                                  << "WHERE x = 'a  b\nc'";
    // The doubled quote does not end the literal. The three spaces before "so" are still inside
    // and stay, while the three after the closing quote are outside and become one.
    QTest::newRow("doubled quote") << "WHERE x = 'it''s   so'   AND y"
                                   << "WHERE x = 'it''s   so' AND y";
    // Names in double quotes are kept in the same way, as a name may hold two spaces in a row.
    QTest::newRow("quoted name") << "SELECT \"a  b\"   FROM t"
                                 << "SELECT \"a  b\" FROM t";
}

void TestXmlCollectionBuilder::simplifyStatement()
{
    QFETCH(QString, statement);
    QFETCH(QString, simplified);
    QCOMPARE(XmlCollectionBuilder::simplifyStatement(statement), simplified);
}

// Goes through the reasons for which start() returns false, using one builder throughout: this
// also shows that a refusal leaves it able to run a proper export afterwards.
void TestXmlCollectionBuilder::refusals()
{
    auto fixture = openCollection(QStringLiteral("Refusals"));
    QVERIFY(fixture);
    QTemporaryDir dir;
    GUI_actionFilter *all = filterOf(*fixture, QStringLiteral("all_records"));
    XmlCollectionBuilder builder(fixture->proxy);
    QSignalSpy messages(&builder, &XmlCollectionBuilder::message);
    QSignalSpy finished(&builder, &XmlCollectionBuilder::finished);
    // With no filter there is nothing to export, so the call is refused although the target's name
    // is a proper one.
    QVERIFY(!builder.start(0, true, true, {}, dir.filePath(QStringLiteral("A.tarvisk_extract"))));
    // takeFirst() also removes the message, so the next check cannot be satisfied by this one.
    QCOMPARE(messages.takeFirst().first().toString(), QStringLiteral("Can't start."));

    // A folder not named as an export is never emptied.
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("Documents/keep.txt")), "mine"));
    // Only the folder's name differs from an accepted call: it lacks the ".tarvisk_extract"
    // ending. An export replaces its target folder, so without this refusal a wrong choice would
    // delete the user's documents.
    QVERIFY(!builder.start(0, true, true, {{all->guiId(), all}}, dir.filePath(QStringLiteral("Documents"))));
    QCOMPARE(messages.last().first().toString(), QStringLiteral("Can't start."));
    QCOMPARE(bytesOf(dir.filePath(QStringLiteral("Documents/keep.txt"))), QByteArray("mine"));

    // The earlier refusals sent the same words. They are cleared so that the search further down
    // can only find the message of the start made during a run.
    messages.clear();
    fixture->addTitles(QStringLiteral("book"), {QStringLiteral("A")}, QStringLiteral("title"));
    QVERIFY(builder.start(0, true, true, {{all->guiId(), all}}, dir.filePath(QStringLiteral("A.tarvisk_extract"))));
    // Called directly after the accepted start, with no turn of the event loop between the two, so
    // the builder still counts as busy.
    QVERIFY(!builder.start(0, true, true, {{all->guiId(), all}}, dir.filePath(QStringLiteral("B.tarvisk_extract"))));
    QVERIFY(finished.wait(20000));
    // The refused call must not send a finished signal of its own, which a listener would take for
    // the end of the running export.
    QCOMPARE(finished.count(), 1);
    QVERIFY(messages.contains(QVariantList{QStringLiteral("Can't start.")}));
    // The refusal comes before anything is made on disk for the second target.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("B.tarvisk_extract"))));
}

void TestXmlCollectionBuilder::folderLeftKeepsTheFormerExport_data()
{
    QTest::addColumn<bool>("madeAgain");
    QTest::newRow("moved") << false;
    // A connection of its own at the old path would export another database, or an empty one.
    QTest::newRow("moved and made again") << true;
}

// The export's connection of its own would open the path the collection's folder left: it does
// not start, says why, the user is told once as a refused save tells it, and the former export
// stays whole.
void TestXmlCollectionBuilder::folderLeftKeepsTheFormerExport()
{
    QFETCH(bool, madeAgain);
    auto fixture = openCollection(QStringLiteral("Left"));
    QVERIFY(fixture);
    fixture->addTitles(QStringLiteral("book"), {QStringLiteral("Kept")}, QStringLiteral("title"));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("A.tarvisk_extract"));
    GUI_actionFilter *all = filterOf(*fixture, QStringLiteral("all_records"));
    // A first, complete export makes the folder that the refused one must leave alone.
    QVERIFY(exportWith(*fixture, {{all->guiId(), all}}, target).success);
    const QByteArray exported = bytesOf(target + QStringLiteral("/data.xml"));
    // Makes sure that the bytes kept for comparison are not empty; otherwise the later check would
    // also pass if both reads had failed.
    QVERIFY(exported.contains("Kept"));

    const QString folder = fixture->home.spacesPath() + QStringLiteral("Left");
    // The new name is in the same parent folder, so the rename stays on one file system.
    const QString moved = folder + QStringLiteral(" moved");
    QVERIFY(QDir().rename(folder, moved));
    // Runs also when a check returns early, and before the fixture is destroyed, as that was
    // declared first. The folder that was made again has to go before the rename, which does not
    // replace an existing folder.
    auto moveBack = qScopeGuard([&] {
        QDir(folder).removeRecursively();
        QDir().rename(moved, folder);
    });
    // Only the empty folders are made again, without a database. This is the harder case: a
    // connection opened at the old path would succeed there and find nothing to export.
    if (madeAgain)
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/datas")));
    // The answer is queued before the export, since the question may appear as soon as events are
    // processed. "No" keeps the collection open, which the second attempt needs.
    fixture->answers->queueButton(QMessageBox::No);
    const Run run = exportWith(*fixture, {{all->guiId(), all}}, target);
    QVERIFY(!run.started);
    QCOMPARE(run.messages.size(), 1);
    QVERIFY2(run.messages.first().contains(QStringLiteral("was moved or deleted")), qPrintable(run.messages.first()));
    // The check of the collection's folder must come before the old export is removed, or a
    // refusal would cost the user the former copy.
    QCOMPARE(bytesOf(target + QStringLiteral("/data.xml")), exported);
    // SQLite creates a missing database file when it opens a path for writing, so a file here
    // would betray a connection made at the old place.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/datas/db.sqlite3")));
    // The question is shown from the event loop, after start() has returned, so the test polls for
    // it for up to 10 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(fixture->answers->messages().size(), 1, 10000);
    QVERIFY(fixture->answers->messages().first().text.contains(QStringLiteral("Close the collection now?")));
    // Told once in an opening.
    QVERIFY(!exportWith(*fixture, {{all->guiId(), all}}, target).started);
    // Gives a second question the chance to appear; without this the count could be right merely
    // because nothing had been processed yet.
    QCoreApplication::processEvents();
    QCOMPARE(fixture->answers->messages().size(), 1);
}

void TestXmlCollectionBuilder::sharedRecordWrittenOnce_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("xml") << int(XmlCollectionBuilder::Xml);
    QTest::newRow("csv") << int(XmlCollectionBuilder::CSV);
}

void TestXmlCollectionBuilder::sharedRecordWrittenOnce()
{
    QFETCH(int, type);
    auto fixture = openCollection(QStringLiteral("Shared"));
    QVERIFY(fixture);
    fixture->addTitles(QStringLiteral("book"), {QStringLiteral("One")}, QStringLiteral("title"));
    GUI_actionFilter *all = filterOf(*fixture, QStringLiteral("all_records"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("S.tarvisk_extract"));
    // The same filter under two keys stands for two filters that select the same record, the
    // plainest case of an overlap.
    const Run run = exportWith(*fixture, {{all->guiId(), all}, {QStringLiteral("again"), all}}, path, type);
    QVERIFY(run.success);
    QCOMPARE(run.messages.filter(QStringLiteral("Exporting")).size(), 1);
    // The pattern with its closing bracket does not match the enclosing "<records>". In the CSV
    // file, two line feeds are the header's and that of a single row.
    if (type == XmlCollectionBuilder::Xml)
        QCOMPARE(bytesOf(path + QStringLiteral("/data.xml")).count("<record>"), 1);
    else
        QCOMPARE(bytesOf(path + QStringLiteral("/book.csv")).count('\n'), 2);
}

void TestXmlCollectionBuilder::unknownTable()
{
    auto fixture = openCollection(QStringLiteral("Unknown"));
    QVERIFY(fixture);
    // This filter belongs to no layout and names a table the collection lacks, as a filter might
    // that outlived its table.
    GUI_actionFilter gone;
    gone.setGuiId(QStringLiteral("gone"));
    gone.filterData()->setTables({QStringLiteral("nothing")});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("U.tarvisk_extract"));
    const Run run = exportWith(*fixture, {{QStringLiteral("gone"), &gone}}, path);
    // start() accepts the filter; the table is found missing during the run, so the failure
    // arrives through finished and not as a refusal.
    QVERIFY(run.finished);
    QVERIFY(!run.success);
    // The cause comes first and the filter it concerned second. The order matters to a user who
    // reads the messages as a log.
    QCOMPARE(run.messages, QStringList({QStringLiteral("Invalid filter (gone): no valid tables to use."),
                                        QStringLiteral("An error occur while exporting the 'gone' filter.")}));
    // A failed export leaves no folder behind that could be taken for a complete one.
    QVERIFY(!QFileInfo::exists(path));
}

void TestXmlCollectionBuilder::abortDuringTenThousandRows()
{
    auto fixture = openCollection(QStringLiteral("Large"));
    QVERIFY(fixture);
    QStringList titles;
    for (int i = 0; i < 10000; ++i)
        titles << QStringLiteral("Title %1").arg(i);
    // Ten thousand records leave plenty of rows to come after the first, so an abort that is
    // ignored would show as thousands of messages.
    QCOMPARE(fixture->addTitles(QStringLiteral("book"), titles, QStringLiteral("title")).size(), 10000);
    GUI_actionFilter *all = filterOf(*fixture, QStringLiteral("all_records"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("L.tarvisk_extract"));
    XmlCollectionBuilder builder(fixture->proxy);
    QSignalSpy finished(&builder, &XmlCollectionBuilder::finished);
    QSignalSpy aborted(&builder, &XmlCollectionBuilder::aborted);
    QStringList messages;
    // Naming this object as the context makes the messages arrive through the main thread's event
    // loop, so the list is filled by one thread alone.
    connect(&builder, &XmlCollectionBuilder::message, this, [&messages](const QString &line) { messages << line; });
    // From the run itself, at its first row: the abort is certain to come while rows remain.
    connect(
        &builder, &XmlCollectionBuilder::message, &builder,
        [&builder](const QString &line) {
            // The builder is the thread that does the work, so the comparison is true only for a
            // message sent from the run itself. With the direct connection the abort happens
            // inside that very call, before the run can go on to the next row.
            if (line.startsWith(QLatin1String("Exporting")) && QThread::currentThread() == &builder)
                builder.abort();
        },
        Qt::DirectConnection);
    QVERIFY(builder.start(XmlCollectionBuilder::CSV, true, true, {{all->guiId(), all}}, path));
    QVERIFY(finished.wait(20000));
    // An abort is reported in two ways: finished comes with false, and aborted comes once to tell
    // it from an error.
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(aborted.count(), 1);
    // Messages sent just before finished may still be queued; they are delivered here before the
    // list is examined.
    QCoreApplication::processEvents();
    // A single line shows that the abort was noticed before a second record was begun.
    QCOMPARE(messages.filter(QStringLiteral("Exporting")).size(), 1);
    QVERIFY(messages.contains(QStringLiteral("Cancel by user.")));
    // An aborted export ends with the same closing message as a failed one, after the line that
    // names the user as the cause.
    QCOMPARE(messages.last(), QStringLiteral("An error occur while exporting the 'all_records' filter."));
    QVERIFY(!QFileInfo::exists(path));
}

void TestXmlCollectionBuilder::dateTimesAtTheirOwnOffsets_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QList<qint64>>("stamps");
    QTest::addColumn<QStringList>("written");

    // Two instants one second apart, on either side of the change: 00:59:59 UTC is 01:59:59 at +1,
    // and 01:00:00 UTC is 03:00:00 at +2. An offset kept from the first record would give 02:00:00
    // for the second.
    QTest::newRow("spring change") << QByteArray("Europe/Paris") << QList<qint64>{1711846799, 1711846800}
                                   << QStringList{"2024-03-31T01:59:59", "2024-03-31T03:00:00"};
    // In autumn the written time goes back: 00:59:59 UTC is 02:59:59 at +2, and one second later
    // it is 02:00:00 at +1.
    QTest::newRow("autumn change") << QByteArray("Europe/Paris") << QList<qint64>{1729990799, 1729990800}
                                   << QStringList{"2024-10-27T02:59:59", "2024-10-27T02:00:00"};
    // Both stamps are noon UTC. New York is four hours behind in July and five in January, so one
    // offset cannot serve both.
    QTest::newRow("summer and winter") << QByteArray("America/New_York") << QList<qint64>{1719835200, 1704110400}
                                       << QStringList{"2024-07-01T08:00:00", "2024-01-01T07:00:00"};
    // Fourteen hours ahead of UTC: midnight becomes 14:00 on the same day.
    QTest::newRow("far east") << QByteArray("Pacific/Kiritimati") << QList<qint64>{1331164800}
                              << QStringList{"2012-03-08T14:00:00"};
    // Eleven hours behind: the same instant falls on the previous day, so the date has to follow
    // the offset as well.
    QTest::newRow("far west") << QByteArray("Pacific/Pago_Pago") << QList<qint64>{1331164800}
                              << QStringList{"2012-03-07T13:00:00"};
    // Before 1970 QDateTime applies no daylight saving: the export keeps its text.
    QTest::newRow("before 1970") << QByteArray("Europe/Paris") << QList<qint64>{-15552000}
                                 << QStringList{"1969-07-05T01:00:00"};
}

// Each date-time is written as the local time at its own offset, also when a change of
// daylight saving falls between two records of one export; every row still has its line.
void TestXmlCollectionBuilder::dateTimesAtTheirOwnOffsets()
{
    QFETCH(QByteArray, zone);
    QFETCH(QList<qint64>, stamps);
    QFETCH(QStringList, written);
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", zone);
    // The C library reads TZ again only when told to; changing the variable alone might leave the
    // former zone in use.
    tzset();
    // Runs also when a check fails half-way. Other tests expect midnight UTC to be written as
    // midnight and would fail in a foreign zone.
    const auto restore = qScopeGuard([&oldZone] {
        qputenv("TZ", oldZone);
        tzset();
    });
    auto fixture = openCollection(QStringLiteral("Zones"));
    QVERIFY(fixture);
    QStringList titles;
    for (int i = 0; i < stamps.size(); ++i)
        titles << QStringLiteral("T%1").arg(i);
    const QList<qint64> ids = fixture->addTitles(QStringLiteral("book"), titles, QStringLiteral("title"));
    QCOMPARE(ids.size(), stamps.size());
    QSqlQuery query(fixture->db()->database());
    // The stamps are written directly into the column, replacing the creation times the new
    // records got.
    for (int i = 0; i < ids.size(); ++i)
        QVERIFY(query.exec(QStringLiteral("UPDATE book SET reserved_date_creation = %1 WHERE id = %2")
                               .arg(stamps.at(i))
                               .arg(ids.at(i))));
    GUI_actionFilter *all = filterOf(*fixture, QStringLiteral("all_records"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Z.tarvisk_extract"));
    // CSV without pictures or attachments keeps the rows simple: no value here holds a comma, so a
    // plain split finds the fields.
    const Run run = exportWith(*fixture, {{all->guiId(), all}}, path, XmlCollectionBuilder::CSV, false, false);
    QVERIFY2(run.success, qPrintable(run.messages.join('\n')));

    QStringList lines;
    for (qint64 id : ids)
        lines << QStringLiteral("Exporting book/%1...").arg(id);
    // Joining and splitting again compares the messages line by line, whether they came one at a
    // time or several in one text. A lost, repeated or misplaced line fails.
    QCOMPARE(run.messages.join(QLatin1Char('\n')).split(QLatin1Char('\n')), lines);
    QList<QByteArray> rows = bytesOf(path + QStringLiteral("/book.csv")).split('\n');
    QVERIFY(rows.size() > 1);
    // The column is looked up by name, so the test survives a field added to the template.
    // takeFirst() also takes the header away from the rows read below.
    const int column = rows.takeFirst().split(',').indexOf("reserved_date_creation");
    QVERIFY(column >= 0);
    // Values are collected by record id, so the comparison does not rest on the order of the rows.
    QMap<qint64, QString> values;
    for (const QByteArray &row : qAsConst(rows)) {
        const QList<QByteArray> fields = row.split(',');
        // The text ends with a line feed, so the split leaves an empty last entry, which has too
        // few fields and is passed over.
        if (fields.size() > column)
            values.insert(fields.first().toLongLong(), QString::fromUtf8(fields.at(column)));
    }
    // A record without a row gives an empty string here and fails the comparison.
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(values.value(ids.at(i)), written.at(i));
}

void TestXmlCollectionBuilder::oldExportRemovedWithoutFollowingLinks()
{
    auto fixture = openCollection(QStringLiteral("Links"));
    QVERIFY(fixture);
    fixture->addTitles(QStringLiteral("book"), {QStringLiteral("One")}, QStringLiteral("title"));
    GUI_actionFilter *all = filterOf(*fixture, QStringLiteral("all_records"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("O.tarvisk_extract"));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("outside/precious.txt")), "keep"));
    // A hidden file must go with the old export too. Writing it also creates the export folder,
    // which the link made next needs.
    QVERIFY(writeBytes(path + QStringLiteral("/.old"), "old"));
    // The link points to a folder, the dangerous case: a removal that entered it would delete the
    // files it holds outside the export.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("outside")), path + QStringLiteral("/link")));
    const Run run = exportWith(*fixture, {{all->guiId(), all}}, path);
    QVERIFY(run.success);
    QCOMPARE(bytesOf(dir.filePath(QStringLiteral("outside/precious.txt"))), QByteArray("keep"));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("/.old")));
    // isSymLink() asks about the link itself, whereas exists() would follow it and also give false
    // for a link whose target is gone.
    QVERIFY(!QFileInfo(path + QStringLiteral("/link")).isSymLink());
    QVERIFY(QFileInfo::exists(path + QStringLiteral("/data.xml")));
}

void TestXmlCollectionBuilder::withoutImagesOrAttachments()
{
    auto fixture = openCollection(QStringLiteral("Plain"));
    QVERIFY(fixture);
    const qint64 id = addExampleBook(*fixture);
    QVERIFY(id > 0);
    // Another book without a picture: no path names a picture that is not there.
    const qint64 bare =
        fixture->addTitles(QStringLiteral("book"), {QStringLiteral("Bare")}, QStringLiteral("title")).value(0);
    GUI_actionFilter *all = filterOf(*fixture, QStringLiteral("all_records"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("P.tarvisk_extract"));
    // With both options off, the folder holds the table's file and neither of the two subfolders,
    // although the book has a picture and attachments.
    Run run = exportWith(*fixture, {{all->guiId(), all}}, path, XmlCollectionBuilder::CSV, false, false);
    QVERIFY(run.success);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("/resources")));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("/attachments")));
    const QList<QByteArray> lines = bytesOf(path + QStringLiteral("/book.csv")).split('\n');
    // The picture's column is gone from the header as well: title follows the table name directly,
    // where an export with pictures has image between them.
    QVERIFY(lines.first().startsWith("id,reserved_table_name,title,"));

    // The second export goes to the same path and replaces the CSV one, now with pictures but no
    // attachments.
    run = exportWith(*fixture, {{all->guiId(), all}}, path, XmlCollectionBuilder::Xml, true, false);
    QVERIFY(run.success);
    const QByteArray xml = bytesOf(path + QStringLiteral("/data.xml"));
    // Two books but one element: the record without a picture file gets none.
    QCOMPARE(xml.count("<image>"), 1);
    QVERIFY(xml.contains(QStringLiteral("<image>resources/book-%1-image.jpg</image>").arg(id).toUtf8()));
    QVERIFY(!xml.contains(QStringLiteral("book-%1-image").arg(bare).toUtf8()));
    // The missing picture is not treated as a failed copy either, so the user is not warned about
    // something that never existed.
    QVERIFY(run.messages.filter(QStringLiteral("Can't copy")).isEmpty());
}

// Only the builder's own NULL places are left out: fields whose names begin with "null" are
// the user's and are written.
void TestXmlCollectionBuilder::fieldsNamedLikeNull()
{
    // Two existing fields of the template are renamed, one to a name that begins with "null" and
    // goes on with a letter, the other with an underscore, so that neither a prefix nor a pattern
    // test passes unnoticed.
    auto fixture =
        openCollection(QStringLiteral("Nulls"), QString(), {{"editor", "nullcount"}, {"authors", "null_date"}});
    QVERIFY(fixture);
    // Confirms that the replacement in the mask took effect; without it a changed template would
    // make the later checks fail for an unclear reason.
    QVERIFY(fixture->db()->tableFactory()->containsField(QStringLiteral("book"), QStringLiteral("nullcount")));
    fixture->addRecords(QStringLiteral("book"), {{{"title", "T"}, {"nullcount", "3"}, {"null_date", "x"}}});
    GUI_actionFilter *all = filterOf(*fixture, QStringLiteral("all_records"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("N.tarvisk_extract"));
    QVERIFY(exportWith(*fixture, {{all->guiId(), all}}, path).success);
    const QByteArray xml = bytesOf(path + QStringLiteral("/data.xml"));
    QVERIFY2(xml.contains("<nullcount>3</nullcount>"), xml.constData());
    QVERIFY(xml.contains("<null_date>x</null_date>"));
    QVERIFY(!xml.contains("<NULL"));
    QVERIFY(exportWith(*fixture, {{all->guiId(), all}}, path, XmlCollectionBuilder::CSV).success);
    const QByteArray header = bytesOf(path + QStringLiteral("/book.csv")).split('\n').first();
    // The commas on both sides make sure that the whole name is matched and not part of another
    // column's.
    QVERIFY(header.contains(",nullcount,"));
    QVERIFY(header.contains(",null_date,"));
}

void TestXmlCollectionBuilder::storedValuesAsWritten_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");  // an SQL expression
    QTest::addColumn<QString>("element"); // the XML element's text; none when null
    QTest::addColumn<QString>("csv");     // the CSV field

    // "<" and "&" are escaped wherever they stand, but ">" only after "]]", the one place where
    // XML forbids it in text. The CSV field holds none of the characters that call for quotes, so
    // it stays as stored.
    QTest::newRow("markup") << "editor"
                            << "'a<b&c>d]]>e'"
                            << "a&lt;b&amp;c>d]]&gt;e"
                            << "a<b&c>d]]>e";
    // An XML reader turns a bare CR into LF, so CRs are written as character references to
    // survive. The CSV form folds both kinds of line break into LF instead.
    QTest::newRow("carriage returns") << "editor"
                                      << "'a' || char(13, 10) || 'b' || char(13) || 'c'"
                                      << "a&#xd;\nb&#xd;c"
                                      << "\"a\nb\nc\"";
    QTest::newRow("quotes and a comma") << "editor"
                                        << "'say \"hi\", twice'"
                                        << "say \"hi\", twice"
                                        << "\"say \"\"hi\"\", twice\"";
    // The three characters take two, three and four bytes in UTF-8, which covers each length
    // beyond ASCII.
    QTest::newRow("beyond ASCII") << "editor" << QStringLiteral("'\u00e9\u20ac\U0001F600'")
                                  << QStringLiteral("\u00e9\u20ac\U0001F600")
                                  << QStringLiteral("\u00e9\u20ac\U0001F600");
    // The byte C3 announces a second byte that does not follow, so it is replaced by the character
    // U+FFFD.
    QTest::newRow("not UTF-8") << "editor"
                               << "CAST(x'41C3' AS TEXT)" << QStringLiteral("A\uFFFD") << QStringLiteral("A\uFFFD");
    // The first three bytes are the byte order mark in UTF-8; it is dropped and the text that
    // follows is kept.
    QTest::newRow("byte order mark first") << "editor"
                                           << "CAST(x'EFBBBF41' AS TEXT)"
                                           << "A"
                                           << "A";
    // A BLOB in a text field is read as characters: 41 and 42 are "A" and "B".
    QTest::newRow("bytes") << "editor"
                           << "x'4142'"
                           << "AB"
                           << "AB";
    // Reading stops at the NUL, and here it is the first byte, so nothing is left: no element in
    // the XML and an empty CSV field.
    QTest::newRow("bytes with a NUL first") << "editor"
                                            << "x'00414243'" << QString() << "";
    // The exponent comes out with at least two digits, so "e-7" is written as "e-07".
    QTest::newRow("real number") << "weight"
                                 << "2.5e-7"
                                 << "2.5e-07"
                                 << "2.5e-07";
    // Space, tab, vertical tab and form feed count as blank, so the XML has no element, while the
    // CSV field keeps them unquoted.
    QTest::newRow("blanks") << "editor"
                            << "' ' || char(9, 11, 12)" << QString() << " \t\v\f";
    QTest::newRow("no-break space") << "editor"
                                    << "char(160)" << QString() << QStringLiteral("\u00a0");
    // The day after 9999-12-31 has no four-digit year: it is left out of the XML and empty in the
    // CSV.
    QTest::newRow("date past year 9999") << "publication_date"
                                         << "5373485" << QString() << "";
    // The other end of the range: 0001-01-01 is still written, with its year padded to four
    // digits.
    QTest::newRow("first day of the era") << "publication_date"
                                          << "1721426"
                                          << "0001-01-01"
                                          << "0001-01-01";
    // A number stored as text is still read as a Julian day; 2451545 is 2000-01-01.
    QTest::newRow("date as text") << "publication_date"
                                  << "'2451545'"
                                  << "2000-01-01"
                                  << "2000-01-01";
    QTest::newRow("date-time as text") << "reserved_date_creation"
                                       << "'1331164800'"
                                       << "2012-03-08T00:00:00"
                                       << "2012-03-08T00:00:00";
    QTest::newRow("date-time past 2037") << "reserved_date_creation"
                                         << "2145916800"
                                         << "2038-01-01T00:00:00"
                                         << "2038-01-01T00:00:00";
    // A stamp with a fraction is not rounded to a second: it counts as no date-time at all.
    QTest::newRow("date-time not whole") << "reserved_date_creation"
                                         << "1.5" << QString() << "";
}

// Every kind of value SQLite may hold comes out as it always did: text escaped for XML and
// quoted for CSV, text that is not UTF-8 or starts with a byte order mark as Qt reads it, bytes
// up to a NUL, numbers, dates and date-times (in UTC here) as Qt writes them, and blanks left
// out of "data.xml" only.
void TestXmlCollectionBuilder::storedValuesAsWritten()
{
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(QString, element);
    QFETCH(QString, csv);
    auto fixture = openCollection(QStringLiteral("Stored"));
    QVERIFY(fixture);
    const qint64 id =
        fixture->addTitles(QStringLiteral("book"), {QStringLiteral("T")}, QStringLiteral("title")).value(0);
    QSqlQuery query(fixture->db()->database());
    // The value is put in as an SQL expression and not bound, because CAST, char() and x'..' can
    // produce stored values that a bound QString cannot, such as broken UTF-8.
    QVERIFY(query.exec(QStringLiteral("UPDATE book SET %1 = %2 WHERE id = %3").arg(field, stored).arg(id)));
    GUI_actionFilter *all = filterOf(*fixture, QStringLiteral("all_records"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("V.tarvisk_extract"));

    QVERIFY(exportWith(*fixture, {{all->guiId(), all}}, path, XmlCollectionBuilder::Xml, false, false).success);
    // Bytes, not text: a decoder would hide bytes that are not UTF-8.
    const QByteArray xml = bytesOf(path + QStringLiteral("/data.xml"));
    // The eight spaces are the indent of a field's line, so the search finds the opening tag at
    // its usual depth.
    const QByteArray open = "        <" + field.toUtf8() + '>';
    const int start = xml.indexOf(open);
    // Null and empty differ here: a null expectation means that the element must be absent, not
    // that it is there without text.
    if (element.isNull()) {
        QVERIFY2(start < 0, xml.constData());
    } else {
        QVERIFY2(start >= 0, xml.constData());
        // The end is searched from the opening tag on, and with the line feed after it, so the
        // text between may itself hold line breaks.
        const int end = xml.indexOf("</" + field.toUtf8() + ">\n", start);
        QCOMPARE(xml.mid(start + open.size(), end - start - open.size()), element.toUtf8());
    }

    QVERIFY(exportWith(*fixture, {{all->guiId(), all}}, path, XmlCollectionBuilder::CSV, false, false).success);
    const QByteArray bytes = bytesOf(path + QStringLiteral("/book.csv"));
    const int lineEnd = bytes.indexOf('\n');
    const QList<QByteArray> header = bytes.left(lineEnd).split(',');
    const int column = header.indexOf(field.toUtf8());
    // The id is the first column, so index 0 or -1 would mean that the field was looked up
    // wrongly.
    QVERIFY(column > 0);
    // The fields before and after it are plain in this record: the field is what lies between.
    const QByteArray line = bytes.mid(lineEnd + 1);
    // The value under test may hold commas or line breaks, so the row cannot be split. Its start
    // is found by passing one comma for each column before it.
    int from = 0;
    for (int i = 0; i < column; ++i)
        from = line.indexOf(',', from) + 1;
    // The end is found from the right in the same way. With 21 columns and the field at index 4,
    // that is 4 commas from the left and 16 from the right, whatever the field itself contains.
    const int after = header.size() - column - 1;
    int to = line.size() - 1; // the line's LF
    for (int i = 0; i < after; ++i)
        to = line.lastIndexOf(',', to - 1);
    QCOMPARE(line.mid(from, to - from), csv.toUtf8());
}

void TestXmlCollectionBuilder::failedWritesFailTheExport_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("images");
    QTest::addColumn<int>("summaryLength");
    QTest::addColumn<QString>("said");
    // The summary is short here so that the XML file stays under the limit and the picture alone
    // is what fails.
    QTest::newRow("a picture that does not fit") << int(XmlCollectionBuilder::Xml) << true << 10 << "Can't copy";
    // The summary alone exceeds the 8192 bytes allowed, and pictures are off, so the only write
    // that can fail is the table's file.
    QTest::newRow("a CSV file that does not fit")
        << int(XmlCollectionBuilder::CSV) << false << 10000 << "Can't write file";
}

// A file size limit makes the disk refuse what outgrows it, as a full disk would: the export
// then fails and leaves no folder, where it used to report success without the picture or with
// a CSV file cut short.
void TestXmlCollectionBuilder::failedWritesFailTheExport()
{
    QFETCH(int, type);
    QFETCH(bool, images);
    QFETCH(int, summaryLength);
    QFETCH(QString, said);
    // Below the size a file buffers: a CSV line that fits is only written when the file closes.
    constexpr qint64 limit = 8 * 1024;
    auto fixture = openCollection(QStringLiteral("Limited"));
    QVERIFY(fixture);
    const QList<qint64> ids = fixture->addRecords(
        QStringLiteral("book"), {{{"title", "Large"}, {"summary", QString(summaryLength, QLatin1Char('s'))}}});
    QCOMPARE(ids.size(), 1);
    // Noise compresses badly, so the stored picture grows past the limit; a plain surface of this
    // size might fit under it.
    QImage noise(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 256, (x * y) % 256, (x ^ y) % 256));
    }
    QVERIFY(fixture->db()->saveRecordImage(QStringLiteral("book"), ids.first(), QStringLiteral("image"), noise));
    // Without this the test could pass or fail for the wrong reason if the picture came out
    // smaller than the limit.
    QVERIFY(
        QFileInfo(fixture->db()->recordImagePath(QStringLiteral("book"), ids.first(), QStringLiteral("image"))).size() >
        qint64(limit));
    GUI_actionFilter *all = filterOf(*fixture, QStringLiteral("all_records"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("L.tarvisk_extract"));

    // Past the limit a write fails with EFBIG instead of stopping the process.
    auto full = std::make_unique<TestSupport::FileSizeLimit>(limit);
    // The limit is set after the collection and its picture were written, since it holds for the
    // whole process and would have refused those files too.
    QVERIFY(full->isActive());
    const Run run = exportWith(*fixture, {{all->guiId(), all}}, path, type, images, false);
    // Lifted as soon as the export is over, so that the test's own later writes are not held back.
    full.reset();

    // The run must reach its end and report the failure, not hang or break off.
    QVERIFY(run.finished);
    QVERIFY(!run.success);
    QVERIFY2(!run.messages.filter(said).isEmpty(), qPrintable(run.messages.join('\n')));
    QVERIFY(!QFileInfo::exists(path));
}

void TestXmlCollectionBuilder::copiesKeepTheirPermissions_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("the owner's alone") << 0600;
    QTest::newRow("group-writable, which the umask takes from a new file") << 0664;
    QTest::newRow("executable") << 0755;
}

// A picture and an attached file are copied with the permissions they have in the collection.
void TestXmlCollectionBuilder::copiesKeepTheirPermissions()
{
    QFETCH(int, mode);
    // The mask is fixed for the test, as the result would otherwise depend on the user's own. With
    // 022 a new file asked for as 0666 gets 0644, so a copy at 0664 proves that its mode was set
    // explicitly.
    const mode_t oldMask = ::umask(022);
    const auto restoreMask = qScopeGuard([oldMask] { ::umask(oldMask); });
    auto fixture = openCollection(QStringLiteral("Modes"));
    QVERIFY(fixture);
    const qint64 id = addExampleBook(*fixture);
    QVERIFY(id > 0);
    const QString picture = fixture->db()->recordImagePath(QStringLiteral("book"), id, QStringLiteral("image"));
    const QString attached =
        fixture->db()->recordFilesPath(QStringLiteral("book"), id) + QStringLiteral("notes.tar.gz");
    // The modes are changed after the files were written, on one file of each kind, the picture
    // and the attachment.
    for (const QString &source : {picture, attached})
        QCOMPARE(::chmod(QFile::encodeName(source).constData(), mode_t(mode)), 0);
    GUI_actionFilter *all = filterOf(*fixture, QStringLiteral("all_records"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("M.tarvisk_extract"));
    const Run run = exportWith(*fixture, {{all->guiId(), all}}, path);
    QVERIFY2(run.success, qPrintable(run.messages.join('\n')));
    const QString n = QString::number(id);
    for (const QString &copy : {QStringLiteral("%1/resources/book-%2-image.jpg").arg(path, n),
                                QStringLiteral("%1/attachments/book-%2-file0.tar.gz").arg(path, n)}) {
        struct stat status {
        };
        QCOMPARE(::stat(QFile::encodeName(copy).constData(), &status), 0);
        // Masking with 0777 drops the bits for the file's type and leaves the permissions to
        // compare.
        QCOMPARE(int(status.st_mode & 0777), mode);
    }
}

void TestXmlCollectionBuilder::copiesWhereTheKernelCannotCopy_data()
{
    QTest::addColumn<bool>("otherFileSystem");
    QTest::addColumn<bool>("sizeless");
    QTest::newRow("an export onto another file system") << true << false;
    QTest::newRow("a gallery file linked to one the kernel gives no size") << false << true;
}

// Copies the kernel refuses to make (another file system, as a USB stick is) or that a file's
// size would cut short (the kernel's own files say 0) are read through, whole.
void TestXmlCollectionBuilder::copiesWhereTheKernelCannotCopy()
{
    QFETCH(bool, otherFileSystem);
    QFETCH(bool, sizeless);
    auto fixture = openCollection(QStringLiteral("Kernel"));
    QVERIFY(fixture);
    const qint64 id = addExampleBook(*fixture);
    QVERIFY(id > 0);
    const QString gallery = fixture->db()->recordGalleryPath(QStringLiteral("book"), id);
    // The kernel makes up this file's content when it is read and reports a size of 0, so a copy
    // that trusts the size would be empty.
    const QString kernelFile = QStringLiteral("/proc/self/cmdline");
    if (sizeless) {
        // Makes sure the premise holds on this system before the test relies on it.
        QCOMPARE(QFileInfo(kernelFile).size(), qint64(0));
        // The link lies in the gallery as an ordinary entry, and the export must copy what it
        // leads to.
        QVERIFY(QFile::link(kernelFile, gallery + QStringLiteral("b.txt")));
    }
    std::unique_ptr<QTemporaryDir> dir;
    if (otherFileSystem) {
        struct stat collection {
        }, shared{};
        // Device numbers tell whether the two places are really different file systems. If they
        // are not, or cannot be examined, the case cannot be tried, so it is skipped and not
        // counted as failed.
        if (::stat("/dev/shm", &shared) != 0 || ::stat(QFile::encodeName(gallery).constData(), &collection) != 0 ||
            shared.st_dev == collection.st_dev)
            QSKIP("No other file system to export onto (/dev/shm)");
        dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tarvisk-export-XXXXXX"));
    } else {
        dir = std::make_unique<QTemporaryDir>();
    }
    QVERIFY(dir->isValid());
    const QString path = dir->filePath(QStringLiteral("K.tarvisk_extract"));
    GUI_actionFilter *all = filterOf(*fixture, QStringLiteral("all_records"));
    const Run run = exportWith(*fixture, {{all->guiId(), all}}, path);
    QVERIFY2(run.success, qPrintable(run.messages.join('\n')));
    const QString n = QString::number(id);
    const QString picture = fixture->db()->recordImagePath(QStringLiteral("book"), id, QStringLiteral("image"));
    QCOMPARE(bytesOf(QStringLiteral("%1/resources/book-%2-image.jpg").arg(path, n)), bytesOf(picture));
    QCOMPARE(bytesOf(QStringLiteral("%1/attachments/book-%2-file0.tar.gz").arg(path, n)), QByteArray("files"));
    // The copy is found by its suffix, so the test does not depend on the number the gallery file
    // was given.
    const QStringList texts =
        QDir(path + QStringLiteral("/attachments")).entryList({QStringLiteral("*.txt")}, QDir::Files);
    if (sizeless) {
        QCOMPARE(texts.size(), 1);
        const QByteArray copied = bytesOf(path + QStringLiteral("/attachments/") + texts.first());
        // Compared with the source only after it is known to hold something, as two empty reads
        // would also be equal.
        QVERIFY(!copied.isEmpty());
        QCOMPARE(copied, bytesOf(kernelFile));
    }
}

// Exports one collection and imports the result into another of the same template, then compares
// rows and files. What one side writes and the other does not understand shows up here even if
// each side's own tests pass.
void TestXmlCollectionBuilder::roundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Source.tarvisk_extract"));
    // The rows are copied out of the source, in the order example book and then bare book, because
    // the source is closed at the end of the block, before the target opens.
    QList<QMap<QString, QVariant>> before;
    QByteArray picture;
    {
        auto source = openCollection(QStringLiteral("Source"));
        QVERIFY(source);
        const qint64 id = addExampleBook(*source);
        QVERIFY(id > 0);
        const qint64 bare =
            source->addTitles(QStringLiteral("book"), {QStringLiteral("Bare")}, QStringLiteral("title")).value(0);
        // A record of a second table, so that the import has to sort records into tables by their
        // reserved_table_name.
        source->addTitles(QStringLiteral("video"), {QStringLiteral("Film")}, QStringLiteral("title"));
        before << source->row(QStringLiteral("book"), id) << source->row(QStringLiteral("book"), bare);
        picture = bytesOf(source->db()->recordImagePath(QStringLiteral("book"), id, QStringLiteral("image")));
        QVERIFY(!picture.isEmpty());
        GUI_actionFilter *all = filterOf(*source, QStringLiteral("all_records"));
        QVERIFY(exportWith(*source, {{all->guiId(), all}}, path).success);
    }

    auto target = openCollection(QStringLiteral("Target"));
    QVERIFY(target);
    ThirdPartyImportThread thread;
    QSignalSpy finished(&thread, &ThirdPartyImportThread::finished);
    // The import is given the "data.xml" file, not the folder; the picture and attachments are
    // found from there.
    QVERIFY(thread.start(target->proxy, 3, true, path + QStringLiteral("/data.xml")));
    QVERIFY(finished.wait(20000));
    QVERIFY(finished.first().first().toBool());
    // A record the import could not use would be counted here and not necessarily make it fail.
    QCOMPARE(thread.skippedItemCount(), 0);

    // Ids and stamps are the new records' own; the source column names the import.
    const QStringList own{QStringLiteral("id"), QStringLiteral("reserved_date_last_modification"),
                          QStringLiteral("reserved_modified_id"), QStringLiteral("reserved_web_import_source"),
                          QStringLiteral("reserved_size_attached_files")};
    for (int i = 0; i < before.size(); ++i) {
        QMap<QString, QVariant> expected = before.at(i);
        const QString title = expected.value(QStringLiteral("title")).toString();
        // The record has a new id in the target, so it is found by its title, which differs
        // between the two books.
        const qint64 newId =
            target->scalar(QStringLiteral("SELECT id FROM book WHERE title = '%1'").arg(title)).toLongLong();
        QVERIFY2(newId > 0, qPrintable(title));
        QMap<QString, QVariant> after = target->row(QStringLiteral("book"), newId);
        // Checked before the loop below removes the column, since the source record has another
        // value there.
        QCOMPARE(after.value(QStringLiteral("reserved_web_import_source")).toString(), QStringLiteral("Tarvisk"));
        // Removed from both sides, so that the comparison covers all the other columns. The
        // creation date is not in the list: it has to survive the trip.
        for (const QString &column : own) {
            expected.remove(column);
            after.remove(column);
        }
        // Each column is compared by itself, so a failure names the column and both values.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1: %2 / %3")
                                    .arg(it.key(), after.value(it.key()).toString(), it.value().toString())));
        // Equal key lists also catch a column that exists in the imported row alone, which the
        // loop over the expected keys would not notice.
        QCOMPARE(after.keys(), expected.keys());
        const QString image = target->db()->recordImagePath(QStringLiteral("book"), newId, QStringLiteral("image"));
        // The first row is the example book with its files. They arrive under the export's
        // numbered names without the table and id, so the former "a.png" is now "image0.png".
        if (i == 0) {
            QCOMPARE(bytesOf(image), picture);
            QCOMPARE(
                bytesOf(target->db()->recordGalleryPath(QStringLiteral("book"), newId) + QStringLiteral("/image0.png")),
                QByteArray("png bytes"));
            QCOMPARE(
                bytesOf(target->db()->recordFilesPath(QStringLiteral("book"), newId) + QStringLiteral("/file0.tar.gz")),
                QByteArray("files"));
        } else {
            // The import must not create a picture for the book that had none.
            QVERIFY(!QFileInfo::exists(image));
        }
    }
    QCOMPARE(target->scalar(QStringLiteral("SELECT count(*) FROM video WHERE title = 'Film'")).toInt(), 1);
}

// Generates main() with an application object, which the event loops and images need. The class is
// declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TestXmlCollectionBuilder)
#include "tst_xmlcollectionbuilder.moc"
