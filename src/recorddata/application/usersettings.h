#ifndef USERSETTINGS_H
#define USERSETTINGS_H

#include "searchwidgetsettings.h"
#include "xmlobjectmapping.h"

// The user's own preferences for one collection that are not part of its layout: the
// settings of the web import window ("user_settings" of "interface.xml").
class UserSettings : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit UserSettings(QObject *parent = nullptr);
    ~UserSettings() override;

    void mapFields(XmlObjectMappingContext &context) override;

    SearchWidgetSettings *searchSettings() { return &m_searchSettings; }
    const SearchWidgetSettings *searchSettings() const { return &m_searchSettings; }

private:
    SearchWidgetSettings m_searchSettings;
};

#endif // USERSETTINGS_H
