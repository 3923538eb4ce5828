/*
 * Runs backup and restore through the main window on real collections in a temporary home, then
 * compares folders byte for byte by their digests. Two helpers carry most tests: backUp() blocks
 * in modal dialogs that are answered from a queue, while restore() starts a window that works on
 * from the event loop and is awaited by its finished signal. Collections are closed before their
 * folders are digested, because an open SQLite database keeps journal files beside it. The other
 * tests cover progress, the removal of the replaced folder, a backup that does not open, and a
 * journal held by another reader.
 */
#include "applicationsettings.h"
#include "collectionspace.h"
#include "dbfactory.h"
#include "dialoganswerer.h"
#include "mainwindow.h"
#include "modaldriver.h"
#include "templatecollection.h"
#include "testsupport.h"
#include "uitarviskbackupmanager.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

namespace
{

// Every file below the folder by its SHA-256.
QMap<QString, QByteArray> digests(const QString &folder)
{
    // The keys are paths relative to the folder, so a backup and a collection in different places
    // can be compared directly. A file that cannot be opened gets no entry.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // The hash reads from the device piece by piece, so a large database is not loaded into
        // memory whole.
        hash.addData(&file);
        files.insert(QDir(folder).relativeFilePath(path), hash.result().toHex());
    }
    return files;
}

// Returns "ok" for a sound database. If it cannot be opened or queried the result stays empty,
// which never passes for "ok".
QString integrity(const QString &database)
{
    QString result;
    {
        // A connection of its own name keeps away from the application's. The inner block ends the
        // life of the database and query objects first: removing a connection that is still in use
        // fails with a warning.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("integrity"));
        db.setDatabaseName(database);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                result = query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("integrity"));
    return result;
}

// What lies in the parent folder, the folder itself included, sorted by name. The path must come
// without a trailing slash: the parent of "x/Shelf" is "x", but "x/Shelf/" would list Shelf's own
// content. Callers cut the slash off.
QStringList siblings(const QString &folder)
{
    return QDir(QFileInfo(folder).absolutePath())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Every text the progress bar of a backup or restore dialog shows, from the moment the dialog
// is shown (its run starts from the event loop, after that), and those shown while it was full.
class ProgressWatch : public QObject
{
public:
    // A filter on the application sees the events of all its widgets, so the dialog can be caught
    // although it is created deep inside a command and no test holds a pointer to it beforehand.
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    QStringList texts;
    QStringList full;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = event->type() == QEvent::Show ? qobject_cast<UIBackupManager *>(watched) : nullptr;
        auto *bar = dialog ? dialog->findChild<QProgressBar *>(QStringLiteral("pbProgress")) : nullptr;
        // A dialog can be shown more than once. A second connection would record each text twice.
        if (bar && !m_bars.contains(bar)) {
            m_bars << bar;
            connect(bar, &QProgressBar::valueChanged, this, [this, bar] {
                texts << bar->text();
                // A bar whose maximum is 0 is a busy indicator with no end, so it is not taken for
                // full.
                if (bar->maximum() > 0 && bar->value() == bar->maximum())
                    full << bar->text();
            });
        }
        // The filter only looks on; returning true would swallow the event.
        return false;
    }

private:
    // Kept for comparing addresses only, so a bar already deleted does no harm here.
    QList<QProgressBar *> m_bars;
};

} // namespace

class TestUITarviskBackupManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void backupThenRestore_data();
    void backupThenRestore();
    void replacedCollectionRemovedWhileWindowAnswers();
    void progressSaysWhereTheRunIs();
    void restoreOfAnotherCollectionKeepsDatedFolder();
    void restoreOfBackupThatDoesNotOpenKeepsCollection();
    void backupStopsWhenJournalStays();

private:
    // told: the wizard's line saying which folder the collection goes to or comes from.
    QString backUp(MainWindow &window, QString *told = nullptr);
    bool restore(MainWindow &window, const QString &backup, QString *told = nullptr);
    std::unique_ptr<TestSupport::TempHome> m_home;
};

