#include "applicationsettings.h"
#include "collectionspace.h"
#include "dialoganswerer.h"
#include "mainwindow.h"
#include "modaldriver.h"
#include "templatecollection.h"
#include "testsupport.h"
#include "uibackupmanager.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

class TestBackupCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void reminder_data();
    void reminder();
    void reminderYesThenCancel();
    void backupInsideCollectionRefused();
    void restoreRefusesFolderWithoutCollection();
    void restoreRefusesBackupThatDoesNotOpen_data();
    void restoreRefusesBackupThatDoesNotOpen();
    void restoreAnsweredNoLeavesCollection();

private:
    std::unique_ptr<TestSupport::TempHome> m_home;
};

void TestBackupCommands::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
}

void TestBackupCommands::init()
{
    m_home.reset();
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    QApplication::setQuitOnLastWindowClosed(false);
    QSettings().clear();
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->load();
    settings->currentCollection.clear();
}

void TestBackupCommands::reminder_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("after");
    // The window lives well under a second here, so the stored count is the sum.
    QTest::newRow("7199: no question") << 7199 << int(QMessageBox::No) << false << 7199;
    QTest::newRow("7200, no") << 7200 << int(QMessageBox::No) << true << 0;
}

void TestBackupCommands::reminder()
{
    QFETCH(int, stored);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(int, after);
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->setSecondsSinceBackupWarning(stored);
    DialogAnswerer answers;
    answers.queueButton(QMessageBox::StandardButton(answer));
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.close());
    }
    QCOMPARE(answers.messages().size(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(answers.messages().first().text,
                 QStringLiteral("You should back up your work regularly.\nDo a backup now ?"));
    QCOMPARE(settings->secondsSinceBackupWarning(), after);
    QCOMPARE(QSettings().value(QStringLiteral("second_elapsed_since_last_backup_warning")).toInt(), after);
}

void TestBackupCommands::reminderYesThenCancel()
{
    QVERIFY(!makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Shelf"), 2).isEmpty());
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->setSecondsSinceBackupWarning(7200);
    DialogAnswerer answers;
    answers.queueButton(QMessageBox::Yes);
    ModalDriver modals;
    modals.queue([](QWidget *chooser) { QTest::keyClick(chooser, Qt::Key_Escape); });
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.openCollection(QStringLiteral("Shelf"), true));
        QVERIFY(window.close());
    }
    QCOMPARE(answers.messages().size(), 1);
    QCOMPARE(modals.seen(), QStringList{QStringLiteral("DirectoryChooserDialog")});
    QCOMPARE(settings->secondsSinceBackupWarning(), 0);
    // No backup was made.
    QVERIFY(QDir(settings->backupsFolderPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void TestBackupCommands::backupInsideCollectionRefused()
{
    const QString collection = makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Shelf"), 2);
    QVERIFY(!collection.isEmpty());
    MainWindow window;
    window.show();
    QVERIFY(window.openCollection(QStringLiteral("Shelf"), true));
    const QString inside = window.space()->folderPath() + QStringLiteral("images");
    QVERIFY(QDir().mkpath(inside));
    DialogAnswerer answers;
    ModalDriver modals(60000);
    modals.queue([&inside](QWidget *chooser) {
        auto *folder = chooser->findChild<QLineEdit *>(QStringLiteral("leFolder"));
        QVERIFY(folder);
        folder->setText(inside);
        ModalDriver::clickOk(chooser);
    });
    modals.queue([](QWidget *wizard) {
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<UIBackupManager *>(wizard)->logText().contains("Opening collection"),
                                 60000);
        QTest::mouseClick(wizard->findChild<QPushButton *>(QStringLiteral("pbClose")), Qt::LeftButton);
    });
    window.actionSaveBackupTriggered();
    QCOMPARE(modals.seen(), (QStringList{"DirectoryChooserDialog", "UITarviskBackupManager"}));
    QCOMPARE(answers.messages().size(), 1);
    QVERIFY(answers.messages().first().text.contains(QStringLiteral("forbidden")));
    QVERIFY(QDir(inside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(window.space()->isOpen());
}

void TestBackupCommands::restoreRefusesFolderWithoutCollection()
{
    QVERIFY(!makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Shelf"), 2).isEmpty());
    const QString folder = m_home->makeDir(QStringLiteral("not a backup"));
    MainWindow window;
    window.show();
    QVERIFY(window.openCollection(QStringLiteral("Shelf"), true));
    DialogAnswerer answers;
    answers.queueFile(folder);
    window.actionRestoreBackupTriggered();
    QCOMPARE(answers.messages().size(), 1);
    QCOMPARE(answers.messages().first().text, QStringLiteral("The folder you choose is not a valid collection."));
    QVERIFY(answers.messages().first().informativeText.contains(QStringLiteral("interface.xml")));
    QVERIFY(window.space()->isOpen());
}

void TestBackupCommands::restoreRefusesBackupThatDoesNotOpen_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("description is a folder") << "folder"
                                             << "holds no collection";
    QTest::newRow("description links out of the backup") << "link"
                                                         << "is a link to a file outside";
    QTest::newRow("empty description") << "empty"
                                       << "can't be read";
    QTest::newRow("description of another root") << "root"
                                                 << "can't be read";
    QTest::newRow("description cut short") << "cut"
                                           << "can't be read";
    QTest::newRow("database cut short") << "database"
                                        << "incomplete";
}

void TestBackupCommands::restoreRefusesBackupThatDoesNotOpen()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const QString collection = makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Shelf"), 2);
    QVERIFY(!collection.isEmpty());
    const QString backup = makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Shelf backup"), 40);
    QVERIFY(!backup.isEmpty());
    const QString description = backup + QStringLiteral("interface.xml");
    QFile file(description);
    if (fault == "folder") {
        QVERIFY(file.remove() && QDir().mkdir(description));
    } else if (fault == "link") {
        const QString outside = m_home->makeDir(QStringLiteral("elsewhere")) + QStringLiteral("/interface.xml");
        QVERIFY(file.rename(outside) && QFile::link(outside, description));
    } else if (fault == "database") {
        QFile database(backup + QStringLiteral("datas/db.sqlite3"));
        QVERIFY(database.size() > 8192);
        QVERIFY(database.resize(4096));
    } else {
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray whole = file.readAll();
        QVERIFY(file.resize(0));
        if (fault == "root")
            file.write("<layout/>");
        else if (fault == "cut")
            file.write(whole.left(whole.size() / 2));
        file.close();
    }
    MainWindow window;
    window.show();
    QVERIFY(window.openCollection(QStringLiteral("Shelf"), true));
    DialogAnswerer answers;
    answers.queueFile(backup);
    window.actionRestoreBackupTriggered();
    QCOMPARE(answers.messages().size(), 1);
    QCOMPARE(answers.messages().first().text, QStringLiteral("The folder you choose is not a valid collection."));
    QVERIFY2(answers.messages().first().informativeText.contains(reason),
             qPrintable(answers.messages().first().informativeText));
    QVERIFY(window.space()->isOpen());
    QVERIFY(!window.findChild<UIBackupManager *>());
}

void TestBackupCommands::restoreAnsweredNoLeavesCollection()
{
    const QString collection = makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Shelf"), 2);
    QVERIFY(!collection.isEmpty());
    const QString backup = m_home->makeDir(QStringLiteral("Shelf.tarvisk"));
    QVERIFY(QFile::copy(m_home->spacesPath() + QStringLiteral("/Shelf/interface.xml"), backup + "/interface.xml"));
    MainWindow window;
    window.show();
    QVERIFY(window.openCollection(QStringLiteral("Shelf"), true));
    DialogAnswerer answers;
    answers.queueFile(backup);
    answers.queueButton(QMessageBox::No);
    window.actionRestoreBackupTriggered();
    QCOMPARE(answers.messages().size(), 1);
    QCOMPARE(answers.messages().first().text, QStringLiteral("Are you sure you want to restore your collection?"));
    QVERIFY(window.space()->isOpen());
    QVERIFY(window.findChildren<QDialog *>().isEmpty() || !window.findChild<QDialog *>("UIBackupManager"));
}

QTEST_MAIN(TestBackupCommands)
#include "tst_backupcommands.moc"
