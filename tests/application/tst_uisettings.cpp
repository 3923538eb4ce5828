/*
 * Drives the preferences dialog through its own widgets and checks the places where a value can
 * live: the ApplicationSettings singleton, QSettings for the spaces folder, and the static
 * currency and date format in use by the running program. Before each test or data row these
 * shared states are reset and a new temporary home is made. A starting value has to be in place
 * before the dialog is built, because the dialog fills its controls at construction. The dialog is
 * then worked by clicks, with file choosers answered from a queue filled beforehand. Whole states
 * are compared as XML text, so a change to an unrelated setting shows too.
 */
#include "abstractsearchdriver.h"
#include "applicationsettings.h"
#include "currencyutil.h"
#include "datetimeeditcustom.h"
#include "dialoganswerer.h"
#include "genericproperties.h"
#include "mobilebarcodescanner.h"
#include "searchdriverfactory.h"
#include "searchdriverpropertieswidget.h"
#include "searchserviceconfiguration.h"
#include "secretstore.h"
#include "testsupport.h"
#include "uisettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace
{

// A French catalogue of the dialog's texts: each one prefixed, so a retranslation shows.
class PrefixCatalogue : public QTranslator
{
public:
    // A translator that has loaded no file reports itself empty, and Qt announces no language
    // change for an empty one. Without this override the dialog would never hear of the installed
    // catalogue.
    bool isEmpty() const override { return false; }
    // Only the dialog's own context is translated: "General" becomes "FR General". For another
    // context the null string tells Qt to go on to the next translator and finally to the source
    // text, so standard buttons and other classes keep their words.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "UISettings") == 0)
            return QStringLiteral("FR ") + QString::fromUtf8(source);
        return QString();
    }
};

// An unreadable or absent file gives a marker instead of an empty array, so a file that vanished
// differs from one that was emptied. Two absent files compare equal.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The singleton's state as one text. Comparing two dumps covers whatever the XML carries, without
// naming the settings one by one.
QString dump()
{
    return ApplicationSettings::instance()->toXml(QStringLiteral("dump"), false, true);
}

// This path is kept in QSettings and not in settings.xml: that file lies inside the spaces folder,
// so the folder must be known before the file can be read.
const QString spacesKey = QStringLiteral("collection_spaces_path");

} // namespace

// The preferences as the user meets them: what each page shows from the settings, what OK
// stores and applies, what Cancel leaves, the spaces folder's change, the language switch.
class TestUISettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void spacesFolder_data();
    void spacesFolder();
    void untouchedValuesKept_data();
    void untouchedValuesKept();
    void changedValuesStored();
    void cancelChangesNothing();
    void spacesChangeKeepsNewFolderSettings();
    void languageChange();
    void ownTextsFollowALanguageChange_data();
    void ownTextsFollowALanguageChange();
    void pagesAvailable();
    void onlineDbPage_data();
    void onlineDbPage();
    void scanningPage_data();
    void scanningPage();
    void grab();

private:
    // Clicking the real button runs the dialog's own accept path, and does so before this returns.
    // The dialog needs no exec() for it, and result() can be read right after.
    void ok(UISettings &dialog) { dialog.dbbButtons->button(QDialogButtonBox::Ok)->click(); }
    // Asked for at each call, since every row works in a new home and a path kept from an earlier
    // row would point into a deleted one.
    QString defaultSpaces() const { return ApplicationSettings::instance()->defaultSpacesFolderPath(); }

    // Lives from init() to cleanup(), so each data row has a home of its own. Paths taken from it
    // are good for that row alone.
    std::unique_ptr<TestSupport::TempHome> m_home;
    // An existing folder below the temporary home that is not the default one. The rows call it
    // "custom".
    QString m_custom;
};

namespace
{
// A generic backend of the page's test: nothing to configure, no country.
class PageTestDriver : public AbstractSearchDriver
{
public:
    PageTestDriver(int type, const QString &name) : m_type(type), m_name(name) {}
    QList<QLocale::Country> supportedCountries() const override { return {}; }
    QString name() const override { return m_name; }
    int type() const override { return m_type; }
    QNetworkRequest queryRequest(const Query &) const override { return QNetworkRequest(); }
    AbstractSearchResult::List parseReply(const QString &, const Query &) override { return {}; }

private:
    int m_type;
    QString m_name;
};

// Has the signature the factory's registration takes. The object argument is ignored, so the new
// driver is handed over with no owner set here.
AbstractSearchDriver *setupPageTestBackend(int type, const QString &name, QObject *)
{
    return new PageTestDriver(type, name);
}
} // namespace

