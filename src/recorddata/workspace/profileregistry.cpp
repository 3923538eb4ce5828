/*
 * Keeps window rectangles and one splitter state in an XML file. Both load and save ask
 * profileFilePath for the location, so a profile found beside the program is moved before either
 * one opens it. A failed read is only logged, while a failed save is reported to the caller.
 */
#include "profileregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{
const QString profileName = QStringLiteral("user_profile.xml");
}

ProfileRegistry::ProfileRegistry(QObject *parent) : XmlObjectMapping(parent) {}

void ProfileRegistry::mapFields(XmlObjectMappingContext &context)
{
    mapRect(context, QStringLiteral("geo_app"), &geo_app);
    mapRect(context, QStringLiteral("geo_mask_editor"), &geo_mask_editor);
    mapRect(context, QStringLiteral("geo_view_layout_editor"), &geo_view_layout_editor);
    mapRect(context, QStringLiteral("geo_help"), &geo_help);
    mapByteArray(context, QStringLiteral("geo_help_state"), &geo_help_state);
}

QString ProfileRegistry::profileFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + profileName);
    // Older versions kept the profile beside the program. The working folder is wherever
    // the program was started from, so only the program's own folder is looked at.
    const QString old = QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + profileName);
    if (old != path && QFileInfo(old).isFile() && !QFileInfo::exists(path)) {
        // A rename does not create missing folders, so the move would fail for a user whose data
        // folder does not exist yet.
        QDir().mkpath(folder);
        if (!QFile::rename(old, path)) {
            qWarning("The profile \"%s\" could not be moved to \"%s\".", qPrintable(old), qPrintable(path));
            // The profile stays in use where it is: load reads it and save writes it there, and
            // the next call tries the move again.
            return old;
        }
    }
    return path;
}

bool ProfileRegistry::load()
{
    const QString path = profileFilePath();
    // A missing file is the normal first start, so it returns without the warning below.
    if (!QFileInfo::exists(path))
        return false;
    QString error;
    if (loadFromFile(path, QString(), &error))
        return true;
    qWarning("The window geometries of \"%s\" do not read (%s); the defaults apply.", qPrintable(path),
             qPrintable(error));
    return false;
}

bool ProfileRegistry::save(QString *errorText)
{
    return saveToFile(profileFilePath(), QString(), errorText);
}
