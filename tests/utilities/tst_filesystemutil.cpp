/*
 * Runs the FileSystemUtil functions on real files and reads the disk back afterwards. init() makes
 * a fresh temporary folder before each test function or data row and cleanup() deletes it, so
 * files do not carry over from one to the next. The helpers path(), write(), read(), exists() and
 * link() work relative to m_dir, whereas lockFile() takes a full path. Many checks concern what
 * must survive a call: the targets of links, a file that a failed copy would have replaced, and
 * the working folder when a path is empty.
 */
#include "filesystemutil.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Builds small trees in a temporary folder; paths given to the helpers are
// relative to it.
class TestFileSystemUtil : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formatSize_data();
    void formatSize();
    void makePath_data();
    void makePath();
    void copyFile_data();
    void copyFile();
    void copyFileNeverLosesTheTarget_data();
    void copyFileNeverLosesTheTarget();
    void copyFileReplacesWhatStandsAtTheTarget_data();
    void copyFileReplacesWhatStandsAtTheTarget();
    void saveFile_data();
    void saveFile();
    void copyFolderFilters();
    void copyFolderStaysInsideTheTree();
    void removeFolder();
    void removeFolderReportsWhatStays();
    void removeEmptyFolders();
    void removeFiles_data();
    void removeFiles();
    void emptyPathLeavesTheWorkingFolder_data();
    void emptyPathLeavesTheWorkingFolder();
    void uniqueFileName_data();
    void uniqueFileName();
    void listings();
    void readOnlyFilesUseTheOwnerBit();
    void compareAndChecksum();
    void imageFilter();

private:
    // Plain joining without any clean-up, so spellings such as "./keep.txt", "a/b/" or an empty
    // name reach the tested function unchanged.
    QString path(const QString &relative) const { return m_dir->path() + QLatin1Char('/') + relative; }
    QString write(const QString &relative, const QByteArray &content = "x") const;
    QByteArray read(const QString &relative) const;
    // Follows links, so a dangling link counts as missing. Tests that care about the link itself
    // ask isSymLink() instead.
    bool exists(const QString &relative) const { return QFileInfo::exists(path(relative)); }
    void link(const QString &target, const QString &relative) const;
    static bool lockFile(const QString &file, bool locked);

    QScopedPointer<QTemporaryDir> m_dir;
};

// Creates missing parent folders and replaces existing content. A failure aborts the whole run,
// since checks on a broken fixture would mean nothing. The full path is returned so that callers
// can set permissions in the same statement.
QString TestFileSystemUtil::write(const QString &relative, const QByteArray &content) const
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write fixture %s", qPrintable(p));
    return p;
}

// Returns a marker text for a file that cannot be opened, so a missing file is not mistaken for an
// empty one in a comparison.
QByteArray TestFileSystemUtil::read(const QString &relative) const
{
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The target is stored as given and need not exist; callers pass a full path. A failing QVERIFY
// leaves only this helper, so the calling test goes on, already marked as failed.
void TestFileSystemUtil::link(const QString &target, const QString &relative) const
{
    QDir().mkpath(QFileInfo(path(relative)).path());
    QVERIFY(QFile::link(target, path(relative)));
}

// Makes a file that cannot be removed: its folder read-only, or, for root who may
// remove anything, the file immutable.
bool TestFileSystemUtil::lockFile(const QString &file, bool locked)
{
    if (geteuid() != 0) {
        // Removing a file needs write permission on its folder, not on the file, so the folder's
        // owner bit is what gets changed.
        const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        return QFile::setPermissions(QFileInfo(file).path(), locked ? all & ~QFile::WriteOwner : all);
    }
    // Permission bits do not stop root, so the immutable flag is used instead. Reading and setting
    // the flags works on a descriptor opened for reading.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Only the one bit is changed in the flags just read, so other attributes of the file are
        // kept.
        flags = locked ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    // False when the file system does not support these flags or forbids the change; the caller
    // then skips its test.
    return ok;
}

void TestFileSystemUtil::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestFileSystemUtil::cleanup()
{
    // Destroying the QTemporaryDir deletes the tree, so a test that locks a file has to unlock it
    // before it ends.
    m_dir.reset();
}

void TestFileSystemUtil::formatSize_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0 octets";
    QTest::newRow("negative") << qint64(-5) << "-5 octets";
    // A unit is left only above 1024, not at it: 1024 stays in octets and 1025 becomes 1.00 Ko.
    // The same rule holds at the next two steps.
    QTest::newRow("one kibibyte") << qint64(1024) << "1024 octets";
    QTest::newRow("just above") << qint64(1025) << "1.00 Ko";
    QTest::newRow("half") << qint64(1536) << "1.50 Ko";
    QTest::newRow("one mebibyte") << qint64(1048576) << "1024.00 Ko";
    QTest::newRow("above mebibyte") << qint64(1048577) << "1.00 Mo";
    QTest::newRow("one gibibyte") << qint64(1073741824) << "1024.00 Mo";
    QTest::newRow("above gibibyte") << qint64(1073741825) << "1.00 Go";
    // Go is the largest unit, so bigger sizes just get a larger number: 5 * 1024 = 5120.
    QTest::newRow("five tebibytes") << qint64(5) * 1024 * 1024 * 1024 * 1024 << "5120.00 Go";
}