// These two names decide which store a plain QSettings() opens. They must be set before init()
// runs, because init() clears that store and would otherwise clear another one.
void TestUISettings::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_uisettings"));
}

// Qt Test calls this before every test function and again before every data row, so no row sees
// what the previous one stored.
void TestUISettings::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    m_home->makeDir(QStringLiteral("Documents/Tarvisk"));
    m_custom = m_home->makeDir(QStringLiteral("Elsewhere/Spaces"));
    QSettings().clear();
    // The settings are a singleton and cannot be built anew, so a freshly constructed object's
    // values are copied over it.
    const ApplicationSettings defaults;
    ApplicationSettings::instance()->copyFrom(&defaults);
    // The currency and date format in use are static and not part of the settings object, so the
    // copy above does not reach them. An empty currency means EUR, an empty format the system's
    // own.
    CurrencyUtil::setDefaultCurrency(QString());
    DateTimeEditCustom::setDefaultDateFormat(QString());
    // A switch is the list of languages offered and the function called to change to one. This one
    // accepts any code and installs nothing, so tests that press OK stay in the source language.
    UISettings::setLanguageSwitch({{"en", "fr"}, [](const QString &) { return true; }});
}

void TestUISettings::cleanup()
{
    // Some tests install a switch whose functions refer to their local variables. Those are gone
    // once the test has returned, so the switch is dropped here before anything can call it.
    UISettings::setLanguageSwitch({});
    QSettings().clear();
    m_home.reset();
}

// Pins the parts of the form that other code relies on: widget names, fixed size, the link from
// action to page, and the data behind the list entries.
void TestUISettings::form()
{
    UISettings dialog(nullptr, nullptr);
    // The slots connect by these names.
    for (const char *name : {"gbWorkingPath", "tbWorkingPath", "tbBackupsPath", "bt_export_app_translation",
                             "bt_import_app_translation", "bt_export_coll_translation", "bt_import_coll_translation",
                             "dbbButtons", "sbpwEditor", "lStep4", "label_7", "lScanningLogin", "lScanningPassword"})
        QVERIFY2(dialog.findChild<QWidget *>(QLatin1String(name)), name);
    QCOMPARE(dialog.objectName(), QStringLiteral("UISettings"));
    QCOMPARE(dialog.size(), QSize(668, 587));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(dialog.aGeneral->isChecked());
    QCOMPARE(dialog.swPages->currentWidget(), dialog.wGeneral);
    dialog.aScanning->trigger();
    QCOMPARE(dialog.swPages->currentWidget(), dialog.wScanning);
    QVERIFY(!dialog.aGeneral->isChecked());
    // The picture's address is put into a translatable sentence through a placeholder. Both checks
    // are needed: the address has to be in the text and no raw placeholder may be left.
    QVERIFY(dialog.lStep4->text().contains(UISettings::webImportPicture()));
    QVERIFY(!dialog.lStep4->text().contains(QStringLiteral("%1")));
    // The phone's fields lie above its picture.
    const QObjectList stack = dialog.groupBox_6->children();
    // Siblings are painted in the order of the children list, later ones on top. The two fields
    // therefore need a higher index than the picture, or it would cover them.
    QVERIFY(stack.indexOf(dialog.lScanningPassword) > stack.indexOf(dialog.label_4));
    QVERIFY(stack.indexOf(dialog.lScanningLogin) > stack.indexOf(dialog.label_4));
    QCOMPARE(dialog.cb_gallery_image_size->count(), 8);
    QCOMPARE(dialog.cb_gallery_image_size->itemText(1), QStringLiteral("300x300"));
    // The number behind an entry is what gets stored, not its text. The first entry, which
    // preserves the size, carries -1.
    QCOMPARE(dialog.cb_gallery_image_size->itemData(0).toInt(), -1);
    // The empty string stands for the system's date format. The other entries carry the pattern
    // itself, so a translated label never reaches the settings.
    QCOMPARE(dialog.cb_list_date_format->itemData(0).toString(), QString());
    QCOMPARE(dialog.cb_list_date_format->itemData(1).toString(), QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(dialog.cb_list_currency->itemData(dialog.cb_list_currency->currentIndex()).toString(),
             QStringLiteral("EUR"));
}

// The words are names that spacesFolder() turns into real paths, because the temporary home does
// not exist yet when a row is described. "checked" and "shown" tell the dialog's state on opening,
// before the action; "storedAfter" and "changed" tell what OK leaves.
void TestUISettings::spacesFolder_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<bool>("changed");

    QTest::newRow("nothing stored") << ""
                                    << "" << false << "default"
                                    << "" << false;
    // The stored text goes, the folder stays: the open collection is not closed for it.
    QTest::newRow("the default stored as text") << "default"
                                                << "" << false << "default"
                                                << "" << false;
    // Checking the box empties the field. OK on an empty field means the default folder, so
    // nothing is stored and no change is reported.
    QTest::newRow("checked without choosing") << ""
                                              << "check" << false << "default"
                                              << "" << false;
    QTest::newRow("a folder chosen") << ""
                                     << "choose" << false << "default"
                                     << "custom" << true;
    // The chosen path goes through a "..", and only once resolved does it equal the default. A
    // comparison of plain text would store it and report a change.
    QTest::newRow("the default chosen, written otherwise") << ""
                                                           << "choose default" << false << "default"
                                                           << "" << false;
    QTest::newRow("a folder stored") << "custom"
                                     << "" << true << "custom"
                                     << "custom" << false;
    // The folder no longer exists, so the dialog opens on the default with the box unchecked. OK
    // then drops the stored path, and that counts as a change although the user touched nothing.
    QTest::newRow("a stored folder gone") << "gone"
                                          << "" << false << "default"
                                          << "" << true;
    // Unchecking shows the default path but the earlier choice is remembered, and checking again
    // brings it back. The net effect on OK is no change.
    QTest::newRow("unchecked and checked again") << "custom"
                                                 << "uncheck check" << true << "custom"
                                                 << "custom" << false;
    QTest::newRow("unchecked") << "custom"
                               << "uncheck" << true << "custom"
                               << "" << true;
}

