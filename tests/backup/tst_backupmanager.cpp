#include "backupmanager.h"

#include <QDirIterator>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <QtEndian>

#include <quacrc32.h>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool makeZip(const QString &archive, const QList<QPair<QString, QByteArray>> &entries, int method = Z_DEFLATED)
{
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto &entry : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first), nullptr, 0, method))
            return false;
        file.write(entry.second);
        file.close();
    }
    zip.close();
    return zip.getZipError() == 0;
}

// An archive of one entry that declares only the first bytes it holds, with their CRC: read up
// to the declared size, it looks whole.
bool makeUnderstatedZip(const QString &archive, const QByteArray &data, quint32 declared, int method)
{
    if (!makeZip(archive, {{QStringLiteral("Books/notes.txt"), data}}, method))
        return false;
    QFile file(archive);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const int local = bytes.indexOf("PK\x03\x04");
    const int central = bytes.lastIndexOf("PK\x01\x02");
    if (local != 0 || central < 0)
        return false;
    QuaCrc32 crc;
    const quint32 checksum = crc.calculate(data.left(int(declared)));
    qToLittleEndian(checksum, bytes.data() + local + 14);
    qToLittleEndian(declared, bytes.data() + local + 22);
    qToLittleEndian(checksum, bytes.data() + central + 16);
    qToLittleEndian(declared, bytes.data() + central + 24);
    return file.seek(0) && file.write(bytes) == bytes.size();
}

// Folders nested past the longest path a call may name, with a file at the bottom: made and
// removed through open folders, as no path reaches them.
class TooDeepTree
{
public:
    explicit TooDeepTree(const QString &parent) : m_parent(QFile::encodeName(parent)) {}
    ~TooDeepTree() { remove(); }

    bool make()
    {
        int fd = ::open(m_parent.constData(), O_DIRECTORY | O_RDONLY);
        for (int level = 0; fd >= 0 && level < levels; ++level) {
            ::mkdirat(fd, name().constData(), 0700);
            const int next = ::openat(fd, name().constData(), O_DIRECTORY | O_RDONLY | O_NOFOLLOW);
            ::close(fd);
            fd = next;
            ++m_made;
        }
        if (fd < 0)
            return false;
        const int file = ::openat(fd, "deep.txt", O_CREAT | O_WRONLY | O_TRUNC, 0600);
        ::close(fd);
        if (file < 0)
            return false;
        const bool written = ::write(file, "deep", 4) == 4;
        ::close(file);
        return written;
    }

    QString top() const { return QFile::decodeName(m_parent + '/' + name()); }

private:
    static constexpr int levels = PATH_MAX / 200 + 2;
    static QByteArray name() { return QByteArray(199, 'd'); }

    void remove()
    {
        QVector<int> folders;
        int fd = ::open(m_parent.constData(), O_DIRECTORY | O_RDONLY);
        for (int level = 0; fd >= 0 && level < m_made; ++level) {
            folders.append(fd);
            fd = ::openat(fd, name().constData(), O_DIRECTORY | O_RDONLY | O_NOFOLLOW);
        }
        if (fd >= 0) {
            ::unlinkat(fd, "deep.txt", 0);
            ::close(fd);
        }
        for (int level = folders.size() - 1; level >= 0; --level) {
            ::unlinkat(folders.at(level), name().constData(), AT_REMOVEDIR);
            ::close(folders.at(level));
        }
        m_made = 0;
    }

    QByteArray m_parent;
    int m_made = 0;
};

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
    void archiveEntriesRestoredWhole_data();
    void archiveEntriesRestoredWhole();
    void restoresArchiveOfZipTool();
    void archiveLeftoversSkipped_data();
    void archiveLeftoversSkipped();
    void hostileArchives_data();
    void hostileArchives();
    void unreadablePathFailsTheRun_data();
    void unreadablePathFailsTheRun();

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

void TestBackupManager::archiveEntriesRestoredWhole_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("compressible");
    // The entries are inflated in blocks of 4096 bytes: sizes at and around their multiples.
    for (const int size : {0, 1, 4095, 4096, 4097, 8192, 12288, 65536, 100000}) {
        QTest::addRow("%d bytes of text", size) << size << true;
        QTest::addRow("%d bytes of noise", size) << size << false;
    }
}