void TestUITarviskBackupManager::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
}

void TestUITarviskBackupManager::init()
{
    // The old home is destroyed before the next is made. A plain assignment would build the new
    // one first, and the two would exist side by side for a moment.
    m_home.reset();
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    // Tests close windows while others are still to come. Otherwise closing the last one would ask
    // the event loop to quit, and the waits depend on that loop.
    QApplication::setQuitOnLastWindowClosed(false);
    QSettings().clear();
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->load();
    settings->currentCollection.clear();
}

// "Save backup" from the menu, under the proposed name; the backup's path.
QString TestUITarviskBackupManager::backUp(MainWindow &window, QString *told)
{
    // Any value but zero would do: the check for 0 after the backup then proves that the backup
    // reset the count.
    ApplicationSettings::instance()->setSecondsSinceBackupWarning(5000);
    QString chosen;
    // The command does not return until its dialogs are closed, so their handlers must be queued
    // first. They are used in the order in which the dialogs appear.
    ModalDriver modals(60000);
    modals.queue([&chosen](QWidget *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("edit_backup_name"));
        QVERIFY(name);
        // The proposed name is read before OK, as the dialog may be gone afterwards.
        chosen = name->text();
        ModalDriver::clickOk(dialog);
    });
    modals.queue([told](QWidget *dialog) {
        auto *wizard = qobject_cast<UIBackupManager *>(dialog);
        QVERIFY(wizard);
        if (told)
            *told = wizard->findChild<QLabel *>(QStringLiteral("lSmallInformations"))->text();
        // Reopening the collection is the last step the log names. Waiting for it and then for the
        // run to end makes sure the close button is pressed on a finished dialog.
        QTRY_VERIFY_WITH_TIMEOUT(wizard->logText().contains(QStringLiteral("Opening collection")), 60000);
        QTRY_VERIFY(!wizard->isRunning());
        QTest::mouseClick(wizard->findChild<QPushButton *>(QStringLiteral("pbClose")), Qt::LeftButton);
    });
    window.actionSaveBackupTriggered();
    // A failed check inside a handler leaves that handler only. The list of dialogs seen is
    // therefore compared here, and an empty path tells the caller that the backup did not go as
    // planned.
    if (modals.seen() !=
        QStringList({QStringLiteral("DirectoryChooserDialog"), QStringLiteral("UITarviskBackupManager")}))
        return QString();
    return ApplicationSettings::instance()->backupsFolderPath() + QLatin1Char('/') + chosen +
           QStringLiteral(".tarvisk");
}

// Unlike a backup, the command returns with the window open and the work still to come. The result
// is false if no window appeared, the time ran out or the run reported failure.
bool TestUITarviskBackupManager::restore(MainWindow &window, const QString &backup, QString *told)
{
    DialogAnswerer answers;
    // The command asks for the backup's folder and then for confirmation. Both answers wait in the
    // queue before it starts.
    answers.queueFile(backup);
    answers.queueButton(QMessageBox::Yes);
    window.actionRestoreBackupTriggered();
    auto *wizard = window.findChild<UITarviskBackupManager *>();
    if (!wizard)
        return false;
    if (told)
        *told = wizard->findChild<QLabel *>(QStringLiteral("lSmallInformations"))->text();
    // The run begins from the event loop, and that has not turned since the window was created, so
    // the spy cannot miss the signal.
    QSignalSpy finished(wizard, &UIBackupManager::finished);
    if (!finished.wait(60000))
        return false;
    const bool ok = finished.first().at(0).toBool();
    wizard->close();
    return ok;
}

// A dollar sign is legal in a folder name but special in many text replacements, so the second row
// takes the whole round trip through such a path.
void TestUITarviskBackupManager::backupThenRestore_data()
{
    QTest::addColumn<QString>("spaces");
    QTest::newRow("plain path") << "";
    QTest::newRow("a $ in the path") << "share$";
}