void TestUISettings::spacesFolder()
{
    QFETCH(QString, stored);
    QFETCH(QString, action);
    QFETCH(bool, checked);
    QFETCH(QString, shown);
    QFETCH(QString, storedAfter);
    QFETCH(bool, changed);
    // "gone" names a folder below the home that is never created. The last branch gives the word
    // back as it is, which serves the empty string: no path at all.
    const auto path = [this](const QString &which) {
        return which == "default"  ? defaultSpaces()
               : which == "custom" ? m_custom
               : which == "gone"   ? m_home->path() + QStringLiteral("/Gone/")
                                   : which;
    };
    // With an empty word the key is not written, so the row starts with no key rather than with an
    // empty value.
    if (!stored.isEmpty())
        QSettings().setValue(spacesKey, path(stored));

    UISettings dialog(nullptr, nullptr);
    QCOMPARE(dialog.gbWorkingPath->isChecked(), checked);
    // The dialog is never shown here, so isVisible() would be false for all its children.
    // isVisibleTo() tells whether the button would appear once the dialog did.
    QCOMPARE(dialog.tbWorkingPath->isVisibleTo(&dialog), checked);
    QCOMPARE(dialog.leWorkingPath->text(), path(shown));

    DialogAnswerer answerer;
    const auto click = [&dialog](bool on) {
        // As a click on the group box's check does: the state, then the signal.
        dialog.gbWorkingPath->setChecked(on);
        // setChecked() emits toggled() but not clicked(), and the dialog listens for the user's
        // click. The state has to be set first, since the slot may read it from the box.
        emit dialog.gbWorkingPath->clicked(on);
    };
    if (action == "check") {
        click(true);
        QCOMPARE(dialog.leWorkingPath->text(), QString());
        QVERIFY(dialog.tbWorkingPath->isVisibleTo(&dialog));
    } else if (action == "choose" || action == "choose default") {
        click(true);
        // The answer must be queued before the button is clicked, because the chooser opens and is
        // answered within that click. The second path resolves to Documents/Tarvisk in the home,
        // the default folder.
        answerer.queueFile(action == "choose" ? m_custom
                                              : m_home->path() + QStringLiteral("/Elsewhere/../Documents/Tarvisk"));
        dialog.tbWorkingPath->click();
        QCOMPARE(answerer.fileRequests().size(), 1);
        QCOMPARE(answerer.fileRequests().first().mode, DialogSeam::FileMode::ExistingFolder);
    } else if (action.startsWith("uncheck")) {
        click(false);
        QCOMPARE(dialog.leWorkingPath->text(), defaultSpaces());
        QVERIFY(!dialog.tbWorkingPath->isVisibleTo(&dialog));
        // The leading space matters. "uncheck" also ends with "check", so without it the plain row
        // would be checked again; only "uncheck check" ends with " check".
        if (action.endsWith(" check")) {
            click(true);
            QCOMPARE(dialog.leWorkingPath->text(), m_custom);
        }
    }
    ok(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // A missing key reads as an empty string, so an expected empty path holds both for a removed
    // key and for one never written.
    QCOMPARE(QSettings().value(spacesKey).toString(), path(storedAfter));
    QCOMPARE(dialog.spacesFolderChanged(), changed);
}

// Each word pair names a setting and its value. The two "none" rows match no branch of the test
// and so keep the empty values init() left.
void TestUISettings::untouchedValuesKept_data()
{
    QTest::addColumn<QString>("setting");
    QTest::newRow("a picture size the list lacks") << "gallery 500";
    QTest::newRow("a language without catalogue") << "language xx";
    QTest::newRow("a language with one") << "language fr";
    QTest::newRow("a backups folder gone") << "backups gone";
    QTest::newRow("no currency set") << "currency none";
    QTest::newRow("a currency set") << "currency CHF";
    QTest::newRow("the system date format") << "date none";
    QTest::newRow("a date format") << "date MM/dd/yyyy";
}

// A control may be unable to show the stored value, and OK must then keep that value instead of
// writing back what the control displays. With language "xx" the list has no selection, yet "xx"
// is still stored after OK.
void TestUISettings::untouchedValuesKept()
{
    QFETCH(QString, setting);
    ApplicationSettings *settings = ApplicationSettings::instance();
    // The folder is not created, so the path is well formed but leads nowhere, as with a drive
    // taken out.
    const QString gone = m_home->path() + QStringLiteral("/Unplugged/");
    if (setting == "gallery 500")
        settings->galleryImageMaxSize = 500;
    else if (setting == "language xx")
        settings->appLanguage = QStringLiteral("xx");
    else if (setting == "language fr")
        settings->appLanguage = QStringLiteral("fr");
    else if (setting == "backups gone")
        settings->backupsPath = gone;
    else if (setting == "currency CHF")
        settings->defaultCurrency = QStringLiteral("CHF");
    else if (setting == "date MM/dd/yyyy")
        settings->defaultDateFormat = QStringLiteral("MM/dd/yyyy");
    // Setting a field of the singleton does not apply it. Both statics are brought in line by
    // hand, so the program starts in the state the settings describe.
    CurrencyUtil::setDefaultCurrency(settings->defaultCurrency);
    DateTimeEditCustom::setDefaultDateFormat(settings->defaultDateFormat);
    // Taken after the row's value is set and before the dialog exists, so a write made while
    // merely opening the dialog would be caught as well.
    const QString before = dump();

    UISettings dialog(nullptr, nullptr);
    // A size missing from the fixed list still gets an entry to show: 500 appears as "500x500".
    if (setting == "gallery 500")
        QCOMPARE(dialog.cb_gallery_image_size->currentText(), QStringLiteral("500x500"));
    if (setting == "language xx")
        QCOMPARE(dialog.cbApplicationLanguages->currentIndex(), -1);
    if (setting == "language fr")
        QCOMPARE(dialog.cbApplicationLanguages->currentData().toString(), QStringLiteral("fr"));
    // The field shows the default because the stored folder is missing. The final comparison
    // proves that this displayed path is not saved over the stored one.
    if (setting == "backups gone")
        QCOMPARE(dialog.leBackupsPath->text(), settings->defaultBackupsFolderPath());
    if (setting == "date none")
        QCOMPARE(dialog.cb_list_date_format->currentIndex(), 0);
    if (setting == "date MM/dd/yyyy")
        QCOMPARE(dialog.cb_list_date_format->currentData().toString(), QStringLiteral("MM/dd/yyyy"));
    ok(dialog);
    QCOMPARE(dump(), before);
    QCOMPARE(CurrencyUtil::defaultCurrency(),
             settings->defaultCurrency.isEmpty() ? QStringLiteral("EUR") : settings->defaultCurrency);
}

void TestUISettings::changedValuesStored()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    QString changedLanguage;
    // Records the code it is given, so the test can tell that OK really asked for the switch and
    // did not only store the setting.
    UISettings::setLanguageSwitch({{"en", "fr"}, [&changedLanguage](const QString &code) {
                                       changedLanguage = code;
                                       return true;
                                   }});
    UISettings dialog(nullptr, nullptr);
    // Entries are looked up by their data, since the visible texts depend on the language and
    // their order may change.
    dialog.cb_list_currency->setCurrentIndex(dialog.cb_list_currency->findData(QStringLiteral("CHF")));
    dialog.cb_list_date_format->setCurrentIndex(dialog.cb_list_date_format->findData(QStringLiteral("yyyy/MM/dd")));
    dialog.cb_gallery_image_size->setCurrentIndex(0);
    dialog.cbApplicationLanguages->setCurrentIndex(dialog.cbApplicationLanguages->findData(QStringLiteral("fr")));
    // Both boxes start from the defaults, where they are ticked, so one click each turns them off.
    dialog.cbDeleteConfirmation->click();
    dialog.cbScanningSoundEnabled->click();
    DialogAnswerer answerer;
    // One folder is queued for the one chooser that the next click opens.
    answerer.queueFile(m_custom);
    dialog.tbBackupsPath->click();
    ok(dialog);
    QCOMPARE(settings->defaultCurrency, QStringLiteral("CHF"));
    QCOMPARE(CurrencyUtil::defaultCurrency(), QStringLiteral("CHF"));
    // The format text itself, whatever language it was shown in.
    QCOMPARE(settings->defaultDateFormat, QStringLiteral("yyyy/MM/dd"));
    QCOMPARE(DateTimeEditCustom::dateFormat(), QStringLiteral("yyyy/MM/dd"));
    QCOMPARE(settings->galleryImageMaxSize, -1);
    QCOMPARE(settings->appLanguage, QStringLiteral("fr"));
    // The setting and the switch are separate effects: one keeps the language for later, the other
    // changes the running interface.
    QCOMPARE(changedLanguage, QStringLiteral("fr"));
    QCOMPARE(settings->askUserConfirmationForDeletion, false);
    QCOMPARE(settings->scanningSoundEnabled, false);
    QCOMPARE(settings->backupsPath, m_custom);
    // OK had nothing to report. A failed save or refused switch that raised a message box would
    // show up here.
    QVERIFY(answerer.messages().isEmpty());
}

