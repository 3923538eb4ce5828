/*
 * Runs the settings dialog: the constructor fills the lists, loads the current settings into the
 * widgets and keeps a snapshot of what they show. Edits stay in the widgets until OK, when the
 * spaces folder is checked, the choices are compared with the snapshot and only the changed ones
 * are written to ApplicationSettings. The translation buttons work apart from that and act at
 * once, passing texts between CSV files and either the program or the open collection. A language
 * change while the dialog is open rebuilds the translated lists and puts the selections back. The
 * languages on offer, and the way to switch between them, come from a replaceable set of functions
 * shared by the whole process.
 */
#include "uisettings.h"

#include "applicationsettings.h"
#include "bwlocalization.h"
#include "bwlocalizationlanguageschooser.h"
#include "collectionspace.h"
#include "csvtranslator.h"
#include "currencyutil.h"
#include "datetimeeditcustom.h"
#include "debuglog.h"
#include "dialogseam.h"
#include "guilocalizationcontext.h"
#include "guiproxy.h"
#include "masklayoutfactory.h"
#include "mobilebarcodescanner.h"
#include "readonlyfield.h"
#include "searchdriverfactory.h"
#include "secretstore.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace
{

// The first entry, -1, stands for keeping the image's size; the others are edge lengths in
// ascending order. fillTranslatedLists relies on both when it inserts an extra size.
const int gallerySizes[] = {-1, 300, 600, 800, 1024, 1600, 2000, 2500};

// One instance for the process, created at the first call, so it can be used whatever the order in
// which other static objects are set up.
UISettings::LanguageSwitch &installedSwitch()
{
    static UISettings::LanguageSwitch languages;
    return languages;
}

// Selects by the stored data and not by the visible text, which changes with the language. A
// fallback of -1 leaves nothing selected, and currentData is then invalid; saveSettings checks for
// that where it matters.
void selectData(QComboBox *combo, const QVariant &data, int fallback)
{
    const int index = combo->findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(index >= 0 ? index : fallback);
}

// QDir compares the folders, not the spelling: "/data/a" and "/data/b/../a" are equal where both
// lead to the same directory. A plain string comparison would take them for two folders.
bool sameFolder(const QString &a, const QString &b)
{
    return QDir(a) == QDir(b);
}

// The spaces folder must be a folder this user can write: a path that is none (under a regular
// file, gone, read-only) would be dropped silently for the default at the next read.
bool usableSpacesFolder(const QString &path, QString *error)
{
    // An empty path passes, because it means the default folder. The error text is written only on
    // failure, and the pointer must not be null then.
    const QFileInfo folder(path);
    if (path.isEmpty() || (folder.isDir() && folder.isWritable()))
        return true;
    *error = QCoreApplication::translate("UISettings", "The folder \"%1\" can't hold your collections: it is not a "
                                                       "folder you can write to. Choose another one.")
                 .arg(QDir::toNativeSeparators(path));
    return false;
}

} // namespace

// Replaces the functions for dialogs built later; an open one keeps its copy until it reads them
// again. Passing an empty LanguageSwitch brings BwLocalization back.
void UISettings::setLanguageSwitch(const LanguageSwitch &languages)
{
    installedSwitch() = languages;
}

UISettings::LanguageSwitch UISettings::languageSwitch()
{
    LanguageSwitch languages = installedSwitch();
    // switchTo decides for the whole set: without it all three members come from BwLocalization,
    // even if a list was installed. With it the installed members are used as they are, so current
    // may be empty and has to be tested before a call.
    if (!languages.switchTo) {
        languages.available = BwLocalization::availableLanguages();
        languages.switchTo = &BwLocalization::setCurrentLanguage;
        languages.current = &BwLocalization::currentLanguage;
    }
    return languages;
}

QString UISettings::webImportPicture()
{
    return QStringLiteral("<img src=\"%1\" style=\"/*vertical-align: middle;*/\" />")
        .arg(QStringLiteral(":/collection_templates/collection_templates/actions/action_web_import.png"));
}