void TestUITarviskBackupManager::backupThenRestore()
{
    QFETCH(QString, spaces);
    // The spaces path has to be stored before the main window is created and opens the collection
    // by name.
    if (!spaces.isEmpty())
        QSettings().setValue(QStringLiteral("collection_spaces_path"), m_home->makeDir(spaces));
    const QString spacesPath = spaces.isEmpty() ? m_home->spacesPath() : m_home->makeDir(spaces) + QLatin1Char('/');
    const QString folder = makeTemplateCollection(spacesPath, QStringLiteral("Shelf"), 50);
    QVERIFY(!folder.isEmpty());
    QVERIFY(QDir().mkpath(spacesPath + QStringLiteral("Shelf/images/sub")));
    {
        // The block closes the file, so its bytes are on disk before the backup copies them. It
        // lies two folders deep to show that the copy goes below the first level.
        QFile cover(spacesPath + QStringLiteral("Shelf/images/sub/cover.jpg"));
        QVERIFY(cover.open(QIODevice::WriteOnly));
        cover.write(QByteArray(70000, 'j'));
    }
    MainWindow window;
    window.show();
    QVERIFY(window.openCollection(QStringLiteral("Shelf"), true));
    const QString collection = window.space()->folderPath();

    QString told;
    const QString backup = backUp(window, &told);
    QVERIFY(!backup.isEmpty());
    // The whole folder, not its name alone: the user did not necessarily pick it.
    const QString named = QStringLiteral(">%1</a>").arg(QDir::cleanPath(backup).toHtmlEscaped());
    // The path is looked for as the visible text of a link, escaped for HTML the way the label
    // shows it.
    QVERIFY2(told.contains(named), qPrintable(told));
    QCOMPARE(ApplicationSettings::instance()->secondsSinceBackupWarning(), 0);
    QVERIFY(window.space()->isOpen());
    const QMap<QString, QByteArray> saved = digests(backup);
    // SQLite keeps recent commits in these companions while a database is open. A backup holding
    // them would show that the database was copied before its journal was written back.
    for (const QString &name : saved.keys())
        QVERIFY2(!name.endsWith(QLatin1String("-wal")) && !name.endsWith(QLatin1String("-shm")), qPrintable(name));
    QVERIFY(saved.contains(QStringLiteral("images/sub/cover.jpg")));
    QVERIFY(saved.contains(QStringLiteral("interface.xml")));

    // Changes made after the backup go with the restore.
    QFile extra(collection + QStringLiteral("extra.txt"));
    // A file the backup does not know. It must be gone after the restore, so a restore that merely
    // copied over the folder would fail.
    QVERIFY(extra.open(QIODevice::WriteOnly));
    extra.close();
    QVERIFY(restore(window, backup, &told));
    QVERIFY2(told.contains(named), qPrintable(told));
    QVERIFY(window.space()->isOpen());
    // Closing writes the journal back and removes it. Otherwise the journals of the reopened
    // database would be extra files in the comparison.
    window.closeCollection();
    QCOMPARE(digests(collection), saved);
    QVERIFY(QFileInfo(collection + QStringLiteral("datas/db.sqlite3")).isFile());
    QCOMPARE(integrity(collection + QStringLiteral("datas/db.sqlite3")), QStringLiteral("ok"));
    // The same collection: the folder moved aside went once the restore was complete.
    QCOMPARE(siblings(collection.chopped(1)), QStringList{QStringLiteral("Shelf")});
}

