#ifndef LANGUAGECHOICE_H
#define LANGUAGECHOICE_H

#include <QString>
#include <QStringList>

// The interface language of a start, from the languages that have catalogues.
class LanguageChoice
{
public:
    LanguageChoice() = delete;

    // The languages the program ships catalogues for.
    static const QStringList &builtInLanguages();
    // The last resort when no other language has a catalogue.
    static QString fallbackLanguage();
    // The code of a system locale name: "pt_BR" gives "pt".
    static QString systemLanguageCode(const QString &systemName);

    // The first that has a catalogue, codes compared exactly: the settings language when the
    // user made its catalogue (not a built-in one), the initial language an installation
    // left, the settings language, the system language ("pt_BR" counts as "pt"), then "en".
    static QString choose(const QString &settingsLanguage, const QString &initialLanguage, const QString &systemName,
                          const QStringList &available);
};

#endif // LANGUAGECHOICE_H
