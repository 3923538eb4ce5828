// A child process (this executable again) backs a collection up or restores it and kills
// itself with SIGKILL at the n-th signal of the work, for every n the work has: the target is
// then as it was before the run or as the run leaves it, never between, and the next run
// finishes the work and leaves nothing of the killed one behind. A restore may go on with the
// removal of the collection it replaced, as the collection's own restore does: killed there,
// the restored collection opens and the replaced one is whole or out of sight.
#include "backupmanager.h"
#include "collectionspace.h"
#include "dbrecordsnapshot.h"
#include "folderremoval.h"
#include "testcollection.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>

namespace
{

const char *killAtVariable = "TARVISK_BACKUP_KILL_AT";
const char *flagsVariable = "TARVISK_BACKUP_FLAGS";
const char *sourceVariable = "TARVISK_BACKUP_SOURCE";
const char *targetVariable = "TARVISK_BACKUP_TARGET";
const char *asideVariable = "TARVISK_BACKUP_ASIDE";
const char *removeAsideVariable = "TARVISK_BACKUP_REMOVE_ASIDE";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file below the folder with its bytes, dot-files included, under the prefix; a missing
// folder is empty. SQLite's "-shm" and "-wal" files are not the collection's (nor copied).
QMap<QString, QByteArray> tree(const QString &folder, const QString &prefix = QString())
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String("-shm")) && !path.endsWith(QLatin1String("-wal")))
            entries.insert(prefix + QDir(folder).relativeFilePath(path), readFile(path));
    }
    return entries;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool copyTree(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.absoluteFilePath(), target)
                          : !QFile::copy(entry.absoluteFilePath(), target))
            return false;
    }
    return true;
}

QString integrityOf(const QString &database)
{
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("integrity"));
        db.setDatabaseName(database);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                result = query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("integrity"));
    return result;
}

// The books of a collection, each with its cover; "later" changes one, removes one and adds two.
bool writeBooks(const QString &folder, bool later)
{
    TestCollection collection(folder);
    collection.setTable(QStringLiteral("books"), {QStringLiteral("title:text"), QStringLiteral("cover:image")});
    if (!collection.openAndSync())
        return false;
    QVector<DBRecordSnapshot> books;
    for (int i = 0; i < (later ? 2 : 3); ++i) {
        DBRecordSnapshot book(QStringLiteral("books"));
        book.setValue(QStringLiteral("title"), QStringLiteral("%1 %2").arg(later ? "later" : "first").arg(i));
        book.setValue(QStringLiteral("cover"), TestCollection::image(QColor::fromHsv(later ? 200 : 40 * i, 255, 200)));
        books.append(book);
    }
    if (!collection.factory()->insertNewRecords(books))
        return false;
    if (later) {
        QSqlQuery query(collection.factory()->database());
        if (!query.exec(QStringLiteral("UPDATE books SET title = 'changed' WHERE id = 1")))
            return false;
    }
    collection.factory()->closeDatabase();
    if (later && !QDir(folder + QStringLiteral("/datas/datas_files/books/2")).removeRecursively())
        return false;
    QFile mask(folder + QStringLiteral("/masks/books.xml"));
    QFile description(folder + QStringLiteral("/interface.xml"));
    return QDir().mkpath(folder + QStringLiteral("/masks")) && mask.open(QIODevice::WriteOnly) &&
           mask.write(later ? "<mask version=\"2\"/>" : "<mask/>") > 0 && description.open(QIODevice::WriteOnly) &&
           description.write("<collection/>") > 0;
}

// One run to its end in this process, answering yes to the question of an existing target.
bool runToEnd(BackupManager &worker)
{
    QObject context;
    QObject::connect(&worker, &BackupManager::requestUserConfirmation, &context,
                     [&worker] { worker.answerUserConfirmation(true); });
    QSignalSpy finished(&worker, &BackupManager::taskFinished);
    worker.start();
    // The worker's signal reaches the spy at once: it may come before a wait would begin.
    const bool ended = QTest::qWaitFor([&finished] { return !finished.isEmpty(); }, 60000);
    worker.wait();
    return ended && finished.first().at(0).toBool();
}

