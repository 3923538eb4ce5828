#include "maskhtmexportsettings.h"

#include <QRandomGenerator>

#include "generalutil.h"

MaskHtmExportSettings::MaskHtmExportSettings() : publish_attached_files(false), publish_attached_images(false) {}

void MaskHtmExportSettings::mapFields(XmlObjectMappingContext &context)
{
    mapStringList(context, QStringLiteral("result_field_names"), &result_field_names);
    mapStringList(context, QStringLiteral("detailed_field_names"), &detailed_field_names);
    mapBool(context, QStringLiteral("publish_attached_files"), &publish_attached_files);
    mapBool(context, QStringLiteral("publish_attached_images"), &publish_attached_images);
    mapString(context, QStringLiteral("publish_id"), &publish_id);
}

void MaskHtmExportSettings::generatePublishId()
{
    // A random number stands where a memory address would: the id is uploaded with the site.
    publish_id = QString::number(QRandomGenerator::global()->generate64(), 36) + GeneralUtil::timeStampId();
}
