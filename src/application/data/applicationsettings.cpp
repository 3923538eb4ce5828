/*
 * Works out the folders of the program and of the user from two roots. The templates and the
 * images library hang from the data folder beside the executable; the translations and
 * settings.xml hang from the spaces folder, which is read from QSettings again at each call. No
 * folder is created here.
 */
#include "applicationsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace
{

const QString spacesKey = QStringLiteral("collection_spaces_path");

QString folderPath(const QString &path)
{
    // cleanPath drops doubled and trailing slashes, so "/a//b/" becomes "/a/b" and then "/a/b/",
    // ready for a name to be appended.
    return QDir::cleanPath(path) + QLatin1Char('/');
}

} // namespace

ApplicationSettings *ApplicationSettings::instance()
{
    static ApplicationSettings *settings = new ApplicationSettings;
    return settings;
}

ApplicationSettings::ApplicationSettings() : XmlObjectMapping(nullptr) {}

void ApplicationSettings::mapFields(XmlObjectMappingContext &context)
{
    Q_UNUSED(context)
}

QString ApplicationSettings::dataFolderPath() const
{
    return folderPath(QCoreApplication::applicationDirPath() + QStringLiteral("/datas/"));
}

QString ApplicationSettings::templatesFolderPath() const
{
    return dataFolderPath() + QStringLiteral("collections/templates/");
}

QString ApplicationSettings::imagesLibraryFolderPath() const
{
    return dataFolderPath() + QStringLiteral("collections/images_library/");
}

QString ApplicationSettings::defaultSpacesFolderPath() const
{
    return folderPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                      QStringLiteral("/Tarvisk/"));
}

QString ApplicationSettings::spacesFolderPath() const
{
    QString path = QSettings().value(spacesKey, defaultSpacesFolderPath()).toString();
    // A stored folder that is gone is passed over for this call only: the setting stays, and
    // counts again once the folder is back.
    if (!path.isEmpty() && !QFileInfo::exists(path))
        path.clear();
    if (path.isEmpty())
        path = defaultSpacesFolderPath();
    return folderPath(path);
}

bool ApplicationSettings::setSpacesFolderPath(const QString &path)
{
    QSettings settings;
    // Compares the text as given: "/a" and "/a/" count as a change although both lead to the same
    // folder.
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
