/*
 * Runs a QtCopyDialog on top of a real QtFileCopier and checks what a user would see: the label
 * texts, the window title, whether the window shows, and what Escape and the question's buttons do
 * to the files on disk. The copying tests write their sources into a temporary folder, create the
 * copier before the dialog that takes its pointer, and attach signal spies before queuing work.
 * They then let the event loop run until done() arrives and only afterwards compare labels and
 * file contents.
 */
#include "modaldriver.h"
#include "qtcopydialog.h"
#include "qtfilecopier.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// A failed check returns from this helper only: the test is marked as failed, but its body goes
// on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // The marker keeps an unreadable file from comparing equal to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString labelText(QWidget *dialog, const char *name)
{
    auto *label = dialog->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

void clickButton(QWidget *dialog, const char *name)
{
    auto *button = dialog->findChild<QPushButton *>(QString::fromLatin1(name));
    // Leaves before the click when the button is absent, and the message then names it.
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestQtCopyDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void durationText_data();
    void durationText();
    void countersAfterBatch_data();
    void countersAfterBatch();
    void staysHiddenForShortBatch();
    void escapeWhileBusyCancels();
    void overwriteQuestion_data();
    void overwriteQuestion();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
};

void TestQtCopyDialog::init()
{
    // Runs before each test function and each data row. Replacing the pointer deletes the previous
    // folder, so no files carry over.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestQtCopyDialog::durationText_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << qint64(0) << "00:00:00";
    QTest::newRow("under a second") << qint64(999) << "00:00:00";
    // 3661000 ms is 3600 s + 60 s + 1 s: one hour, one minute and one second.
    QTest::newRow("one of each") << qint64(3661000) << "01:01:01";
    // Past a day the hours go on growing: 25 hours never reads as one.
    QTest::newRow("25 hours") << qint64(25) * 3600 * 1000 << "25:00:00";
    // A negative duration reads as zero instead of showing a minus sign.
    QTest::newRow("negative") << qint64(-5000) << "00:00:00";
}

void TestQtCopyDialog::durationText()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(QtCopyDialog::durationText(milliseconds), text);
}

void TestQtCopyDialog::countersAfterBatch_data()
{
    QTest::addColumn<bool>("withFolders");
    QTest::addColumn<bool>("emptyFiles");
    QTest::addColumn<QString>("files");
    QTest::addColumn<QString>("dirs");
    // The source folder counts as well: "src" and "src/sub" make the two dirs.
    QTest::newRow("a tree") << true << false << "3 / 3 files"
                            << "2 / 2 dirs";
    // A plain list of files has no folder requests, and the dirs label is then empty rather than
    // "0 / 0".
    QTest::newRow("files only") << false << false << "3 / 3 files"
                                << "";
    // The batch totals zero bytes, yet the title must still reach 100%.
    QTest::newRow("nothing but empty files") << false << true << "3 / 3 files"
                                             << "";
}

void TestQtCopyDialog::countersAfterBatch()
{
    QFETCH(bool, withFolders);
    QFETCH(bool, emptyFiles);
    QFETCH(QString, files);
    QFETCH(QString, dirs);
    const QByteArray bytes = emptyFiles ? QByteArray() : QByteArray(5000, 'c');
    writeFile(path("src/a.bin"), bytes);
    writeFile(path("src/b.bin"), bytes);
    writeFile(path("src/sub/c.bin"), bytes);
    QtFileCopier copier;
    QtCopyDialog dialog(&copier);
    dialog.setMinimumDuration(0);
    QSignalSpy done(&copier, &QtFileCopier::done);
    if (withFolders) {
        QVERIFY(!copier.copyDirectory(path("src"), path("copy"), QtFileCopier::Unattended).isEmpty());
    } else {
        QVERIFY(QDir().mkpath(path("copy")));
        QCOMPARE(copier
                     .copyFiles({path("src/a.bin"), path("src/b.bin"), path("src/sub/c.bin")}, path("copy"),
                                QtFileCopier::Unattended)
                     .size(),
                 3);
    }
    QVERIFY(done.wait(20000));
    // The label may be refreshed after done() arrives, so this comparison is retried; the ones
    // below then run once.
    QTRY_COMPARE(labelText(&dialog, "filesLabel"), files);
    QCOMPARE(labelText(&dialog, "dirsLabel"), dirs);
    QVERIFY2(dialog.windowTitle().startsWith(QStringLiteral("100% of ")), qPrintable(dialog.windowTitle()));
    QVERIFY2(dialog.windowTitle().endsWith(QStringLiteral("(Done)")), qPrintable(dialog.windowTitle()));
}

