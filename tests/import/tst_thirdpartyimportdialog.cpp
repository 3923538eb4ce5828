// The import dialog offscreen over collections made from the shipped templates: the readers it
// lists for their thematics, the description by language, when Ok is on, what a user meets
// while an import runs (Escape, Abort, Ok kept off), the closing report, Ok kept off after it
// until another choice, and one undo that takes the imported records away.
#include "applicationsettings.h"
#include "controllerfixture.h"
#include "importfixtures.h"
#include "testreader.h"
#include "thirdpartyimportdialog.h"
#include "thirdpartyimportthread.h"
#include "thirdpartyreadersmodel.h"
#include "thirdpartyreadersregistry.h"

#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <memory>

namespace
{

// A collection of the template; its masks' thematic replaced when one is given.
std::unique_ptr<ControllerFixture> openCollection(const QString &templateName, const QString &thematic = QString())
{
    auto fixture = std::make_unique<ControllerFixture>(templateName, QStringLiteral("Imported"));
    if (!thematic.isNull()) {
        const QDir masks(fixture->home.spacesPath() + QStringLiteral("Imported/mask"));
        for (const QString &name : masks.entryList({"*.xml"})) {
            QFile file(masks.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                return nullptr;
            QString xml = QString::fromUtf8(file.readAll());
            file.close();
            xml.replace(QRegularExpression("<db_thematic val=\"[^\"]*\"/>"),
                        QStringLiteral("<db_thematic val=\"%1\"/>").arg(thematic));
            const QByteArray bytes = xml.toUtf8();
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
                return nullptr;
        }
    }
    return fixture->open() ? std::move(fixture) : nullptr;
}

QStringList listed(const ThirdPartyImportDialog &dialog)
{
    QStringList names;
    for (int row = 0; row < dialog.lvReaders->model()->rowCount(); ++row)
        names << dialog.lvReaders->model()->index(row, 0).data().toString();
    return names;
}

QPushButton *button(const ThirdPartyImportDialog &dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.dbbButtons->button(which);
}

// Clicks the reader's icon in the list.
bool chooseReader(ThirdPartyImportDialog &dialog, const QString &name)
{
    for (int row = 0; row < dialog.lvReaders->model()->rowCount(); ++row) {
        const QModelIndex index = dialog.lvReaders->model()->index(row, 0);
        if (index.data().toString() == name) {
            QTest::mouseClick(dialog.lvReaders->viewport(), Qt::LeftButton, Qt::NoModifier,
                              dialog.lvReaders->visualRect(index).center());
            return dialog.lvReaders->selectionModel()->isSelected(index);
        }
    }
    return false;
}

// Picks the file through the "..." button.
void chooseFile(ThirdPartyImportDialog &dialog, DialogAnswerer &answers, const QString &path)
{
    answers.queueFile(path);
    QTest::mouseClick(dialog.tbFile, Qt::LeftButton);
}

QString buttonsState(const ThirdPartyImportDialog &dialog)
{
    return QStringLiteral("abort %1, cancel %2, ok %3")
        .arg(button(dialog, QDialogButtonBox::Abort)->isEnabled() ? "on" : "off")
        .arg(button(dialog, QDialogButtonBox::Cancel)->isEnabled() ? "on" : "off")
        .arg(button(dialog, QDialogButtonBox::Ok)->isEnabled() ? "on" : "off");
}

qint64 liveRecords(ControllerFixture &fixture, const QString &table)
{
    return fixture.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE reserved_trash_tag IS NULL").arg(table))
        .toLongLong();
}

} // namespace

class TestThirdPartyImportDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readersForTheThematics_data();
    void readersForTheThematics();
    void descriptionInTheLanguage_data();
    void descriptionInTheLanguage();
    void okNeedsReaderAndFile();
    void escapeAndAbortWhileRunning();
    void refusedStartReports();
    void skippedItemsAreCounted();
    void oneUndoTakesTheImportAway();
    void theEndIsTold_data();
    void theEndIsTold();
    void aDoneImportIsNotRunAgain_data();
    void aDoneImportIsNotRunAgain();

private:
    QTemporaryDir m_sources;
};

