#include "usersettings.h"

UserSettings::UserSettings(QObject *parent) : XmlObjectMapping(nullptr)
{
    setParent(parent);
}

UserSettings::~UserSettings() = default;

void UserSettings::mapFields(XmlObjectMappingContext &context)
{
    mapObject(context, QStringLiteral("SearchSettings"), &m_searchSettings);
}
