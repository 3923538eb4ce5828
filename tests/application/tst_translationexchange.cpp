/*
 * Clicks the export and import buttons of the preferences dialog and checks the CSV files, the
 * catalogues or masks written from them, and the language the interface ends up in. A click does
 * not return until the dialogs it opens are closed, so answers are queued beforehand: ModalDriver
 * serves the language choosers, DialogAnswerer the file names and message boxes. The language
 * registry, the settings object and the installed translators are shared by the whole process;
 * each test sets up what it needs after creating its temporary home, and cleanup() resets the
 * translators and languages.
 */
#include "applicationsettings.h"
#include "bwlocalization.h"
#include "bwlocalizationlanguageschooser.h"
#include "controllerfixture.h"
#include "csvtranslator.h"
#include "dialoganswerer.h"
#include "mainwindow.h"
#include "modaldriver.h"
#include "testsupport.h"
#include "uisettings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

// The Languages page's four buttons as a user meets them: the interface texts exported from
// the shipped catalogues, translated in the file and imported back into a new interface
// language; a collection's texts out to a file and back into its masks.
class TestTranslationExchange : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void collectionButtonsNeedACollection();
    void interfaceTextsRoundTrip();
    void failedImportKeepsLanguage();
    void preferencesSpeakTheImportedLanguage();
    void collectionTextsRoundTrip();
    void collectionImportNeedsCodes();
};

namespace
{

const QString references = QStringLiteral(TARVISK_SOURCE_DIR "/datas/languages/references");

// The registry as the start-up leaves it, over the shipped catalogue sources.
void installRegistry()
{
    // The settings' path ends in a slash, as the tests below append file names to it directly;
    // cleanPath() takes that slash off. Since the path is read from the settings object, callers
    // prepare the home and the settings first.
    const QString own = QDir::cleanPath(ApplicationSettings::instance()->translationsFolderPath());
    BwLocalization::setReferenceFolders({references, own});
    BwLocalization::setTranslationFolders({own});
    BwLocalization::setTranslationFileNames({QStringLiteral("tarvisk"), QStringLiteral("tarvisk_dependencies")});
    // English alone is offered at first, so a test that finds French or German in the list
    // afterwards knows that the import added it.
    BwLocalization::setAvailableLanguages({QStringLiteral("en")});
    UISettings::setLanguageSwitch({});
}

// Chooses by the language code kept as item data, not by the displayed name, which changes with
// the interface language. A failed check returns from this function only: the caller goes on and
// can still close its dialog.
void selectData(QComboBox *combo, const QString &code)
{
    const int index = combo->findData(code);
    QVERIFY2(index >= 0, qPrintable(code));
    combo->setCurrentIndex(index);
}

// The pair chooser's answers: a source among the offered ones, a target offered or added.
void answerPair(ModalDriver &driver, const QString &source, const QString &target, bool add)
{
    // Copies both codes, because the driver runs this answer after answerPair() has returned.
    const auto pick = [source, target](QWidget *dialog) {
        QCOMPARE(QString::fromLatin1(dialog->metaObject()->className()),
                 QStringLiteral("BwLocalizationLanguagesChooser"));
        selectData(dialog->findChild<QComboBox *>(QStringLiteral("cbTSSource")), source);
        selectData(dialog->findChild<QComboBox *>(QStringLiteral("cbTSTarget")), target);
        ModalDriver::clickOk(dialog);
    };
    if (!add) {
        driver.queue(pick);
        return;
    }
    // "Add a language..." opens a dialog of its own once this answer has returned.
    driver.queue([](QWidget *dialog) {
        auto *button = dialog->findChild<QPushButton *>(QStringLiteral("pbAddLanguage"));
        QVERIFY(button);
        // The timer fires once control is back in the event loop, so the language dialog does not
        // open inside this answer. With the button as context, the click is dropped if the button
        // is destroyed first.
        QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    });
    driver.queue([target](QWidget *dialog) {
        auto *list = dialog->findChild<QListWidget *>();
        QVERIFY(list);
        // Rows carry their language code as user data. Without a match the current row stays as it
        // was, and the pair chooser's own check then reports the missing code.
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toString() == target)
                list->setCurrentRow(row);
        ModalDriver::clickOk(dialog);
    });
    // Adding a language therefore takes three answers: the chooser to press the button, the
    // language list, and the chooser again, which now offers the new target.
    driver.queue(pick);
}