// The order matters here: widgets first, then the lists, then the stored values, and the snapshot
// last. A proxy may be null; the collection parts are then switched off.
UISettings::UISettings(QWidget *parent, GuiProxy *proxy) : QDialog(parent), guiProxy(proxy), languages(languageSwitch())
{
    setupUi(this);
    ReadOnlyField::apply(leWorkingPath);
    ReadOnlyField::apply(leBackupsPath);
    // Brings the two value labels in front of siblings that share their space.
    lScanningLogin->raise();
    lScanningPassword->raise();
    // As the layout's menu bar, the toolbar sits at the top edge, outside the layout's margins.
    verticalLayout->setMenuBar(tbActions);
    // The form's text holds a placeholder for the picture. Each retranslateUi puts the placeholder
    // back, so changeEvent has to fill it again.
    lStep4->setText(lStep4->text().arg(webImportPicture()));

    // The platform's own style stays: the one this was drawn for does not exist here.
    tbActions->setStyleSheet(QStringLiteral(".QToolBar{ border: 0; }"));
    // The numbers are page indexes in swPages: triggering aImport passes 2 to setCurrentIndex.
    // Reordering the pages means changing them too.
    aGeneral->setData(0);
    aLanguages->setData(1);
    aImport->setData(2);
    aScanning->setData(3);
    pagesGroup = new QActionGroup(this);
    pagesGroup->setExclusive(true);
    for (QAction *action : {aGeneral, aLanguages, aImport, aScanning})
        pagesGroup->addAction(action);
    connect(pagesGroup, &QActionGroup::triggered, this, &UISettings::pagesGroup_triggered);

    const QStringList currencies = CurrencyUtil::currencyList();
    for (const QString &code : currencies)
        cb_list_currency->addItem(QStringLiteral("%1 (%2)").arg(CurrencyUtil::notation(code), code), code);

    // Working copies of the drivers' settings, handed back on OK.
    sbpwEditor->setDriverInfos(guiProxy ? guiProxy->collectionSpace() : nullptr, SearchDriverFactory::infos());
    sbpwEditor->setBackendsProperties(ApplicationSettings::instance()->backendsProperties);

    // The key is typed into a device: on screen only while the user asks for it.
    connect(pbShowRequestKey, &QPushButton::toggled, this, &UISettings::showRequestKey);
    // The keyring may answer after the key was asked for. Running showRequestKey again replaces
    // the dots with the key if the button is still pressed, and otherwise keeps it masked.
    connect(SecretStore::instance(), &SecretStore::fetched, this,
            [this] { showRequestKey(pbShowRequestKey->isChecked()); });
    // A collection's texts need the collection.
    if (!collectionOpen()) {
        for (QPushButton *button : {bt_export_coll_translation, bt_import_coll_translation})
            button->setEnabled(false);
    }

    ApplicationSettings *settings = ApplicationSettings::instance();
    const int stored = settings->galleryImageMaxSize;
    // A stored size outside the table, such as 1200, is remembered so that fillTranslatedLists can
    // offer it. It has to be known before the first fill.
    if (std::find(std::begin(gallerySizes), std::end(gallerySizes), stored) == std::end(gallerySizes))
        extraGallerySize = stored;

    fillTranslatedLists();
    // Goes through the group's triggered signal to show page 0, so the connection and the action
    // data must already be there.
    aGeneral->trigger();
    loadSettings();
    // loadSettings does not cover the language and the image size, so they are selected here.
    // Finding no match leaves them unselected, which saveSettings treats as no choice.
    selectData(cbApplicationLanguages, settings->appLanguage, -1);
    selectData(cb_gallery_image_size, stored, -1);
    // The reference for saveSettings. Taken any earlier, values that were merely loaded would
    // count as the user's changes.
    initial = shownNow();
    setFixedSize(size());
}

UISettings::~UISettings() = default;

