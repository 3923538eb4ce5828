#ifndef BWLOCALIZATIONCOUNTRIES_H
#define BWLOCALIZATIONCOUNTRIES_H

#include <QObject>

// The translation context of the catalogues' language and country names ("fr_language",
// "ca_country"); its class name is what lupdate and the catalogues know it by.
class BwLocalizationCountries : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

#endif // BWLOCALIZATIONCOUNTRIES_H
