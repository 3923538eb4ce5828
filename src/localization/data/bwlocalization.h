#ifndef BWLOCALIZATION_H
#define BWLOCALIZATION_H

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
};

#endif // BWLOCALIZATION_H