void TestFileSystemUtil::formatSize()
{
    QFETCH(qint64, size);
    QFETCH(QString, text);
    QCOMPARE(FileSystemUtil::formatSize(size), text);
}

void TestFileSystemUtil::makePath_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("notMade");
    QTest::newRow("file name not created") << "a/b/c.txt" << true << "a/b"
                                           << "a/b/c.txt";
    // Whatever follows the last slash is taken for a file name, so "a/b" makes only "a". A
    // trailing slash, as in the next row, makes "b" a folder too.
    QTest::newRow("last level is a file name") << "a/b" << true << "a"
                                               << "a/b";
    QTest::newRow("folder") << "a/b/" << true << "a/b"
                            << "";
    QTest::newRow("existing") << "" << true << ""
                              << "";
    // A regular file stands where a folder is needed, so the call has to fail and leave nothing
    // behind.
    QTest::newRow("under a regular file") << "plain.txt/sub/" << false << ""
                                          << "plain.txt/sub";
}

void TestFileSystemUtil::makePath()
{
    QFETCH(QString, given);
    QFETCH(bool, ok);
    QFETCH(QString, made);
    QFETCH(QString, notMade);
    write("plain.txt");
    QCOMPARE(FileSystemUtil::makePath(path(given)), ok);
    // For rows with an empty name this looks at the temporary folder itself, which must still be
    // there.
    QVERIFY(QFileInfo(path(made)).isDir());
    if (!notMade.isEmpty())
        QVERIFY(!exists(notMade));
}

void TestFileSystemUtil::copyFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("copied");
    // A target ending in a slash is a folder: it is created as needed and the copy keeps the
    // source's name.
    QTest::newRow("into a new folder") << "out/deep/"
                                       << "out/deep/src.txt";
    QTest::newRow("other name") << "out/renamed.txt"
                                << "out/renamed.txt";
    QTest::newRow("existing target replaced") << "old.txt"
                                              << "old.txt";
}

