/*
 * Holds how and where a collection is exported as HTML and works out the folders from that. The
 * static functions take the settings as an argument and change nothing. isLocalTargetInPlace
 * decides whether publicationFolder is the user's own folder or one under htmlExportFolder(), and
 * it rests in turn on the checks of the sub folder.
 */
#include "htmlexportsettings.h"

#include "applicationsettings.h"
#include "filesystemutil.h"

#include <QDir>
#include <QFileInfo>

HtmlExportSettings::HtmlExportSettings(QObject *parent) : XmlObjectMapping(parent)
{
    reset();
}

void HtmlExportSettings::mapFields(XmlObjectMappingContext &context)
{
    mapString(context, QStringLiteral("custom_path_export_html_template"), &custom_path_export_html_template);
    mapBool(context, QStringLiteral("has_custom_template_folder"), &has_custom_template_folder);
    mapStringList(context, QStringLiteral("selected_filters"), &selected_filters);
    mapString(context, QStringLiteral("sub_folder"), &sub_folder);
    mapString(context, QStringLiteral("custom_local_folder"), &custom_local_folder);
    mapString(context, QStringLiteral("dropbox_id"), &dropbox_id);
    mapInt(context, QStringLiteral("type_publication"), &type_publication);
    mapObject(context, QStringLiteral("ftp_settings"), &ftp_settings);
}

// Also gives a new object its first values. The template path, the local folder and dropbox_id
// keep what they hold; the kept template path has no effect while has_custom_template_folder is
// false.
void HtmlExportSettings::reset()
{
    has_custom_template_folder = false;
    type_publication = LocalFolder;
    ftp_settings = FtpSettings();
    selected_filters.clear();
    sub_folder = QStringLiteral("tarvisk/");
}

QString HtmlExportSettings::htmlExportFolder()
{
    return ApplicationSettings::instance()->spacesFolderPath() + QStringLiteral("$html_export/");
}

// Splits at "/" and tests the parts one by one: "/a/b/" is tested as "a" and "b". Both "" and "/"
// shrink to a single empty part and are accepted.
bool HtmlExportSettings::isSafeFolder(const QString &folder)
{
    QStringList parts = folder.split(QLatin1Char('/'));
    // One leading and one trailing "/" are allowed.
    if (parts.size() > 1 && parts.first().isEmpty())
        parts.removeFirst();
    if (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast();
    if (parts.size() == 1 && parts.first().isEmpty())
        return true;
    for (const QString &part : parts) {
        if (!FileSystemUtil::isPathComponent(part))
            return false;
    }
    return true;
}

// Narrower than isSafeFolder, which lets through an empty or absolute path: a sub folder must name
// something below its parent.
bool HtmlExportSettings::isSafeSubFolder(const QString &folder)
{
    return !folder.isEmpty() && !folder.startsWith(QLatin1Char('/')) && folder != QLatin1String("/") &&
           isSafeFolder(folder);
}

bool HtmlExportSettings::isLocalTargetInPlace(const HtmlExportSettings &settings)
{
    return settings.type_publication == LocalFolder && !settings.custom_local_folder.isEmpty() &&
           isSafeSubFolder(settings.sub_folder);
}

QString HtmlExportSettings::publicationFolder(const HtmlExportSettings &settings, const QString &collectionName)
{
    if (isLocalTargetInPlace(settings)) {
        QString folder = settings.custom_local_folder;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        // cleanPath drops the closing "/", so it is put back: "/home/u/site" with "tarvisk/" gives
        // "/home/u/site/tarvisk/".
        return QDir::cleanPath(folder + settings.sub_folder) + QLatin1Char('/');
    }
    return htmlExportFolder() + collectionName + QLatin1Char('/');
}

QString HtmlExportSettings::defaultTemplateFolder()
{
    return ApplicationSettings::instance()->dataFolderPath() + QStringLiteral("template_export_html/");
}

QString HtmlExportSettings::templateFolder(const HtmlExportSettings &settings)
{
    // Without the test for an empty path, cleaning and adding "/" would yield "/", an existing
    // folder, and the root would be taken for the template.
    if (settings.has_custom_template_folder && !settings.custom_path_export_html_template.isEmpty()) {
        const QString folder = QDir::cleanPath(settings.custom_path_export_html_template) + QLatin1Char('/');
        // Looked up on disk at each call, so a custom folder that has gone missing gives way to
        // the default one.
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return defaultTemplateFolder();
}

bool HtmlExportSettings::isDropboxPublicFolder(const HtmlExportSettings &settings)
{
    if (settings.type_publication != LocalFolder)
        return false;
    QString folder = QDir::cleanPath(settings.custom_local_folder);
    // The closing "/" lets the Public folder itself match, while a neighbour such as
    // "Dropbox/Public2" does not.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder.contains(QLatin1String("/Dropbox/Public/"), Qt::CaseInsensitive);
}

// For FTP the result is "|host|login|folder|sub_folder", for a local folder just "|sub_folder".
// Port, passive mode, password and custom_local_folder are not part of it, so changing them leaves
// the signature as it was.
QString HtmlExportSettings::hostSignature(const HtmlExportSettings &settings)
{
    QString text;
    if (settings.type_publication == Ftp) {
        text = QLatin1Char('|') + settings.ftp_settings.host + QLatin1Char('|') + settings.ftp_settings.login +
               QLatin1Char('|') + settings.ftp_settings.folder;
    } else if (settings.type_publication == MobileMe) {
        text = QStringLiteral("MOBILEME_PUBLICATION");
    }
    return text + QLatin1Char('|') + settings.sub_folder;
}
