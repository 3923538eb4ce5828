#include "backupmanager.h"

#include <QDirIterator>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file below the folder with its bytes, dot-files included; folders as "<dir>".
QMap<QString, QByteArray> tree(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink())
            continue;
        entries.insert(QDir(folder).relativeFilePath(path), info.isSymLink() ? QByteArray("<link>") : readFile(path));
    }
    return entries;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A small collection folder: a database, its masks, a dot-file and a subfolder.
void makeCollection(const QString &folder)
{
    writeFile(folder + "/collection.db", QByteArray(20000, 'd'));
    writeFile(folder + "/interface.xml", "<collection/>");
    writeFile(folder + "/.settings", "hidden");
    writeFile(folder + "/masks/main.xml", "<mask/>");
    writeFile(folder + "/images/cover 1.jpg", QByteArray(5000, 'j'));
}

struct Outcome {
    bool finished = false;
    bool ok = false;
    QStringList errors;
    QStringList messages;
    QStringList questions;
};

// Runs the worker to its end, answering its question when an answer is given.
Outcome runWorker(BackupManager &worker, int answer = -1)
{
    Outcome outcome;
    QObject::connect(
        &worker, &BackupManager::error, &worker, [&](const QString &text) { outcome.errors << text; },
        Qt::DirectConnection);
    QObject::connect(
        &worker, &BackupManager::message, &worker, [&](const QString &text) { outcome.messages << text; },
        Qt::DirectConnection);
    // Answered from this thread, as the dialogs do.
    QObject context;
    QObject::connect(&worker, &BackupManager::requestUserConfirmation, &context, [&](const QString &question) {
        outcome.questions << question;
        if (answer >= 0)
            worker.answerUserConfirmation(answer == 1);
    });
    // Taken in this thread: a run refused at once can finish before a spy would start waiting.
    bool finished = false;
    QObject::connect(&worker, &BackupManager::taskFinished, &context, [&](bool ok) {
        finished = true;
        outcome.ok = ok;
    });
    worker.start();
    outcome.finished = QTest::qWaitFor([&finished] { return finished; }, 60000);
    worker.wait();
    return outcome;
}

bool makeZip(const QString &archive, const QList<QPair<QString, QByteArray>> &entries)
{
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto &entry : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first)))
            return false;
        file.write(entry.second);
        file.close();
    }
    zip.close();
    return zip.getZipError() == 0;
}

int runTool(const QString &folder, const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

class TestBackupManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void folderBackupCopiesTheFolder();
    void skipsWhatIsNoCollectionFile();
    void excludedSubfoldersBelowSourceOnly_data();
    void excludedSubfoldersBelowSourceOnly();
    void guards_data();
    void guards();
    void existingTarget_data();
    void existingTarget();
    void restoreMovesTheReplacedFolderAside();
    void failedRunLeavesOnlyWhatWasThere();
    void destroyedWhileAsking();
    void runAfterInterruptedOne_data();
    void runAfterInterruptedOne();
    void archiveBackupReadsBack();
    void restoresArchiveOfZipTool();
    void hostileArchives_data();
    void hostileArchives();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
};

void TestBackupManager::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestBackupManager::folderBackupCopiesTheFolder()
{
    makeCollection(path("Books"));
    // A read-only file stays read-only, also for a root user's backup.
    QCOMPARE(chmod(QFile::encodeName(path("Books/masks/main.xml")).constData(), 0440), 0);
    BackupManager worker(path("Books"), path("saved/Books.tarvisk"), BackupManager::Backup);
    QSignalSpy started(&worker, &BackupManager::copyFileStarted);
    QSignalSpy progress(&worker, &BackupManager::progressChanged);
    const Outcome outcome = runWorker(worker);
    QVERIFY(outcome.finished);
    QVERIFY2(outcome.ok, qPrintable(outcome.errors.join('\n')));
    QVERIFY(worker.succeeded());
    QCOMPARE(tree(path("saved/Books.tarvisk")), tree(path("Books")));
    struct stat copied {
    };
    QCOMPARE(stat(QFile::encodeName(path("saved/Books.tarvisk/masks/main.xml")).constData(), &copied), 0);
    QCOMPARE(copied.st_mode & 07777, mode_t(0440));
    // Every file is reported by its path below the source, with the progress after it.
    QCOMPARE(started.size(), 5);
    QVERIFY(started.contains(QList<QVariant>{QStringLiteral("masks/main.xml")}));
    QCOMPARE(progress.last(), (QList<QVariant>{4, 4}));
    // Nothing is left beside the backup.
    QCOMPARE(entriesOf(path("saved")), QStringList{"Books.tarvisk"});
}