// A file that can't be opened yields an empty array, so a later search for expected text fails.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's content and counts a short write as a failure. The file closes on return, so
// the importer reads all the bytes.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void TestTranslationExchange::initTestCase()
{
    // QSettings derives its storage place from these two names, so the organization name keeps the
    // tests' settings apart from those stored under another one.
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
}

void TestTranslationExchange::cleanup()
{
    // Deleting a QTranslator also takes it out of the application. Left installed, the French or
    // German of one test would translate the English messages the next one compares.
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator *>());
    BwLocalization::setAvailableLanguages({});
    UISettings::setLanguageSwitch({});
}

void TestTranslationExchange::collectionButtonsNeedACollection()
{
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    installRegistry();
    // The null second argument means that no collection is open; the collection tests pass the
    // fixture's proxy there.
    UISettings dialog(nullptr, nullptr);
    for (QPushButton *button : {dialog.bt_export_app_translation, dialog.bt_import_app_translation}) {
        QVERIFY(button->isEnabled());
        QVERIFY(button->toolTip().isEmpty());
    }
    for (QPushButton *button : {dialog.bt_export_coll_translation, dialog.bt_import_coll_translation}) {
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->toolTip(), QStringLiteral("Open a collection first."));
    }
}

// Exported from the shipped catalogues, edited as a translator would, imported: the language
// joins the list, is chosen, and the interface speaks it.
void TestTranslationExchange::interfaceTextsRoundTrip()
{
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    home.makeDir(QStringLiteral("Documents/Tarvisk"));
    const ApplicationSettings defaults;
    // The settings object outlives each test, so defaults overwrite what an earlier one left, such
    // as appLanguage. This comes before installRegistry(), which reads the translations folder
    // from it.
    ApplicationSettings::instance()->copyFrom(&defaults);
    installRegistry();
    DialogAnswerer answers;
    UISettings dialog(nullptr, nullptr);
    dialog.show();
    dialog.aLanguages->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // French is not offered yet, which is why the export below goes through "Add a language...".
    QCOMPARE(dialog.cbApplicationLanguages->findData(QStringLiteral("fr")), -1);

    const QString file = home.path() + QStringLiteral("/app_Tarvisk_en_fr.csv");
    {
        // Lives for the export alone: the import opens no language chooser, as it takes the codes
        // from the file name.
        ModalDriver driver;
        answerPair(driver, QStringLiteral("en"), QStringLiteral("fr"), true);
        answers.queueFile(file);
        QTest::mouseClick(dialog.bt_export_app_translation, Qt::LeftButton);
        QVERIFY(!driver.timedOut());
    }
    QCOMPARE(answers.fileRequests().size(), 1);
    // The request's directory field holds the whole proposed path, with the file name and both
    // codes at its end.
    QVERIFY(answers.fileRequests().first().directory.endsWith(QStringLiteral("/app_Tarvisk_en_fr.csv")));
    QCOMPARE(answers.messages().size(), 1);
    QVERIFY2(answers.messages().first().text.startsWith(QStringLiteral("Sucessfully export the translations.\n")),
             qPrintable(answers.messages().first().text));
    QByteArray csv = readAll(file);
    // Each row has three quoted fields: the English wording, its translation and a field that is
    // empty here. The escaped bytes are UTF-8, \xc3\x80 being "À". These checks also make sure
    // that the replacements below find their rows.
    QVERIFY(csv.contains("\n\"About\",\"\xc3\x80 propos\",\"\"\n"));
    // The literal is split because a hex escape takes in every hex digit that follows it: joined
    // up, the "f" of "fini" would become part of \xa9.
    QVERIFY(csv.contains("\n\"Undefined\",\"Non d\xc3\xa9"
                         "fini\",\"\"\n"));

    // The translator's work: a translation reworded, a translation taken out.
    csv.replace("\n\"About\",\"\xc3\x80 propos\",\"\"\n", "\n\"About\",\"\xc3\x80 propos de Tarvisk\",\"\"\n");
    csv.replace("\n\"Undefined\",\"Non d\xc3\xa9"
                "fini\",\"\"\n",
                "\n\"Undefined\",\"\",\"\"\n");
    QVERIFY(writeAll(file, csv));
    // Drops the export's message, so the comparison after the import sees the import's own.
    answers.clear();
    answers.queueFile(file);
    QTest::mouseClick(dialog.bt_import_app_translation, Qt::LeftButton);
    // The language just imported is the interface's at once: the confirmation speaks it.
    QCOMPARE(answers.messageTexts(), QStringList{QStringLiteral("Les traductions ont été importées.")});

    const QString own = ApplicationSettings::instance()->translationsFolderPath();
    // One catalogue per name given to setTranslationFileNames(), each with the target code
    // appended: "tarvisk" and "fr" give tarvisk_fr.qm.
    QVERIFY(QFileInfo::exists(own + QStringLiteral("tarvisk_fr.qm")));
    QVERIFY(QFileInfo::exists(own + QStringLiteral("tarvisk_dependencies_fr.qm")));
    QVERIFY(QFileInfo::exists(own + QStringLiteral("traductor.xml")));
    QCOMPARE(BwLocalization::currentLanguage(), QStringLiteral("fr"));
    // Rows carry wordings, not contexts or keys. "About" reaches the AboutDialog context, and the
    // row "Undefined" reaches the text whose key is "genre_undefined".
    QCOMPARE(QCoreApplication::translate("AboutDialog", "About"), QStringLiteral("À propos de Tarvisk"));
    // An emptied row shows the English wording, the others keep the shipped French.
    QCOMPARE(QCoreApplication::translate("AbstractSearchDriver", "genre_undefined"), QStringLiteral("Undefined"));
    QCOMPARE(QCoreApplication::translate("BwLocalizationLanguagesChooser", "Add a language..."),
             QStringLiteral("Ajouter une langue..."));
    // The new language is listed and chosen; the settings hold it at once.
    QVERIFY(dialog.cbApplicationLanguages->findData(QStringLiteral("fr")) >= 0);
    QCOMPARE(dialog.cbApplicationLanguages->currentData().toString(), QStringLiteral("fr"));
    QCOMPARE(ApplicationSettings::instance()->appLanguage, QStringLiteral("fr"));
    TestSupport::grabForReview(&dialog, QStringLiteral("preferences-languages-imported"));
    // Accepting the dialog writes its choices to the settings, and this must not bring back the
    // language it was opened with.
    dialog.dbbButtons->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(ApplicationSettings::instance()->appLanguage, QStringLiteral("fr"));
    QCOMPARE(BwLocalization::currentLanguage(), QStringLiteral("fr"));
}

