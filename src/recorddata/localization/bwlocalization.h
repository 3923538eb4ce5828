#ifndef BWLOCALIZATION_H
#define BWLOCALIZATION_H

#include <QImage>
#include <QLocale>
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
    // The interface language ("fr"...): the last one switched to, else the language the
    // localisable texts answer in.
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

    // How a language is named to the user: the installed catalogue's "%1_language" entry
    // (context "BwLocalizationCountries") when the display language is the interface
    // language, else the toolkit's English name of the language, else the code as given.
    // An empty display language means the interface language.
    static QString languageName(const QString &code, const QString &displayLanguage = QString());
    // The flag of the locale's country (":/flags/<country>.png"), else of the first country
    // that speaks its language, else a round badge with the country's code.
    static QImage flagImage(const QLocale &locale);
    static QPixmap flagPixmap(const QLocale &locale);
};

#endif // BWLOCALIZATION_H
