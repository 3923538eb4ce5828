#ifndef UISETTINGS_H
#define UISETTINGS_H

#include "ui_uisettings.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class GuiProxy;
class QAbstractButton;
class QActionGroup;
class CSVTranslator;
struct CSVTranslatorOptions;

// The preferences dialog: folders, gallery picture size, currency, date format, deletion
// confirmation, interface language and scanner sound, on four pages. It edits the
// application settings in memory; OK stores what the user changed (a value left alone keeps
// what the settings hold, even one the lists do not offer) and applies currency, date
// format and language at once. The spaces folder goes to the platform store: when it
// changes, the settings are saved into the old folder first and the new folder's own
// "settings.xml", if any, is read before this dialog's changes apply over it.
// The "Online DB" page edits copies of the search drivers' settings, which OK stores. The
// "Scanning" page shows what a mobile device needs to send codes here, its key only while
// the user asks for it. The "Languages" page exchanges the interface texts and the open
// collection's texts with translators as CSV files; the collection's buttons need a collection.
class UISettings : public QDialog, public Ui::UISettings
{
    Q_OBJECT
public:
    // The interface languages on offer, the switch to one of them (false when its catalogue is
    // not loaded) and the language the interface speaks (none: the list keeps its choice
    // through a language change); the language registry's unless another is set.
    struct LanguageSwitch {
        QStringList available;
        std::function<bool(const QString &code)> switchTo;
        std::function<QString()> current = {};
    };
    static void setLanguageSwitch(const LanguageSwitch &languages);
    static LanguageSwitch languageSwitch();

    UISettings(QWidget *parent, GuiProxy *guiProxy);
    ~UISettings() override;

    // After OK: the spaces folder stored in the platform store differs from before.
    bool spacesFolderChanged() const { return spacesChanged; }

    // The rich-text picture of the web import action that fills "%1" of the fourth step.
    static QString webImportPicture();

public slots:
    void pagesGroup_triggered(QAction *action);
    void on_gbWorkingPath_clicked(bool checked);
    void on_tbWorkingPath_clicked();
    void on_tbBackupsPath_clicked();
    void on_bt_export_app_translation_clicked();
    void on_bt_import_app_translation_clicked();
    void on_bt_export_coll_translation_clicked();
    void on_bt_import_coll_translation_clicked();
    void on_dbbButtons_clicked(QAbstractButton *button);

protected:
    void changeEvent(QEvent *event) override;

private:
    // What the widgets showed when the dialog opened, to tell the user's changes.
    struct Shown {
        QString workingPath;
        QString backupsPath;
        QVariant gallerySize;
        QVariant currency;
        QVariant dateFormat;
        QVariant language;
        bool deleteConfirmation = true;
        bool scanningSound = true;
    };

    void fillTranslatedLists();
    void loadSettings();
    void loadSpacesFolder();
    void loadBackupsFolder();
    void saveSettings();
    CSVTranslatorOptions translatorOptions();
    // The pair the user picks among the reference files' languages and the translator's
    // targets, the session's preselected; false when cancelled.
    bool chooseLanguagePair(CSVTranslator &translator, QString *source, QString *target);
    bool collectionOpen() const;
    void showRequestKey(bool shown);
    // A value of the Scanning page, as the page writes them.
    static QString scanningValue(const QString &value);
    Shown shownNow() const;

    GuiProxy *guiProxy = nullptr;
    QActionGroup *pagesGroup = nullptr;
    bool spacesChanged = false;
    QString customSpacesFolder;
    // A stored picture size the list does not offer, shown as one more entry; 0 when none.
    int extraGallerySize = 0;
    LanguageSwitch languages;
    Shown initial;
};

#endif // UISETTINGS_H
