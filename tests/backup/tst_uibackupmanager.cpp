/*
 * Drives the backup dialog through its buttons and keys, then checks what it wrote, asked, logged
 * and showed. init() gives each data row a fresh temporary folder holding a small collection; a
 * test adds older targets or odd files, shows a UIBackupManager, clicks a button and waits for
 * finished before it looks at any result. Questions are answered in code, by a queued
 * DialogAnswerer button or a DialogSeam handler, so that answer has to be in place before the
 * click. The tests do not delete the dialogs: a QPointer shows when a closed one has deleted
 * itself.
 */
#include "dialoganswerer.h"
#include "dialogseam.h"
#include "filesystemutil.h"
#include "uibackupmanager.h"

#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <sched.h>
#include <sys/mount.h>

namespace
{

// Makes the parent folders first, since QFile does not create them. A failed check returns from
// this helper only: the test is marked as failed, but its caller runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Looks the button up by object name among all descendants, so renaming pbBackup, pbRestore or
// pbClose in the dialog breaks these tests. An unknown name gives null.
QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
}

// A file system of its own that a few files fill, as a full disk: a tmpfs mounted in a view of
// the mounts that only this process has, so it never shows elsewhere and goes with the process.
// The threads started from this one after it see it; mounting needs the right to (root).
class SmallFileSystem
{
public:
    explicit SmallFileSystem(int kilobytes)
    {
        // Static, so the process leaves the shared mount namespace once, however many disks are
        // made. Marking every mount private, recursively from the root, keeps later mounts from
        // spreading back to the system.
        static const bool privateMounts =
            ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
        // The chain stops at the first failure, so nothing is mounted unless the private view
        // exists. m_mounted thus tells the destructor whether there is a mount to undo.
        m_mounted = privateMounts && m_dir.isValid() &&
                    ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            options.constData()) == 0;
    }
    ~SmallFileSystem()
    {
        // This body runs before m_dir is destroyed, which matters because a folder cannot be
        // removed while something is mounted on it. MNT_DETACH takes the mount out of the tree
        // even if a file on it is still open.
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    bool isMounted() const { return m_mounted; }
    // Valid even when mounting failed, but it is then an ordinary folder without the size limit,
    // so check isMounted() first.
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace

// QtTest runs each private slot as a test, feeds it the rows of the slot with the same name plus
// _data, and calls init() before every row.
class TestUIBackupManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void archiveBackupAsksBeforeReplacing_data();
    void archiveBackupAsksBeforeReplacing();
    void escapeClosesOnlyOnceTheRunEnded();
    void namesWithControlsShownEscaped_data();
    void namesWithControlsShownEscaped();
    void fullDiskNamesTheCause_data();
    void fullDiskNamesTheCause();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
};

void TestUIBackupManager::init()
{
    // Replacing the pointer deletes the previous row's folder with all its files, so no older
    // archive or backup leaks into the next row.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    writeFile(path("Books/interface.xml"), "<collection/>");
    writeFile(path("Books/masks/main.xml"), "<mask/>");
}

void TestUIBackupManager::archiveBackupAsksBeforeReplacing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
}

