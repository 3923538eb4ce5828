// A child process (this executable again) saves records, rebuilds a table, or empties the
// trash, in a loop and prints every save that succeeded; the test kills it with SIGKILL after a
// random number of them and checks, once the collection has been opened again, that the database
// is sound, that nothing acknowledged is lost and that every row and its files agree.
#include "customqsqlitedriver.h"
#include "dbfactory.h"
#include "dbpendingfiles.h"
#include "dbrecordmodification.h"
#include "dbrecordsnapshot.h"
#include "dbsqlutil.h"
#include "testcollection.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sqlite3.h>

namespace
{

const char *childModeVariable = "TARVISK_CRASH_CHILD";
const char *childFolderVariable = "TARVISK_CRASH_FOLDER";
const char *childStopVariable = "TARVISK_CRASH_STOP";
const char *childChangeVariable = "TARVISK_CRASH_CHANGE";

const QStringList bookFields{QStringLiteral("title:text"), QStringLiteral("version:check"),
                             QStringLiteral("picture_version:check"), QStringLiteral("cover:image")};
// Two layouts of one table; each change between them rebuilds it: "still" comes or goes
// with its pictures, and "note" changes its type.
const QStringList filmsWithStill{QStringLiteral("title:text"), QStringLiteral("note:text"),
                                 QStringLiteral("still:image")};
const QStringList filmsWithoutStill{QStringLiteral("title:text"), QStringLiteral("note:number")};
constexpr int filmCount = 1500;
// Each emptying of the trash takes this many records, each with its picture and gallery files.
constexpr int trashedPerRound = 30;
constexpr int galleryFilesPerRecord = 6;

// A picture whose hue tells the version it was made for.
int hueOf(int version)
{
    return (version * 47) % 360;
}

QImage pictureOf(int version)
{
    return TestCollection::image(QColor::fromHsv(hueOf(version), 255, 230), QSize(48, 32));
}

// Under a heavy load the query thread may miss the one second the opening waits for it: the
// opening is tried again then, since the kills, not the opening, are under test here.
bool openCollection(TestCollection &collection, bool sync)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (sync ? collection.openAndSync() : collection.open())
            return true;
        collection.factory()->closeDatabase();
    }
    return false;
}

