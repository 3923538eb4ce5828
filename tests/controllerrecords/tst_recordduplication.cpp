/*
 * Duplicates selected records through the proxy and compares the copies with their sources, both
 * the table row and the folder of files. A test fills source folders with repeatable random bytes,
 * selects records and starts the duplication; the recordsCreated signal then hands over the ids by
 * which rows and folders of the copies are looked up. Given a mapping of table names, the same
 * call writes copies into another table. The fixture is rebuilt for a test row, so counts start
 * from three books and two videos.
 */
#include "recordsfixture.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// Copies of the selected records, as they are or in other masks, with their files.
class TestRecordDuplication : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void copyHasTheValuesAndAnIdenticalFolder();
    void linksAreNotFollowed();
    void refusedCopyStaysOut();
    void conversion_data();
    void conversion();
    void singleCopyOutsideTheViewShowsTheLatestRecords();

private:
    // The files of a folder, by path relative to it, with their bytes.
    static QMap<QString, QByteArray> files(const QString &folder);
    void writeFolder(const QString &folder, quint32 seed);
    std::unique_ptr<RecordsFixture> m_fixture;
};

void TestRecordDuplication::init()
{
    m_fixture = std::make_unique<RecordsFixture>();
    QVERIFY(m_fixture->openWithRecords());
}

void TestRecordDuplication::cleanup()
{
    m_fixture.reset();
}

// Reads a folder into a map, so that two folders can be compared in one step. The path has to end
// with a slash for the keys to come out relative, as in "gallery/1.jpg". A folder that does not
// exist gives an empty map.
QMap<QString, QByteArray> TestRecordDuplication::files(const QString &folder)
{
    QMap<QString, QByteArray> found;
    // Hidden and system entries are included so that a stray file in a copy is noticed. Without
    // FollowSymlinks the iterator does not enter linked folders, so a link back into the record
    // cannot make it loop.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened gets "?" as its content and so still has its key in the
        // map.
        found.insert(path.mid(folder.size()), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?"));
    }
    return found;
}