void TestUISettings::cancelChangesNothing()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    // The default stored as text is something OK would tidy away. That gives Cancel something to
    // leave alone even without a new choice.
    QSettings().setValue(spacesKey, defaultSpaces());
    // QSettings writes lazily. Without this the file read below could lack the value just set, and
    // the later comparison would see a change that is not the dialog's.
    QSettings().sync();
    QVERIFY(settings->save());
    const QString before = dump();
    const QByteArray store = bytesOf(QSettings().fileName());
    const QByteArray file = bytesOf(settings->settingsFilePath());

    UISettings dialog(nullptr, nullptr);
    dialog.cb_list_currency->setCurrentIndex(3);
    dialog.cb_list_date_format->setCurrentIndex(2);
    dialog.cb_gallery_image_size->setCurrentIndex(0);
    dialog.cbApplicationLanguages->setCurrentIndex(1);
    dialog.cbDeleteConfirmation->click();
    dialog.cbScanningSoundEnabled->click();
    dialog.gbWorkingPath->setChecked(true);
    emit dialog.gbWorkingPath->clicked(true);
    DialogAnswerer answerer;
    answerer.queueFile(m_custom);
    dialog.tbWorkingPath->click();
    dialog.dbbButtons->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // A folder was chosen before Cancel, so this shows that the choice alone does not count as a
    // change.
    QVERIFY(!dialog.spacesFolderChanged());
    QCOMPARE(dump(), before);
    // Flushed once more before the file is read, so that a write the dialog left pending in memory
    // cannot go unnoticed.
    QSettings().sync();
    QCOMPARE(bytesOf(QSettings().fileName()), store);
    QCOMPARE(bytesOf(settings->settingsFilePath()), file);
    QCOMPARE(CurrencyUtil::defaultCurrency(), QStringLiteral("EUR"));
}