// Used for the snapshot at the start and again on OK, so both sides of the comparison are read in
// the same way. The lists give their stored data, not their texts.
UISettings::Shown UISettings::shownNow() const
{
    Shown shown;
    shown.workingPath = gbWorkingPath->isChecked() ? leWorkingPath->text() : QString();
    shown.backupsPath = leBackupsPath->text();
    shown.gallerySize = cb_gallery_image_size->currentData();
    shown.currency = cb_list_currency->currentData();
    shown.dateFormat = cb_list_date_format->currentData();
    shown.language = cbApplicationLanguages->currentData();
    shown.deleteConfirmation = cbDeleteConfirmation->isChecked();
    shown.scanningSound = cbScanningSoundEnabled->isChecked();
    return shown;
}

// Rebuilds whatever depends on the interface language. For each list the current data is read
// before clear() and selected again afterwards, so a choice not yet confirmed survives. On the
// first call the lists are empty and there is nothing to restore.
void UISettings::fillTranslatedLists()
{
    const QVariant language = cbApplicationLanguages->currentData();
    cbApplicationLanguages->clear();
    qCDebug(tarviskDiagnostics) << "list_existing_langs=" << languages.available;
    for (const QString &code : qAsConst(languages.available))
        cbApplicationLanguages->addItem(QIcon(BwLocalization::flagPixmap(QLocale(code))),
                                        BwLocalization::languageName(code, code), code);
    selectData(cbApplicationLanguages, language, -1);

    const QVariant size = cb_gallery_image_size->currentData();
    cb_gallery_image_size->clear();
    QList<int> values(std::begin(gallerySizes), std::end(gallerySizes));
    // A size set elsewhere stays on offer, in its place, so that OK keeps it.
    if (extraGallerySize != 0) {
        // The search starts after the -1 entry and stops at the first larger size: 1200 goes in
        // before 1600, and 3000 at the end. A negative size goes right behind -1, and 0 means
        // there is no extra size.
        auto at = std::find_if(values.begin() + 1, values.end(), [this](int v) { return v > extraGallerySize; });
        values.insert(extraGallerySize < 0 ? values.begin() + 1 : at, extraGallerySize);
    }
    for (int value : qAsConst(values)) {
        const QString text = value == -1 ? tr("Preserved image size") : QStringLiteral("%1x%2").arg(value).arg(value);
        cb_gallery_image_size->addItem(text, value);
    }
    selectData(cb_gallery_image_size, size, -1);

    // The first row carries an empty string, which is also how the setting says "use the system's
    // format". It is the fallback as well, so a format no longer on offer ends up there.
    const QVariant dateFormat = cb_list_date_format->currentData();
    cb_list_date_format->clear();
    cb_list_date_format->addItem(
        QStringLiteral("%1 (%2)").arg(tr("System date format"),
                                      DateTimeEditCustom::formatPlaceholder(DateTimeEditCustom::localeDateFormat())),
        QString());
    const QStringList formats = DateTimeEditCustom::availableDateFormats();
    for (const QString &format : formats)
        cb_list_date_format->addItem(DateTimeEditCustom::formatPlaceholder(format), format);
    selectData(cb_list_date_format, dateFormat, 0);

    if (!collectionOpen()) {
        for (QPushButton *button : {bt_export_coll_translation, bt_import_coll_translation})
            button->setToolTip(tr("Open a collection first."));
    }

    // The label's text format is set in both branches, since this runs again and the label may
    // hold the other kind. The address is escaped because it goes into markup.
    const QString address = MobileBarcodeScanner::webAppUrl();
    if (address.isEmpty()) {
        label_web_app_url->setTextFormat(Qt::PlainText);
        label_web_app_url->setText(tr("The mobile scanning service is not configured here."));
    } else {
        label_web_app_url->setTextFormat(Qt::RichText);
        label_web_app_url->setText(
            QStringLiteral("<a style=\"text-decoration: none; font-size:13px; font-weight: bold; color: #0000ff;\" "
                           "href=\"%1\">%1</a>")
                .arg(address.toHtmlEscaped()));
    }
}