void TestBackupManager::archiveEntriesRestoredWhole()
{
    QFETCH(int, size);
    QFETCH(bool, compressible);
    QByteArray bytes(size, 'a');
    quint32 state = 2463534242u;
    for (int i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] = compressible ? char('a' + (i / 64) % 26) : char(state);
    }
    writeFile(path("Books/cover.jpg"), bytes);
    BackupManager backup(path("Books"), path("Books.zip"), BackupManager::Backup | BackupManager::Zip);
    const Outcome saved = runWorker(backup);
    QVERIFY2(saved.ok, qPrintable(saved.errors.join('\n')));
    BackupManager restore(path("Books.zip"), path("Restored"), BackupManager::Restore | BackupManager::Zip);
    const Outcome restored = runWorker(restore);
    QVERIFY2(restored.ok, qPrintable(restored.errors.join('\n')));
    QCOMPARE(readFile(path("Restored/Books/cover.jpg")), bytes);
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

void TestBackupManager::archiveLeftoversSkipped_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("restored");
    QTest::addColumn<QString>("root");
    QTest::newRow("resource forks") << QStringList{"__MACOSX/Books/._interface.xml", "Books/interface.xml"}
                                    << QStringList{"Books/interface.xml"} << "__MACOSX";
    QTest::newRow("thumbnail caches in any case")
        << QStringList{"Books/interface.xml", "Books/images/Thumbs.db", "Books/covers/THUMBS.DB"}
        << QStringList{"Books/interface.xml"} << "Books";
    QTest::newRow("a lower-case __macosx is a folder like any")
        << QStringList{"__macosx/notes.txt", "Books/interface.xml"}
        << QStringList{"Books/interface.xml", "__macosx/notes.txt"} << "__macosx";
}

void TestBackupManager::archiveLeftoversSkipped()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, restored);
    QFETCH(QString, root);
    QList<QPair<QString, QByteArray>> files;
    for (const QString &entry : entries)
        files.append({entry, entry.toUtf8()});
    QVERIFY(makeZip(path("Books.zip"), files));
    BackupManager worker(path("Books.zip"), path("Restored"), BackupManager::Restore | BackupManager::Zip);
    const Outcome outcome = runWorker(worker);
    QVERIFY2(outcome.ok, qPrintable(outcome.errors.join('\n')));
    QCOMPARE(tree(path("Restored")).keys(), restored);
    QCOMPARE(worker.archiveRootFolder(), root);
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
    QTest::newRow("more data than declared, deflated") << "understated deflated"
                                                       << "more than the 100 bytes it declares";
    QTest::newRow("more data than declared, stored") << "understated stored"
                                                     << "more than the 100 bytes it declares";
    QTest::newRow("a name the file system cannot hold")
        << "Books/" + QString(320, 'n') + ".png" << QString::fromLocal8Bit(std::strerror(ENAMETOOLONG));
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
    } else if (kind.startsWith("understated")) {
        QVERIFY(makeUnderstatedZip(archive, QByteArray(10000, 'a'), 100, kind.endsWith("stored") ? 0 : Z_DEFLATED));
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

void TestBackupManager::unreadablePathFailsTheRun_data()
{
    QTest::addColumn<int>("flags");
    QTest::newRow("backup") << int(BackupManager::Backup);
    QTest::newRow("restore") << int(BackupManager::Restore);
}

void TestBackupManager::unreadablePathFailsTheRun()
{
    // A file the copy cannot reach is named, and the run fails rather than leave it out.
    QFETCH(int, flags);
    const bool backup = flags == BackupManager::Backup;
    const QString source = backup ? "Books" : "Books.tarvisk";
    const QString target = backup ? "Books.tarvisk" : "Books";
    makeCollection(path(source));
    writeFile(path(target + "/interface.xml"), "<older/>");
    TooDeepTree deep(path(source + "/images"));
    QVERIFY(deep.make());
    BackupManager worker(path(source), path(target), BackupManager::TaskFlags(flags));
    const Outcome outcome = runWorker(worker, 1);
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.ok);
    const QString errors = outcome.errors.join('\n');
    QVERIFY2(errors.contains(deep.top()) && errors.contains(QString::fromLocal8Bit(std::strerror(ENAMETOOLONG))),
             qPrintable(errors));
    QCOMPARE(readFile(path(target + "/interface.xml")), QByteArray("<older/>"));
    QCOMPARE(entriesOf(m_dir->path()), (QStringList{"Books", "Books.tarvisk"}));
}

QTEST_GUILESS_MAIN(TestBackupManager)
#include "tst_backupmanager.moc"