// Changing the spaces folder also changes which settings.xml counts. Three sets of values meet
// here: the old folder's, the new folder's, and the one box changed in the dialog.
void TestUISettings::spacesChangeKeepsNewFolderSettings()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    // These two values are in memory only. They can reach the old folder's file just if OK saves
    // them there before it turns to the new folder.
    settings->currentCollection = QStringLiteral("Books");
    settings->galleryImageMaxSize = 800;
    // Each value differs from the one the dialog opens with, except the deletion question, which
    // is true in both. The click below makes that one false.
    m_home->writeFile(QStringLiteral("Elsewhere/Spaces/settings.xml"),
                      "<?xml version='1.0' encoding='UTF-8'?>\n<undefined>\n"
                      "    <current_collection val=\"Stamps\"/>\n"
                      "    <gallery_image_max_size val=\"2000\"/>\n"
                      "    <default_currency val=\"CHF\"/>\n"
                      "    <ask_user_confirmation_for_deletion val=\"true\"/>\n"
                      "</undefined>\n");
    UISettings dialog(nullptr, nullptr);
    dialog.gbWorkingPath->setChecked(true);
    emit dialog.gbWorkingPath->clicked(true);
    DialogAnswerer answerer;
    answerer.queueFile(m_custom);
    dialog.tbWorkingPath->click();
    dialog.cbDeleteConfirmation->click();
    ok(dialog);
    QVERIFY(dialog.spacesFolderChanged());
    QCOMPARE(settings->spacesFolderPath(), m_custom);
    // The new folder's own values, and this dialog's change over them.
    QCOMPARE(settings->currentCollection, QStringLiteral("Stamps"));
    // Trace of the size: 800 in memory when the dialog opens, 2000 in the new file, untouched by
    // the user. So 2000 wins in memory and 800 stays with the old folder.
    QCOMPARE(settings->galleryImageMaxSize, 2000);
    QCOMPARE(settings->defaultCurrency, QStringLiteral("CHF"));
    // The new folder's currency is also applied to the running program, although the dialog itself
    // showed EUR.
    QCOMPARE(CurrencyUtil::defaultCurrency(), QStringLiteral("CHF"));
    QCOMPARE(settings->askUserConfirmationForDeletion, false);
    // The old folder kept what it had.
    ApplicationSettings old;
    // Read into a separate object, so the singleton keeps the new folder's values while the old
    // file is examined.
    QVERIFY(old.loadFromFile(defaultSpaces() + QStringLiteral("settings.xml"), QString(), nullptr));
    QCOMPARE(old.currentCollection, QStringLiteral("Books"));
    QCOMPARE(old.galleryImageMaxSize, 800);
    // The box changed in the dialog went to the new folder alone.
    QCOMPARE(old.askUserConfirmationForDeletion, true);
    QVERIFY(answerer.messages().isEmpty());
}