// A refused file changes neither the chosen language nor the list.
void TestTranslationExchange::failedImportKeepsLanguage()
{
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    home.makeDir(QStringLiteral("Documents/Tarvisk"));
    const ApplicationSettings defaults;
    ApplicationSettings::instance()->copyFrom(&defaults);
    ApplicationSettings::instance()->appLanguage = QStringLiteral("en");
    installRegistry();
    DialogAnswerer answers;
    UISettings dialog(nullptr, nullptr);
    const int languages = dialog.cbApplicationLanguages->count();
    // The row itself is well formed; what gets refused is the name, whose "xx" is not accepted as
    // a target language.
    const QString file = home.writeFile(QStringLiteral("app_Tarvisk_en_xx.csv"), "\"About\",\"Environ\",\"\"\n");
    answers.queueFile(file);
    QTest::mouseClick(dialog.bt_import_app_translation, Qt::LeftButton);
    QCOMPARE(answers.messageTexts(),
             QStringList{QStringLiteral("Can't get source/target locale from filename, cancel.")});
    QCOMPARE(ApplicationSettings::instance()->appLanguage, QStringLiteral("en"));
    QCOMPARE(dialog.cbApplicationLanguages->count(), languages);
    QCOMPARE(dialog.cbApplicationLanguages->currentData().toString(), QStringLiteral("en"));
}