void TestThirdPartyImportDialog::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    ThirdPartyReadersRegistry::registerReaders();
    TestReader registering;
}

void TestThirdPartyImportDialog::init()
{
    TestReader::reset();
    ApplicationSettings::instance()->appLanguage = QStringLiteral("en");
}

void TestThirdPartyImportDialog::cleanup()
{
    TestReader::release();
}

void TestThirdPartyImportDialog::readersForTheThematics_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("thematic");
    QTest::addColumn<QStringList>("readers");

    QTest::newRow("book") << "book" << QString() << QStringList{"Delicious Library", "X Pedia"};
    QTest::newRow("comics") << "comics" << QString() << QStringList{"Delicious Library", "X Pedia", "BDGest"};
    QTest::newRow("wine") << "book"
                          << "wine" << QStringList();
    QTest::newRow("no thematic") << "empty" << QString()
                                 << QStringList{"Delicious Library", "X Pedia", "BDGest", "Test reader"};
}

void TestThirdPartyImportDialog::readersForTheThematics()
{
    QFETCH(QString, templateName);
    QFETCH(QString, thematic);
    QFETCH(QStringList, readers);
    const auto fixture = openCollection(templateName, thematic);
    QVERIFY(fixture);
    ThirdPartyImportDialog dialog(fixture->proxy, fixture->window.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(listed(dialog), readers);
    QCOMPARE(dialog.size(), QSize(718, 434));
    QVERIFY(!dialog.cbImportImages->isVisible());
    QCOMPARE(buttonsState(dialog), QStringLiteral("abort off, cancel on, ok off"));
    if (templateName == QLatin1String("comics")) {
        QVERIFY(chooseReader(dialog, QStringLiteral("BDGest")));
        const QString path = QDir::temp().filePath(QStringLiteral("tst_thirdpartyimportdialog.png"));
        QVERIFY(dialog.grab().save(path));
        qInfo("The dialog: %s", qPrintable(path));
    }
}

void TestThirdPartyImportDialog::descriptionInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");

    QTest::newRow("French") << "fr"
                            << "Lecteur de test";
    QTest::newRow("French of Canada") << "fr_CA"
                                      << "Lecteur de test";
    QTest::newRow("English") << "en"
                             << "Reader for the tests";
    QTest::newRow("German") << "de"
                            << "Reader for the tests";
}

void TestThirdPartyImportDialog::descriptionInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    ApplicationSettings::instance()->appLanguage = language;
    const auto fixture = openCollection(QStringLiteral("empty"));
    QVERIFY(fixture);
    ThirdPartyImportDialog dialog(fixture->proxy, fixture->window.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.tbDescription->toPlainText().isEmpty());
    QVERIFY(chooseReader(dialog, QStringLiteral("Test reader")));
    QCOMPARE(dialog.tbDescription->toPlainText(), text);
}