void TestUISettings::languageChange()
{
    PrefixCatalogue french;
    // Here the switch does real work: it installs the catalogue, and Qt then tells the open dialog
    // about it. For another code it reports failure.
    UISettings::setLanguageSwitch({{"en", "fr"}, [&french](const QString &code) {
                                       if (code != QLatin1String("fr"))
                                           return false;
                                       QCoreApplication::installTranslator(&french);
                                       return true;
                                   }});
    UISettings dialog(nullptr, nullptr);
    dialog.show();
    dialog.label_web_app_url->setText(QStringLiteral("kept"));
    dialog.cbApplicationLanguages->setCurrentIndex(dialog.cbApplicationLanguages->findData(QStringLiteral("fr")));
    dialog.cb_gallery_image_size->setCurrentIndex(2);
    ok(dialog);
    // The change reaches the widgets through the event loop, so the first check waits for it. The
    // checks after it look at once, since the texts are rewritten together.
    QTRY_COMPARE(dialog.aGeneral->text(), QStringLiteral("FR General"));
    QCOMPARE(dialog.gbWorkingPath->title(), QStringLiteral("FR Working Path"));
    QVERIFY(dialog.lStep4->text().startsWith(QStringLiteral("FR 4.")));
    // The translated sentence has its own placeholder, so the picture must be put in again after
    // each retranslation.
    QVERIFY(dialog.lStep4->text().contains(UISettings::webImportPicture()));
    // The dots are not a translatable text and stay without prefix.
    QCOMPARE(dialog.tbWorkingPath->text(), QStringLiteral("..."));
    // The lists are filled again, their choices kept.
    QCOMPARE(dialog.cb_gallery_image_size->itemText(0), QStringLiteral("FR Preserved image size"));
    QCOMPARE(dialog.cb_gallery_image_size->currentIndex(), 2);
    QCOMPARE(dialog.cbApplicationLanguages->currentData().toString(), QStringLiteral("fr"));
    // The catalogue is a local object and must be uninstalled before it goes. Removing it causes
    // another language change, which is delivered here while the dialog still exists.
    QCoreApplication::removeTranslator(&french);
    QCoreApplication::processEvents();
}

// The word in each row picks which check runs after the switch; the steps before are nearly the
// same for all.
void TestUISettings::ownTextsFollowALanguageChange_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("system date format") << QStringLiteral("date");
    QTest::newRow("collection buttons' tip") << QStringLiteral("tip");
    QTest::newRow("key button, key shown") << QStringLiteral("key");
    QTest::newRow("language the interface speaks") << QStringLiteral("language");
}

