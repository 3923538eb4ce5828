/*
 * Ties the HTML export settings to their XML field names and makes the publication identifier.
 */
#include "maskhtmexportsettings.h"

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

// Joins the object's address in base 36 to a time stamp, so that two objects stamped at the same
// moment still differ. Each call replaces the previous identifier.
void MaskHtmExportSettings::generatePublishId()
{
    publish_id = QString::number(quintptr(this), 36) + GeneralUtil::timeStampId();
}