// Writes four files, two of them in a subfolder, so that a copy has to rebuild the tree and not
// just the top level.
void TestRecordDuplication::writeFolder(const QString &folder, quint32 seed)
{
    // One seed gives the same sizes and bytes on each run, and different seeds make the folders of
    // two records differ, so that files given to the wrong copy are noticed.
    QRandomGenerator random(seed);
    for (const QString &name : {QStringLiteral("image.jpg"), QStringLiteral("gallery/1.jpg"),
                                QStringLiteral("gallery/2.jpg"), QStringLiteral("files/manual.pdf")}) {
        // bounded(5000) yields 0 to 4999, so a file has between 1000 and 5999 bytes. The loop
        // below fills the uninitialized array completely.
        QByteArray bytes(1000 + int(random.bounded(5000)), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        QVERIFY(!m_fixture->home.writeFile(folder.mid(m_fixture->home.path().size() + 1) + name, bytes).isEmpty());
    }
}

void TestRecordDuplication::copyHasTheValuesAndAnIdenticalFolder()
{
    RecordsFixture &f = *m_fixture;
    const QString source = f.db()->recordDataPath(QStringLiteral("book"), 1);
    writeFolder(source, 7);
    // Read before the duplication, so a change made to the source while copying cannot slip into
    // the expectation.
    const QMap<QString, QVariant> original = f.row(QStringLiteral("book"), 1);
    QVERIFY(f.showElements({QStringLiteral("all_records")}, 5));
    QVERIFY(f.selectRecords({{QStringLiteral("book"), 1}}));
    QSignalSpy created(f.proxy, &GuiProxy::recordsCreated);

    f.proxy->duplicateCurrentRecordSelection();
    QCOMPARE(f.stack()->count(), 1);
    QCOMPARE(created.count(), 1);
    // The first argument of the first emission holds the snapshots of the copies.
    const auto copies = created.first().first().value<QVector<DBRecordSnapshot>>();
    QCOMPARE(copies.size(), 1);
    const qint64 id = copies.first().id();
    QVERIFY(id > 0 && !f.books.contains(id));
    QMap<QString, QVariant> copy = f.row(QStringLiteral("book"), id);
    QMap<QString, QVariant> expected = original;
    // These columns are left out of the comparison on both sides, because the copy gets an id and
    // stamps of its own. The last of them is checked separately below, where it has to be 0.
    for (const QString &stamped :
         {QStringLiteral("id"), QStringLiteral("reserved_date_creation"),
          QStringLiteral("reserved_date_last_modification"), QStringLiteral("reserved_modified_id")}) {
        copy.remove(stamped);
        expected.remove(stamped);
    }
    // Lists and every other column come along.
    QCOMPARE(copy, expected);
    QCOMPARE(f.row(QStringLiteral("book"), id).value(QStringLiteral("reserved_modified_id")).toInt(), 0);
    const QString target = f.db()->recordDataPath(QStringLiteral("book"), id);
    QCOMPARE(files(target), files(source));
    // Two empty maps would compare equal as well; the count shows that the four files were really
    // there.
    QCOMPARE(files(target).size(), 4);
    QVERIFY(f.waitForRows(6));
    QVERIFY(f.waitForCounts());
    TestSupport::grabForReview(f.window.get(), QStringLiteral("tarvisk_controller_duplicated"));

    // Undo sends the copy to the trash: the view goes from six rows back to five, while the row
    // stays in the table for a redo.
    f.stack()->undo();
    QVERIFY(f.waitForRows(5));
    QCOMPARE(f.scalar(QStringLiteral("SELECT reserved_trash_tag FROM book WHERE id = %1").arg(id)).toInt(), 1);
}

// Puts four links into the files of a record: to a file outside the collection, to a folder
// outside, to the record's own gallery and to its own image. Just the last may leave something in
// the copy. A second record, whose whole folder is a link, then has to yield a copy without files.
void TestRecordDuplication::linksAreNotFollowed()
{
    RecordsFixture &f = *m_fixture;
    const QString source = f.db()->recordDataPath(QStringLiteral("book"), 1);
    writeFolder(source, 11);
    const QString outside = f.home.writeFile(QStringLiteral("secret/key.txt"), "outside the collection");
    const QString outsideFolder = f.home.makeDir(QStringLiteral("secret/folder"));
    QVERIFY(!f.home.writeFile(QStringLiteral("secret/folder/inner.txt"), "inner").isEmpty());
    // QFile::link() is called on the target and given the name of the link second.
    QVERIFY(QFile::link(outside, source + QStringLiteral("files/key.txt")));
    QVERIFY(QFile::link(outsideFolder, source + QStringLiteral("files/folder")));
    // A link to a folder of the record itself would copy it twice, or forever.
    QVERIFY(QFile::link(source + QStringLiteral("gallery"), source + QStringLiteral("files/loop")));
    // A link to a file of the record is copied as that file.
    QVERIFY(QFile::link(source + QStringLiteral("image.jpg"), source + QStringLiteral("files/image-link.jpg")));
    QVERIFY(f.showElements({QStringLiteral("all_records")}, 5));
    QVERIFY(f.selectRecords({{QStringLiteral("book"), 1}}));
    QSignalSpy created(f.proxy, &GuiProxy::recordsCreated);

    f.proxy->duplicateCurrentRecordSelection();
    QCOMPARE(created.count(), 1);
    const qint64 id = created.first().first().value<QVector<DBRecordSnapshot>>().first().id();
    const QString target = f.db()->recordDataPath(QStringLiteral("book"), id);
    const QMap<QString, QByteArray> copied = files(target);
    QVERIFY2(!copied.contains(QStringLiteral("files/key.txt")), qPrintable(copied.keys().join(' ')));
    // Checked on the disk, because files() lists no folders and would miss an empty or linked one.
    QVERIFY(!QFileInfo::exists(target + QStringLiteral("files/folder")));
    QVERIFY(!QFileInfo::exists(target + QStringLiteral("files/loop")));
    QCOMPARE(copied.value(QStringLiteral("files/image-link.jpg")), copied.value(QStringLiteral("image.jpg")));
    // Reading through a link would give the same bytes, so equal content does not prove that a
    // real file was written.
    QVERIFY(!QFileInfo(target + QStringLiteral("files/image-link.jpg")).isSymLink());
    // Looks at the contents too, so that outside bytes arriving under a different name are caught.
    for (const QString &path : copied.keys())
        QVERIFY2(!copied.value(path).contains("outside the collection") && copied.value(path) != "inner",
                 qPrintable(path));

    // A record folder that is itself a link out of the collection gives its copy nothing.
    const QString linked = QDir::cleanPath(f.db()->recordDataPath(QStringLiteral("book"), 2));
    QDir().mkpath(QFileInfo(linked).absolutePath());
    QVERIFY(QFile::link(outsideFolder, linked));
    QVERIFY(f.selectRecords({{QStringLiteral("book"), 2}}));
    f.proxy->duplicateCurrentRecordSelection();
    // The spy goes on counting from the first duplication, so the new copy is in its last entry.
    QCOMPARE(created.count(), 2);
    const qint64 second = created.last().first().value<QVector<DBRecordSnapshot>>().first().id();
    // A copy without a folder passes as well as one with an empty folder.
    QVERIFY(files(f.db()->recordDataPath(QStringLiteral("book"), second)).isEmpty());
}

// A copy that fails must not take the others down with it: the remaining two are made, announced
// in one signal and undone by one command.
void TestRecordDuplication::refusedCopyStaysOut()
{
    RecordsFixture &f = *m_fixture;
    // The database refuses the copy of Emma, and only that one.
    QVERIFY(f.db()->executeQuery(QStringLiteral("CREATE TRIGGER refuse_emma BEFORE INSERT ON book "
                                                "WHEN NEW.title = 'Emma' BEGIN SELECT RAISE(ABORT, 'no Emma'); END")));
    QVERIFY(f.showElements({QStringLiteral("all_records")}, 5));
    QVERIFY(f.selectRecords({{QStringLiteral("book"), 1}, {QStringLiteral("book"), 2}, {QStringLiteral("video"), 1}}));
    QSignalSpy created(f.proxy, &GuiProxy::recordsCreated);
    f.answers->clear();

    f.proxy->duplicateCurrentRecordSelection();
    QCOMPARE(f.stack()->count(), 1);
    QCOMPARE(created.count(), 1);
    const auto copies = created.first().first().value<QVector<DBRecordSnapshot>>();
    // Three records were selected and one copy refused. A snapshot without a row behind it would
    // give the view an entry for nothing.
    QCOMPARE(copies.size(), 2);
    for (const DBRecordSnapshot &copy : copies)
        QVERIFY(copy.id() > 0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM book WHERE title = 'Emma'")).toInt(), 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM book WHERE title = 'Dune'")).toInt(), 2);
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM video WHERE title = 'Alien'")).toInt(), 2);
    // The user is told, with the database's reason.
    QCOMPARE(f.answers->messages().size(), 1);
    QVERIFY2(f.answers->messages().first().text.contains(QStringLiteral("no Emma")),
             qPrintable(f.answers->messages().first().text));
    // No row for a copy that does not exist.
    QVERIFY(f.waitForRows(7));

    // Undo takes both real copies away.
    f.stack()->undo();
    QVERIFY(f.waitForRows(5));
}