// The texts the dialog writes itself, and its choice of language, after the interface has
// switched under it (an imported translation does so while the dialog is open).
void TestUISettings::ownTextsFollowALanguageChange()
{
    QFETCH(QString, text);
    PrefixCatalogue french;
    QString spoken = QStringLiteral("en");
    // The third function tells which language the interface speaks now. The test installs the
    // catalogue itself, so the change does not pass through OK or the second function.
    UISettings::setLanguageSwitch({{"en", "fr"}, [](const QString &) { return true; }, [&spoken] { return spoken; }});
    ApplicationSettings::instance()->appLanguage = QStringLiteral("en");
    UISettings dialog(nullptr, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.cbApplicationLanguages->currentData().toString(), QStringLiteral("en"));
    // The button's text depends on its state. It is checked before the switch, so a retranslation
    // that ignored the state would bring back the wrong one of its two texts.
    if (text == QLatin1String("key"))
        dialog.pbShowRequestKey->setChecked(true);
    // Changed before the catalogue is installed, because the dialog asks for the spoken language
    // while it handles the change that follows.
    spoken = QStringLiteral("fr");
    QCoreApplication::installTranslator(&french);
    QTRY_COMPARE(dialog.aGeneral->text(), QStringLiteral("FR General"));
    // Only the beginning is compared. What follows the bracket comes from the system's format and
    // differs between machines.
    if (text == QLatin1String("date"))
        QVERIFY2(dialog.cb_list_date_format->itemText(0).startsWith(QStringLiteral("FR System date format (")),
                 qPrintable(dialog.cb_list_date_format->itemText(0)));
    if (text == QLatin1String("tip"))
        QCOMPARE(dialog.bt_import_coll_translation->toolTip(), QStringLiteral("FR Open a collection first."));
    if (text == QLatin1String("key"))
        QCOMPARE(dialog.pbShowRequestKey->text(), QStringLiteral("FR Hide the key"));
    // The stored language is still "en" at this point. The list follows what the interface speaks,
    // not the setting.
    if (text == QLatin1String("language"))
        QCOMPARE(dialog.cbApplicationLanguages->currentData().toString(), QStringLiteral("fr"));
    QCoreApplication::removeTranslator(&french);
    QCoreApplication::processEvents();
    // Without a keyring here, the key shown leaves a notice for the next OK: not this test's.
    SecretStore::instance()->takePendingMessage();
}

void TestUISettings::pagesAvailable()
{
    const QString before = dump();
    // Both arguments are null: no collection is open, so what needs one has to be disabled while
    // the rest works.
    UISettings dialog(nullptr, nullptr);
    // The search drivers' page is live (onlineDbPage): no collection open, so its warning shows.
    QVERIFY(dialog.gbImport->isEnabled());
    QVERIFY(!dialog.sbpwEditor->toolTip().contains(QStringLiteral("not available yet")));
    QVERIFY(dialog.groupBox_6->isEnabled());
    QVERIFY(!dialog.groupBox_6->toolTip().contains(QStringLiteral("not available yet")));
    QVERIFY(dialog.cbScanningSoundEnabled->isEnabled());
    // The translation buttons work (tst_translationexchange); a collection's need the collection.
    for (QPushButton *button : {dialog.bt_export_app_translation, dialog.bt_import_app_translation}) {
        QVERIFY(button->isEnabled());
        QVERIFY(!button->toolTip().contains(QStringLiteral("not available yet")));
    }
    for (QPushButton *button : {dialog.bt_export_coll_translation, dialog.bt_import_coll_translation})
        QVERIFY(!button->isEnabled());
    ok(dialog);
    // OK on an untouched dialog leaves the settings as they were, even with every page built.
    QCOMPARE(dump(), before);
}

void TestUISettings::onlineDbPage_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("Cancel") << false;
    QTest::newRow("OK") << true;
}

// Unticking a driver on the page reaches the settings only through OK.
void TestUISettings::onlineDbPage()
{
    QFETCH(bool, confirm);
    // Registered here: the other tests' settings have no driver to be completed with.
    SearchDriverFactory::registerGenericBackend(960, QStringLiteral("PageTest"), &setupPageTestBackend);
    // A reference into the singleton, so the checks after closing see the real list. It is emptied
    // at both ends of the test, because the driver's properties must not stay for the tests that
    // follow.
    XmlObjectMappingList &stored = ApplicationSettings::instance()->backendsProperties;
    stored.clear();
    stored.append(SearchDriverFactory::createProperties(960));
    UISettings dialog(nullptr, nullptr);
    dialog.show();
    dialog.aImport->trigger();
    QCheckBox *showAll = dialog.sbpwEditor->form()->cb_show_all_web_import_plugin;
    // A check box reacts on its indicator and text, not on its full width when a layout stretches
    // it. The click goes 8 pixels from the left edge instead of the centre.
    QTest::mouseClick(showAll, Qt::LeftButton, Qt::NoModifier, QPoint(8, showAll->height() / 2));
    QListWidget *list = dialog.sbpwEditor->list();
    QCOMPARE(list->count(), 1);
    const QRect row = list->visualItemRect(list->item(0));
    // Item rectangles are in the viewport's coordinates, so the click goes to the viewport. The
    // tick box is about square at the row's left: a row 20 high starting at 0 is clicked at x =
    // 12.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(row.left() + row.height() / 2 + 2, row.center().y()));
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    if (confirm)
        ok(dialog);
    else
        dialog.dbbButtons->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(stored.items.size(), 1);
    // With OK the driver must be off, with Cancel still on, hence the negation.
    QCOMPARE(qobject_cast<SearchDriverProperties *>(stored.items.first())->isEnabled(), !confirm);
    stored.clear();
}