void acknowledge(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString idList(const QList<qint64> &ids)
{
    QStringList texts;
    for (qint64 id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

int runSavingChild(TestCollection &collection)
{
    collection.setTable(QStringLiteral("books"), bookFields);
    if (!openCollection(collection, true))
        return 2;
    DBFactory *factory = collection.factory();
    acknowledge(QStringLiteral("ready"));
    QRandomGenerator *random = QRandomGenerator::global();
    for (;;) {
        const int stored = collection.scalar(QStringLiteral("SELECT count(*) FROM books")).toInt();
        if (stored < 5 || random->bounded(3) == 0) {
            QVector<DBRecordSnapshot> snapshots;
            for (int i = 0, count = 1 + random->bounded(3); i < count; ++i) {
                DBRecordSnapshot snapshot(QStringLiteral("books"));
                snapshot.setValue(QStringLiteral("title"), QStringLiteral("v1"));
                snapshot.setIntValue(QStringLiteral("version"), 1);
                if (random->bounded(2) == 0) {
                    snapshot.setIntValue(QStringLiteral("picture_version"), 1);
                    snapshot.setValue(QStringLiteral("cover"), pictureOf(1));
                }
                snapshots.append(snapshot);
            }
            if (!factory->insertNewRecords(snapshots))
                return 3;
            QList<qint64> ids;
            for (const DBRecordSnapshot &snapshot : qAsConst(snapshots))
                ids.append(snapshot.id());
            acknowledge(QStringLiteral("I %1 1 0").arg(idList(ids)));
            continue;
        }
        QList<qint64> ids;
        int version = 0;
        QSqlQuery pick(factory->database());
        pick.exec(
            QStringLiteral("SELECT id, version FROM books ORDER BY random() LIMIT %1").arg(1 + random->bounded(3)));
        while (pick.next()) {
            ids.append(pick.value(0).toLongLong());
            version = qMax(version, pick.value(1).toInt());
        }
        pick.finish();
        ++version;
        // 0: the picture stays, 1: a new one, 2: removed.
        const int action = random->bounded(3);
        DBRecordModification change;
        change.table = QStringLiteral("books");
        change.ids = ids;
        change.columns = QStringList{QStringLiteral("title"), QStringLiteral("version")};
        QList<QVariant> row{QStringLiteral("v%1").arg(version), version};
        if (action != 0) {
            change.columns << QStringLiteral("picture_version") << QStringLiteral("cover");
            row << (action == 1 ? QVariant(version) : QVariant(QVariant::Int))
                << (action == 1 ? QVariant(pictureOf(version)) : QVariant(QString(QLatin1String(""))));
        }
        change.rows = {row};
        QList<DBRecordModification> changes{change};
        if (!factory->writeRecordModifications(changes, false))
            return 4;
        acknowledge(QStringLiteral("U %1 %2 %3").arg(idList(ids)).arg(version).arg(action));
    }
}

int runRebuildingChild(TestCollection &collection)
{
    DBFactory *factory = collection.factory();
    if (!openCollection(collection, false))
        return 2;
    // The layout the table has now, whichever rebuild committed last.
    const bool hasStill = collection.column(QStringLiteral("SELECT name FROM pragma_table_info('films')"))
                              .contains(QStringLiteral("still"));
    collection.setTable(QStringLiteral("films"), hasStill ? filmsWithStill : filmsWithoutStill);
    acknowledge(QStringLiteral("ready"));
    for (bool withStill = !hasStill;; withStill = !withStill) {
        collection.setTable(QStringLiteral("films"), withStill ? filmsWithStill : filmsWithoutStill);
        // The user lets the stills go with their field.
        if (!collection.sync(QStringList(), QStringList{QStringLiteral("films.still")}))
            return 3;
        acknowledge(withStill ? QStringLiteral("R still") : QStringLiteral("R plain"));
        if (!withStill)
            continue;
        // Pictures for the rebuild to come to take away.
        DBRecordModification change;
        change.table = QStringLiteral("films");
        change.columns = QStringList{QStringLiteral("still")};
        for (qint64 id = 1; id <= 30; ++id)
            change.ids.append(id);
        change.rows = {{pictureOf(int(QRandomGenerator::global()->bounded(100)))}};
        QList<DBRecordModification> changes{change};
        if (!factory->writeRecordModifications(changes, false))
            return 4;
        acknowledge(QStringLiteral("P"));
    }
}

// Records with their pictures and gallery files go into the trash, which is then emptied: the
// kill lands anywhere in that, the removal of the folders after the commit included.
int runTrashingChild(TestCollection &collection)
{
    collection.setTable(QStringLiteral("books"), bookFields);
    if (!openCollection(collection, true))
        return 2;
    DBFactory *factory = collection.factory();
    acknowledge(QStringLiteral("ready"));
    // The records of a round are known by their title: SQLite hands the emptied ids out again.
    const QString child = QString::number(QRandomGenerator::global()->generate64(), 36);
    for (int round = 0;; ++round) {
        const QString title = QStringLiteral("%1-%2").arg(child).arg(round);
        QVector<DBRecordSnapshot> snapshots;
        for (int i = 0; i < trashedPerRound; ++i) {
            DBRecordSnapshot snapshot(QStringLiteral("books"));
            snapshot.setValue(QStringLiteral("title"), title);
            snapshot.setIntValue(QStringLiteral("version"), 1);
            snapshot.setIntValue(QStringLiteral("picture_version"), 1);
            snapshot.setValue(QStringLiteral("cover"), pictureOf(1));
            snapshots.append(snapshot);
        }
        if (!factory->insertNewRecords(snapshots))
            return 3;
        QList<qint64> ids;
        for (const DBRecordSnapshot &snapshot : qAsConst(snapshots)) {
            ids.append(snapshot.id());
            const QString gallery = factory->recordGalleryPath(QStringLiteral("books"), snapshot.id());
            QDir().mkpath(gallery);
            for (int file = 0; file < galleryFilesPerRecord; ++file) {
                QFile media(gallery + QStringLiteral("media%1.bin").arg(file));
                if (!media.open(QIODevice::WriteOnly) || media.write(QByteArray(2048, 'm')) != 2048)
                    return 4;
            }
        }
        if (!factory->setTrashFlag(QStringLiteral("books"), ids, true))
            return 5;
        acknowledge(QStringLiteral("T ") + title);
        DBFactory::recordsTrashed = true;
        if (!factory->emptyTrash())
            return 6;
        acknowledge(QStringLiteral("E ") + title);
    }
}

extern "C" int killAtCommit(void *)
{
    std::raise(SIGKILL);
    return 0;
}

extern "C" int killAfterCommit(void *, sqlite3 *, const char *, int)
{
    std::raise(SIGKILL);
    return 0;
}

// One save of a picture that the child does not live through: it dies as SQLite begins the
// commit, or right after the commit is written and before the program touches the files.
int runStoppingChild(TestCollection &collection)
{
    collection.setTable(QStringLiteral("books"), bookFields);
    if (!openCollection(collection, true))
        return 2;
    DBFactory *factory = collection.factory();
    const QString change = qEnvironmentVariable(childChangeVariable);
    const bool emptying = change == QLatin1String("emptied trash") || change == QLatin1String("id taken again");
    // Into the trash before the hook, which kills at the next commit: the emptying's.
    if (emptying && !factory->setTrashFlag(QStringLiteral("books"), {1}, true))
        return 4;
    sqlite3 *handle = static_cast<const CustomQSQLiteDriver *>(factory->database().driver())->sqliteHandle();
    if (qEnvironmentVariable(childStopVariable) == QLatin1String("at commit"))
        sqlite3_commit_hook(handle, killAtCommit, nullptr);
    else
        sqlite3_wal_hook(handle, killAfterCommit, nullptr);
    if (emptying) {
        DBFactory::recordsTrashed = true;
        factory->emptyTrash();
        return 5;
    }
    if (change == QLatin1String("new record")) {
        QVector<DBRecordSnapshot> books(1, DBRecordSnapshot(QStringLiteral("books")));
        books[0].setIntValue(QStringLiteral("picture_version"), 2);
        books[0].setValue(QStringLiteral("cover"), pictureOf(2));
        factory->insertNewRecords(books);
        return 5;
    }
    DBRecordModification modification;
    modification.table = QStringLiteral("books");
    modification.ids = {change == QLatin1String("first picture") ? 2 : 1};
    modification.columns = QStringList{QStringLiteral("picture_version"), QStringLiteral("cover")};
    if (change == QLatin1String("removal"))
        modification.rows = {{QVariant(QVariant::Int), QString(QLatin1String(""))}};
    else
        modification.rows = {{2, pictureOf(2)}};
    QList<DBRecordModification> changes{modification};
    factory->writeRecordModifications(changes, false);
    return 5;
}

// One change of the films' layout that takes the stills away, which the child does not live
// through: it dies as SQLite begins the commit, or right after it.
int runStoppingSchemaChild(TestCollection &collection)
{
    collection.setTable(QStringLiteral("films"), filmsWithStill);
    if (!openCollection(collection, false))
        return 2;
    DBFactory *factory = collection.factory();
    sqlite3 *handle = static_cast<const CustomQSQLiteDriver *>(factory->database().driver())->sqliteHandle();
    if (qEnvironmentVariable(childStopVariable) == QLatin1String("at commit"))
        sqlite3_commit_hook(handle, killAtCommit, nullptr);
    else
        sqlite3_wal_hook(handle, killAfterCommit, nullptr);
    collection.setTable(QStringLiteral("films"), filmsWithoutStill);
    collection.sync(QStringList(), QStringList{QStringLiteral("films.still")});
    return 5;
}

int runChild()
{
    TestCollection collection(qEnvironmentVariable(childFolderVariable));
    const QString mode = qEnvironmentVariable(childModeVariable);
    if (mode == QLatin1String("saves"))
        return runSavingChild(collection);
    if (mode == QLatin1String("stop"))
        return runStoppingChild(collection);
    if (mode == QLatin1String("schema stop"))
        return runStoppingSchemaChild(collection);
    if (mode == QLatin1String("trash"))
        return runTrashingChild(collection);
    return runRebuildingChild(collection);
}

// Opens the collection as the program does, which makes what a stop left undone, and closes it.
bool reopen(const QString &collection)
{
    TestCollection reopened(collection);
    return openCollection(reopened, false);
}

// Files that wait for a commit: none may be left once the collection has been opened.
QStringList waitingFiles(const QString &collection)
{
    QStringList found;
    const QString pending = collection + QStringLiteral("datas/pending");
    if (QFileInfo::exists(pending))
        found.append(pending);
    QDirIterator it(collection + QStringLiteral("datas/datas_files"),
                    {QStringLiteral("*.new"), QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    return found;
}

// The record folders of a table whose record is not stored.
QStringList foldersWithoutRow(const QString &collection, const QString &table, const QSet<qint64> &stored)
{
    QStringList found;
    const QString folder = collection + QStringLiteral("datas/datas_files/") + table;
    for (const QString &name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        bool number = false;
        const qint64 id = name.toLongLong(&number);
        if (!number || !stored.contains(id))
            found.append(name);
    }
    return found;
}

// The stills' files of the films, wherever a record folder holds one.
QStringList stillFiles(const QString &collection)
{
    QStringList found;
    QDirIterator it(collection + QStringLiteral("datas/datas_files/films"), {QStringLiteral("still.jpg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    return found;
}

// The hue of a record picture, -1 when there is no readable file.
int pictureHue(const QString &path)
{
    const QImage picture(path, "JPEG");
    return picture.isNull() ? -1 : picture.pixelColor(24, 16).hsvHue();
}

bool sameHue(int hue, int expected)
{
    return hue >= 0 && (qAbs(hue - expected) < 12 || qAbs(hue - expected) > 348);
}

// The collection database as it lies on disk, opened apart from any database object.
class DiskDatabase
{
public:
    explicit DiskDatabase(const QString &collection)
    {
        DBFactory::registerDriver();
        QSqlDatabase db = QSqlDatabase::addDatabase(DBFactory::driverName, QStringLiteral("disk"));
        db.setDatabaseName(collection + QStringLiteral("datas/db.sqlite3"));
        m_open = db.open();
    }
    ~DiskDatabase()
    {
        QSqlDatabase::database(QStringLiteral("disk"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("disk"));
    }
    bool isOpen() const { return m_open; }
    QSqlQuery query(const QString &sql) const
    {
        QSqlQuery result(QSqlDatabase::database(QStringLiteral("disk"), false));
        result.exec(sql);
        return result;
    }
    QString scalar(const QString &sql) const
    {
        QSqlQuery result = query(sql);
        return result.next() ? result.value(0).toString() : QString();
    }

private:
    bool m_open = false;
};

struct Acknowledged {
    int version = 0;
};

// Kills go on until the deadline once the minimum is reached: under load each costs more
// and fewer are made, never fewer than the minimum.
class KillRounds
{
public:
    KillRounds(int minimum, qint64 deadlineMs) : m_minimum(minimum), m_deadline(deadlineMs) { m_clock.start(); }
    bool next()
    {
        if (m_done >= m_minimum && m_clock.elapsed() >= m_deadline)
            return false;
        ++m_done;
        return true;
    }
    int done() const { return m_done; }
    qint64 elapsed() const { return m_clock.elapsed(); }

private:
    int m_minimum;
    qint64 m_deadline;
    int m_done = 0;
    QElapsedTimer m_clock;
};

} // namespace

class TestDBCrashSafety : public QObject
{
    Q_OBJECT
private slots:
    void killedSavesLoseNothing();
    void killedRebuildsLoseNothing();
    void killedTrashEmptyingLeavesNoFolder();
    void stopAroundCommitKeepsRowAndPicture_data();
    void stopAroundCommitKeepsRowAndPicture();
    void stopAroundSchemaCommitKeepsFieldAndPictures_data();
    void stopAroundSchemaCommitKeepsFieldAndPictures();

private:
    // Starts the child, kills it once it has acknowledged the given number of saves (a
    // moment later, so that the kill falls anywhere in the save that follows), and returns
    // its acknowledgements.
    QStringList runAndKill(const QString &mode, const QString &folder, int saves, bool *killed);
};

QStringList TestDBCrashSafety::runAndKill(const QString &mode, const QString &folder, int saves, bool *killed)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childModeVariable), mode);
    environment.insert(QString::fromLatin1(childFolderVariable), folder);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    *killed = false;
    if (!child.waitForStarted(30000))
        return QStringList();
    QByteArray output;
    const auto acknowledged = [&output] {
        const int ready = output.indexOf("ready\n");
        return ready < 0 ? -1 : int(output.mid(ready + 6).count('\n'));
    };
    while (acknowledged() < saves && child.state() == QProcess::Running) {
        child.waitForReadyRead(1000);
        output += child.readAllStandardOutput();
    }
    QThread::usleep(QRandomGenerator::global()->bounded(2000));
    *killed = child.state() == QProcess::Running;
    child.kill();
    child.waitForFinished(30000);
    output += child.readAllStandardOutput();
    if (!*killed)
        qWarning("child ended by itself (%d): %s", child.exitCode(),
                 child.readAllStandardError().right(4000).constData());
    // A line cut off by the kill was never acknowledged.
    QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'));
    lines.removeLast();
    return lines;
}

void TestDBCrashSafety::killedSavesLoseNothing()
{
    QTemporaryDir folder;
    const QString collection = folder.path() + QLatin1Char('/');
    QMap<qint64, Acknowledged> acknowledged;
    // By record, what its picture and row were when the picture last passed: a picture that
    // no round has touched since is not read again (the rounds add hundreds of them).
    QHash<qint64, QString> passedPictures;
    int saves = 0;
    int unfinished = 0;
    KillRounds rounds(12, 50000);
    while (rounds.next()) {
        bool killed = false;
        const int wanted = 1 + int(QRandomGenerator::global()->bounded(60));
        const QStringList lines = runAndKill(QStringLiteral("saves"), collection, wanted, &killed);
        QVERIFY2(killed, "the child must still be working when it is killed");
        int acknowledgedNow = 0;
        for (const QString &line : lines) {
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.size() != 4)
                continue;
            ++acknowledgedNow;
            for (const QString &id : parts.at(1).split(QLatin1Char(',')))
                acknowledged[id.toLongLong()].version = parts.at(2).toInt();
        }
        saves += acknowledgedNow;
        int journaled = 0;
        {
            DiskDatabase disk(collection);
            QVERIFY(disk.isOpen());
            journaled =
                disk.scalar(QStringLiteral("SELECT count(*) FROM ") + DBPendingFiles::journalTableName()).toInt();
        }
        unfinished += journaled > 0 ? 1 : 0;
        qInfo("kill %d after %d saves (%d wanted), %d file changes left to make, %lld ms", rounds.done(),
              acknowledgedNow, wanted, journaled, rounds.elapsed());
        QVERIFY(reopen(collection));
        QCOMPARE(waitingFiles(collection), QStringList());

        DiskDatabase disk(collection);
        QVERIFY(disk.isOpen());
        QCOMPARE(disk.scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        QCOMPARE(disk.scalar(QStringLiteral("SELECT count(*) FROM ") + DBPendingFiles::journalTableName()),
                 QStringLiteral("0"));
        QSqlQuery rows = disk.query(QStringLiteral("SELECT id, title, version, picture_version, cover FROM books"));
        QSet<qint64> present;
        int pictures = 0;
        while (rows.next()) {
            const qint64 id = rows.value(0).toLongLong();
            const int version = rows.value(2).toInt();
            present.insert(id);
            // Whole: every column of one save, or of the one before.
            QCOMPARE(rows.value(1).toString(), QStringLiteral("v%1").arg(version));
            const bool hasPicture = rows.value(4).toInt() == 1;
            QCOMPARE(hasPicture, !rows.value(3).isNull());
            auto record = acknowledged.find(id);
            if (record != acknowledged.end())
                QVERIFY2(version >= record->version, qPrintable(QStringLiteral("record %1 lost a save").arg(id)));
            const QString path = collection + QStringLiteral("datas/datas_files/books/%1/cover.jpg").arg(id);
            // A file the row does not name would show in the views all the same.
            const QFileInfo file(path);
            QVERIFY2(hasPicture == file.exists(),
                     qPrintable(
                         QStringLiteral("record %1: picture %2, file %3").arg(id).arg(hasPicture).arg(file.exists())));
            if (!hasPicture)
                continue;
            ++pictures;
            // Any write, rename or cut of the file changes its size or time.
            const QString state = QStringLiteral("%1 %2 %3 %4")
                                      .arg(version)
                                      .arg(rows.value(3).toInt())
                                      .arg(file.size())
                                      .arg(file.lastModified().toMSecsSinceEpoch());
            if (passedPictures.value(id) == state)
                continue;
            // The picture of the save the row holds, never an older one.
            const int hue = pictureHue(path);
            const int expected = hueOf(rows.value(3).toInt());
            QVERIFY2(sameHue(hue, expected),
                     qPrintable(QStringLiteral("record %1: hue %2 for %3").arg(id).arg(hue).arg(expected)));
            passedPictures.insert(id, state);
        }
        for (auto it = acknowledged.cbegin(); it != acknowledged.cend(); ++it)
            QVERIFY2(present.contains(it.key()), qPrintable(QStringLiteral("record %1 is gone").arg(it.key())));
        // Nor a picture of an insert that did not commit.
        QCOMPARE(foldersWithoutRow(collection, QStringLiteral("books"), present), QStringList());
        qInfo("check %d: %d records, %d pictures agree with their rows", rounds.done(), int(present.size()), pictures);
    }
    qInfo("%d kills, %d acknowledged saves, %d records, %d kills between a commit and its files", rounds.done(), saves,
          int(acknowledged.size()), unfinished);
    QVERIFY(saves > rounds.done());
}

void TestDBCrashSafety::killedRebuildsLoseNothing()
{
    QTemporaryDir folder;
    const QString collection = folder.path() + QLatin1Char('/');
    QString contents;
    {
        TestCollection setup(collection);
        setup.setTable(QStringLiteral("films"), filmsWithStill);
        QVERIFY(setup.openAndSync());
        QVector<DBRecordSnapshot> films;
        for (int i = 1; i <= filmCount; ++i) {
            DBRecordSnapshot film(QStringLiteral("films"));
            film.setValue(QStringLiteral("title"), QStringLiteral("Film %1 ").arg(i) + QString(100, QLatin1Char('x')));
            film.setValue(QStringLiteral("note"), QString::number(i + 0.5));
            films.append(film);
        }
        QVERIFY(setup.factory()->insertNewRecords(films));
    }
    const QString dump =
        QStringLiteral("SELECT count(*) || ':' || group_concat(id || title || CAST(note AS TEXT), '|') FROM "
                       "(SELECT * FROM films ORDER BY id)");
    {
        DiskDatabase disk(collection);
        contents = disk.scalar(dump);
    }
    QVERIFY(contents.startsWith(QStringLiteral("%1:").arg(filmCount)));

    int rebuilds = 0;
    KillRounds rounds(8, 40000);
    while (rounds.next()) {
        bool killed = false;
        const int wanted = int(QRandomGenerator::global()->bounded(4));
        const int made =
            runAndKill(QStringLiteral("rebuilds"), collection, wanted, &killed).filter(QStringLiteral("R ")).size();
        rebuilds += made;
        QVERIFY(killed);
        qInfo("kill %d after %d rebuilds, %lld ms", rounds.done(), made, rounds.elapsed());
        QVERIFY(reopen(collection));
        DiskDatabase disk(collection);
        QCOMPARE(disk.scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        // The table as it was before a rebuild or after it, never in between.
        QCOMPARE(disk.scalar(dump), contents);
        QStringList columns;
        QSqlQuery info = disk.query(QStringLiteral("SELECT name FROM pragma_table_info('films')"));
        while (info.next())
            columns.append(info.value(0).toString());
        const bool hasStill = columns.contains(QStringLiteral("still"));
        QCOMPARE(disk.scalar(QStringLiteral("SELECT typeof(note) FROM films LIMIT 1")),
                 hasStill ? QStringLiteral("text") : QStringLiteral("real"));
        qInfo("check %d: the table is whole, %s", rounds.done(), hasStill ? "with stills" : "without stills");
        if (!hasStill) {
            // Gone with their field: a field added under its name would show them.
            QCOMPARE(stillFiles(collection), QStringList());
            continue;
        }
        // The rebuild that would have taken the pictures away did not commit: they are all there.
        QSqlQuery stills = disk.query(QStringLiteral("SELECT id FROM films WHERE still = 1"));
        while (stills.next()) {
            const QString path =
                collection + QStringLiteral("datas/datas_files/films/%1/still.jpg").arg(stills.value(0).toLongLong());
            QVERIFY2(!QImage(path, "JPEG").isNull(), qPrintable(path));
        }
    }
    qInfo("%d kills, %d rebuilds committed", rounds.done(), rebuilds);
    QVERIFY(rebuilds > 0);
}

void TestDBCrashSafety::killedTrashEmptyingLeavesNoFolder()
{
    QTemporaryDir folder;
    const QString collection = folder.path() + QLatin1Char('/');
    // Records that never go into the trash: their folders stay whatever the kills.
    constexpr int kept = 5;
    {
        TestCollection setup(collection);
        setup.setTable(QStringLiteral("books"), bookFields);
        QVERIFY(setup.openAndSync());
        QVector<DBRecordSnapshot> books(kept, DBRecordSnapshot(QStringLiteral("books")));
        for (DBRecordSnapshot &book : books) {
            book.setValue(QStringLiteral("title"), QStringLiteral("v1"));
            book.setIntValue(QStringLiteral("version"), 1);
            book.setIntValue(QStringLiteral("picture_version"), 1);
            book.setValue(QStringLiteral("cover"), pictureOf(1));
        }
        QVERIFY(setup.factory()->insertNewRecords(books));
    }
    QSet<QString> emptied;
    int unfinished = 0;
    KillRounds rounds(12, 40000);
    while (rounds.next()) {
        bool killed = false;
        // Mostly after a "T" line: the kill then falls in the emptying that follows it.
        const int wanted =
            2 * int(QRandomGenerator::global()->bounded(3)) + 1 + (QRandomGenerator::global()->bounded(4) == 0 ? 1 : 0);
        const QStringList lines = runAndKill(QStringLiteral("trash"), collection, wanted, &killed);
        QVERIFY2(killed, "the child must still be working when it is killed");
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("E ")))
                emptied.insert(line.mid(2));
        }
        // The folder removals (kind 3 in the journal) that the kill left to the next opening.
        int left = 0;
        {
            DiskDatabase disk(collection);
            QVERIFY(disk.isOpen());
            left = disk.scalar(QStringLiteral("SELECT count(*) FROM ") + DBPendingFiles::journalTableName() +
                               QStringLiteral(" WHERE kind = 3"))
                       .toInt();
        }
        unfinished += left > 0 ? 1 : 0;
        qInfo("kill %d after %d lines (%d wanted), %d folders left to remove, %lld ms", rounds.done(),
              int(lines.size()) - 1, wanted, left, rounds.elapsed());
        QVERIFY(reopen(collection));
        QCOMPARE(waitingFiles(collection), QStringList());

        DiskDatabase disk(collection);
        QVERIFY(disk.isOpen());
        QCOMPARE(disk.scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        QCOMPARE(disk.scalar(QStringLiteral("SELECT count(*) FROM ") + DBPendingFiles::journalTableName()),
                 QStringLiteral("0"));
        QSet<qint64> present;
        QSqlQuery rows = disk.query(QStringLiteral("SELECT id, title, cover FROM books"));
        while (rows.next()) {
            const qint64 id = rows.value(0).toLongLong();
            present.insert(id);
            QVERIFY2(!emptied.contains(rows.value(1).toString()),
                     qPrintable(QStringLiteral("record %1 came back from the trash").arg(id)));
            // A record still in the trash keeps its files until it is emptied.
            const QString path = collection + QStringLiteral("datas/datas_files/books/%1/cover.jpg").arg(id);
            QVERIFY2(QFileInfo::exists(path) == (rows.value(2).toInt() == 1), qPrintable(path));
        }
        for (qint64 id = 1; id <= kept; ++id)
            QVERIFY(present.contains(id));
        // The folders of emptied records are gone, even those the kill came between.
        QCOMPARE(foldersWithoutRow(collection, QStringLiteral("books"), present), QStringList());
    }
    qInfo("%d kills, %d emptyings of %d records, %d kills between an emptying's commit and its folders", rounds.done(),
          int(emptied.size()), trashedPerRound, unfinished);
    QVERIFY(!emptied.isEmpty());
}

void TestDBCrashSafety::stopAroundCommitKeepsRowAndPicture_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<int>("version");

    // Record 1 holds the picture of version 1, record 2 none; the save gives version 2. A new
    // record 3 comes with the picture of version 2. Emptied from the trash, record 1 goes with
    // its folder.
    for (const QString &change :
         {QStringLiteral("new picture"), QStringLiteral("removal"), QStringLiteral("first picture"),
          QStringLiteral("new record"), QStringLiteral("emptied trash")}) {
        const int before = change == QLatin1String("first picture") || change == QLatin1String("new record") ? 0 : 1;
        const int after = change == QLatin1String("removal") || change == QLatin1String("emptied trash") ? 0 : 2;
        QTest::newRow(qPrintable(change + QStringLiteral(", killed at the commit")))
            << change << QStringLiteral("at commit") << before;
        QTest::newRow(qPrintable(change + QStringLiteral(", killed after the commit")))
            << change << QStringLiteral("after commit") << after;
    }
    // Before the next opening, another program running on the collection gives id 1 to a new
    // record with the picture of version 3: the folder is that record's now.
    QTest::newRow("emptied trash, killed after the commit, its id taken again")
        << QStringLiteral("id taken again") << QStringLiteral("after commit") << 3;
}

void TestDBCrashSafety::stopAroundCommitKeepsRowAndPicture()
{
    QFETCH(QString, change);
    QFETCH(QString, stop);
    QFETCH(int, version);
    QTemporaryDir folder;
    const QString collection = folder.path() + QLatin1Char('/');
    {
        TestCollection setup(collection);
        setup.setTable(QStringLiteral("books"), bookFields);
        QVERIFY(setup.openAndSync());
        QVector<DBRecordSnapshot> books(2, DBRecordSnapshot(QStringLiteral("books")));
        books[0].setIntValue(QStringLiteral("picture_version"), 1);
        books[0].setValue(QStringLiteral("cover"), pictureOf(1));
        QVERIFY(setup.factory()->insertNewRecords(books));
        QCOMPARE(books[1].id(), qint64(2));
    }

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childModeVariable), QStringLiteral("stop"));
    environment.insert(QString::fromLatin1(childFolderVariable), collection);
    environment.insert(QString::fromLatin1(childStopVariable), stop);
    environment.insert(QString::fromLatin1(childChangeVariable), change);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitStatus() == QProcess::CrashExit, child.readAllStandardError().constData());
    if (change == QLatin1String("id taken again")) {
        DiskDatabase other(collection);
        QVERIFY(other
                    .query(QStringLiteral("INSERT INTO books (id, title, version, picture_version, cover) VALUES "
                                          "(1, 'v3', 3, 3, '1')"))
                    .isActive());
        const QString picture = collection + QStringLiteral("datas/datas_files/books/1/cover.jpg");
        QVERIFY(QDir().mkpath(QFileInfo(picture).absolutePath()));
        QVERIFY(pictureOf(3).save(picture, "JPEG"));
    }

    QVERIFY(reopen(collection));
    QCOMPARE(waitingFiles(collection), QStringList());
    DiskDatabase disk(collection);
    QCOMPARE(disk.scalar(QStringLiteral("SELECT count(*) FROM ") + DBPendingFiles::journalTableName()),
             QStringLiteral("0"));
    const qint64 id = change == QLatin1String("new record") ? 3 : change == QLatin1String("first picture") ? 2 : 1;
    QCOMPARE(disk.scalar(QStringLiteral("SELECT ifnull(picture_version, 0) FROM books WHERE id = %1").arg(id)).toInt(),
             version);
    const QString path = collection + QStringLiteral("datas/datas_files/books/%1/cover.jpg").arg(id);
    QCOMPARE(QFileInfo::exists(path), version > 0);
    QSet<qint64> stored;
    QSqlQuery ids = disk.query(QStringLiteral("SELECT id FROM books"));
    while (ids.next())
        stored.insert(ids.value(0).toLongLong());
    QCOMPARE(foldersWithoutRow(collection, QStringLiteral("books"), stored), QStringList());
    if (version > 0)
        QVERIFY2(sameHue(pictureHue(path), hueOf(version)),
                 qPrintable(QStringLiteral("hue %1 for %2").arg(pictureHue(path)).arg(hueOf(version))));
}

