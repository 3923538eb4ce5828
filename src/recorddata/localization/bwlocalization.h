#ifndef BWLOCALIZATION_H
#define BWLOCALIZATION_H

#include <QImage>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The interface language of the program: which languages have catalogues (".qm" files), the
// catalogues of each kept loaded, and the switch that installs one language's catalogues and
// withdraws the others. Filled once at start-up; all of it runs on the GUI thread.
class BwLocalization
{
public:
    BwLocalization() = delete;

    // QCoreApplication::translate without disambiguation; an untranslated text comes back as given.
    static QString translate(const char *context, const char *text);
    // The interface language ("fr"...): the last one switched to; empty before the first
    // successful switch (the interface then shows its source texts).
    static QString currentLanguage();
    // The language of the program's own texts, kept for untranslated ones ("en").
    static QString sourceLanguage();
    static void setSourceLanguage(const QString &code);

    static QStringList availableLanguages();
    static void setAvailableLanguages(const QStringList &codes);
    static void addAvailableLanguage(const QString &code);
    static QStringList translationFileNames();
    static void setTranslationFileNames(const QStringList &baseNames);
    static QStringList translationFolders();
    static void setTranslationFolders(const QStringList &folders);
    static QStringList referenceFolders();
    static void setReferenceFolders(const QStringList &folders);

    // The system locale's name in lower case ("fr_fr").
    static QString systemLanguage();
    // The codes of the catalogues "<baseName>_<code>.qm" in the folders, each once.
    static QStringList findLanguages(const QStringList &folders, const QString &baseName);
    // Loads the catalogues of every available language; a later folder's catalogue replaces an
    // earlier one's. Installs nothing. True when one was loaded.
    static bool loadTranslators(const QStringList &folders, const QStringList &baseNames);
    static bool reloadTranslators();
    // The toolkit's own catalogues ("qt", "qt_help", "designer" for an empty list) from the
    // folder, or the toolkit's translations folder when it does not exist.
    static bool loadQtTranslators(const QStringList &baseNames, const QString &folder);
    // Installs the catalogues of the code and withdraws those of the previous language; false
    // and nothing changed when no catalogue of the code is loaded.
    static bool setCurrentLanguage(const QString &code);
    // The text in the catalogues loaded for the code, whether installed or not: pt_br falls
    // back on pt, a language without catalogue on the source language's (en, else the first
    // en_xx); without a translation, the text itself.
    static QString translateInLanguage(const char *context, const char *text, const QString &code);
    // The languages of the reference files matching the filter ("tarvisk*.ts"): the code is
    // what follows the filter's base name and its "_" ("tarvisk_pt_br.ts" gives pt_br).
    // Ascending, each once, only codes the toolkit knows a language for.
    static QStringList languagesOfFiles(const QStringList &folders, const QString &nameFilter);

    // How a language is named to the user: the display language's catalogue entry
    // "%1_language" (context "BwLocalizationCountries"), else the toolkit's name of the
    // language in that language, else the code as given. An empty display language means the interface
    // language; lists pass the code itself, so each language is named in its own words.
    static QString languageName(const QString &code, const QString &displayLanguage = QString());
    // A country's name from the catalogues ("%1_country"; fr_ca names ca): the installed ones
    // for an empty language, else the language's; then the source language's entry; then the
    // code as given.
    static QString countryName(const QString &code, const QString &language = QString());
    // The built-in names by language ("en", "fr"), by upper-case country code.
    static QMap<QString, QMap<QString, QString>> countryNameTables();
    // One language's names (fr_ca gives fr's); a language without a table gives English.
    static QMap<QString, QString> countryNames(const QString &language);
    // The built-in name of a country code (FR, fr_ca), in the language, else in the source
    // language, else the code as given.
    static QString builtinCountryName(const QString &code, const QString &language);
    static QStringList countryCodes();
    // The upper-case code of a country; empty for AnyCountry and countries the table lacks.
    static QString countryCode(QLocale::Country country);
    static QList<QLocale::Country> europeanUnionCountries();
    static QStringList europeanUnionCountryCodes();
    // Every language the toolkit has locale data for: "fr" without country, "fr_fr" with it.
    static QStringList allLanguageCodes(bool withCountry);
    // The flag of the locale's country (":/flags/<country>.png", 20 x 20), else of the first
    // country that speaks its language, else a 32 x 32 round badge with the country's code.
    static QImage flagImage(const QLocale &locale);
    static QPixmap flagPixmap(const QLocale &locale);

private:
    static QImage drawFlag(const QLocale &locale);
};

#endif // BWLOCALIZATION_H
