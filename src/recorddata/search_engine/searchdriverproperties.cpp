#include "searchdriverproperties.h"

#include <QStringList>

SearchDriverProperties::SearchDriverProperties(QObject *parent) : XmlObjectMapping(parent) {}

void SearchDriverProperties::mapFields(XmlObjectMappingContext &context)
{
    mapInt(context, QStringLiteral("Type"), &m_type);
    mapBool(context, QStringLiteral("Enabled"), &m_enabled);
    mapObject(context, QStringLiteral("Countries"), &m_countries);
}

SearchDriverProperties::CountryList SearchDriverProperties::countries() const
{
    CountryList list;
    for (const SearchDriverPropertiesCountryState &state : m_countries.vector)
        list.append(qMakePair(QLocale::Country(state.country), state.checked));
    return list;
}

void SearchDriverProperties::setCountries(const CountryList &countries)
{
    m_countries.vector.clear();
    for (const auto &pair : countries)
        m_countries.append(SearchDriverPropertiesCountryState(pair.first, pair.second));
}

void SearchDriverProperties::fillValues(QHash<QString, QString> &values) const
{
    QStringList active;
    for (const SearchDriverPropertiesCountryState &state : m_countries.vector) {
        if (state.checked)
            active << QString::number(state.country);
    }
    values.insert(QStringLiteral("ActiveCountries"), active.join(QLatin1Char(';')));
}