void TestDBCrashSafety::stopAroundSchemaCommitKeepsFieldAndPictures_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<bool>("hasStill");
    QTest::newRow("killed at the commit") << QStringLiteral("at commit") << true;
    QTest::newRow("killed after the commit") << QStringLiteral("after commit") << false;
}

void TestDBCrashSafety::stopAroundSchemaCommitKeepsFieldAndPictures()
{
    QFETCH(QString, stop);
    QFETCH(bool, hasStill);
    QTemporaryDir folder;
    const QString collection = folder.path() + QLatin1Char('/');
    constexpr int stills = 12;
    {
        TestCollection setup(collection);
        setup.setTable(QStringLiteral("films"), filmsWithStill);
        QVERIFY(setup.openAndSync());
        QVector<DBRecordSnapshot> films(stills, DBRecordSnapshot(QStringLiteral("films")));
        for (int i = 0; i < stills; ++i) {
            films[i].setValue(QStringLiteral("title"), QStringLiteral("Film %1").arg(i));
            films[i].setValue(QStringLiteral("still"), pictureOf(i));
        }
        QVERIFY(setup.factory()->insertNewRecords(films));
    }
    QCOMPARE(stillFiles(collection).size(), stills);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childModeVariable), QStringLiteral("schema stop"));
    environment.insert(QString::fromLatin1(childFolderVariable), collection);
    environment.insert(QString::fromLatin1(childStopVariable), stop);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitStatus() == QProcess::CrashExit, child.readAllStandardError().constData());

    QVERIFY(reopen(collection));
    {
        DiskDatabase disk(collection);
        QCOMPARE(disk.scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        QCOMPARE(disk.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('films') WHERE name = 'still'")),
                 hasStill ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(disk.scalar(QStringLiteral("SELECT count(*) FROM films")), QString::number(stills));
        QCOMPARE(disk.scalar(QStringLiteral("SELECT count(*) FROM ") + DBPendingFiles::journalTableName()),
                 QStringLiteral("0"));
    }
    // The layout as before with every still, or as after with none.
    QCOMPARE(stillFiles(collection).size(), hasStill ? stills : 0);

    // A picture field added again under the name starts empty, and keeps what it is given.
    TestCollection again(collection);
    again.setTable(QStringLiteral("films"), filmsWithStill);
    QVERIFY(openCollection(again, true));
    if (!hasStill) {
        DBRecordModification change;
        change.table = QStringLiteral("films");
        change.ids = {1};
        change.columns = QStringList{QStringLiteral("still")};
        change.rows = {{pictureOf(5)}};
        QList<DBRecordModification> changes{change};
        QVERIFY(again.factory()->writeRecordModifications(changes, false));
        again.factory()->closeDatabase();
        QVERIFY(reopen(collection));
        QCOMPARE(stillFiles(collection).size(), 1);
    }
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(childModeVariable)) {
        QGuiApplication app(argc, argv);
        return runChild();
    }
    QGuiApplication app(argc, argv);
    TestDBCrashSafety test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dbcrashsafety.moc"