void TestBackupManager::skipsWhatIsNoCollectionFile()
{
    makeCollection(path("Books"));
    writeFile(path("Books/collection.db-wal"), "journal");
    writeFile(path("Books/collection.db-shm"), "shared");
    writeFile(path("outside.txt"), "secret");
    QVERIFY(QFile::link(path("outside.txt"), path("Books/out-link")));
    QVERIFY(QFile::link(path("Books/interface.xml"), path("Books/in-link")));
    QCOMPARE(mkfifo(QFile::encodeName(path("Books/pipe")).constData(), 0600), 0);
    BackupManager worker(path("Books"), path("Books.tarvisk"), BackupManager::Backup);
    const Outcome outcome = runWorker(worker);
    QVERIFY(outcome.ok);
    const QMap<QString, QByteArray> copied = tree(path("Books.tarvisk"));
    QVERIFY(!copied.contains("collection.db-wal"));
    QVERIFY(!copied.contains("collection.db-shm"));
    QVERIFY(!copied.contains("out-link"));
    QVERIFY(!copied.contains("pipe"));
    // A link inside the source is copied as the file it leads to.
    QCOMPARE(copied.value("in-link"), QByteArray("<collection/>"));
    QCOMPARE(copied.value(".settings"), QByteArray("hidden"));
    const QString log = outcome.messages.join('\n');
    QVERIFY2(log.contains("out-link") && log.contains("pipe") && log.contains("collection.db-wal"), qPrintable(log));
}

void TestBackupManager::excludedSubfoldersBelowSourceOnly_data()
{
    QTest::addColumn<QString>("collection");
    QTest::newRow("plain path") << "Books";
    QTest::newRow("a $ above the collection") << "share$/Books";
}

void TestBackupManager::excludedSubfoldersBelowSourceOnly()
{
    QFETCH(QString, collection);
    makeCollection(path(collection));
    writeFile(path(collection + "/$recycle/old.db"), "trash");
    BackupManager worker(path(collection), path("Books.tarvisk"), BackupManager::Backup);
    worker.setExcludedPath("$");
    const Outcome outcome = runWorker(worker);
    QVERIFY(outcome.ok);
    const QMap<QString, QByteArray> copied = tree(path("Books.tarvisk"));
    QVERIFY(!copied.contains("$recycle/old.db"));
    QCOMPARE(copied.value("masks/main.xml"), QByteArray("<mask/>"));
    QCOMPARE(copied.value("images/cover 1.jpg").size(), 5000);
}

void TestBackupManager::guards_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    const int backup = BackupManager::Backup;
    const int restore = BackupManager::Restore;
    QTest::newRow("backup, no source") << backup << ""
                                       << "b.tarvisk"
                                       << "Source is empty";
    QTest::newRow("backup, no target") << backup << "Books"
                                       << ""
                                       << "Target is empty";
    QTest::newRow("backup onto itself") << backup << "Books"
                                        << "Books"
                                        << "Source and Target are equal";
    QTest::newRow("backup, missing source") << backup << "Gone"
                                            << "b.tarvisk"
                                            << "Source path don't exists";
    QTest::newRow("restore, no source") << restore << ""
                                        << "Books"
                                        << "Source is empty";
    QTest::newRow("restore, missing source") << restore << "Gone.tarvisk"
                                             << "Books"
                                             << "Source file not exists";
    QTest::newRow("restore onto a file") << restore << "Books"
                                         << "Books/interface.xml"
                                         << "Can't create target path";
}

void TestBackupManager::guards()
{
    QFETCH(int, flags);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, message);
    makeCollection(path("Books"));
    const QMap<QString, QByteArray> before = tree(m_dir->path());
    BackupManager worker(source.isEmpty() ? source : path(source), target.isEmpty() ? target : path(target),
                         BackupManager::TaskFlags(flags));
    const Outcome outcome = runWorker(worker, 0);
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.errors.value(0), message);
    QCOMPARE(tree(m_dir->path()), before);
}