void TestFileSystemUtil::copyFile()
{
    QFETCH(QString, target);
    QFETCH(QString, copied);
    write("src.txt", "new content");
    // Longer than the new content, so an old tail left behind by an incomplete replacement would
    // show.
    write("old.txt", "old content that is longer");
    // The execute bit is unusual for a text file, so finding it on the copy shows that permissions
    // were taken over.
    QFile::setPermissions(path("src.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(FileSystemUtil::copyFile(path("src.txt"), path(target)));
    QCOMPARE(read(copied), QByteArray("new content"));
    QVERIFY(QFileInfo(path(copied)).permissions() & QFile::ExeOwner);
    // Hidden files are counted too, as a temporary might be one. In "out" the copy stands alone;
    // in the top folder src.txt and old.txt make 2.
    QCOMPARE(QDir(QFileInfo(path(copied)).path()).entryList(QDir::Files | QDir::Hidden).size(),
             copied.startsWith("out") ? 1 : 2); // no temporary left behind
}

void TestFileSystemUtil::copyFileNeverLosesTheTarget_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::newRow("same spelling") << "keep.txt"
                                   << "keep.txt";
    QTest::newRow("dot in the path") << "keep.txt"
                                     << "./keep.txt";
    // Resolving this path needs the folder "sub" to exist, which is why the test creates it.
    QTest::newRow("folder spelling") << "keep.txt"
                                     << "sub/../keep.txt";
    // Both names lead to one file, so replacing the target would destroy the source. Comparing the
    // path texts would not reveal this.
    QTest::newRow("through a link") << "keep.txt"
                                    << "alias.txt";
    QTest::newRow("link onto its file") << "alias.txt"
                                        << "keep.txt";
    QTest::newRow("missing source") << "missing.txt"
                                    << "keep.txt";
    QTest::newRow("source is a folder") << "sub"
                                        << "keep.txt";
}

void TestFileSystemUtil::copyFileNeverLosesTheTarget()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    write("keep.txt", "precious");
    QDir().mkpath(path("sub"));
    link(path("keep.txt"), "alias.txt");
    // Every row has to be refused, with the file's content and the link both left as they were.
    QVERIFY(!FileSystemUtil::copyFile(path(source), path(target)));
    QCOMPARE(read("keep.txt"), QByteArray("precious"));
    QVERIFY(QFileInfo(path("alias.txt")).isSymLink());
}

// Whatever stands at the target goes as a removal would take it: the link itself, not
// the file it points to; a read-only file too.
void TestFileSystemUtil::copyFileReplacesWhatStandsAtTheTarget_data()
{
    QTest::addColumn<QString>("standing");
    QTest::newRow("read-only file") << "file";
    QTest::newRow("link to a file elsewhere") << "link";
    QTest::newRow("dangling link") << "dangling";
}

void TestFileSystemUtil::copyFileReplacesWhatStandsAtTheTarget()
{
    QFETCH(QString, standing);
    write("src.txt", "new content");
    write("elsewhere/keep.txt", "precious");
    // Without write permission the file could not simply be opened and overwritten by an ordinary
    // user; it has to be replaced.
    if (standing == "file")
        QFile::setPermissions(write("out/target.txt", "old"), QFile::ReadOwner | QFile::ReadGroup);
    else
        link(path(standing == "link" ? "elsewhere/keep.txt" : "elsewhere/missing.txt"), "out/target.txt");

    QVERIFY(FileSystemUtil::copyFile(path("src.txt"), path("out/target.txt")));
    QVERIFY(!QFileInfo(path("out/target.txt")).isSymLink());
    QCOMPARE(read("out/target.txt"), QByteArray("new content"));
    QCOMPARE(read("elsewhere/keep.txt"), QByteArray("precious"));
    // Writing through the dangling link would have created this file.
    QVERIFY(!exists("elsewhere/missing.txt"));
    // QDir::System is needed to list dangling links, and Hidden to catch a leftover temporary
    // file.
    QCOMPARE(QDir(path("out")).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"target.txt"});
}

void TestFileSystemUtil::saveFile_data()
{
    QTest::addColumn<QString>("standing");
    QTest::addColumn<int>("mode"); // of the file written; -1 for a new file's
    QTest::newRow("nothing") << "nothing" << -1;
    QTest::newRow("a file of the owner's") << "file" << 0600;
    QTest::newRow("a file anyone reads") << "shared" << 0644;
    QTest::newRow("link to a file elsewhere") << "link" << -1;
    QTest::newRow("dangling link") << "dangling" << -1;
}