void TestRecordDuplication::conversion_data()
{
    QTest::addColumn<QList<RecordKey>>("selected");
    QTest::addColumn<int>("copiesInVideo");

    QTest::newRow("one book") << QList<RecordKey>{{QStringLiteral("book"), 1}} << 1;
    // The mapping has no entry for videos, so that copy stays in its own table and both copies end
    // up in video.
    QTest::newRow("a book and a video into videos")
        << QList<RecordKey>{{QStringLiteral("book"), 1}, {QStringLiteral("video"), 1}} << 2;
}

void TestRecordDuplication::conversion()
{
    QFETCH(QList<RecordKey>, selected);
    QFETCH(int, copiesInVideo);
    RecordsFixture &f = *m_fixture;
    // Different seeds give the two records different files, which lets the comparison below notice
    // a swap.
    writeFolder(f.db()->recordDataPath(QStringLiteral("book"), 1), 21);
    writeFolder(f.db()->recordDataPath(QStringLiteral("video"), 1), 22);
    QVERIFY(f.showElements({QStringLiteral("all_records")}, 5));
    QVERIFY(f.selectRecords(selected));
    QSignalSpy created(f.proxy, &GuiProxy::recordsCreated);
    // Source table to target table. It is passed by pointer, so it has to live through the call.
    const QMap<QString, QString> mapping{{QStringLiteral("book"), QStringLiteral("video")}};

    f.proxy->duplicateCurrentRecordSelection(&mapping);
    QCOMPARE(f.stack()->count(), 1);
    QCOMPARE(created.count(), 1);
    const auto copies = created.first().first().value<QVector<DBRecordSnapshot>>();
    QCOMPARE(copies.size(), copiesInVideo);
    // Copy number i is compared with selected record number i, so the copies have to come in the
    // order of the selection.
    for (int i = 0; i < copies.size(); ++i) {
        QCOMPARE(copies.at(i).tableName(), QStringLiteral("video"));
        const QMap<QString, QVariant> row = f.row(QStringLiteral("video"), copies.at(i).id());
        const QMap<QString, QVariant> source = f.row(selected.at(i).first, selected.at(i).second);
        // The fields both masks have keep their values; the others are gone.
        QCOMPARE(row.value(QStringLiteral("title")), source.value(QStringLiteral("title")));
        QCOMPARE(row.value(QStringLiteral("reserved_tag_0")), source.value(QStringLiteral("reserved_tag_0")));
        // The column must be absent and not just null, since the row now belongs to a table
        // without it.
        QVERIFY(!row.contains(QStringLiteral("authors")));
        // A book has no directors to hand on, so the field is null in its converted copy; the
        // video is copied within its own table and keeps its value.
        if (selected.at(i).first == QLatin1String("book"))
            QVERIFY(row.value(QStringLiteral("directors")).isNull());
        else
            QCOMPARE(row.value(QStringLiteral("directors")), source.value(QStringLiteral("directors")));
        // Each copy has the files of its own record.
        QCOMPARE(files(f.db()->recordDataPath(QStringLiteral("video"), copies.at(i).id())),
                 files(f.db()->recordDataPath(selected.at(i).first, selected.at(i).second)));
    }
    // The conversion copies and does not move: the three books are still there.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM book")).toInt(), 3);
}