void TestUITarviskBackupManager::replacedCollectionRemovedWhileWindowAnswers()
{
    const QString folder = makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Shelf"), 5);
    QVERIFY(!folder.isEmpty());
    // Enough files that their removal spans many turns of the window's event loop.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("images/many")));
    // Two thousand small files make the removal long enough to be observed without taking much
    // space.
    for (int i = 0; i < 2000; ++i) {
        QFile file(folder + QStringLiteral("images/many/%1.jpg").arg(i));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
    }
    MainWindow window;
    window.show();
    QVERIFY(window.openCollection(QStringLiteral("Shelf"), true));
    const QString backup = backUp(window);
    QVERIFY(!backup.isEmpty());
    // The replaced folder's entries, itself included: the removal's progress counts them. The
    // database's journals go when the restore closes the collection.
    int entries = 1;
    // The count starts at 1 for the folder itself. It is taken while the collection is open, so
    // the journals that will be gone by the removal are left out; otherwise the total would not
    // match the bar's maximum.
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String("-wal")) && !path.endsWith(QLatin1String("-shm")))
            ++entries;
    }

    // restore() would hide the run from view. The steps are repeated here so that the bar can be
    // watched before the run ends.
    DialogAnswerer answers;
    answers.queueFile(backup);
    answers.queueButton(QMessageBox::Yes);
    window.actionRestoreBackupTriggered();
    auto *wizard = window.findChild<UITarviskBackupManager *>();
    QVERIFY(wizard);
    auto *bar = wizard->findChild<QProgressBar *>(QStringLiteral("pbProgress"));
    QVERIFY(bar);
    // The window's own timer, which fires only while its thread turns the event loop.
    bool barMovedMeanwhile = false;
    QTimer probe;
    probe.setInterval(1);
    connect(&probe, &QTimer::timeout, [&] {
        // The maximum equals the number of entries only in the removal, which tells that phase
        // from the copy. The value must lie strictly between the ends, so the first and last
        // states prove nothing.
        if (bar->isVisible() && bar->maximum() == entries && bar->value() > 0 && bar->value() < entries)
            barMovedMeanwhile = true;
    });
    probe.start();
    // Waiting turns the event loop, and that same loop fires the probe. If the removal blocked the
    // thread, the probe would never see a value between.
    QSignalSpy finished(wizard, &UIBackupManager::finished);
    QVERIFY(finished.wait(120000));
    probe.stop();
    QVERIFY(finished.first().at(0).toBool());
    QVERIFY(barMovedMeanwhile);
    // The reopening still comes after the removal, which went whole.
    const QStringList lines = wizard->logText().split('\n');
    // The anchors demand a whole line ending in OK, so a removal that was begun but failed is not
    // found and gives -1.
    const int removal = lines.indexOf(
        QRegularExpression(QStringLiteral("^\\(non critical\\) Removing old collection '.*'\\.\\.\\. OK$")));
    QVERIFY2(removal >= 0, qPrintable(lines.join('\n')));
    // If the reopening is not logged its index is -1, which is below any found removal and fails
    // too.
    QVERIFY(lines.indexOf(QRegularExpression(QStringLiteral("^Opening collection 'Shelf'\\.\\.\\. OK$"))) > removal);
    wizard->close();
    QVERIFY(window.space()->isOpen());
    QCOMPARE(siblings(folder.chopped(1)), QStringList{QStringLiteral("Shelf")});
}