// Opened from the main window's menu, as the user does: once the import has switched the
// interface, the confirmation already finds the dialog's title and language list in the new
// language, and they stay so.
void TestTranslationExchange::preferencesSpeakTheImportedLanguage()
{
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    home.makeDir(QStringLiteral("Documents/Tarvisk"));
    const ApplicationSettings defaults;
    ApplicationSettings::instance()->copyFrom(&defaults);
    ApplicationSettings::instance()->appLanguage = QStringLiteral("en");
    installRegistry();
    // Otherwise Qt may quit the application when the last window closes, which would disturb the
    // event loops this test and later ones depend on.
    QApplication::setQuitOnLastWindowClosed(false);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAction *preferences = nullptr;
    // Found by its role, since its text is about to be translated.
    for (QAction *action : window.findChildren<QAction *>())
        if (action->menuRole() == QAction::PreferencesRole)
            preferences = action;
    QVERIFY(preferences);
    // The row says "Settings", while the menu entry and the dialog title show "Settings...": the
    // dots are not part of the row and must still follow the German word. The second row
    // translates the confirmation, so its wording shows that the switch came before the message.
    const QString file = home.writeFile(QStringLiteral("app_Tarvisk_en_de.csv"),
                                        "\"Settings\",\"Einstellungen\",\"\"\n"
                                        "\"Successfully imported the translations.\",\"Importiert.\",\"\"\n");

    DialogAnswerer answers;
    // The handler in place once DialogAnswerer exists. The wrapper below passes each request on to
    // it, so messages are still recorded and answered.
    const DialogSeam::MessageHandler answer = DialogSeam::currentMessageHandler();
    // Null until the dialog opens, and null again once it is destroyed, so the handler can tell
    // whether there is a dialog to look at.
    QPointer<UISettings> settings;
    QString titleAtConfirmation;
    QString languageAtConfirmation;
    // As a box would, the confirmation turns the event loop while it is shown.
    DialogSeam::setMessageHandler([&](const DialogSeam::MessageRequest &request) {
        if (settings) {
            // What it shows then is compared below, whether it settled or not.
            (void)QTest::qWaitFor([&] {
                return settings->windowTitle() == QLatin1String("Einstellungen...") &&
                       settings->cbApplicationLanguages->currentData().toString() == QLatin1String("de");
            });
            // Copied now and compared at the end, because QCOMPARE returns without a value, which
            // a handler that has to return an answer can't do.
            titleAtConfirmation = settings->windowTitle();
            languageAtConfirmation = settings->cbApplicationLanguages->currentData().toString();
        }
        return answer(request);
    });
    QString titleAfter;
    QString languageAfter;
    ModalDriver modals;
    modals.queue([&](QWidget *dialog) {
        settings = qobject_cast<UISettings *>(dialog);
        QVERIFY(settings);
        QCOMPARE(settings->windowTitle(), QStringLiteral("Settings..."));
        settings->aLanguages->trigger();
        // Runs the import from the dialog's own event loop, after this answer has returned. The
        // captured locals are still alive then, because trigger() below returns only when the
        // dialog closes.
        QTimer::singleShot(0, settings, [&] {
            answers.queueFile(file);
            QTest::mouseClick(settings->bt_import_app_translation, Qt::LeftButton);
            // Retried, as the menu may take its new text only after further events have been
            // handled.
            QTRY_COMPARE(preferences->text(), QStringLiteral("Einstellungen..."));
            titleAfter = settings->windowTitle();
            languageAfter = settings->cbApplicationLanguages->currentData().toString();
            // Closes the dialog, which lets trigger() return.
            settings->reject();
        });
    });
    preferences->trigger();
    // The wrapper refers to locals of this test, so it must not stay installed after the test
    // ends.
    DialogSeam::setMessageHandler(answer);
    QVERIFY(!modals.timedOut());
    QCOMPARE(answers.messageTexts(), QStringList{QStringLiteral("Importiert.")});
    QCOMPARE(titleAtConfirmation, QStringLiteral("Einstellungen..."));
    QCOMPARE(languageAtConfirmation, QStringLiteral("de"));
    QCOMPARE(titleAfter, QStringLiteral("Einstellungen..."));
    QCOMPARE(languageAfter, QStringLiteral("de"));
    // The dialog was rejected, not accepted: the import itself stored the language, and cancelling
    // does not undo it.
    QCOMPARE(ApplicationSettings::instance()->appLanguage, QStringLiteral("de"));
}