void TestUISettings::scanningPage_data()
{
    QTest::addColumn<bool>("configured");
    QTest::newRow("service of the installation") << true;
    QTest::newRow("no service") << false;
}

// The identifier and the key are what the user types into the phone; the key stays off the
// screen until asked for. Without a service the page says so and offers neither.
void TestUISettings::scanningPage()
{
    QFETCH(bool, configured);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("search_services.ini")));
    // The file is created in both rows. "No service" therefore means a configuration file without
    // the entry, not a missing file.
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (configured)
        file.write("[MobileScanner]\nServiceAddress=https://scan.invalid\n");
    // Closing flushes the text to disk, so the configuration can read it when its path is set.
    file.close();
    SearchServiceConfiguration::setFilePath(file.fileName());
    // Taken before the dialog is built, so the last comparison can tell whether opening the page
    // or showing the key made a new one.
    const QString key = MobileBarcodeScanner::requestKey();
    UISettings dialog(nullptr, nullptr);
    dialog.show();
    // isVisible() is true only on the current page of a shown window, so the scanning page has to
    // be in front before the checks below mean anything.
    dialog.aScanning->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.pbShowRequestKey->isVisible(), configured);
    QCOMPARE(dialog.lScanningLogin->isVisible(), configured);
    QCOMPARE(dialog.lScanningPassword->isVisible(), configured);
    if (!configured) {
        QCOMPARE(dialog.label_web_app_url->text(),
                 QStringLiteral("The mobile scanning service is not configured here."));
        TestSupport::grabForReview(&dialog, QStringLiteral("preferences-scanning-unconfigured"));
        // The temporary folder goes when this function returns, so the configuration stops
        // pointing into it on this way out too.
        SearchServiceConfiguration::setFilePath(QString());
        return;
    }
    // The page shows the full address to open, the configured one with /index.php added.
    QVERIFY(dialog.label_web_app_url->text().contains(QStringLiteral("https://scan.invalid/index.php")));
    QVERIFY(dialog.lScanningLogin->text().contains(MobileBarcodeScanner::userId()));
    QVERIFY(!dialog.lScanningPassword->text().contains(key));
    QTest::mouseClick(dialog.pbShowRequestKey, Qt::LeftButton);
    QVERIFY(dialog.lScanningPassword->text().contains(key));
    QCOMPARE(dialog.pbShowRequestKey->text(), QStringLiteral("Hide the key"));
    TestSupport::grabForReview(&dialog, QStringLiteral("preferences-scanning-key"));
    // A second click hides the key again, so showing it is a toggle and not a one-way step.
    QTest::mouseClick(dialog.pbShowRequestKey, Qt::LeftButton);
    QVERIFY(!dialog.lScanningPassword->text().contains(key));
    // The key kept is the one the phone was given.
    QCOMPARE(MobileBarcodeScanner::requestKey(), key);
    SearchServiceConfiguration::setFilePath(QString());
}

// Leaves pictures of the pages to look at. Its only check is that the window appears.
void TestUISettings::grab()
{
    ApplicationSettings::instance()->appLanguage = QStringLiteral("fr");
    UISettings dialog(nullptr, nullptr);
    dialog.setWindowTitle(QStringLiteral("Settings..."));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QAction *> pages{dialog.aGeneral, dialog.aLanguages, dialog.aImport, dialog.aScanning};
    for (QAction *page : pages) {
        page->trigger();
        // The action's name gives the picture's: the leading letter is cut and the rest lowered,
        // so aGeneral becomes preferences-general.
        TestSupport::grabForReview(&dialog, QStringLiteral("preferences-") + page->objectName().mid(1).toLower());
    }
}

// The Q_OBJECT class is defined in this source file, so moc's result has to be included here or
// its meta-object would be missing at link time.
QTEST_MAIN(TestUISettings)
#include "tst_uisettings.moc"
