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

    // ".tarvisk_extract": the ending of every export folder, by which the import knows one.
    static QString extractFolderSuffix();
    // The export folder of the collection: "<custom_target or documents>/<name>.tarvisk_extract",
    // cleaned, in native separators. Nothing is created.
    QString targetFolderPath(const QString &collectionName) const;

    QStringList selected_filters;
    bool select_all = true;
    int output_type = Xml;
    QString custom_target;
    bool export_images = true;
    bool export_attachments = true;
};

#endif // XMLEXPORTSETTINGS_H
