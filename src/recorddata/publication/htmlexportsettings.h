#ifndef HTMLEXPORTSETTINGS_H
#define HTMLEXPORTSETTINGS_H

#include "ftpsettings.h"
#include "xmlobjectmapping.h"

#include <QString>
#include <QStringList>

// What the web publication of a collection keeps ("publication_settings" of
// "interface.xml"): the published saved filters, the target and the FTP account.
class HtmlExportSettings : public XmlObjectMapping
{
    Q_OBJECT
public:
    enum PublicationType { Ftp = 0, MobileMe = 1, LocalFolder = 2 };

    explicit HtmlExportSettings(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;
    // The defaults of a new collection; the template folder, local folder and Dropbox
    // identifier stay.
    void reset();

    // Where the application generates the sites it uploads: the spaces folder + "$html_export/".
    static QString htmlExportFolder();
    // Where the collection's site is generated: a local target with a safe sub folder is
    // generated in place (local folder + sub folder + "/"); every other target into
    // htmlExportFolder() + the collection's name + "/".
    static QString publicationFolder(const HtmlExportSettings &settings, const QString &collectionName);
    // The local target's folder: in place only below a sub folder, never the chosen folder itself.
    static bool isLocalTargetInPlace(const HtmlExportSettings &settings);
    // A sub folder of the site: one or more path components separated by "/" (a trailing "/"
    // allowed); empty is not one.
    static bool isSafeSubFolder(const QString &folder);
    // A remote or sub folder that may be empty: every component a path component.
    static bool isSafeFolder(const QString &folder);
    // The built-in template: the data folder + "template_export_html/".
    static QString defaultTemplateFolder();
    // The chosen template folder when one is set and exists, else the built-in one.
    static QString templateFolder(const HtmlExportSettings &settings);
    static bool isDropboxPublicFolder(const HtmlExportSettings &settings);
    // The identity of the target: FTP host, login and folder, or the hosted storage, then the
    // sub folder. Port, password, passive mode and viewing address are not part of it.
    static QString hostSignature(const HtmlExportSettings &settings);

    FtpSettings *ftpSettings() { return &ftp_settings; }
    const FtpSettings *ftpSettings() const { return &ftp_settings; }

    QString custom_path_export_html_template;
    bool has_custom_template_folder = false;
    QStringList selected_filters;
    QString sub_folder;
    QString custom_local_folder;
    QString dropbox_id;
    int type_publication = LocalFolder;
    FtpSettings ftp_settings;
};

#endif // HTMLEXPORTSETTINGS_H