// As QSaveFile writes, without its sync: the old file stays whole until the new one takes its
// name, keeping its mode; a link is replaced, never written through; no temporary stays.
void TestFileSystemUtil::saveFile()
{
    QFETCH(QString, standing);
    QFETCH(int, mode);
    write("elsewhere/keep.txt", "precious");
    QDir().mkpath(path("out"));
    // chmod sets the exact mode, whatever the umask made of the file when it was written.
    if (standing == "file" || standing == "shared")
        QVERIFY(::chmod(QFile::encodeName(write("out/target.txt", "old")).constData(), mode_t(mode)) == 0);
    else if (standing != "nothing")
        link(path(standing == "link" ? "elsewhere/keep.txt" : "elsewhere/missing.txt"), "out/target.txt");
    // The umask can be read only by setting it, so it is changed to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);

    // The second round meets the file left by the first, so SyncLater runs against a regular file
    // even in the link rows, and the mode has to survive a second save.
    for (auto sync : {FileSystemUtil::SyncEach, FileSystemUtil::SyncLater}) {
        QVERIFY(FileSystemUtil::saveFile(path("out/target.txt"), "new content", sync));
        QVERIFY(!QFileInfo(path("out/target.txt")).isSymLink());
        QCOMPARE(read("out/target.txt"), QByteArray("new content"));
        struct stat status {
        };
        QVERIFY(::stat(QFile::encodeName(path("out/target.txt")).constData(), &status) == 0);
        // A new file gets 0666 less the umask, for example 0644 with a umask of 022. A replaced
        // link gets the same, as the mode of its target does not count.
        QCOMPARE(int(status.st_mode & 0777), mode < 0 ? int(0666 & ~mask) : mode);
    }
    QCOMPARE(read("elsewhere/keep.txt"), QByteArray("precious"));
    QVERIFY(!exists("elsewhere/missing.txt"));
    QCOMPARE(QDir(path("out")).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"target.txt"});

    // Nowhere to write: nothing is made.
    QVERIFY(!FileSystemUtil::saveFile(path("missing/target.txt"), "new content"));
    QVERIFY(!exists("missing"));
}

void TestFileSystemUtil::copyFolderFilters()
{
    write("src/top.txt", "top");
    write("src/.hidden", "h");
    write("src/imgs/a.png", "png");
    write("src/imgs/img-sub/b.png", "png");
    write("src/imgs/other/c.png", "png");
    write("src/data/d.txt", "d");

    QVERIFY(FileSystemUtil::copyFolder(path("src"), path("all")));
    for (const char *copied : {"all/top.txt", "all/imgs/a.png", "all/imgs/other/c.png", "all/data/d.txt"})
        QVERIFY2(exists(QString::fromLatin1(copied)), copied);
    // Hidden files are left out of the copy without making it fail.
    QVERIFY(!exists("all/.hidden"));

    // The pattern picks subfolders by name at every level, while files are copied regardless. So
    // "imgs/img-sub" comes along, but "imgs/other" and "data" do not.
    QVERIFY(FileSystemUtil::copyFolder(path("src"), path("some"), "img*"));
    QCOMPARE(read("some/top.txt"), QByteArray("top"));
    QVERIFY(exists("some/imgs/a.png"));
    QVERIFY(exists("some/imgs/img-sub/b.png"));
    QVERIFY(!exists("some/imgs/other"));
    QVERIFY(!exists("some/data"));

    // A missing source is not an error: the target is still created, empty.
    QVERIFY(FileSystemUtil::copyFolder(path("nothing"), path("empty")));
    // isEmptyFolder() is also true for a folder that does not exist, so the isDir() check after it
    // is what shows that the target was made.
    QVERIFY(FileSystemUtil::isEmptyFolder(path("empty")));
    QVERIFY(QFileInfo(path("empty")).isDir());
}

