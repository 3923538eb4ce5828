#ifndef BWLOCALIZATION_H
#define BWLOCALIZATION_H

#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QString>

// What the widgets need of the language switch: translations in a context of their own
// (the toolkit's "QColorDialog" texts) and the code of the interface language.
class BwLocalization
{
public:
    BwLocalization() = delete;

    // QCoreApplication::translate without disambiguation; an untranslated text comes back as given.
    static QString translate(const char *context, const char *text);
    // The interface language ("fr"...), the one value the language switch stores.
    static QString currentLanguage();
    // The language of the program's own texts, kept for untranslated ones ("en").
    static QString sourceLanguage();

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
