/*
 * Keeps a collection's per-user records in one keyed map and reads or writes that map as an XML
 * file. Loading replaces the whole content and treats an unreadable file as no settings, so a
 * caller can carry on with defaults after a false result.
 */
#include "collectionregistry.h"

#include "xmlobjectmappingregistry.h"

#include <QFileInfo>
#include <QtDebug>

XML_OBJECT_MAPPING_REGISTER(CollectionRegistry)

CollectionRegistry::CollectionRegistry(QObject *parent) : XmlObjectMapping(parent) {}

void CollectionRegistry::mapFields(XmlObjectMappingContext &context)
{
    mapObject(context, QStringLiteral("reg_objects"), &reg_objects);
}

QString CollectionRegistry::fileName()
{
    return QStringLiteral("collection_settings.xml");
}

bool CollectionRegistry::loadFile(const QString &path)
{
    // Clearing comes first so that records of an earlier load do not survive when the file is
    // missing.
    reg_objects.clear();
    if (!QFileInfo::exists(path))
        return false;
    QString error;
    if (loadFromFile(path, QString(), &error))
        return true;
    qWarning("The per-user view settings of \"%s\" do not read (%s); the defaults apply.", qPrintable(path),
             qPrintable(error));
    // A read that fails midway may have filled part of the map, so it is emptied again.
    reg_objects.clear();
    return false;
}

bool CollectionRegistry::saveFile(const QString &path, QString *errorText)
{
    return saveToFile(path, QString(), errorText);
}
