#include "searchdriverpropertiescountrystate.h"

SearchDriverPropertiesCountryState::SearchDriverPropertiesCountryState(const QLocale::Country &country,
                                                                       const bool &checked, QObject *parent)
    : XmlObjectMapping(parent), checked(checked), country(country)
{
}

SearchDriverPropertiesCountryState::SearchDriverPropertiesCountryState(const SearchDriverPropertiesCountryState &other)
    : XmlObjectMapping(other), checked(other.checked), country(other.country)
{
}

SearchDriverPropertiesCountryState &
SearchDriverPropertiesCountryState::operator=(const SearchDriverPropertiesCountryState &other)
{
    XmlObjectMapping::operator=(other);
    checked = other.checked;
    country = other.country;
    return *this;
}

void SearchDriverPropertiesCountryState::mapFields(XmlObjectMappingContext &context)
{
    mapBool(context, QStringLiteral("checked"), &checked);
    mapInt(context, QStringLiteral("country"), &country);
}
