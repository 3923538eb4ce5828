#include "xmlexportsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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

QString XmlExportSettings::extractFolderSuffix()
{
    return QStringLiteral(".tarvisk_extract");
}

QString XmlExportSettings::targetFolderPath(const QString &collectionName) const
{
    QString base = custom_target.isEmpty() ? QString() : QDir::cleanPath(custom_target);
    if (!base.isEmpty() && !QFileInfo(base).isDir())
        base.clear();
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = base + QLatin1Char('/') + collectionName + extractFolderSuffix() + QLatin1Char('/');
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}