void TestFileSystemUtil::copyFolderStaysInsideTheTree()
{
    write("outside/secret.txt", "secret");
    write("src/a.txt", "a");
    write("src/sub/b.txt", "b");
    link(path("src"), "src/sub/loop");             // back to the top: endless if followed
    link(path("outside"), "src/out");              // folder out of the tree
    link(path("outside/secret.txt"), "src/s.txt"); // file out of the tree
    link(path("src/a.txt"), "src/sub/a-link.txt"); // file inside the tree

    QVERIFY(FileSystemUtil::copyFolder(path("src"), path("copy")));
    QCOMPARE(read("copy/a.txt"), QByteArray("a"));
    QCOMPARE(read("copy/sub/b.txt"), QByteArray("b"));
    // A link whose file lies inside the source tree is copied as that file's content; links to
    // folders, or to files outside, are left out.
    QCOMPARE(read("copy/sub/a-link.txt"), QByteArray("a"));
    QVERIFY(!exists("copy/sub/loop"));
    QVERIFY(!exists("copy/out"));
    QVERIFY(!exists("copy/s.txt"));

    // A target inside the source is not copied into itself again and again.
    QVERIFY(FileSystemUtil::copyFolder(path("src"), path("src/backup")));
    // The target's own folder already stands in the source here, yet the ordinary subfolders still
    // have to arrive in it.
    QCOMPARE(read("src/backup/sub/b.txt"), QByteArray("b"));
    QVERIFY(!exists("src/backup/backup"));
}

void TestFileSystemUtil::removeFolder()
{
    write("outside/keep.txt", "keep");
    write("tree/a.txt");
    write("tree/.hidden");
    write("tree/sub/deeper/b.txt");
    link(path("outside"), "tree/sub/to-outside");
    link(path("nowhere"), "tree/dangling");

    QStringList errors;
    // A folder that is already gone counts as removed and adds no error.
    QVERIFY(FileSystemUtil::removeFolder(path("missing"), true, &errors));
    QVERIFY(FileSystemUtil::removeFolder(path("tree"), true, &errors));
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QVERIFY(!exists("tree"));
    // The link inside the tree was deleted as a link, without emptying the folder behind it.
    QCOMPARE(read("outside/keep.txt"), QByteArray("keep"));

    // A link given as the folder goes alone, however it is spelt.
    for (const QString &spelling : {QStringLiteral("link-to-outside"), QStringLiteral("link-to-outside/")}) {
        // Made anew in each round because the previous call removed it. With a trailing slash the
        // system would resolve the link to the folder, so that spelling needs its own check.
        link(path("outside"), "link-to-outside");
        QVERIFY(FileSystemUtil::removeFolder(path(spelling), true, &errors));
        QVERIFY(!QFileInfo(path("link-to-outside")).isSymLink());
        QCOMPARE(read("outside/keep.txt"), QByteArray("keep"));
    }
    QDir().mkpath(path("outside/empty"));
    link(path("outside"), "link-to-outside");
    // The link is not entered, so the empty folder behind it is neither removed nor counted.
    QCOMPARE(FileSystemUtil::removeEmptyFolders(path("link-to-outside/"), true), 0);
    QVERIFY(exists("outside/empty"));
}

void TestFileSystemUtil::removeFolderReportsWhatStays()
{
    write("flat/a.txt");
    write("flat/sub/b.txt");
    QStringList errors;
    // Without recursion the folder's own files are deleted but "sub" stays, so removing the folder
    // itself fails. A false result therefore does not mean that nothing was deleted.
    QVERIFY(!FileSystemUtil::removeFolder(path("flat"), false, &errors));
    QCOMPARE(errors.size(), 1);
    // The system's reason follows in brackets and can vary, so only the start of the message is
    // compared.
    QVERIFY2(errors.first().startsWith("Failed to remove directory: " + path("flat") + " ("),
             qPrintable(errors.first()));
    QVERIFY(!exists("flat/a.txt"));
    QVERIFY(exists("flat/sub/b.txt"));

    // A file that cannot go: the rest goes, and every level above it is reported.
    write("locked/a.txt");
    write("locked/inner/stuck.txt");
    if (!lockFile(path("locked/inner/stuck.txt"), true))
        QSKIP("no way to make a file unremovable here");
    errors.clear();
    const bool removed = FileSystemUtil::removeFolder(path("locked"), true, &errors);
    // Unlocked before any check: a failing QVERIFY returns at once, and the temporary folder could
    // then not be deleted.
    lockFile(path("locked/inner/stuck.txt"), false);
    QVERIFY(!removed);
    // One error for the file and one for each folder above it, from the deepest upwards, because a
    // folder can go only after its content.
    QCOMPARE(errors.size(), 3);
    QVERIFY2(errors.at(0).startsWith("Failed to remove file: " + path("locked/inner/stuck.txt") + " ("),
             qPrintable(errors.at(0)));
    QVERIFY(errors.at(1).startsWith("Failed to remove directory: " + path("locked/inner") + " ("));
    QVERIFY(errors.at(2).startsWith("Failed to remove directory: " + path("locked") + " ("));
    QVERIFY(!exists("locked/a.txt"));
    QVERIFY(exists("locked/inner/stuck.txt"));
}