void TestBackupManager::existingTarget_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestBackupManager::existingTarget()
{
    QFETCH(bool, replace);
    makeCollection(path("Books"));
    writeFile(path("Books.tarvisk/interface.xml"), "<older/>");
    writeFile(path("Books.tarvisk/gone.txt"), "from the old backup");
    const QMap<QString, QByteArray> old = tree(path("Books.tarvisk"));
    BackupManager worker(path("Books"), path("Books.tarvisk"), BackupManager::Backup);
    const Outcome outcome = runWorker(worker, replace ? 1 : 0);
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.questions.size(), 1);
    QCOMPARE(outcome.ok, replace);
    QCOMPARE(worker.isAborted(), !replace);
    QCOMPARE(tree(path("Books.tarvisk")), replace ? tree(path("Books")) : old);
    QCOMPARE(entriesOf(m_dir->path()), (QStringList{"Books", "Books.tarvisk"}));
}

void TestBackupManager::restoreMovesTheReplacedFolderAside()
{
    makeCollection(path("Books.tarvisk"));
    writeFile(path("Books/interface.xml"), "<current/>");
    writeFile(path("Books/extra.txt"), "only in the current one");
    const QMap<QString, QByteArray> current = tree(path("Books"));
    BackupManager worker(path("Books.tarvisk"), path("Books"), BackupManager::Restore);
    worker.setReplacedTargetPath(path("Books-aside"));
    QSignalSpy started(&worker, &BackupManager::copyFileStarted);
    const Outcome outcome = runWorker(worker, 1);
    QVERIFY(started.contains(QList<QVariant>{QStringLiteral("masks/main.xml")}));
    QVERIFY2(outcome.ok, qPrintable(outcome.errors.join('\n')));
    QVERIFY(worker.replacedTargetMoved());
    QCOMPARE(tree(path("Books")), tree(path("Books.tarvisk")));
    QCOMPARE(tree(path("Books-aside")), current);
}

void TestBackupManager::failedRunLeavesOnlyWhatWasThere()
{
    // A file size limit makes the copy fail whoever runs the test: the old backup stays whole
    // and nothing new stays beside it.
    makeCollection(path("Books"));
    writeFile(path("Books/zz-large.bin"), QByteArray(256 * 1024, 'l'));
    writeFile(path("Books.tarvisk/interface.xml"), "<older/>");
    const QMap<QString, QByteArray> old = tree(path("Books.tarvisk"));
    rlimit saved = {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    BackupManager worker(path("Books"), path("Books.tarvisk"), BackupManager::Backup);
    const Outcome outcome = runWorker(worker, 1);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.ok);
    QCOMPARE(tree(path("Books.tarvisk")), old);
    QCOMPARE(entriesOf(m_dir->path()), (QStringList{"Books", "Books.tarvisk"}));
}

void TestBackupManager::destroyedWhileAsking()
{
    makeCollection(path("Books"));
    writeFile(path("Books.tarvisk/interface.xml"), "<older/>");
    auto *worker = new BackupManager(path("Books"), path("Books.tarvisk"), BackupManager::Backup);
    QSignalSpy asked(worker, &BackupManager::requestUserConfirmation);
    worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(!asked.isEmpty(), 20000);
    // The destructor answers no and waits: it must return.
    delete worker;
    QCOMPARE(readFile(path("Books.tarvisk/interface.xml")), QByteArray("<older/>"));
    QCOMPARE(entriesOf(m_dir->path()), (QStringList{"Books", "Books.tarvisk"}));
}

void TestBackupManager::runAfterInterruptedOne_data()
{
    QTest::addColumn<int>("flags");
    QTest::newRow("backup") << int(BackupManager::Backup);
    QTest::newRow("restore") << int(BackupManager::Restore);
}

void TestBackupManager::runAfterInterruptedOne()
{
    // What a killed run leaves: its hidden siblings, never the final name.
    QFETCH(int, flags);
    const bool backup = flags == BackupManager::Backup;
    makeCollection(path(backup ? "Books" : "Books.tarvisk"));
    writeFile(path(backup ? "Books.tarvisk/interface.xml" : "Books/interface.xml"), "<older/>");
    const QString target = backup ? "Books.tarvisk" : "Books";
    writeFile(path(QString(".%1.partial-0123abcd/half.db").arg(target)), "half written");
    writeFile(path(QString(".%1.old-89abcdef/interface.xml").arg(target)), "<oldest/>");
    // A name that only looks alike is someone else's.
    writeFile(path(QString(".%1.partial-notmine").arg(target)), "keep");
    BackupManager worker(path(backup ? "Books" : "Books.tarvisk"), path(target), BackupManager::TaskFlags(flags));
    const Outcome outcome = runWorker(worker, 1);
    QVERIFY2(outcome.ok, qPrintable(outcome.errors.join('\n')));
    QCOMPARE(tree(path(target)), tree(path(backup ? "Books" : "Books.tarvisk")));
    QCOMPARE(entriesOf(m_dir->path()),
             (QStringList{QString(".%1.partial-notmine").arg(target), "Books", "Books.tarvisk"}));
}

