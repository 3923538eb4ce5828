#include "xmlexportsettings.h"

XmlExportSettings::XmlExportSettings(QObject *parent) : XmlObjectMapping(parent)
{
    reset();
}

void XmlExportSettings::mapFields(XmlObjectMappingContext &context)
{
    mapStringList(context, QStringLiteral("selected_filters"), &selected_filters);
    mapBool(context, QStringLiteral("select_all"), &select_all);
    mapInt(context, QStringLiteral("output_type"), &output_type);
    mapString(context, QStringLiteral("custom_target"), &custom_target);
    mapBool(context, QStringLiteral("export_images"), &export_images);
    mapBool(context, QStringLiteral("export_attachments"), &export_attachments);
}

void XmlExportSettings::reset()
{
    selected_filters.clear();
    select_all = true;
    output_type = Xml;
    custom_target.clear();
    export_images = true;
    export_attachments = true;
}