void TestFileSystemUtil::removeEmptyFolders()
{
    QDir().mkpath(path("empty/a/b"));
    QDir().mkpath(path("empty/c"));
    // Counts b, a, c and the given folder itself. Children go first, so "a" is empty by the time
    // it is looked at.
    QCOMPARE(FileSystemUtil::removeEmptyFolders(path("empty"), true), 4);
    QVERIFY(!exists("empty"));

    QDir().mkpath(path("kept/a"));
    write("kept/b/.hidden");
    // The hidden file keeps "b" and therefore "kept" as well, so only "a" is removed.
    QCOMPARE(FileSystemUtil::removeEmptyFolders(path("kept"), true), 1);
    QVERIFY(exists("kept/b/.hidden"));
    QVERIFY(!exists("kept/a"));

    QVERIFY(FileSystemUtil::isEmptyFolder(path("never-made")));
    QVERIFY(!FileSystemUtil::isEmptyFolder(path("kept/b")));
}

void TestFileSystemUtil::removeFiles_data()
{
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("gone");
    // The hidden .jpg file is not matched by the filter and stays in both rows.
    QTest::newRow("this folder") << false << 1 << QStringList{"tree/a.jpg"};
    // The folder "sub.jpg" matches "*.jpg" and is searched. "other" does not match, so the image
    // in it stays even with recursion.
    QTest::newRow("matching subfolders") << true << 2 << QStringList{"tree/a.jpg", "tree/sub.jpg/c.jpg"};
}

// The filter also picks the subfolders that are searched; folders, links to folders
// and what they point to stay.
void TestFileSystemUtil::removeFiles()
{
    QFETCH(bool, recursive);
    QFETCH(int, count);
    QFETCH(QStringList, gone);
    write("tree/a.jpg");
    write("tree/b.txt");
    write("tree/.hidden.jpg");
    write("tree/sub.jpg/c.jpg");
    write("tree/sub.jpg/d.txt");
    write("tree/other/e.jpg");
    write("outside/f.jpg");
    // The link's name matches the filter as well, but it leads to a folder, so it is neither
    // deleted nor followed.
    link(path("outside"), "tree/link.jpg");

    QCOMPARE(FileSystemUtil::removeFiles(path("tree"), "*.jpg", recursive), count);
    for (const char *file : {"tree/a.jpg", "tree/b.txt", "tree/.hidden.jpg", "tree/sub.jpg/c.jpg", "tree/sub.jpg/d.txt",
                             "tree/other/e.jpg", "outside/f.jpg"}) {
        const QString name = QString::fromLatin1(file);
        // Comparing two booleans with != works as an exclusive or: a file must exist exactly when
        // it is not listed as gone.
        QVERIFY2(exists(name) != gone.contains(name), file);
    }
    QVERIFY(QFileInfo(path("tree/sub.jpg")).isDir());
    QVERIFY(QFileInfo(path("tree/link.jpg")).isSymLink());
}

void TestFileSystemUtil::emptyPathLeavesTheWorkingFolder_data()
{
    QTest::addColumn<QString>("operation");
    for (const char *operation : {"removeFolder", "removeFiles", "removeEmptyFolders", "readOnlyFileCount"})
        QTest::newRow(operation) << QString::fromLatin1(operation);
}