// The value is escaped because the label shows markup: a "<" in a key would otherwise be read as
// the start of a tag and part of the key would vanish.
QString UISettings::scanningValue(const QString &value)
{
    return QStringLiteral("<span style=\"text-decoration: none; font-weight: bold; font-size: 14px; color: "
                          "#990000;\">%1</span>")
        .arg(value.toHtmlEscaped());
}

void UISettings::showRequestKey(bool shown)
{
    pbShowRequestKey->setText(shown ? tr("Hide the key") : tr("Show the key"));
    // Returns before the key is asked for, so a masked label never fetches it. The number of dots
    // is fixed and says nothing about the key's length.
    if (!shown) {
        lScanningPassword->setText(scanningValue(QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022")));
        return;
    }
    const QString key = MobileBarcodeScanner::requestKey();
    // A key the keyring has not given back yet comes with requestKeyKnown.
    lScanningPassword->setText(scanningValue(key.isEmpty() ? QStringLiteral("...") : key));
}

// retranslateUi resets the texts to those of the form, so whatever was filled in by code has to be
// filled in again after it: the picture, the lists and the key button with its label.
void UISettings::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi(this);
        lStep4->setText(lStep4->text().arg(webImportPicture()));
        // An imported language switches the interface while this dialog is open: it is offered
        // and shown as the interface's.
        languages = languageSwitch();
        fillTranslatedLists();
        if (languages.current) {
            // The new interface language overrides the selection that fillTranslatedLists has just
            // restored. If it is not on offer, that selection stays.
            const int index = cbApplicationLanguages->findData(languages.current(), Qt::UserRole,
                                                               Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index >= 0)
                cbApplicationLanguages->setCurrentIndex(index);
        }
        showRequestKey(pbShowRequestKey->isChecked());
    }
}

// Puts the stored values into the widgets without changing a setting. The constructor adds the
// language and the image size and then takes the snapshot.
void UISettings::loadSettings()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    // The currency and date format the program uses now; an empty setting shows as such.
    selectData(cb_list_currency,
               settings->defaultCurrency.isEmpty() ? CurrencyUtil::defaultCurrency() : settings->defaultCurrency, 0);
    const QString format = DateTimeEditCustom::dateFormat();
    // The system row is chosen only if the setting is empty and the format in use really is the
    // locale's. With an empty setting but another format in use, that format is selected instead.
    const bool systemFormat = settings->defaultDateFormat.isEmpty() && format == DateTimeEditCustom::localeDateFormat();
    selectData(cb_list_date_format, systemFormat ? QString() : format, 0);
    cbDeleteConfirmation->setChecked(settings->askUserConfirmationForDeletion);
    loadSpacesFolder();
    loadBackupsFolder();
    cbScanningSoundEnabled->setChecked(settings->scanningSoundEnabled);
    const bool configured = MobileBarcodeScanner::isConfigured();
    lScanningLogin->setVisible(configured);
    lScanningPassword->setVisible(configured);
    pbShowRequestKey->setVisible(configured);
    // Without a configured service the login and key are neither shown nor asked for.
    if (configured) {
        lScanningLogin->setText(scanningValue(MobileBarcodeScanner::userId()));
        showRequestKey(pbShowRequestKey->isChecked());
    }
}

// customSpacesFolder holds the user's own folder and is empty for the default. A stored folder
// that no longer exists counts as the default, so the box is then unticked and the default path
// shown.
void UISettings::loadSpacesFolder()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    QString folder = settings->spacesFolderPath();
    if (!QFileInfo::exists(folder))
        folder.clear();
    customSpacesFolder = folder == settings->defaultSpacesFolderPath() ? QString() : folder;
    if (folder.isEmpty())
        folder = settings->defaultSpacesFolderPath();
    // setChecked does not emit clicked, so on_gbWorkingPath_clicked does not run; the button's
    // visibility and the path are therefore set here.
    gbWorkingPath->setChecked(!customSpacesFolder.isEmpty());
    tbWorkingPath->setVisible(gbWorkingPath->isChecked());
    leWorkingPath->setText(gbWorkingPath->isChecked() ? customSpacesFolder : folder);
}

