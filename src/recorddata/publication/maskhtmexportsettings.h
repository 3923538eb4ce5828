#ifndef MASKHTMEXPORTSETTINGS_H
#define MASKHTMEXPORTSETTINGS_H

#include "xmlobjectmapping.h"

#include <QString>
#include <QStringList>

// What one mask publishes in the HTML site: the fields of the result list and of the detail
// page, whether attached files and images go along, and an id renewed on every change.
class MaskHtmExportSettings : public XmlObjectMapping
{
    Q_OBJECT
public:
    MaskHtmExportSettings();

    void mapFields(XmlObjectMappingContext &context) override;

    QString &publishId() { return publish_id; }
    const QString &publishId() const { return publish_id; }
    void generatePublishId();

    QStringList result_field_names;
    QStringList detailed_field_names;
    bool publish_attached_files;
    bool publish_attached_images;
    QString publish_id;
};

#endif // MASKHTMEXPORTSETTINGS_H