// QDir reads an empty path as the working folder; nothing of it may go or change.
void TestFileSystemUtil::emptyPathLeavesTheWorkingFolder()
{
    QFETCH(QString, operation);
    // Read-only, so that readOnlyFileCount() would have something to count and change if it did
    // look into the working folder.
    QFile::setPermissions(write("work/locked.txt"), QFile::ReadOwner);
    QDir().mkpath(path("work/empty"));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(path("work")));
    int result = 0;
    // The boolean is turned into a number so that one comparison with 0 covers all four
    // operations. For an empty path removeFolder() has to report success.
    if (operation == "removeFolder")
        result = FileSystemUtil::removeFolder(QString(), true) ? 0 : -1;
    else if (operation == "removeFiles")
        result = FileSystemUtil::removeFiles(QString(), "*", true);
    else if (operation == "removeEmptyFolders")
        result = FileSystemUtil::removeEmptyFolders(QString(), true);
    else
        result = FileSystemUtil::readOnlyFileCount(QString(), true, true);
    // Restored before the comparisons, as a failing one returns early and would leave the process
    // in a folder that cleanup() deletes.
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(result, 0);
    QCOMPARE(read("work/locked.txt"), QByteArray("x"));
    QVERIFY(QFileInfo(path("work/empty")).isDir());
    QCOMPARE(QFileInfo(path("work/locked.txt")).permissions() & QFile::WriteOwner, QFile::Permissions());
}

void TestFileSystemUtil::uniqueFileName_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("avoid");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("name");
    // The bare name is tried first, then the name with 0, 1 and so on: with photo.jpg and
    // photo0.jpg taken, photo1.jpg is free.
    QTest::newRow("two taken") << QStringList{"photo.jpg", "photo0.jpg"} << QStringList() << "jpg"
                               << "photo1.jpg";
    QTest::newRow("empty folder") << QStringList() << QStringList() << "jpg"
                                  << "photo.jpg";
    // Names in this list count as taken although no such file is on disk.
    QTest::newRow("avoided name") << QStringList() << QStringList{"photo.jpg"} << "jpg"
                                  << "photo0.jpg";
    QTest::newRow("other extension") << QStringList{"photo.png"} << QStringList() << "jpg"
                                     << "photo.jpg";
    // Without an extension no dot is added, neither to the bare name nor to the numbered one.
    QTest::newRow("no extension") << QStringList{"photo"} << QStringList() << ""
                                  << "photo0";
}

void TestFileSystemUtil::uniqueFileName()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, avoid);
    QFETCH(QString, extension);
    QFETCH(QString, name);
    QDir().mkpath(path("pics"));
    for (const QString &f : files)
        write("pics/" + f);
    QCOMPARE(FileSystemUtil::uniqueFileName(path("pics"), "photo", extension, &avoid), name);
}

void TestFileSystemUtil::listings()
{
    write("tree/a.txt");
    write("tree/x.jpg");
    write("tree/sub/b.txt");
    write("tree/sub/y.jpg");
    write("tree/.hidden.jpg");
    link(path("tree"), "tree/sub/loop");

    QStringList names;
    // Two files in the top folder and two in "sub". The hidden file is not counted, and the loop
    // link is not followed, or the listing would not end.
    QCOMPARE(FileSystemUtil::listFilesRecursively(path("tree"), &names, true), 4);
    QCOMPARE(names, (QStringList{"a.txt", "sub/b.txt", "sub/y.jpg", "x.jpg"}));
    names.clear();
    // The expression is applied to folder names, not to files: "sub" does not match, so its two
    // files drop out while those at the top stay.
    const QRegExp onlyImages("img.*");
    QCOMPARE(FileSystemUtil::listFilesRecursively(path("tree"), &names, true, &onlyImages), 2);
    QCOMPARE(names, (QStringList{"a.txt", "x.jpg"}));
    QCOMPARE(FileSystemUtil::listFilesRecursively(path("missing"), &names, true), 0);

    QStringList found;
    // The pattern is in capitals while the files are not, so the match must ignore case.
    for (const QFileInfo &fi : FileSystemUtil::findFiles(path("tree"), {"*.JPG"}, true))
        found << QDir(path("tree")).relativeFilePath(fi.filePath());
    QCOMPARE(found, (QStringList{"sub/y.jpg", "x.jpg"}));
    QDir dir(path("tree"));
    // An empty pattern list means no filtering: a.txt and x.jpg are found, without the hidden file
    // or the subfolder.
    QCOMPARE(FileSystemUtil::findFiles(dir, {}, false).size(), 2);
    // The search must not move the caller's QDir to another folder.
    QCOMPARE(dir.path(), path("tree"));
}