// The bar is never full while the run goes on: after the last file the copy is still made
// durable and put in place, and a restore then removes the collection it replaced and reopens
// it, which takes as long as the disk takes. The removal counts anew and says what it counts.
void TestUITarviskBackupManager::progressSaysWhereTheRunIs()
{
    QVERIFY(!makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Shelf"), 5).isEmpty());
    MainWindow window;
    window.show();
    QVERIFY(window.openCollection(QStringLiteral("Shelf"), true));
    // Created before the command, because the bar is picked up at the moment the dialog is shown.
    ProgressWatch backupBar;
    const QString backup = backUp(window);
    QVERIFY(!backup.isEmpty());
    // Guards the next check: if nothing had been recorded, the list of full states would be empty
    // for the wrong reason.
    QVERIFY(!backupBar.texts.isEmpty());
    QVERIFY2(backupBar.full.isEmpty(), qPrintable(backupBar.full.join('\n')));

    ProgressWatch restoreBar;
    QVERIFY(restore(window, backup));
    QVERIFY2(restoreBar.full.isEmpty(), qPrintable(restoreBar.full.join('\n')));
    // Keeps texts such as "Removing the replaced collection: 40%", and so proves that this phase
    // names itself and counts in percent.
    const QStringList removal =
        restoreBar.texts.filter(QRegularExpression(QStringLiteral("^Removing the replaced collection: \\d+%$")));
    QVERIFY2(!removal.isEmpty(), qPrintable(restoreBar.texts.join('\n')));
}

void TestUITarviskBackupManager::restoreOfAnotherCollectionKeepsDatedFolder()
{
    QVERIFY(!makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Shelf"), 5).isEmpty());
    MainWindow window;
    window.show();
    QVERIFY(window.openCollection(QStringLiteral("Shelf"), true));
    const QString collection = window.space()->folderPath();
    const QString backup = backUp(window);
    QVERIFY(!backup.isEmpty());
    // Another collection's backup: another "uuid".
    QFile description(backup + QStringLiteral("/interface.xml"));
    QVERIFY(description.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(description.readAll());
    description.close();
    const QRegularExpression uuid(QStringLiteral("<uuid val=\"[^\"]*\"/>"));
    // Without a match the replacement below would change nothing, and the backup would still pass
    // for the same collection.
    QVERIFY(xml.contains(uuid));
    xml.replace(uuid, QStringLiteral("<uuid val=\"another\"/>"));
    // Truncated, because the new text can be shorter than the old and its tail would otherwise
    // remain in the file.
    QVERIFY(description.open(QIODevice::WriteOnly | QIODevice::Truncate));
    description.write(xml.toUtf8());
    description.close();

    QVERIFY(restore(window, backup));
    QVERIFY(window.space()->isOpen());
    const QStringList beside = siblings(collection.chopped(1));
    // The restored folder and the one it replaced. With a different uuid the old collection is
    // kept instead of removed.
    QCOMPARE(beside.size(), 2);
    // "Shelf" is the beginning of the dated name and sorts before it, so the kept folder is the
    // last entry.
    QVERIFY2(QRegularExpression(QStringLiteral("^Shelf-\\d{4}-\\d\\d-\\d\\d-\\d\\dh\\d\\dm\\d\\ds$"))
                 .match(beside.last())
                 .hasMatch(),
             qPrintable(beside.join(',')));
}

void TestUITarviskBackupManager::restoreOfBackupThatDoesNotOpenKeepsCollection()
{
    QVERIFY(!makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Shelf"), 5).isEmpty());
    MainWindow window;
    window.show();
    QVERIFY(window.openCollection(QStringLiteral("Shelf"), true));
    const QString collection = window.space()->folderPath();
    const QString backup = backUp(window);
    QVERIFY(!backup.isEmpty());
    QFile description(backup + QStringLiteral("/interface.xml"));
    QVERIFY(description.open(QIODevice::ReadWrite));
    // Cutting the description in half leaves XML that ends in the middle. The database beside it
    // is untouched, so the failure comes from opening the collection, not from copying.
    QVERIFY(description.resize(description.size() / 2));
    description.close();
    // Closed for the digests and opened again, so the restore starts as usual with a collection in
    // use.
    window.closeCollection();
    const QMap<QString, QByteArray> before = digests(collection);
    QVERIFY(window.openCollection(QStringLiteral("Shelf"), false));

    // Built as the restore command builds it, past the command's own check.
    auto *wizard = new UITarviskBackupManager(backup, collection, BackupManager::Restore, &window,
                                              ApplicationSettings::instance()->currentCollection);
    // The spy must be there before the window is shown, since showing it sets the run going.
    QSignalSpy finished(wizard, &UIBackupManager::finished);
    wizard->showModal();
    QVERIFY(finished.wait(60000));
    QVERIFY(!finished.first().at(0).toBool());
    QVERIFY2(wizard->logText().contains(QStringLiteral("does not open as a collection")),
             qPrintable(wizard->logText()));
    // After the failure the original collection is back and open again, not just present on disk.
    QVERIFY(window.space()->isOpen());
    wizard->close();
    // Closed once more, so both digests describe a folder without journals.
    window.closeCollection();
    QCOMPARE(digests(collection), before);
    QCOMPARE(siblings(collection.chopped(1)), QStringList{QStringLiteral("Shelf")});
}

void TestUITarviskBackupManager::backupStopsWhenJournalStays()
{
    QVERIFY(!makeTemplateCollection(m_home->spacesPath(), QStringLiteral("Shelf"), 5).isEmpty());
    MainWindow window;
    window.show();
    QVERIFY(window.openCollection(QStringLiteral("Shelf"), true));
    const QString database = window.space()->folderPath() + QStringLiteral("datas/db.sqlite3");
    {
        // Another connection reads an older state: the close cannot empty the journal.
        QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        reader.setDatabaseName(database);
        QVERIFY(reader.open());
        QSqlQuery read(reader);
        // A plain BEGIN does not yet fix what the connection sees; the first SELECT does. From
        // then on SQLite must keep the journal for this reader.
        QVERIFY(read.exec(QStringLiteral("BEGIN")));
        QVERIFY(read.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && read.next());
        QSqlQuery write(window.space()->dbFactory()->database());
        // A commit just before the command: the header goes through the journal like any page.
        QVERIFY(write.exec(QStringLiteral("PRAGMA user_version = 42")));

        DialogAnswerer answers;
        ModalDriver modals(60000);
        modals.queue([](QWidget *dialog) { ModalDriver::clickOk(dialog); });
        QString log;
        modals.queue([&log](QWidget *dialog) {
            auto *wizard = qobject_cast<UIBackupManager *>(dialog);
            QVERIFY2(wizard, dialog->metaObject()->className());
            QTRY_VERIFY_WITH_TIMEOUT(wizard->logText().contains(QStringLiteral("Opening collection")), 60000);
            QTRY_VERIFY(!wizard->isRunning());
            // Copied before the dialog is closed, for the checks made once the command has
            // returned.
            log = wizard->logText();
            QTest::mouseClick(wizard->findChild<QPushButton *>(QStringLiteral("pbClose")), Qt::LeftButton);
        });
        window.actionSaveBackupTriggered();
        QVERIFY(answers.messages().isEmpty());
        QVERIFY2(log.contains(QStringLiteral("journal could not be written")), qPrintable(log));
        QVERIFY(window.space()->isOpen());
        const QStringList backups = QDir(ApplicationSettings::instance()->backupsFolderPath())
                                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // A stopped backup leaves nothing behind, not even a partial folder that could later be
        // taken for a good one.
        QVERIFY2(backups.isEmpty(), qPrintable(backups.join(',')));
        // Finishing the query and closing the connection release the older state. Only then can
        // the next backup write the journal back.
        read.finish();
        reader.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));

    // Once the reader is gone the same commit is saved with the rest.
    const QString backup = backUp(window);
    QVERIFY(!backup.isEmpty());
    // The backup is examined with the collection closed, from its own copy of the database.
    window.closeCollection();
    {
        QSqlDatabase saved = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("saved"));
        saved.setDatabaseName(backup + QStringLiteral("/datas/db.sqlite3"));
        QVERIFY(saved.open());
        QSqlQuery query(saved);
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
        // The value came by way of the journal. Finding it in the backup shows that the commit had
        // reached the database file before the copy.
        QCOMPARE(query.value(0).toInt(), 42);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("saved"));
}

QTEST_MAIN(TestUITarviskBackupManager)
#include "tst_uitarviskbackupmanager.moc"