void TestQtCopyDialog::staysHiddenForShortBatch()
{
    writeFile(path("a.txt"), "a");
    QtFileCopier copier;
    QtCopyDialog dialog(&copier);
    // The default must stay in force here, unlike in the tests that set it to 0.
    QCOMPARE(dialog.minimumDuration(), 2000);
    QSignalSpy done(&copier, &QtFileCopier::done);
    copier.copy(path("a.txt"), path("b.txt"), QtFileCopier::Unattended);
    QVERIFY(done.wait(20000));
    // Delivers events still pending after done(), so that a late show would be caught by the check
    // below.
    QCoreApplication::processEvents();
    QVERIFY(!dialog.isVisible());
}

void TestQtCopyDialog::escapeWhileBusyCancels()
{
    QVERIFY(QDir().mkpath(path("src")));
    {
        QFile big(path("src/big.bin"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // Grows the file to 512 MiB without writing data, which keeps the copier busy until Escape
        // is pressed.
        QVERIFY(big.resize(qint64(512) << 20));
    }
    writeFile(path("src/small.txt"), "small");
    // Also creates "out", the folder that copyFiles() is given as its destination.
    writeFile(path("out/big.bin"), "old");
    QtFileCopier copier;
    QtCopyDialog dialog(&copier);
    dialog.setMinimumDuration(0);
    QSignalSpy canceled(&copier, &QtFileCopier::canceled);
    QSignalSpy done(&copier, &QtFileCopier::done);
    QSignalSpy started(&copier, &QtFileCopier::started);
    QCOMPARE(
        copier.copyFiles({path("src/big.bin"), path("src/small.txt")}, path("out"), QtFileCopier::Unattended).size(),
        2);
    QVERIFY(started.wait(20000));
    QTRY_VERIFY(dialog.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // done() may already have come during the key press, and wait() accepts only a new emission,
    // so the count is tested first.
    QVERIFY(done.count() > 0 || done.wait(20000));
    QCOMPARE(done.first().at(0).toBool(), false);
    QCOMPARE(canceled.size(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(readFile(path("out/big.bin")), QByteArray("old"));
    QVERIFY(!QFileInfo::exists(path("out/small.txt")));
}

void TestQtCopyDialog::overwriteQuestion_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("overwrite") << "overwriteButton" << QByteArray("new");
    QTest::newRow("skip") << "skipButton" << QByteArray("old");
    QTest::newRow("cancel") << "cancelButton" << QByteArray("old");
}

void TestQtCopyDialog::overwriteQuestion()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, expected);
    writeFile(path("a.txt"), "new");
    writeFile(path("b.txt"), "old");
    QtFileCopier copier;
    QtCopyDialog dialog(&copier);
    QSignalSpy done(&copier, &QtFileCopier::done);
    ModalDriver modals;
    const QByteArray name = button.toLatin1();
    // Queued before the copy, because the question opens while done.wait() runs the event loop.
    // The lambda holds its own copy of the name.
    modals.queue([name](QWidget *question) { clickButton(question, name.constData()); });
    // With no Unattended flag, the existing b.txt leads to a question.
    copier.copy(path("a.txt"), path("b.txt"), QtFileCopier::CopyFlags());
    QVERIFY(done.wait(20000));
    QCOMPARE(modals.seen(), QStringList{QStringLiteral("QtOverwriteDialog")});
    QCOMPARE(readFile(path("b.txt")), expected);
}

QTEST_MAIN(TestQtCopyDialog)
#include "tst_qtcopydialog.moc"
