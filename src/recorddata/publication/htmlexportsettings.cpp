#include "htmlexportsettings.h"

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

void HtmlExportSettings::reset()
{
    has_custom_template_folder = false;
    type_publication = LocalFolder;
    ftp_settings = FtpSettings();
    selected_filters.clear();
    sub_folder = QStringLiteral("tarvisk/");
}