void TestThirdPartyImportDialog::okNeedsReaderAndFile()
{
    const auto fixture = openCollection(QStringLiteral("book"));
    QVERIFY(fixture);
    DialogAnswerer answers;
    const QString source = m_sources.filePath(QStringLiteral("Library Media Data.xml"));
    QVERIFY(ImportFixtures::writeFile(source, ImportFixtures::deliciousXml({{"book", {{"title", "T"}}, QString()}})));
    ThirdPartyImportDialog dialog(fixture->proxy, fixture->window.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    chooseFile(dialog, answers, source);
    QCOMPARE(answers.fileRequests().size(), 1);
    QCOMPARE(answers.fileRequests().first().caption, QStringLiteral("Choose the file to import"));
    QCOMPARE(answers.fileRequests().first().directory,
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QCOMPARE(dialog.leFile->text(), source);
    QCOMPARE(buttonsState(dialog), QStringLiteral("abort off, cancel on, ok off"));
    QVERIFY(chooseReader(dialog, QStringLiteral("Delicious Library")));
    QCOMPARE(buttonsState(dialog), QStringLiteral("abort off, cancel on, ok on"));

    // Nothing is typed into the path; a cancelled file dialog changes nothing, and the next
    // one starts where the path is.
    QTest::keyClicks(dialog.leFile, QStringLiteral("/elsewhere"));
    QCOMPARE(dialog.leFile->text(), source);
    QTest::mouseClick(dialog.tbFile, Qt::LeftButton);
    QCOMPARE(answers.fileRequests().last().directory, source);
    QCOMPARE(dialog.leFile->text(), source);

    // A file that is gone keeps Ok off at the next check.
    QVERIFY(QFile::remove(source));
    QVERIFY(chooseReader(dialog, QStringLiteral("X Pedia")));
    QCOMPARE(buttonsState(dialog), QStringLiteral("abort off, cancel on, ok off"));
}

void TestThirdPartyImportDialog::escapeAndAbortWhileRunning()
{
    const auto fixture = openCollection(QStringLiteral("empty"));
    QVERIFY(fixture);
    DialogAnswerer answers;
    const QString source = m_sources.filePath(QStringLiteral("held.txt"));
    QVERIFY(ImportFixtures::writeFile(source, "held"));
    TestReader::items = {{{"table", "empty"}, {"title", "Held"}}};
    TestReader::holding = true;
    ThirdPartyImportDialog dialog(fixture->proxy, fixture->window.get());
    QSignalSpy finished(dialog.importer(), &ThirdPartyImportThread::finished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(chooseReader(dialog, QStringLiteral("Test reader")));
    chooseFile(dialog, answers, source);
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(TestReader::entered().tryAcquire(1, 10000));
    QCOMPARE(buttonsState(dialog), QStringLiteral("abort on, cancel off, ok off"));

    // Neither Escape nor a close request ends the dialog while the import runs.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    QVERIFY(dialog.isVisible());
    // Another reader chosen meanwhile keeps the running buttons.
    QVERIFY(chooseReader(dialog, QStringLiteral("X Pedia")));
    QCOMPARE(buttonsState(dialog), QStringLiteral("abort on, cancel off, ok off"));

    QTest::mouseClick(button(dialog, QDialogButtonBox::Abort), Qt::LeftButton);
    // Back to choosing, but no second start before the thread has ended.
    QCOMPARE(buttonsState(dialog), QStringLiteral("abort off, cancel on, ok off"));
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    TestReader::release();
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(answers.messageTexts(),
             QStringList{"An error occur while importing the data.\nYou can see the errors on error console"});
    QCOMPARE(buttonsState(dialog), QStringLiteral("abort off, cancel on, ok on"));
    QCOMPARE(liveRecords(*fixture, QStringLiteral("empty")), 0);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

void TestThirdPartyImportDialog::refusedStartReports()
{
    const auto fixture = openCollection(QStringLiteral("comics"));
    QVERIFY(fixture);
    DialogAnswerer answers;
    const QString source = m_sources.filePath(QStringLiteral("albums.backup.mdb"));
    QVERIFY(ImportFixtures::writeFile(source, "not taken"));
    ThirdPartyImportDialog dialog(fixture->proxy, fixture->window.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(chooseReader(dialog, QStringLiteral("BDGest")));
    chooseFile(dialog, answers, source);
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(answers.messageTexts(),
             QStringList{"An error occur while importing the data.\nYou can see the errors on error console"});
    QCOMPARE(buttonsState(dialog), QStringLiteral("abort off, cancel on, ok on"));
}

void TestThirdPartyImportDialog::skippedItemsAreCounted()
{
    // A book collection has no mask for films: the export's film is counted, not an error.
    const auto fixture = openCollection(QStringLiteral("book"));
    QVERIFY(fixture);
    DialogAnswerer answers;
    const QString source = m_sources.filePath(QStringLiteral("films.xml"));
    QVERIFY(
        ImportFixtures::writeFile(source, ImportFixtures::deliciousXml({{"movie", {{"title", "Alien"}}, QString()},
                                                                        {"movie", {{"title", "Brazil"}}, QString()}})));
    ThirdPartyImportDialog dialog(fixture->proxy, fixture->window.get());
    QSignalSpy finished(dialog.importer(), &ThirdPartyImportThread::finished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(chooseReader(dialog, QStringLiteral("Delicious Library")));
    chooseFile(dialog, answers, source);
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(answers.messageTexts(),
             QStringList{"0 record(s) imported\n2 records were not imported (no matching thematic)"});
}

void TestThirdPartyImportDialog::oneUndoTakesTheImportAway()
{
    const auto fixture = openCollection(QStringLiteral("book"));
    QVERIFY(fixture);
    DialogAnswerer answers;
    const QString source = m_sources.filePath(QStringLiteral("books.xml"));
    QVERIFY(ImportFixtures::writeFile(
        source, ImportFixtures::deliciousXml({{"book", {{"title", "Dune"}, {"author", "Frank Herbert"}}, QString()},
                                              {"book", {{"title", "Emma"}}, QString()},
                                              {"book", {{"title", "Ulysses"}}, QString()}})));
    const int commands = fixture->stack()->count();
    ThirdPartyImportDialog dialog(fixture->proxy, fixture->window.get());
    QSignalSpy finished(dialog.importer(), &ThirdPartyImportThread::finished);
    QSignalSpy created(fixture->proxy, &GuiProxy::recordsCreated);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(chooseReader(dialog, QStringLiteral("Delicious Library")));
    chooseFile(dialog, answers, source);
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(answers.messageTexts(), QStringList{"3 record(s) imported"});
    QCOMPARE(created.count(), 1);
    QCOMPARE(created.first().first().value<QVector<DBRecordSnapshot>>().size(), 3);
    QCOMPARE(liveRecords(*fixture, QStringLiteral("book")), 3);
    QCOMPARE(fixture->stack()->count(), commands + 1);
    fixture->stack()->undo();
    QCOMPARE(liveRecords(*fixture, QStringLiteral("book")), 0);
    fixture->stack()->redo();
    QCOMPARE(liveRecords(*fixture, QStringLiteral("book")), 3);
}

void TestThirdPartyImportDialog::theEndIsTold_data()
{
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QString>("buttons");

    // Once records are in, Ok is off and Close the default: a second Ok or Enter would bring
    // the same records in again.
    QTest::newRow("books") << QStringList{"book", "book"} << "2 record(s) imported"
                           << "Close"
                           << "abort off, cancel on, ok off";
    QTest::newRow("a book and a film") << QStringList{"book", "movie"}
                                       << "1 record(s) imported\n1 records were not imported (no matching thematic)"
                                       << "Close"
                                       << "abort off, cancel on, ok off";
    QTest::newRow("films only") << QStringList{"movie"}
                                << "0 record(s) imported\n1 records were not imported (no matching thematic)"
                                << "Cancel"
                                << "abort off, cancel on, ok on";
}

void TestThirdPartyImportDialog::theEndIsTold()
{
    QFETCH(QStringList, kinds);
    QFETCH(QString, report);
    QFETCH(QString, leave);
    QFETCH(QString, buttons);
    const auto fixture = openCollection(QStringLiteral("book"));
    QVERIFY(fixture);
    DialogAnswerer answers;
    QList<ImportFixtures::DeliciousItem> items;
    for (const QString &kind : kinds)
        items << ImportFixtures::DeliciousItem{
            kind, {{"title", QStringLiteral("Title %1").arg(items.size())}}, QString()};
    const QString source = m_sources.filePath(QStringLiteral("told.xml"));
    QVERIFY(ImportFixtures::writeFile(source, ImportFixtures::deliciousXml(items)));
    ThirdPartyImportDialog dialog(fixture->proxy, fixture->window.get());
    QSignalSpy finished(dialog.importer(), &ThirdPartyImportThread::finished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(chooseReader(dialog, QStringLiteral("Delicious Library")));
    chooseFile(dialog, answers, source);
    QCOMPARE(button(dialog, QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(answers.messageTexts(), QStringList{report});
    // The dialog stays for another import; leaving it takes nothing back.
    QVERIFY(dialog.isVisible());
    QCOMPARE(buttonsState(dialog), buttons);
    QCOMPARE(button(dialog, QDialogButtonBox::Cancel)->isDefault(), leave == QLatin1String("Close"));
    QCOMPARE(button(dialog, QDialogButtonBox::Ok)->isDefault(), leave != QLatin1String("Close"));
    QCOMPARE(button(dialog, QDialogButtonBox::Cancel)->text(), leave);
    const qint64 imported = liveRecords(*fixture, QStringLiteral("book"));
    QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(liveRecords(*fixture, QStringLiteral("book")), imported);
}

void TestThirdPartyImportDialog::aDoneImportIsNotRunAgain_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("again");

    QTest::newRow("Enter") << "enter" << false;
    QTest::newRow("Ok clicked") << "ok" << false;
    QTest::newRow("another reader") << "reader" << true;
    QTest::newRow("another reader and back") << "reader and back" << true;
    QTest::newRow("the file chosen again") << "file" << true;
    QTest::newRow("another file") << "other file" << true;
}

void TestThirdPartyImportDialog::aDoneImportIsNotRunAgain()
{
    QFETCH(QString, then);
    QFETCH(bool, again);
    const auto fixture = openCollection(QStringLiteral("book"));
    QVERIFY(fixture);
    DialogAnswerer answers;
    const QString source = m_sources.filePath(QStringLiteral("once.xml"));
    const QString other = m_sources.filePath(QStringLiteral("once more.xml"));
    const QByteArray xml = ImportFixtures::deliciousXml({{"book", {{"title", "Le Lotus bleu"}}, QString()}});
    QVERIFY(ImportFixtures::writeFile(source, xml));
    QVERIFY(ImportFixtures::writeFile(other, xml));
    ThirdPartyImportDialog dialog(fixture->proxy, fixture->window.get());
    QSignalSpy finished(dialog.importer(), &ThirdPartyImportThread::finished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(chooseReader(dialog, QStringLiteral("Delicious Library")));
    chooseFile(dialog, answers, source);
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(finished.wait(10000));
    QCOMPARE(liveRecords(*fixture, QStringLiteral("book")), 1);

    if (then == QLatin1String("enter")) {
        QTest::keyClick(&dialog, Qt::Key_Return);
    } else if (then == QLatin1String("ok")) {
        QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    } else if (then.startsWith(QLatin1String("reader"))) {
        QVERIFY(chooseReader(dialog, QStringLiteral("X Pedia")));
        if (then.endsWith(QLatin1String("back")))
            QVERIFY(chooseReader(dialog, QStringLiteral("Delicious Library")));
    } else {
        chooseFile(dialog, answers, then == QLatin1String("file") ? source : other);
    }
    // A start turns Abort on at once.
    QVERIFY(!dialog.importer()->isRunning());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(liveRecords(*fixture, QStringLiteral("book")), 1);
    if (!again) {
        // Enter pressed the default button, Close; a click on the Ok that is off does nothing.
        QCOMPARE(dialog.isVisible(), then != QLatin1String("enter"));
        if (dialog.isVisible())
            QCOMPARE(buttonsState(dialog), QStringLiteral("abort off, cancel on, ok off"));
        return;
    }
    QCOMPARE(buttonsState(dialog), QStringLiteral("abort off, cancel on, ok on"));
    QVERIFY(button(dialog, QDialogButtonBox::Ok)->isDefault());
    if (then.startsWith(QLatin1String("reader")) && !then.endsWith(QLatin1String("back")))
        return;
    // The user asked for it: Enter imports once more.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.last().first().toBool(), true);
    QCOMPARE(liveRecords(*fixture, QStringLiteral("book")), 2);
    QCOMPARE(buttonsState(dialog), QStringLiteral("abort off, cancel on, ok off"));
}

QTEST_MAIN(TestThirdPartyImportDialog)
#include "tst_thirdpartyimportdialog.moc"
