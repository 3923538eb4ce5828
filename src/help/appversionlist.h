#ifndef APPVERSIONLIST_H
#define APPVERSIONLIST_H

#include "appversion.h"
#include "xmlobjectmapping.h"
#include "xmlobjectmappingvaluevector.h"

#include <QVector>

// A version list ("version.xml"): its entries under "version_list", newest first, in a
// document whose root is "version".
class AppVersionList : public XmlObjectMapping
{
public:
    AppVersionList();

    static QString rootTag() { return QStringLiteral("version"); }

    void mapFields(XmlObjectMappingContext &ctx) override;

    QVector<AppVersion> versions() const { return m_versions.vector; }
    void append(const AppVersion &version) { m_versions.append(version); }
    // The first valid entry (later ones are not looked at); an empty, invalid one when none is.
    AppVersion firstValid() const;

    // Reads a list from outside text; false when it is no list (the list is then empty).
    bool read(const QString &xml, QString *errorText = nullptr);

private:
    XmlObjectMappingValueVector<AppVersion> m_versions;
};

#endif // APPVERSIONLIST_H
