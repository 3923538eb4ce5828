#ifndef XMLOBJECTMAPPINGREGISTRY_H
#define XMLOBJECTMAPPINGREGISTRY_H

#include <QMap>
#include <QString>

class XmlObjectMapping;

// The process-wide table from class name to creator, through which records are rebuilt
// by the "class" attribute of their element. It is filled at static initialisation, one
// registration per record class (XML_OBJECT_MAPPING_REGISTER), and only read afterwards.
class XmlObjectMappingRegistry
{
public:
    // Allocates a new record of its class, without parent.
    using Creator = XmlObjectMapping *(*)();

    XmlObjectMappingRegistry() = delete;

    static QMap<QString, Creator> &instance();
    // Stores the creator under the name (replacing an earlier one); returns the name.
    static QString registerClass(const QString &name, Creator creator);
    // A new record of that class, owned by the caller; null when the name has no creator.
    static XmlObjectMapping *create(const QString &name);
};

// In the record's source file, at namespace scope: XML_OBJECT_MAPPING_REGISTER(MyRecord)
// The class must declare Q_OBJECT so that its meta-object reports this very name.
#define XML_OBJECT_MAPPING_REGISTER(Class)                                                                             \
    static const QString xmlObjectMappingRegistered_##Class = XmlObjectMappingRegistry::registerClass(                 \
        QStringLiteral(#Class), []() -> XmlObjectMapping * { return new Class(); });

#endif // XMLOBJECTMAPPINGREGISTRY_H