// The child: counts every signal of the run, dies at the one asked for, and prints how many
// there were when it lives to the end.
int runChild()
{
    const int killAt = qEnvironmentVariableIntValue(killAtVariable);
    BackupManager worker(qEnvironmentVariable(sourceVariable), qEnvironmentVariable(targetVariable),
                         BackupManager::TaskFlags(qEnvironmentVariableIntValue(flagsVariable)));
    if (qEnvironmentVariableIsSet(asideVariable))
        worker.setReplacedTargetPath(qEnvironmentVariable(asideVariable));
    QAtomicInt events;
    const auto event = [&events, killAt] {
        if (events.fetchAndAddOrdered(1) == killAt)
            std::raise(SIGKILL);
    };
    const auto direct = Qt::DirectConnection;
    QObject::connect(&worker, &BackupManager::message, &worker, event, direct);
    QObject::connect(&worker, &BackupManager::error, &worker, event, direct);
    QObject::connect(&worker, &BackupManager::progressChanged, &worker, event, direct);
    QObject::connect(&worker, &BackupManager::copyFileStarted, &worker, event, direct);
    QObject::connect(&worker, &BackupManager::copyFileFinished, &worker, event, direct);
    QObject::connect(&worker, &BackupManager::zipFileStarted, &worker, event, direct);
    QObject::connect(&worker, &BackupManager::zipFileFinished, &worker, event, direct);
    QObject::connect(&worker, &BackupManager::unZipFileStarted, &worker, event, direct);
    QObject::connect(&worker, &BackupManager::unZipFileFinished, &worker, event, direct);
    QObject::connect(&worker, &BackupManager::requestUserConfirmation, &worker, event, direct);
    QObject::connect(&worker, &BackupManager::taskFinished, &worker, event, direct);
    bool ok = runToEnd(worker);
    // The collection's restore then removes the one it replaced.
    if (ok && qEnvironmentVariableIsSet(removeAsideVariable)) {
        FolderRemoval removal;
        QObject::connect(&removal, &FolderRemoval::progressChanged, &removal, event, direct);
        QObject::connect(&removal, &FolderRemoval::removed, &removal, event, direct);
        removal.remove(qEnvironmentVariable(asideVariable),
                       BackupManager::replacedTargetHiddenPath(qEnvironmentVariable(targetVariable)));
        ok = QTest::qWaitFor([&removal] { return removal.isFinished(); }, 60000) && removal.succeeded();
    }
    std::printf("events %d\n", events.loadAcquire());
    std::fflush(stdout);
    return ok ? 0 : 1;
}

} // namespace

class TestBackupKills : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void killAtEveryMoment_data();
    void killAtEveryMoment();

private:
    QTemporaryDir m_dir;
    QString m_pristine;
    // Runs the child to the kill; -1 lets it end, and returns how many signals the run had.
    int runChildUntil(int killAt, int flags, const QString &source, const QString &target, const QString &aside,
                      bool removeAside, bool *killed);
};

void TestBackupKills::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // "Books" now, and the backups of it as it was before, a folder and an archive.
    m_pristine = m_dir.filePath(QStringLiteral("pristine"));
    const QString earlier = m_pristine + QStringLiteral("/Books");
    QVERIFY(writeBooks(earlier, false));
    BackupManager folder(earlier, m_pristine + QStringLiteral("/Books.tarvisk"), BackupManager::Backup);
    QVERIFY(runToEnd(folder));
    BackupManager archive(earlier, m_pristine + QStringLiteral("/Books.zip"),
                          BackupManager::Backup | BackupManager::Zip);
    QVERIFY(runToEnd(archive));
    QVERIFY(QDir(earlier).removeRecursively());
    QVERIFY(writeBooks(earlier, false));
    QVERIFY(writeBooks(earlier, true));
    QCOMPARE(integrityOf(earlier + QStringLiteral("/datas/db.sqlite3")), QStringLiteral("ok"));
}

int TestBackupKills::runChildUntil(int killAt, int flags, const QString &source, const QString &target,
                                   const QString &aside, bool removeAside, bool *killed)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(killAtVariable), QString::number(killAt));
    environment.insert(QString::fromLatin1(flagsVariable), QString::number(flags));
    environment.insert(QString::fromLatin1(sourceVariable), source);
    environment.insert(QString::fromLatin1(targetVariable), target);
    if (!aside.isEmpty())
        environment.insert(QString::fromLatin1(asideVariable), aside);
    if (removeAside)
        environment.insert(QString::fromLatin1(removeAsideVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    *killed = false;
    if (!child.waitForFinished(120000))
        return -1;
    *killed = child.exitStatus() == QProcess::CrashExit;
    if (!*killed && child.exitCode() != 0)
        qWarning("child failed: %s", child.readAllStandardError().right(4000).constData());
    const QByteArray output = child.readAllStandardOutput();
    const int at = output.indexOf("events ");
    return at < 0 ? -1 : output.mid(at + 7).trimmed().toInt();
}

void TestBackupKills::killAtEveryMoment_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("aside");
    QTest::addColumn<bool>("removeAside");
    const int backup = BackupManager::Backup;
    const int restore = BackupManager::Restore;
    const int zip = BackupManager::Zip;
    QTest::newRow("folder backup over an older one") << backup << "Books"
                                                     << "Books.tarvisk" << QString() << false;
    QTest::newRow("archive backup over an older one") << (backup | zip) << "Books"
                                                      << "Books.zip" << QString() << false;
    // The restore dialog keeps the replaced collection aside.
    QTest::newRow("folder restore") << restore << "Books.tarvisk"
                                    << "Books"
                                    << "Books-aside" << false;
    QTest::newRow("archive restore") << (restore | zip) << "Books.zip"
                                     << "Books"
                                     << "Books-aside" << false;
    // The collection's restore removes the replaced collection once the restored one is in.
    QTest::newRow("folder restore, the replaced collection removed") << restore << "Books.tarvisk"
                                                                     << "Books"
                                                                     << "Books-aside" << true;
}