void TestFileSystemUtil::readOnlyFilesUseTheOwnerBit()
{
    // Bits are set explicitly because new files depend on the umask. The owner bit is a steadier
    // measure than access rights, as root may write to read-only files too.
    const QFile::Permissions usual = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther; // 0644
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(write("tree/usual.txt"), usual);
    QFile::setPermissions(write("tree/locked.txt"), readOnly);
    QFile::setPermissions(write("tree/sub/locked.txt"), readOnly);

    QCOMPARE(FileSystemUtil::readOnlyFileCount(path("tree"), false, false), 1);
    QCOMPARE(FileSystemUtil::readOnlyFileCount(path("tree"), true, false), 2);
    // The last argument makes the files writable, and those put right no longer count, hence 0.
    // This call has to come last, since it changes what the two before it counted.
    QCOMPARE(FileSystemUtil::readOnlyFileCount(path("tree"), true, true), 0);
    for (const char *file : {"tree/locked.txt", "tree/sub/locked.txt"}) {
        const QFile::Permissions now = QFileInfo(path(QString::fromLatin1(file))).permissions();
        QVERIFY(now & QFile::WriteOwner);
        // The owner's write bit is the only one added; group and others must not gain write
        // access.
        QVERIFY(!(now & (QFile::WriteGroup | QFile::WriteOther)));
    }
    QCOMPARE(QFileInfo(path("tree/usual.txt")).permissions() & (QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    QCOMPARE(FileSystemUtil::readOnlyFileCount(path("missing"), true, false), 0);
}

void TestFileSystemUtil::compareAndChecksum()
{
    write("a.bin", "123456789");
    write("b.bin", "123456789");
    // Same length with only the last byte different, so comparing sizes or just the beginning is
    // not enough. The next file is a shorter prefix.
    write("c.bin", "123456780");
    write("d.bin", "12345678");
    QVERIFY(FileSystemUtil::sameFileContents(path("a.bin"), path("b.bin")));
    QVERIFY(!FileSystemUtil::sameFileContents(path("a.bin"), path("c.bin")));
    QVERIFY(!FileSystemUtil::sameFileContents(path("a.bin"), path("d.bin")));
    QVERIFY(!FileSystemUtil::sameFileContents(path("a.bin"), path("missing")));

    // Starts from a value other than the result, to show that the call really stores its checksum.
    quint16 sum = 1;
    QVERIFY(FileSystemUtil::fileChecksum(path("a.bin"), &sum));
    QCOMPARE(sum, quint16(0x906e)); // CRC-16/X.25 check value of "123456789"
    sum = 1;
    QVERIFY(!FileSystemUtil::fileChecksum(path("missing"), &sum));
    // On failure the output keeps its previous value.
    QCOMPARE(sum, quint16(1));
}

void TestFileSystemUtil::imageFilter()
{
    const QStringList patterns = FileSystemUtil::imageFilePatterns();
    QVERIFY(patterns.contains("*.png"));
    QStringList sorted = patterns;
    sorted.sort();
    QCOMPARE(patterns, sorted);
    // removeDuplicates() returns how many entries it dropped, so 0 means there were none.
    QCOMPARE(sorted.removeDuplicates(), 0);
    // The filter text is built from the same patterns in the same order, separated by spaces as Qt
    // file dialogs expect.
    QCOMPARE(FileSystemUtil::imageFileFilter(), "Supported Images (" + patterns.join(' ') + ")");
}

QTEST_MAIN(TestFileSystemUtil)
#include "tst_filesystemutil.moc"