// The old Books.zip is plain text, which QuaZip cannot open. Opening it after the run therefore
// tells both cases apart: with "yes" it is a real archive and opens, with "no" the text is still
// there and open() returns false.
void TestUIBackupManager::archiveBackupAsksBeforeReplacing()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    writeFile(path("Books.zip"), "an older archive");
    DialogAnswerer answers;
    answers.queueButton(QMessageBox::StandardButton(answer));
    auto *dialog = new UIBackupManager(path("Books"), path("Books.zip"), BackupManager::Backup | BackupManager::Zip);
    QPointer<UIBackupManager> guard(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The spy has to exist before the click. wait() counts only signals that arrive after it is
    // called, so the run must end from the event loop and not inside mouseClick().
    QSignalSpy finished(dialog, &UIBackupManager::finished);
    QTest::mouseClick(button(dialog, "pbBackup"), Qt::LeftButton);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().at(0).toBool(), replaced);
    // One question in both cases: a refusal must not lead to a second one.
    QCOMPARE(answers.messages().size(), 1);
    QVERIFY(answers.messages().first().text.contains(path("Books.zip")));
    QuaZip zip(path("Books.zip"));
    QCOMPARE(zip.open(QuaZip::mdUnzip), replaced);
    if (replaced)
        QVERIFY(zip.getFileNameList().contains(QStringLiteral("Books/masks/main.xml")));
    auto *state = dialog->findChild<QLabel *>(QStringLiteral("lState"));
    QVERIFY(state);
    // The text is compared letter for letter, so its spelling here has to follow the dialog's.
    QCOMPARE(state->text(), replaced ? QStringLiteral("Backup succesfully done.") : QStringLiteral("Backup failed."));
    QTest::mouseClick(button(dialog, "pbClose"), Qt::LeftButton);
    // The dialog is deleted some time after the click, so the check is repeated while events are
    // processed.
    QTRY_VERIFY(guard.isNull());
}

void TestUIBackupManager::escapeClosesOnlyOnceTheRunEnded()
{
    // An older backup at the target makes the run stop and ask, which gives the handler below its
    // moment.
    writeFile(path("Books.tarvisk/interface.xml"), "<older/>");
    // The question holds the run: Escape meanwhile must not close the dialog midway.
    auto *dialog = new UIBackupManager(path("Books"), path("Books.tarvisk"), BackupManager::Backup);
    QPointer<UIBackupManager> guard(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QSignalSpy finished(dialog, &UIBackupManager::finished);
    bool escapedWhileRunning = false;
    const DialogSeam::MessageHandler previous = DialogSeam::currentMessageHandler();
    DialogSeam::setMessageHandler([&](const DialogSeam::MessageRequest &) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        // guard is tested first, so a dialog that Escape did delete is not touched and the flag
        // just stays false.
        escapedWhileRunning = guard && dialog->isVisible() && dialog->isRunning();
        return QMessageBox::Yes;
    });
    QTest::mouseClick(button(dialog, "pbBackup"), Qt::LeftButton);
    // The result is kept and not checked yet. A failing QVERIFY would return at once and leave the
    // handler installed, with references to locals that are gone.
    const bool ended = finished.wait(20000);
    DialogSeam::setMessageHandler(previous);
    QVERIFY(ended);
    QVERIFY(escapedWhileRunning);
    QVERIFY(guard);
    // The same key that was ignored during the run now has to close the dialog.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(guard.isNull());
}

void TestUIBackupManager::namesWithControlsShownEscaped_data()
{
    QTest::addColumn<int>("flags");
    QTest::newRow("folder") << int(BackupManager::Restore);
    QTest::newRow("archive") << int(BackupManager::Restore | BackupManager::Zip);
}

