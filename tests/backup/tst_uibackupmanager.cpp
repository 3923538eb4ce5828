#include "dialoganswerer.h"
#include "dialogseam.h"
#include "uibackupmanager.h"

#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <quazip.h>

namespace
{

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

class TestUIBackupManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void archiveBackupAsksBeforeReplacing_data();
    void archiveBackupAsksBeforeReplacing();
    void escapeClosesOnlyOnceTheRunEnded();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
};

void TestUIBackupManager::init()
{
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
    QSignalSpy finished(dialog, &UIBackupManager::finished);
    QTest::mouseClick(button(dialog, "pbBackup"), Qt::LeftButton);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().at(0).toBool(), replaced);
    QCOMPARE(answers.messages().size(), 1);
    QVERIFY(answers.messages().first().text.contains(path("Books.zip")));
    QuaZip zip(path("Books.zip"));
    QCOMPARE(zip.open(QuaZip::mdUnzip), replaced);
    if (replaced)
        QVERIFY(zip.getFileNameList().contains(QStringLiteral("Books/masks/main.xml")));
    auto *state = dialog->findChild<QLabel *>(QStringLiteral("lState"));
    QVERIFY(state);
    QCOMPARE(state->text(), replaced ? QStringLiteral("Backup succesfully done.") : QStringLiteral("Backup failed."));
    QTest::mouseClick(button(dialog, "pbClose"), Qt::LeftButton);
    QTRY_VERIFY(guard.isNull());
}

void TestUIBackupManager::escapeClosesOnlyOnceTheRunEnded()
{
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
        escapedWhileRunning = guard && dialog->isVisible() && dialog->isRunning();
        return QMessageBox::Yes;
    });
    QTest::mouseClick(button(dialog, "pbBackup"), Qt::LeftButton);
    const bool ended = finished.wait(20000);
    DialogSeam::setMessageHandler(previous);
    QVERIFY(ended);
    QVERIFY(escapedWhileRunning);
    QVERIFY(guard);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(guard.isNull());
}

QTEST_MAIN(TestUIBackupManager)
#include "tst_uibackupmanager.moc"
