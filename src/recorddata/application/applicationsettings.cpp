#include "applicationsettings.h"

#include "genericproperties.h"
#include "searchdriverproperties.h"
#include "secretstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace
{

const QString spacesKey = QStringLiteral("collection_spaces_path");
const QString versionCheckupKey = QStringLiteral("last_version_checkup");
const QString backupWarningKey = QStringLiteral("second_elapsed_since_last_backup_warning");

QString folderPath(const QString &path)
{
    return QDir::cleanPath(path) + QLatin1Char('/');
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString dumpOf(const XmlObjectMapping &record)
{
    return record.toXml(QStringLiteral("dump"), false, true);
}

} // namespace

ApplicationSettings *ApplicationSettings::instance()
{
    static ApplicationSettings *settings = new ApplicationSettings;
    return settings;
}

ApplicationSettings::ApplicationSettings() : XmlObjectMapping(nullptr) {}

ApplicationSettings::~ApplicationSettings() = default;

void ApplicationSettings::mapFields(XmlObjectMappingContext &context)
{
    mapString(context, QStringLiteral("backups_path"), &backupsPath);
    mapString(context, QStringLiteral("current_collection"), &currentCollection);
    mapString(context, QStringLiteral("app_language"), &appLanguage);
    mapBool(context, QStringLiteral("show_welcome_widget_at_startup"), &showWelcomeWidgetAtStartup);
    mapBool(context, QStringLiteral("ask_user_confirmation_for_deletion"), &askUserConfirmationForDeletion);
    mapList(context, QStringLiteral("backends_properties"), &backendsProperties);
    if (context.isReading()) {
        // Only driver settings belong here, whatever class a file names.
        for (int i = backendsProperties.items.size() - 1; i >= 0; --i) {
            XmlObjectMapping *item = backendsProperties.items.at(i);
            if (!qobject_cast<SearchDriverProperties *>(item)) {
                backendsProperties.items.removeAt(i);
                if (backendsProperties.autoDelete())
                    delete item;
            }
        }
    }
    mapInt(context, QStringLiteral("gallery_image_max_size"), &galleryImageMaxSize);
    mapObject(context, QStringLiteral("excel_import"), &excelImport);
    mapString(context, QStringLiteral("default_currency"), &defaultCurrency);
    mapString(context, QStringLiteral("default_date_format"), &defaultDateFormat);
    mapBool(context, QStringLiteral("scanning_sound_enabled"), &scanningSoundEnabled);
    mapBool(context, QStringLiteral("scanning_already_show_infos"), &scanningAlreadyShowInfos);
}

void ApplicationSettings::load()
{
    const QString path = settingsFilePath();
    // Read into a copy first: a file that fails halfway must not leave half its values.
    ApplicationSettings read;
    if (QFileInfo::exists(path)) {
        QString error;
        if (!read.loadFromFile(path, QString(), &error)) {
            const ApplicationSettings defaults;
            read.copyFrom(&defaults);
            qWarning("The settings file \"%s\" does not read (%s); the default settings apply.", qPrintable(path),
                     qPrintable(error));
            m_pendingMessage = DialogSeam::MessageRequest();
            m_pendingMessage.kind = DialogSeam::MessageKind::Warning;
            m_pendingMessage.title = tr("Settings");
            m_pendingMessage.text = tr("The settings file \"%1\" could not be read, so the default settings are used. "
                                       "The file stays as it is until a setting is changed.")
                                        .arg(QDir::toNativeSeparators(path));
            m_pendingMessage.informativeText = error;
        }
    }
    m_secretsToMigrate = false;
    for (XmlObjectMapping *item : qAsConst(read.backendsProperties.items)) {
        auto *record = qobject_cast<SearchDriverProperties *>(item);
        if (record && record->hasPlainSecrets())
            m_secretsToMigrate = true;
    }
    // Without a keyring the keys the file held in clear last this session only: the next save
    // drops them from the file, so the user is told at start-up, not first in the preferences.
    SecretStore *secrets = SecretStore::instance();
    if (m_secretsToMigrate && secrets->persistence() == SecretStore::Persistence::SessionOnly &&
        m_pendingMessage.text.isEmpty()) {
        const DialogSeam::MessageRequest told = secrets->takePendingMessage();
        m_pendingMessage = DialogSeam::MessageRequest();
        m_pendingMessage.kind = DialogSeam::MessageKind::Warning;
        m_pendingMessage.title = tr("Passwords and keys");
        m_pendingMessage.text = tr("No keyring is available: the passwords and keys of the search drivers that the "
                                   "settings file held in clear are kept for this session only. They leave the file "
                                   "when the settings are saved and must be entered again at the next start.");
        m_pendingMessage.informativeText = told.informativeText;
    }
    copyFrom(&read);
    m_profile.load();
    if (backendsProperties.items.isEmpty())
        fillSearchDrivers();
    fillInstallationValues();
    m_loadedDump = dumpOf(*this);
}

bool ApplicationSettings::save(QString *errorText)
{
    QStringList errors;
    const QString path = settingsFilePath();
    const QString start = m_loadedDump.isEmpty() ? dumpOf(ApplicationSettings()) : m_loadedDump;
    const QString now = dumpOf(*this);
    if (!QFileInfo::exists(path) || now != start || m_secretsToMigrate) {
        QString error;
        if (saveToFile(path, QString(), &error)) {
            m_loadedDump = now;
            m_secretsToMigrate = false;
        } else {
            qWarning("The settings could not be saved to \"%s\" (%s).", qPrintable(path), qPrintable(error));
            errors << tr("The settings could not be saved to \"%1\": %2").arg(QDir::toNativeSeparators(path), error);
        }
    }
    QString error;
    if (!m_profile.save(&error)) {
        const QString profilePath = ProfileRegistry::profileFilePath();
        qWarning("The window geometries could not be saved to \"%s\" (%s).", qPrintable(profilePath),
                 qPrintable(error));
        errors << tr("The window geometries could not be saved to \"%1\": %2")
                      .arg(QDir::toNativeSeparators(profilePath), error);
    }
    if (errorText)
        *errorText = errors.join(QLatin1Char('\n'));
    return errors.isEmpty();
}

void ApplicationSettings::setSearchDriverTypes(const QList<SearchDriverType> &types,
                                               const SearchDriverPropertiesCreator &creator)
{
    m_driverTypes = types;
    m_createProperties = creator;
}

void ApplicationSettings::fillSearchDrivers()
{
    if (!m_createProperties)
        return;
    for (const SearchDriverType &type : qAsConst(m_driverTypes)) {
        if (SearchDriverProperties *record = m_createProperties(type.type))
            backendsProperties.append(record);
    }
}

void ApplicationSettings::fillInstallationValues()
{
    if (!m_createProperties)
        return;
    // A record stored while the installation gave no registration page keeps an empty one,
    // which leaves it invalid once the installation gives it.
    const QString page = QStringLiteral("reg-url");
    for (XmlObjectMapping *item : qAsConst(backendsProperties.items)) {
        auto *record = qobject_cast<GenericProperties *>(item);
        if (!record || !record->value(page).isEmpty())
            continue;
        const std::unique_ptr<SearchDriverProperties> defaults(m_createProperties(record->type()));
        const auto *installed = qobject_cast<const GenericProperties *>(defaults.get());
        const QString address = installed ? installed->value(page) : QString();
        if (!address.isEmpty())
            record->setValue(page, address);
    }
}

QMap<QString, bool> ApplicationSettings::addNewSearchDrivers()
{
    QMap<QString, bool> added;
    if (!m_createProperties)
        return added;
    for (const SearchDriverType &type : qAsConst(m_driverTypes)) {
        bool found = false;
        for (XmlObjectMapping *item : qAsConst(backendsProperties.items)) {
            auto *record = qobject_cast<SearchDriverProperties *>(item);
            if (record && record->type() == type.type)
                found = true;
        }
        if (found)
            continue;
        SearchDriverProperties *record = m_createProperties(type.type);
        if (!record)
            continue;
        backendsProperties.append(record);
        added.insert(type.name, record->isValid());
    }
    return added;
}

DialogSeam::MessageRequest ApplicationSettings::takePendingMessage()
{
    const DialogSeam::MessageRequest message = m_pendingMessage;
    m_pendingMessage = DialogSeam::MessageRequest();
    return message;
}

QString ApplicationSettings::dataFolderPath() const
{
    return folderPath(QCoreApplication::applicationDirPath() + QStringLiteral("/datas/"));
}

QString ApplicationSettings::versionFolderPath() const
{
    return dataFolderPath() + QStringLiteral("version/");
}

QString ApplicationSettings::templatesFolderPath() const
{
    return dataFolderPath() + QStringLiteral("collections/templates/");
}

QString ApplicationSettings::imagesLibraryFolderPath() const
{
    return dataFolderPath() + QStringLiteral("collections/images_library/");
}

QString ApplicationSettings::defaultMasksFolderPath() const
{
    return dataFolderPath() + QStringLiteral("collections/default_masks/");
}

QString ApplicationSettings::defaultSpacesFolderPath() const
{
    return folderPath(documentsFolder() + QStringLiteral("/Tarvisk/"));
}

QString ApplicationSettings::spacesFolderPath() const
{
    QString path = QSettings().value(spacesKey, defaultSpacesFolderPath()).toString();
    if (!path.isEmpty() && !QFileInfo::exists(path))
        path.clear();
    if (path.isEmpty())
        path = defaultSpacesFolderPath();
    return folderPath(path);
}

QString ApplicationSettings::spacesFolderKey()
{
    return spacesKey;
}

bool ApplicationSettings::setSpacesFolderPath(const QString &path)
{
    QSettings settings;
    const bool changed = settings.value(spacesKey, QString()).toString() != path;
    settings.setValue(spacesKey, path);
    return changed;
}

QString ApplicationSettings::translationsFolderPath() const
{
    return spacesFolderPath() + QStringLiteral("$traductor/");
}

QString ApplicationSettings::settingsFilePath() const
{
    return spacesFolderPath() + QStringLiteral("settings.xml");
}

QString ApplicationSettings::defaultBackupsFolderPath() const
{
    return documentsFolder() + QStringLiteral("/%1 Backups/").arg(QCoreApplication::applicationName());
}

QString ApplicationSettings::backupsFolderPath() const
{
    if (!backupsPath.isEmpty() && QFileInfo::exists(backupsPath))
        return backupsPath;
    return defaultBackupsFolderPath();
}

QDateTime ApplicationSettings::lastVersionCheckup() const
{
    return QSettings().value(versionCheckupKey).toDateTime();
}

void ApplicationSettings::setLastVersionCheckup(const QDateTime &when)
{
    QSettings().setValue(versionCheckupKey, when);
}

int ApplicationSettings::secondsSinceBackupWarning() const
{
    return QSettings().value(backupWarningKey, 0).toInt();
}

void ApplicationSettings::setSecondsSinceBackupWarning(int seconds)
{
    QSettings().setValue(backupWarningKey, seconds);
}
