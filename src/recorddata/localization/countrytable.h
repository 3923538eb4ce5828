#ifndef COUNTRYTABLE_H
#define COUNTRYTABLE_H

#include <QLocale>

// One country the program names without a catalogue: its ISO 3166-1 code (upper case), its
// English and French names (UTF-8) and the toolkit's enumerator (AnyCountry for countries that
// no longer exist: AN, YU).
struct CountryRow {
    const char *code;
    const char *english;
    const char *french;
    QLocale::Country country;
};

extern const CountryRow countryTable[];
extern const int countryTableSize;

#endif // COUNTRYTABLE_H
