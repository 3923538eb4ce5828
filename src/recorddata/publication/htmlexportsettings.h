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
