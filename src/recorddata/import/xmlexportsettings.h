#ifndef XMLEXPORTSETTINGS_H
#define XMLEXPORTSETTINGS_H

#include "xmlobjectmapping.h"

#include <QString>
#include <QStringList>

// The folder export's choices for one collection ("xml_settings" of "interface.xml").
class XmlExportSettings : public XmlObjectMapping
{
    Q_OBJECT
public:
    enum OutputType { Xml = 0, CSV = 1 };

    explicit XmlExportSettings(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;
    void reset();

    QStringList selected_filters;
    bool select_all = true;
    int output_type = Xml;
    QString custom_target;
    bool export_images = true;
    bool export_attachments = true;
};

#endif // XMLEXPORTSETTINGS_H
