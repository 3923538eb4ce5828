#ifndef COLLECTIONREGISTRY_H
#define COLLECTIONREGISTRY_H

#include "xmlobjectmapping.h"
#include "xmlobjectmappingmap.h"

#include <QString>

// The per-user state of one collection ("collection_settings.xml" in its folder): small
// records under the keys of the elements they belong to, filled by the pass of mode 6
// when the collection closes and read back by the pass of mode 7 when it opens.
class CollectionRegistry : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit CollectionRegistry(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;

    static QString fileName();

    XmlObjectMappingMap &objects() { return reg_objects; }
    const XmlObjectMappingMap &objects() const { return reg_objects; }

    // A missing file leaves the registry empty; one that does not read leaves it empty too,
    // with a warning naming the file.
    bool loadFile(const QString &path);
    // Written atomically: a failed save keeps the old file and says why.
    bool saveFile(const QString &path, QString *errorText);

private:
    XmlObjectMappingMap reg_objects;
};

#endif // COLLECTIONREGISTRY_H
