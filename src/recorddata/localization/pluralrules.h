#ifndef PLURALRULES_H
#define PLURALRULES_H

#include <QByteArray>
#include <QLocale>
#include <QStringList>

// The plural forms of a language: the rule bytes QTranslator evaluates for a count (rules
// separated by 0xFF, rule k selects form k, no match takes the last form) and the forms'
// names. A language listed with a country matches only with it; one listed without matches
// only for AnyCountry, and a country that finds nothing is looked up again as AnyCountry.
// False, and the outputs untouched, for a language without a row.
bool lookupPluralRules(QLocale::Language language, QLocale::Country country, QByteArray *rules = nullptr,
                       QStringList *forms = nullptr);

#endif // PLURALRULES_H