// The default file name carries the collection's folder name and three "_"; the import reads
// the codes back from it, writes the rows' texts into the masks and saves them. The title has
// predefined labels, the other text fields none: a language gets no entry without text.
void TestTranslationExchange::collectionTextsRoundTrip()
{
    ControllerFixture fixture(QStringLiteral("book"), QStringLiteral("Books"));
    const QString maskPath = fixture.home.spacesPath() + QStringLiteral("Books/mask/book.xml");
    // The mask is edited on disk before fixture.open(), so that the collection loads with the
    // labels in it.
    QByteArray xml = readAll(maskPath);
    const QByteArray noLabels =
        "<predefined_labels class=\"GuiLocalizedSring\">\n                <loc_string val=\"\"/>";
    QVERIFY(xml.contains(noLabels));
    // Only the first empty label list is filled. In the XML attribute &#10; is a line break, so
    // the value reads as two lines under one language: "pb|Paperback" and "hc|Hardcover", each a
    // code followed by its label.
    xml.replace(xml.indexOf(noLabels), noLabels.size(),
                "<predefined_labels class=\"GuiLocalizedSring\">\n                <loc_string "
                "val=\"en@pb|Paperback&#10;hc|Hardcover\"/>");
    QVERIFY(writeAll(maskPath, xml));
    QVERIFY(fixture.open());
    installRegistry();
    UISettings dialog(nullptr, fixture.proxy);
    QVERIFY(dialog.bt_export_coll_translation->isEnabled());
    QVERIFY(dialog.bt_import_coll_translation->isEnabled());
    dialog.show();
    dialog.aLanguages->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TestSupport::grabForReview(&dialog, QStringLiteral("preferences-languages-collection"));
    // The fixture already has an answerer, so its own is used, emptied of anything recorded while
    // opening.
    DialogAnswerer &answers = *fixture.answers;
    answers.clear();

    const QString file = fixture.home.path() + QStringLiteral("/Books___en_de.csv");
    {
        ModalDriver driver;
        // German is already among the targets offered for a collection, so no language has to be
        // added.
        answerPair(driver, QStringLiteral("en"), QStringLiteral("de"), false);
        answers.queueFile(file);
        QTest::mouseClick(dialog.bt_export_coll_translation, Qt::LeftButton);
        QVERIFY(!driver.timedOut());
    }
    QCOMPARE(answers.fileRequests().size(), 1);
    QVERIFY2(answers.fileRequests().first().directory.endsWith(QStringLiteral("/Books___en_de.csv")),
             qPrintable(answers.fileRequests().first().directory));
    CSVTranslator reader;
    CSVTranslationEntries rows;
    QVERIFY(reader.readCSV(file, &rows));
    QVERIFY(rows.contains(QStringLiteral("Title")));
    QVERIFY(rows.contains(QStringLiteral("Author")));
    QVERIFY(rows.contains(QStringLiteral("Paperback")));
    // The masks hold no German yet, so the translation field is empty throughout.
    for (const CSVTranslationEntry &row : qAsConst(rows))
        QVERIFY(row.text.isEmpty());
    QCOMPARE(answers.messageTexts(),
             QStringList{QStringLiteral("Sucessfully export the translations.\n%1 exported words.").arg(rows.size())});

    // Three rows with two translations: the empty "Author" row still counts among the "3 imported
    // texts". "Hardcover" is left out on purpose, to see what a missing label does.
    QVERIFY(writeAll(file, "\"Title\",\"Titel\",\"\"\n\"Author\",\"\",\"\"\n\"Paperback\",\"Taschenbuch\",\"\"\n"));
    answers.clear();
    answers.queueFile(file);
    QTest::mouseClick(dialog.bt_import_coll_translation, Qt::LeftButton);
    QCOMPARE(answers.messageTexts(),
             QStringList{QStringLiteral("Sucessfully import the translations.\n3 imported texts.")});
    const QByteArray mask = readAll(maskPath);
    QVERIFY(mask.contains("de@Titel"));
    // The closing quote right after "Taschenbuch" shows that the German entry ends there: the
    // label without a translation, "hc", adds no line.
    QVERIFY(mask.contains("de@pb|Taschenbuch\""));
    // An empty translation leaves the text as it was, and adds no entry.
    QVERIFY(mask.contains("en@Author fr@Auteur\""));
    QVERIFY2(!mask.contains("\"de@\""), mask.constData());
}

void TestTranslationExchange::collectionImportNeedsCodes()
{
    ControllerFixture fixture(QStringLiteral("book"), QStringLiteral("Books"));
    QVERIFY(fixture.open());
    installRegistry();
    UISettings dialog(nullptr, fixture.proxy);
    DialogAnswerer &answers = *fixture.answers;
    answers.clear();
    const QString file = fixture.home.path() + QStringLiteral("/notes.csv");
    // A row that could be imported, under a name without language codes. The unchanged mask
    // therefore shows that the import stopped at the name, before writing anything.
    QVERIFY(writeAll(file, "\"Title\",\"Titel\",\"\"\n"));
    const QByteArray before = readAll(fixture.home.spacesPath() + QStringLiteral("Books/mask/book.xml"));
    answers.queueFile(file);
    QTest::mouseClick(dialog.bt_import_coll_translation, Qt::LeftButton);
    QCOMPARE(answers.messageTexts(),
             QStringList{QStringLiteral("Can't get source/target locale from filename, cancel.")});
    QCOMPARE(readAll(fixture.home.spacesPath() + QStringLiteral("Books/mask/book.xml")), before);
}

// Widgets need a full application object, which this macro creates before running the tests.
QTEST_MAIN(TestTranslationExchange)
#include "tst_translationexchange.moc"