void UISettings::loadBackupsFolder()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    QString folder = settings->backupsFolderPath();
    if (folder.isEmpty() || !QFileInfo::exists(folder))
        folder = settings->defaultBackupsFolderPath();
    leBackupsPath->setText(folder);
}

void UISettings::pagesGroup_triggered(QAction *action)
{
    swPages->setCurrentIndex(action->data().toInt());
}

// Unticking shows the default path but keeps customSpacesFolder, so ticking again brings the
// user's folder back. With none chosen yet the field becomes empty, which OK accepts as the
// default.
void UISettings::on_gbWorkingPath_clicked(bool checked)
{
    leWorkingPath->setText(checked ? customSpacesFolder : ApplicationSettings::instance()->defaultSpacesFolderPath());
    tbWorkingPath->setVisible(checked);
}

void UISettings::on_tbWorkingPath_clicked()
{
    const QString start =
        customSpacesFolder.isEmpty() ? ApplicationSettings::instance()->defaultSpacesFolderPath() : customSpacesFolder;
    const QString chosen = DialogSeam::getExistingDirectory(this, tr("Choose a folder for your spaces"), start);
    // A cancelled choice comes back empty and leaves the folder as it was.
    if (chosen.isEmpty())
        return;
    customSpacesFolder = chosen;
    leWorkingPath->setText(chosen);
}

void UISettings::on_tbBackupsPath_clicked()
{
    QString start = leBackupsPath->text();
    // The field may name a folder that is gone, so browsing then starts in the user's documents.
    if (!QFileInfo::exists(start))
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString chosen = DialogSeam::getExistingDirectory(this, tr("Choose a folder for your backups"), start);
    if (!chosen.isEmpty())
        leBackupsPath->setText(chosen);
}

// The tests run from left to right, each guarding the pointer used by the next. Slots that use
// guiProxy without a check of their own call this first.
bool UISettings::collectionOpen() const
{
    return guiProxy && guiProxy->collectionSpace() && guiProxy->collectionSpace()->isOpen();
}

// Shared by the four export and import slots, so they use the same folder and the same session
// file, and a pair used in one is suggested in the next.
CSVTranslatorOptions UISettings::translatorOptions()
{
    CSVTranslatorOptions options;
    options.parentWidget = this;
    options.translationsFolder = QDir::cleanPath(ApplicationSettings::instance()->translationsFolderPath());
    options.sessionFile = QDir(options.translationsFolder).filePath(QStringLiteral("traductor.xml"));
    options.targetLanguages =
        QStringList{QStringLiteral("pt"), QStringLiteral("es"), QStringLiteral("de"), QStringLiteral("it")};
    return options;
}

// Loads the session into the caller's translator, and the chooser opens with the pair stored
// there. On cancel it returns false and leaves both output strings untouched.
bool UISettings::chooseLanguagePair(CSVTranslator &translator, QString *source, QString *target)
{
    translator.loadSession();
    const QStringList baseNames = BwLocalization::translationFileNames();
    // Only the first base name counts: "app" would give the pattern "app*.ts", and the languages
    // of the matching files become the possible sources.
    const QString pattern = baseNames.isEmpty() ? QString() : QStringLiteral("%1*.ts").arg(baseNames.first());
    BwLocalizationLanguagesChooser chooser(this);
    chooser.setSourceLanguages(BwLocalization::languagesOfFiles(BwLocalization::referenceFolders(), pattern));
    chooser.setTargetLanguages(translator.options().targetLanguages);
    chooser.setSourceLanguage(translator.session().sourceLocale);
    chooser.setTargetLanguage(translator.session().targetLocale);
    if (chooser.exec() != QDialog::Accepted)
        return false;
    *source = chooser.sourceLanguage();
    *target = chooser.targetLanguage();
    return true;
}

void UISettings::on_bt_export_app_translation_clicked()
{
    CSVTranslator translator;
    translator.setOptions(translatorOptions());
    QString source;
    QString target;
    if (chooseLanguagePair(translator, &source, &target))
        translator.exportCSV(source, target);
}