// With books alone on show, a single copy turned into a video would be out of sight, so the proxy
// switches to a special view. With two such copies it keeps the current view.
void TestRecordDuplication::singleCopyOutsideTheViewShowsTheLatestRecords()
{
    RecordsFixture &f = *m_fixture;
    QVERIFY(f.showElements({QStringLiteral("books_only")}, 3));
    QVERIFY(f.selectRecords({{QStringLiteral("book"), 1}}));
    const QMap<QString, QString> mapping{{QStringLiteral("book"), QStringLiteral("video")}};

    f.proxy->duplicateCurrentRecordSelection(&mapping);
    QCOMPARE(f.proxy->specialViewKey(), QStringLiteral("$web_import"));

    // Two copies: the view stays.
    f.proxy->activatePanelItemById(QStringLiteral("books_only"));
    // Back on the filter, with its three books and an empty special key, so the second half starts
    // from an ordinary view.
    QVERIFY(f.waitForRows(3));
    QVERIFY(f.proxy->specialViewKey().isEmpty());
    QVERIFY(f.selectRecords({{QStringLiteral("book"), 1}, {QStringLiteral("book"), 2}}));
    f.proxy->duplicateCurrentRecordSelection(&mapping);
    QVERIFY(f.proxy->specialViewKey().isEmpty());
}

QTEST_MAIN(TestRecordDuplication)
#include "tst_recordduplication.moc"
