#ifndef SEARCHDRIVERPROPERTIESCOUNTRYSTATE_H
#define SEARCHDRIVERPROPERTIESCOUNTRYSTATE_H

#include "xmlobjectmapping.h"

#include <QLocale>

// One country of a search driver's country list, held by value in its settings record.
class SearchDriverPropertiesCountryState : public XmlObjectMapping
{
    Q_OBJECT
public:
    SearchDriverPropertiesCountryState(const QLocale::Country &country = QLocale::AnyCountry,
                                       const bool &checked = false, QObject *parent = nullptr);
    SearchDriverPropertiesCountryState(const SearchDriverPropertiesCountryState &other);
    SearchDriverPropertiesCountryState &operator=(const SearchDriverPropertiesCountryState &other);

    void mapFields(XmlObjectMappingContext &context) override;

    bool checked = false;
    // Qt 5's country number (225 the United States): settings files keep that numbering.
    int country = QLocale::AnyCountry;
};

#endif // SEARCHDRIVERPROPERTIESCOUNTRYSTATE_H