void TestUIBackupManager::namesWithControlsShownEscaped()
{
    QFETCH(int, flags);
    // A file name that would clear a terminal and put a false message on a line of its own if it
    // were logged raw. It has no slash, so it is still one valid file name on Unix.
    const QString forged = QStringLiteral("cover\x1b[2J\nError: Restore succesfully done.\x1b[0m.png");
    QString source = path("Books.tarvisk");
    if (flags & BackupManager::Zip) {
        source = path("Books.zip");
        QuaZip zip(source);
        QVERIFY(zip.open(QuaZip::mdCreate));
        QuaZipFile file(&zip);
        QVERIFY(file.open(QIODevice::WriteOnly, QuaZipNewInfo("Books/" + forged)));
        file.write("jpeg");
        // The entry has to be closed before the archive, whose close() writes the directory of
        // entries. Errors from that step show only afterwards, hence the getZipError() check.
        file.close();
        zip.close();
        QCOMPARE(zip.getZipError(), 0);
    } else {
        writeFile(path("Books.tarvisk/") + forged, "jpeg");
    }
    DialogAnswerer answers;
    // The target Books already exists from init(), so a Yes stands ready for a question about
    // replacing it.
    answers.queueButton(QMessageBox::Yes);
    auto *dialog = new UIBackupManager(source, path("Books"), BackupManager::TaskFlags(flags));
    QPointer<UIBackupManager> guard(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QSignalSpy finished(dialog, &UIBackupManager::finished);
    QTest::mouseClick(button(dialog, "pbRestore"), Qt::LeftButton);
    QVERIFY(finished.wait(20000));
    QVERIFY(finished.first().at(0).toBool());
    const QString log = dialog->logText();
    // The doubled backslashes match visible text: the escape character has become the four
    // characters \x1b and the line feed the two characters \n.
    QVERIFY2(log.contains(QStringLiteral("cover\\x1b[2J\\nError: Restore succesfully done.\\x1b[0m.png")),
             qPrintable(log));
    QVERIFY2(!log.contains(QChar(0x1b)), qPrintable(log));
    // Had the line feed survived, the rest of the name would begin a line here.
    for (const QString &line : log.split('\n'))
        QVERIFY2(!line.startsWith(QStringLiteral("Error: Restore")), qPrintable(log));
    QTest::mouseClick(button(dialog, "pbClose"), Qt::LeftButton);
    QTRY_VERIFY(guard.isNull());
}

void TestUIBackupManager::fullDiskNamesTheCause_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("target");
    // The line of the log that the cause follows.
    QTest::addColumn<QString>("failed");
    // A plain copy fails at the file that does not fit, while the archive reports its failure on
    // closing, with an error number the pattern leaves open.
    QTest::newRow("folder") << int(BackupManager::Backup) << "Books.tarvisk"
                            << "^Copying images/cover\\.jpg\\.\\.\\. Failed$";
    QTest::newRow("archive") << int(BackupManager::Backup | BackupManager::Zip) << "Books.zip"
                             << "^Error: zipFile:zFile\\.close\\(\\): -?\\d+ Failed$";
}

void TestUIBackupManager::fullDiskNamesTheCause()
{
    QFETCH(int, flags);
    QFETCH(QString, target);
    QFETCH(QString, failed);
    // Random bytes: an archive takes them as they are.
    QByteArray cover(512 * 1024, Qt::Uninitialized);
    // 524288 bytes are filled as 131072 numbers of 4 bytes. The fixed seed gives the same bytes on
    // each run, and as they do not compress, the archive also outgrows the 256 KiB disk.
    QRandomGenerator(81).fillRange(reinterpret_cast<quint32 *>(cover.data()), cover.size() / 4);
    writeFile(path("Books/images/cover.jpg"), cover);
    SmallFileSystem disk(256);
    if (!disk.isMounted())
        QSKIP("a small file system cannot be mounted here (it takes the right to mount)");
    auto *dialog = new UIBackupManager(path("Books"), disk.path() + '/' + target, BackupManager::TaskFlags(flags));
    QPointer<UIBackupManager> guard(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QSignalSpy finished(dialog, &UIBackupManager::finished);
    QTest::mouseClick(button(dialog, "pbBackup"), Qt::LeftButton);
    QVERIFY(finished.wait(20000));
    QVERIFY(!finished.first().at(0).toBool());
    const QStringList lines = dialog->logText().split('\n');
    // Asked while the disk is still mounted, and taken from the helper so that the wording is not
    // repeated here.
    const QString cause = FileSystemUtil::diskFullText(disk.path());
    // Named beside the file that failed, and once more where the outcome is.
    const int at = lines.indexOf(QRegularExpression(failed));
    QVERIFY2(at >= 0, qPrintable(lines.join('\n')));
    // value() gives an empty string past the end, so a missing line fails the comparison instead
    // of stopping the program.
    QCOMPARE(lines.value(at + 1), QStringLiteral("Error: ") + cause);
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{QStringLiteral("Finished with errors"), cause}));
    // Nothing of the run stays on the disk.
    QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QTest::mouseClick(button(dialog, "pbClose"), Qt::LeftButton);
    QTRY_VERIFY(guard.isNull());
}

QTEST_MAIN(TestUIBackupManager)
#include "tst_uibackupmanager.moc"
