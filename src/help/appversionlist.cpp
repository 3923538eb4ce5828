#include "appversionlist.h"

AppVersionList::AppVersionList() = default;

void AppVersionList::mapFields(XmlObjectMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("version_list"), &m_versions);
}

AppVersion AppVersionList::firstValid() const
{
    for (const AppVersion &version : m_versions.vector)
        if (version.isValid())
            return version;
    return AppVersion();
}

bool AppVersionList::read(const QString &xml, QString *errorText)
{
    m_versions.vector.clear();
    if (fromXml(xml, rootTag(), errorText))
        return true;
    m_versions.vector.clear();
    return false;
}
