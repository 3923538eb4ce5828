#ifndef SEARCHDRIVERPROPERTIES_H
#define SEARCHDRIVERPROPERTIES_H

#include "searchdriverpropertiescountrystate.h"
#include "xmlobjectmapping.h"
#include "xmlobjectmappingvaluevector.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QPair>

// The settings record of one search driver type, kept in "backends_properties" of the
// application settings; it hands its driver the values it runs with (fillValues).
class SearchDriverProperties : public XmlObjectMapping
{
    Q_OBJECT
public:
    using CountryList = QList<QPair<QLocale::Country, bool>>;

    explicit SearchDriverProperties(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    CountryList countries() const;
    void setCountries(const CountryList &countries);

    // Inserts or overwrites the record's values; the hash is not cleared first.
    virtual void fillValues(QHash<QString, QString> &values) const;
    virtual bool isValid() const = 0;
    // An old settings file held a secret of this record in clear: the next save must write it.
    virtual bool hasPlainSecrets() const { return false; }

private:
    int m_type = -1;
    bool m_enabled = true;
    XmlObjectMappingValueVector<SearchDriverPropertiesCountryState> m_countries;
};

#endif // SEARCHDRIVERPROPERTIES_H