void TestBackupKills::killAtEveryMoment()
{
    QFETCH(int, flags);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, aside);
    QFETCH(bool, removeAside);
    const bool zip = flags & BackupManager::Zip;
    const bool backup = flags & BackupManager::Backup;
    const QString work = m_dir.filePath(QStringLiteral("work"));
    const auto at = [&work](const QString &name) { return name.isEmpty() ? name : work + QLatin1Char('/') + name; };
    const auto reset = [&] { return QDir(work).removeRecursively() && copyTree(m_pristine, work); };

    // What the target holds before the run and after it: a backup archive by its bytes and by
    // the collection it restores, everything else by its files.
    QVERIFY(reset());
    const QMap<QString, QByteArray> before =
        zip && backup ? QMap<QString, QByteArray>{{"", readFile(at(target))}} : tree(at(target));
    // A restore gives back the collection as it was backed up (the folder backup holds it too);
    // an archive holds it in a folder of its name.
    const QMap<QString, QByteArray> after =
        backup ? tree(at(source))
               : tree(at(QStringLiteral("Books.tarvisk")), zip ? QStringLiteral("Books/") : QString());
    const auto stateOf = [&]() -> QString {
        QMap<QString, QByteArray> now =
            zip && backup ? QMap<QString, QByteArray>{{"", readFile(at(target))}} : tree(at(target));
        if (now == before)
            return QStringLiteral("before");
        if (zip && backup) {
            BackupManager check(at(target), at(QStringLiteral("check")), BackupManager::Restore | BackupManager::Zip);
            if (!runToEnd(check))
                return QStringLiteral("an unreadable archive");
            const QString root = check.archiveRootFolder();
            now = tree(root.isEmpty() ? at(QStringLiteral("check")) : at(QStringLiteral("check/") + root));
            QDir(at(QStringLiteral("check"))).removeRecursively();
            return now == after ? QStringLiteral("after") : QStringLiteral("between");
        }
        if (now == after)
            return QStringLiteral("after");
        QStringList differing;
        for (const QString &name : now.keys() + after.keys())
            if (now.value(name) != after.value(name) && !differing.contains(name))
                differing.append(name);
        differing.sort();
        return QStringLiteral("between (%1 differ from after)").arg(differing.join(QStringLiteral(", ")));
    };

    bool killed = false;
    const int events = runChildUntil(-1, flags, at(source), at(target), at(aside), removeAside, &killed);
    QVERIFY(!killed);
    QVERIFY2(events > 4, "the run reports its work");
    QCOMPARE(stateOf(), QStringLiteral("after"));
    if (removeAside)
        QCOMPARE(entriesOf(work), (QStringList{"Books", "Books.tarvisk", "Books.zip"}));

    QSet<QString> seen;
    for (int killAt = 0; killAt < events; ++killAt) {
        QVERIFY(reset());
        runChildUntil(killAt, flags, at(source), at(target), at(aside), removeAside, &killed);
        QVERIFY2(killed, qPrintable(QStringLiteral("the child lived past signal %1").arg(killAt)));
        const QString state = stateOf();
        QVERIFY2(state == QLatin1String("before") || state == QLatin1String("after"),
                 qPrintable(
                     QStringLiteral("killed at signal %1 of %2: the target is %3").arg(killAt).arg(events).arg(state)));
        seen.insert(state);
        if (!backup) {
            const QString root = zip && state == QLatin1String("after") ? QStringLiteral("/Books") : QString();
            QCOMPARE(integrityOf(at(target) + root + QStringLiteral("/datas/db.sqlite3")), QStringLiteral("ok"));
            // The next start opens it.
            QString unusable;
            QVERIFY2(CollectionSpace::checkCollectionFolder(at(target) + root, &unusable), qPrintable(unusable));
        }
        // What is kept aside is the collection that was replaced, whole; a removal stopped
        // midway left the rest out of sight, where no list of collections finds it.
        if (!aside.isEmpty() && QFileInfo::exists(at(aside)))
            QVERIFY(tree(at(aside)) == before);
        const QStringList shown = QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &name : shown)
            QVERIFY2(QStringList({"Books", "Books.tarvisk", "Books.zip", aside}).contains(name), qPrintable(name));

        // The next run finishes the work and takes away what the killed one left.
        BackupManager again(at(source), at(target), BackupManager::TaskFlags(flags));
        QVERIFY(runToEnd(again));
        QCOMPARE(stateOf(), QStringLiteral("after"));
        QStringList expected{QStringLiteral("Books"), QStringLiteral("Books.tarvisk"), QStringLiteral("Books.zip")};
        if (!aside.isEmpty() && QFileInfo::exists(at(aside)))
            expected.insert(1, aside);
        QCOMPARE(entriesOf(work), expected);
    }
    // The kills fell on both sides of the moment the target changes.
    QCOMPARE(seen, (QSet<QString>{QStringLiteral("before"), QStringLiteral("after")}));
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(killAtVariable))
        return runChild();
    TestBackupKills test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_backupkills.moc"
