#ifndef APPLICATIONSETTINGS_H
#define APPLICATIONSETTINGS_H

#include "dialogseam.h"
#include "excelobjectmapping.h"
#include "profileregistry.h"
#include "xmlobjectmapping.h"
#include "xmlobjectmappinglist.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class SearchDriverProperties;

// The application-wide settings, one object for the whole run (instance()): the user's
// preferences kept in "settings.xml" of the spaces folder, the window geometries kept in
// "user_profile.xml", and the folders the program owns. Folder paths always end with "/".
class ApplicationSettings : public XmlObjectMapping
{
    Q_OBJECT
public:
    static ApplicationSettings *instance();

    // The defaults; the program uses instance(), a fresh object serves for comparisons.
    ApplicationSettings();
    ~ApplicationSettings() override;

    void mapFields(XmlObjectMappingContext &context) override;

    // Sets the defaults, then what "settings.xml" and "user_profile.xml" hold. A settings
    // file that is there but does not read (not XML, another root) leaves the defaults, logs
    // a warning and leaves one message for whoever starts the program (takePendingMessage).
    void load();
    // Writes "settings.xml" only when it is missing or a setting differs from how load()
    // left it, so that an unreadable file survives a run that changed nothing;
    // "user_profile.xml" always. Both are written atomically: a failure keeps the old file,
    // is logged and said in *errorText.
    bool save(QString *errorText = nullptr);
    // The message load() left, empty text when none; cleared by the call.
    DialogSeam::MessageRequest takePendingMessage();

    // The registered search driver types in the registry's order, and the maker of a type's
    // default settings record (the caller owns it; null for an unknown type). Handed over at
    // start-up: the settings know no driver registry.
    struct SearchDriverType {
        int type = -1;
        QString name;
    };
    using SearchDriverPropertiesCreator = std::function<SearchDriverProperties *(int type)>;
    void setSearchDriverTypes(const QList<SearchDriverType> &types, const SearchDriverPropertiesCreator &creator);
    // Appends a default record for every registered type that "backends_properties" lacks;
    // returns their names, each with whether its record is ready to use. Saves nothing.
    QMap<QString, bool> addNewSearchDrivers();

    // The application data folder beside the executable: "<program folder>/datas/".
    QString dataFolderPath() const;
    QString versionFolderPath() const;
    QString templatesFolderPath() const;
    QString imagesLibraryFolderPath() const;
    QString defaultMasksFolderPath() const;
    // The documents folder followed by "Tarvisk/".
    QString defaultSpacesFolderPath() const;
    // The folder chosen in the settings ("collection_spaces_path") when it exists, else the
    // default one.
    QString spacesFolderPath() const;
    // True when the stored text changed.
    bool setSpacesFolderPath(const QString &path);
    // The key of the chosen spaces folder in the program's QSettings.
    static QString spacesFolderKey();
    QString translationsFolderPath() const;
    QString settingsFilePath() const;
    // The documents folder followed by "/<application name> Backups/".
    QString defaultBackupsFolderPath() const;
    // The chosen backups folder as stored while it exists, else the default one. A missing
    // folder (an unplugged drive) stays chosen, so that it is used again once it is back.
    QString backupsFolderPath() const;

    QDateTime lastVersionCheckup() const;
    void setLastVersionCheckup(const QDateTime &when);
    int secondsSinceBackupWarning() const;
    void setSecondsSinceBackupWarning(int seconds);

    ProfileRegistry *profile() { return &m_profile; }

    // The persisted fields, read and assigned directly by their users.
    QString backupsPath;
    QString currentCollection;
    QString appLanguage;
    bool showWelcomeWidgetAtStartup = true;
    bool askUserConfirmationForDeletion = true;
    XmlObjectMappingList backendsProperties;
    // Pixels; below 1 keeps pictures at their own size.
    int galleryImageMaxSize = 1024;
    // The last Excel import's choices, offered again by the next one.
    ExcelObjectMapping excelImport;
    QString defaultCurrency;
    QString defaultDateFormat;
    bool scanningSoundEnabled = true;
    bool scanningAlreadyShowInfos = false;

private:
    // One default record per registered type, in the registry's order.
    void fillSearchDrivers();
    // Values of the installation that stored records lack ("reg-url" of the generic backends).
    void fillInstallationValues();

    ProfileRegistry m_profile;
    QList<SearchDriverType> m_driverTypes;
    SearchDriverPropertiesCreator m_createProperties;
    // A secret was read in clear: the next save writes the file even when nothing else changed.
    bool m_secretsToMigrate = false;
    // The settings as load() left them; empty before load().
    QString m_loadedDump;
    DialogSeam::MessageRequest m_pendingMessage;
};

#endif // APPLICATIONSETTINGS_H