void UISettings::on_bt_import_app_translation_clicked()
{
    CSVTranslator translator;
    translator.setOptions(translatorOptions());
    if (!translator.importCSV())
        return;
    // No language chooser here: once importCSV has succeeded, the session tells which language was
    // imported.
    const QString code = translator.session().targetLocale;
    ApplicationSettings::instance()->appLanguage = code;
    // The imported language has joined the registry's list: it is offered, and chosen.
    languages = languageSwitch();
    fillTranslatedLists();
    const int index = cbApplicationLanguages->findData(code, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        cbApplicationLanguages->setCurrentIndex(index);
}

void UISettings::on_bt_export_coll_translation_clicked()
{
    if (!collectionOpen())
        return;
    CSVTranslatorOptions options = translatorOptions();
    // The collection's name leads the file name: "Coins" gives the prefix "Coins__".
    options.fileNamePrefix = guiProxy->collectionSpace()->name() + QStringLiteral("__");
    CSVTranslator translator;
    translator.setOptions(options);
    QString source;
    QString target;
    if (!chooseLanguagePair(translator, &source, &target))
        return;
    const QString path = translator.getExportFileName(source, target);
    if (path.isEmpty())
        return;
    GuiLocalizationContext context(GuiLocalizationContext::PairTexts);
    context.sourceLanguage = source;
    context.targetLanguage = target;
    // With PairTexts, localize collects the texts into context.translations, which the loop turns
    // into CSV entries. Both languages have to be set before the call.
    guiProxy->localize(context);
    CSVTranslationEntries entries;
    for (auto it = context.translations.constBegin(); it != context.translations.constEnd(); ++it)
        entries.insert(it.key(), CSVTranslationEntry{it.value(), 0, QString()});
    if (!translator.writeCSV(path, entries))
        return;
    // Comes after the file is written, so a cancelled or failed export does not replace the
    // remembered pair.
    translator.saveSession();
    translator.showExportResult(entries.size());
}

// Each step that can fail or be cancelled comes before localize, so an early return leaves the
// collection's texts unchanged.
void UISettings::on_bt_import_coll_translation_clicked()
{
    if (!collectionOpen())
        return;
    CSVTranslator translator;
    translator.setOptions(translatorOptions());
    translator.loadSession();
    const QString path = translator.getImportFileName(QString(), QString());
    if (path.isEmpty())
        return;
    QString source;
    QString target;
    // The two languages come from the file's name alone, so a renamed file may be refused even
    // though its contents are fine.
    if (!CSVTranslator::localesFromFileName(path, &source, &target)) {
        DialogSeam::information(this, QString(),
                                QStringLiteral("Can't get source/target locale from filename, cancel."));
        return;
    }
    CSVTranslationEntries entries;
    if (!translator.readCSV(path, &entries))
        return;
    GuiLocalizationContext context(GuiLocalizationContext::WriteTexts);
    context.sourceLanguage = source;
    context.targetLanguage = target;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        context.translations.insert(it.key(), it->text);
    // Here the direction is reversed: with WriteTexts the context carries the texts in. The mask
    // layouts are saved afterwards so that they are stored with the new texts.
    guiProxy->localize(context);
    if (MaskLayoutFactory *masks = guiProxy->maskFactory())
        masks->saveAll();
    translator.saveSession();
    translator.showImportResult(entries.size());
}

void UISettings::on_dbbButtons_clicked(QAbstractButton *button)
{
    if (dbbButtons->standardButton(button) == QDialogButtonBox::Ok) {
        QString error;
        // Checked before anything is written: on failure the dialog stays open and no setting has
        // changed. With the box unticked the default folder is in use and needs no check.
        if (gbWorkingPath->isChecked() && !usableSpacesFolder(leWorkingPath->text(), &error)) {
            DialogSeam::warning(this, windowTitle(), error);
            return;
        }
        saveSettings();
        // Follows saveSettings, which may load the settings of a newly chosen folder; the drivers'
        // edits are written on top of those.
        sbpwEditor->saveBackendsProperties(ApplicationSettings::instance()->backendsProperties);
        // Keys entered while no keyring can keep them: the user is told once.
        const DialogSeam::MessageRequest secrets = SecretStore::instance()->takePendingMessage();
        if (!secrets.text.isEmpty())
            DialogSeam::message(this, secrets);
        accept();
    } else {
        reject();
    }
}

// Works in a fixed order: save the old folder's settings, switch folders, load what the new one
// holds, and only then apply the user's changes on top.
void UISettings::saveSettings()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    const Shown now = shownNow();

    // A folder equal to the default is stored as an empty string, and so is an empty field. Both
    // then mean "the default", wherever that lies.
    QString spaces = leWorkingPath->text();
    if (sameFolder(spaces, settings->defaultSpacesFolderPath()))
        spaces.clear();
    QString backups = leBackupsPath->text();
    if (sameFolder(backups, settings->defaultBackupsFolderPath()))
        backups.clear();

    // The old folder keeps its own settings; the new one's are read before ours apply.
    const bool moving = QSettings().value(QStringLiteral("collection_spaces_path"), QString()).toString() != spaces;
    // The settings still belong to the old folder at this point, so they are saved before
    // setSpacesFolderPath redirects them. A failed save is reported but does not stop the move.
    if (moving && QFileInfo(settings->spacesFolderPath()).isDir()) {
        QString error;
        if (!settings->save(&error))
            DialogSeam::warning(this, windowTitle(), error);
    }
    // The same folder written otherwise (the default spelled out, then left blank) is no move:
    // the open collection stays open.
    const QString storedBefore = QSettings().value(ApplicationSettings::spacesFolderKey(), QString()).toString();
    const QString chosen = spaces.isEmpty() ? settings->defaultSpacesFolderPath() : spaces;
    spacesChanged =
        settings->setSpacesFolderPath(spaces) && (storedBefore.isEmpty() || !sameFolder(storedBefore, chosen));
    // A new folder without a settings file has nothing to load, so the values in memory carry on
    // there.
    if (spacesChanged && QFileInfo::exists(settings->settingsFilePath())) {
        settings->load();
        const DialogSeam::MessageRequest message = settings->takePendingMessage();
        if (!message.text.isEmpty())
            DialogSeam::message(this, message);
    }

    // Only what differs from the snapshot is written. If the user changes nothing but the folder,
    // the currency just loaded from there stays; writing each widget's value would overwrite it
    // with the old folder's.
    if (now.currency != initial.currency)
        settings->defaultCurrency = now.currency.toString();
    if (now.dateFormat != initial.dateFormat)
        settings->defaultDateFormat = now.dateFormat.toString();
    if (now.backupsPath != initial.backupsPath)
        settings->backupsPath = backups;
    // An invalid value means that nothing is selected in the list; toInt would turn it into 0.
    if (now.gallerySize != initial.gallerySize && now.gallerySize.isValid())
        settings->galleryImageMaxSize = now.gallerySize.toInt();
    if (now.deleteConfirmation != initial.deleteConfirmation)
        settings->askUserConfirmationForDeletion = now.deleteConfirmation;
    if (now.scanningSound != initial.scanningSound)
        settings->scanningSoundEnabled = now.scanningSound;
    const bool newLanguage = now.language != initial.language && now.language.isValid();
    if (newLanguage)
        settings->appLanguage = now.language.toString();

    // Done even without a change by the user, since loading another folder's settings may have
    // brought in other defaults.
    CurrencyUtil::setDefaultCurrency(settings->defaultCurrency);
    DateTimeEditCustom::setDefaultDateFormat(settings->defaultDateFormat);
    // Comes last, after the setting is stored. If there is no switching function or it returns
    // false, the user is told that the language takes effect at the next start.
    if (newLanguage && !(languages.switchTo && languages.switchTo(settings->appLanguage)))
        DialogSeam::information(this, windowTitle(),
                                tr("The interface will be in the chosen language at the next start."));
}
