/*
 * Finds the plural rules of a language in a built-in table and hands out their bytes and the names
 * of the forms. lookupPluralRules asks findRow for the exact language and country, then if need be
 * for the language alone, and copies from the row it gets. The table is built on the first lookup
 * and stays constant, so rows travel by pointer inside this code while callers receive copies. The
 * rule bytes are passed on as they are; nothing here evaluates them for a count.
 */
#include "pluralrules.h"

#include <vector>

namespace
{

// Rule code: 0x01 equal, 0x03 less or equal, 0x04 within the two operands; 0x08 negates;
// 0x10 tests n % 10, 0x20 n % 100; 0xFD and, 0xFE or, 0xFF ends a form's rule.
struct PluralRow {
    // A comparison code is followed by its operands, two for 0x04 and one for the others. In 0x11
    // 0x01 0xFD 0x29 0x0B the first pair asks for n % 10 == 1 and the second, 0x20 + 0x08 + 0x01
    // with operand 11, for n % 100 != 11: 21 passes, 11 does not.
    std::vector<unsigned char> rules;
    // One name more than there are rules, the last being the form for counts that no rule matches.
    // A row without rules therefore has a single name.
    std::vector<const char *> forms;
    // The languages that share these rules. The order matters only where countries is filled,
    // since the two lists are paired by index.
    std::vector<QLocale::Language> languages;
    // Empty, or one country per language.
    std::vector<QLocale::Country> countries;
};

// No enumerator is left for Bihari, which the toolkit has no locale data for.
constexpr auto Bihari = QLocale::Language(17);

// The rows are built once, on the first call, and live until the program ends, so a pointer to a
// row can be kept.
const std::vector<PluralRow> &pluralRulesTable()
{
    // Rules are tried in order, so an earlier one may cover a count that a later one would also
    // take: in Romanian 1 is Singular although 1 % 100 also lies within 1 to 19. In Polish 22 is
    // Paucal, as 22 % 10 is 2 and 22 is outside 10 to 19, while 12 falls through to Plural. In
    // Arabic 103 is Minority Plural (3 lies within 3 to 10), 111 is Plural (11 is not 0) and 200,
    // matching no rule, takes the last form.
    static const std::vector<PluralRow> table = {
        {{},
         {"Unique Form"},
         {QLocale::Oromo,    QLocale::Armenian,  QLocale::Dzongkha, QLocale::Bislama,   QLocale::Burmese,
          QLocale::Chinese,  QLocale::Fijian,    QLocale::Guarani,  QLocale::Hungarian, QLocale::Indonesian,
          QLocale::Japanese, QLocale::Javanese,  QLocale::Korean,   QLocale::Malay,     QLocale::NauruLanguage,
          QLocale::Persian,  QLocale::Sundanese, QLocale::Thai,     QLocale::Tibetan,   QLocale::Vietnamese,
          QLocale::Yoruba,   QLocale::Zhuang},
         {}},
        {{0x01, 0x01},
         {"Singular", "Plural"},
         {QLocale::Abkhazian,
          QLocale::Afar,
          QLocale::Afrikaans,
          QLocale::Albanian,
          QLocale::Amharic,
          QLocale::Assamese,
          QLocale::Aymara,
          QLocale::Azerbaijani,
          QLocale::Bashkir,
          QLocale::Basque,
          QLocale::Bengali,
          Bihari,
          QLocale::Bulgarian,
          QLocale::Khmer,
          QLocale::Catalan,
          QLocale::Cornish,
          QLocale::Corsican,
          QLocale::Danish,
          QLocale::Dutch,
          QLocale::English,
          QLocale::Esperanto,
          QLocale::Estonian,
          QLocale::Faroese,
          QLocale::Finnish,
          QLocale::WesternFrisian,
          QLocale::Galician,
          QLocale::Georgian,
          QLocale::German,
          QLocale::Greek,
          QLocale::Greenlandic,
          QLocale::Gujarati,
          QLocale::Hausa,
          QLocale::Hebrew,
          QLocale::Hindi,
          QLocale::Icelandic,
          QLocale::Interlingua,
          QLocale::Interlingue,
          QLocale::Italian,
          QLocale::Kannada,
          QLocale::Kashmiri,
          QLocale::Kazakh,
          QLocale::Kinyarwanda,
          QLocale::Kirghiz,
          QLocale::Kurdish,
          QLocale::Rundi,
          QLocale::Lao,
          QLocale::Latin,
          QLocale::Lingala,
          QLocale::Malagasy,
          QLocale::Malayalam,
          QLocale::Marathi,
          QLocale::Mongolian,
          QLocale::Nepali,
          QLocale::NorwegianBokmal,
          QLocale::NorwegianNynorsk,
          QLocale::Occitan,
          QLocale::Oriya,
          QLocale::Pashto,
          QLocale::Portuguese,
          QLocale::Punjabi,
          QLocale::Quechua,
          QLocale::Romansh,
          QLocale::SouthernSotho,
          QLocale::Tswana,
          QLocale::Shona,
          QLocale::Sindhi,
          QLocale::Sinhala,
          QLocale::Swati,
          QLocale::Somali,
          QLocale::Spanish,
          QLocale::Swahili,
          QLocale::Swedish,
          QLocale::Filipino,
          QLocale::Tajik,
          QLocale::Tamil,
          QLocale::Tatar,
          QLocale::Telugu,
          QLocale::Tongan,
          QLocale::Tsonga,
          QLocale::Turkish,
          QLocale::Turkmen,
          QLocale::Akan,
          QLocale::Uighur,
          QLocale::Uzbek,
          QLocale::Volapuk,
          QLocale::Wolof,
          QLocale::Xhosa,
          QLocale::Yiddish,
          QLocale::Zulu},
         {}},
        {{0x03, 0x01},
         {"Singular", "Plural"},
         {QLocale::Breton, QLocale::French, QLocale::Portuguese, QLocale::Tigrinya},
         {QLocale::AnyCountry, QLocale::AnyCountry, QLocale::Brazil, QLocale::AnyCountry}},
        {{0x11, 0x01, 0xFD, 0x29, 0x0B, 0xFF, 0x09, 0x00}, {"Singular", "Plural", "Nullar"}, {QLocale::Latvian}, {}},
        {{0x01, 0x01, 0xFF, 0x01, 0x02},
         {"Singular", "Dual", "Plural"},
         {QLocale::Divehi, QLocale::Gaelic, QLocale::Inuktitut, QLocale::Inupiak, QLocale::Irish, QLocale::Manx,
          QLocale::Maori, QLocale::Samoan, QLocale::Sanskrit},
         {}},
        {{0x21, 0x01, 0xFF, 0x24, 0x02, 0x04}, {"Singular", "Dual", "Plural"}, {QLocale::Czech}, {}},
        {{0x01, 0x01, 0xFF, 0x04, 0x02, 0x04}, {"Singular", "Dual", "Plural"}, {QLocale::Slovak}, {}},
        {{0x11, 0x01, 0xFF, 0x11, 0x02}, {"Singular", "Dual", "Plural"}, {QLocale::Macedonian}, {}},
        {{0x11, 0x01, 0xFD, 0x29, 0x0B, 0xFF, 0x11, 0x02, 0xFD, 0x2C, 0x0A, 0x13},
         {"Singular", "Dual", "Plural"},
         {QLocale::Lithuanian},
         {}},
        // Serbo-Croatian is Serbian to the toolkit.
        {{0x11, 0x01, 0xFD, 0x29, 0x0B, 0xFF, 0x14, 0x02, 0x04, 0xFD, 0x2C, 0x0A, 0x13},
         {"Singular", "Dual", "Plural"},
         {QLocale::Bosnian, QLocale::Belarusian, QLocale::Croatian, QLocale::Russian, QLocale::Serbian,
          QLocale::Ukrainian},
         {}},
        {{0x01, 0x01, 0xFF, 0x14, 0x02, 0x04, 0xFD, 0x2C, 0x0A, 0x13},
         {"Singular", "Paucal", "Plural"},
         {QLocale::Polish},
         {}},
        // Moldavian is Romanian to the toolkit.
        {{0x01, 0x01, 0xFF, 0x01, 0x00, 0xFE, 0x24, 0x01, 0x13},
         {"Singular", "Plural Form for 2 to 19", "Plural"},
         {QLocale::Romanian},
         {}},
        {{0x21, 0x01, 0xFF, 0x21, 0x02, 0xFF, 0x24, 0x03, 0x04},
         {"Singular", "Dual", "Trial", "Plural"},
         {QLocale::Slovenian},
         {}},
        {{0x01, 0x01, 0xFF, 0x01, 0x00, 0xFE, 0x24, 0x01, 0x0A, 0xFF, 0x24, 0x0B, 0x13},
         {"Singular", "Plural Form for 2 to 10", "Plural Form for 11 to 19", "Plural"},
         {QLocale::Maltese},
         {}},
        {{0x01, 0x00, 0xFF, 0x01, 0x01, 0xFF, 0x04, 0x02, 0x05, 0xFF, 0x01, 0x06},
         {"Nullar", "Singular", "Dual", "Sexal", "Plural"},
         {QLocale::Welsh},
         {}},
        {{0x01, 0x00, 0xFF, 0x01, 0x01, 0xFF, 0x01, 0x02, 0xFF, 0x24, 0x03, 0x0A, 0xFF, 0x29, 0x00},
         {"Nullar", "Singular", "Dual", "Minority Plural", "Plural", "Plural Form for 100, 200, ..."},
         {QLocale::Arabic},
         {}},
    };
    return table;
}

// Returns the first row that lists the language with exactly this country, or null. It does no
// fallback itself: French with France finds nothing here, because French is listed under
// AnyCountry.
const PluralRow *findRow(QLocale::Language language, QLocale::Country country)
{
    for (const PluralRow &row : pluralRulesTable()) {
        for (size_t i = 0; i < row.languages.size(); ++i) {
            // A filled countries list must be as long as languages, as the index is not checked.
            // An empty one stands for AnyCountry throughout the row.
            const QLocale::Country wanted = row.countries.empty() ? QLocale::AnyCountry : row.countries[i];
            if (row.languages[i] == language && wanted == country)
                return &row;
        }
    }
    return nullptr;
}

} // namespace

// Portuguese with Brazil hits its own row at once, where 0 and 1 are both Singular. Portuguese
// with Portugal misses, is searched again as AnyCountry and gets the row where 1 alone is
// Singular.
bool lookupPluralRules(QLocale::Language language, QLocale::Country country, QByteArray *rules, QStringList *forms)
{
    const PluralRow *row = findRow(language, country);
    // With AnyCountry the first search was already the general one, so repeating it could find
    // nothing new.
    if (!row && country != QLocale::AnyCountry)
        row = findRow(language, QLocale::AnyCountry);
    if (!row)
        return false;
    // The length is passed because a rule may contain a zero byte, as "equal 0" does in the Welsh
    // row; read as a C string, the rules would end there. A row without rules gives an empty
    // array.
    if (rules)
        *rules = QByteArray(reinterpret_cast<const char *>(row->rules.data()), int(row->rules.size()));
    // The names are appended, while rules is overwritten. Pass an empty list if position k is to
    // be the name of form k.
    if (forms)
        for (const char *form : row->forms)
            forms->append(QString::fromLatin1(form));
    return true;
}