void TestBackupManager::archiveBackupReadsBack()
{
    makeCollection(path("Books"));
    BackupManager worker(path("Books"), path("Books.zip"), BackupManager::Backup | BackupManager::Zip);
    const Outcome outcome = runWorker(worker);
    QVERIFY2(outcome.ok, qPrintable(outcome.errors.join('\n')));
    QVERIFY(!worker.isArchiveCorrupted());
    QCOMPARE(runTool(m_dir->path(), "unzip", {"-t", "-q", "Books.zip"}), 0);

    // Back through the worker's own restore, into a fresh folder.
    BackupManager restore(path("Books.zip"), path("Restored"), BackupManager::Restore | BackupManager::Zip);
    const Outcome restored = runWorker(restore);
    QVERIFY2(restored.ok, qPrintable(restored.errors.join('\n')));
    const QString root = restore.archiveRootFolder();
    QCOMPARE(tree(root.isEmpty() ? path("Restored") : path("Restored/" + root)), tree(path("Books")));
}

void TestBackupManager::restoresArchiveOfZipTool()
{
    makeCollection(path("Books"));
    QCOMPARE(runTool(m_dir->path(), "zip", {"-r", "-q", "Books.zip", "Books"}), 0);
    BackupManager worker(path("Books.zip"), path("Restored"), BackupManager::Restore | BackupManager::Zip);
    const Outcome outcome = runWorker(worker);
    QVERIFY2(outcome.ok, qPrintable(outcome.errors.join('\n')));
    QCOMPARE(worker.archiveRootFolder(), QStringLiteral("Books"));
    QCOMPARE(tree(path("Restored/Books")), tree(path("Books")));
}

void TestBackupManager::hostileArchives_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("dot-dot") << "../escaped.txt"
                             << "Can't create target file path";
    QTest::newRow("dot-dot with backslashes") << "a\\..\\..\\escaped.txt"
                                              << "Can't create target file path";
    QTest::newRow("absolute") << "/tmp/escaped.txt"
                              << "Can't create target file path";
    QTest::newRow("repeated") << "repeated"
                              << "Repeated entry";
    QTest::newRow("link") << "link"
                          << "Link entry refused";
    QTest::newRow("bomb") << "bomb"
                          << "more than";
}

void TestBackupManager::hostileArchives()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString archive = path("hostile.zip");
    if (kind == "repeated") {
        QVERIFY(makeZip(archive, {{"a.txt", "one"}, {"a.txt", "two"}}));
    } else if (kind == "link") {
        QVERIFY(QDir().mkpath(path("linked")));
        QVERIFY(QFile::link("/etc/passwd", path("linked/passwd")));
        QCOMPARE(runTool(path("linked"), "zip", {"-y", "-q", path("hostile.zip"), "passwd"}), 0);
    } else if (kind == "bomb") {
        QVERIFY(makeZip(archive, {{"zeros.bin", QByteArray(4 << 20, '\0')}}));
    } else {
        QVERIFY(makeZip(archive, {{"fine.txt", "fine"}, {kind, "escaped"}}));
    }
    writeFile(path("Books/interface.xml"), "<current/>");
    const QMap<QString, QByteArray> before = tree(m_dir->path());
    BackupManager worker(archive, path("Books"), BackupManager::Restore | BackupManager::Zip);
    worker.setArchiveSizeLimit(1 << 20);
    const Outcome outcome = runWorker(worker, 1);
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.errors.join('\n').contains(message), qPrintable(outcome.errors.join('\n')));
    // Nothing written anywhere: the folder it would have replaced is as it was.
    QCOMPARE(tree(m_dir->path()), before);
    QVERIFY(!QFileInfo::exists("/tmp/escaped.txt"));
}

QTEST_GUILESS_MAIN(TestBackupManager)
#include "tst_backupmanager.moc"
