#ifndef TEXTCOLLATOR_H
#define TEXTCOLLATOR_H

#include <QLocale>
#include <QString>

struct UCollator;

// The order of the texts the program sorts for a user: the collation of the system's sort
// locale, as QString::localeAwareCompare gives it, except in the C and POSIX locales (the default
// of containers and minimal installations), whose order is the code points' with every accented
// letter after "z": there the root collation sorts accents with their letters.
class TextCollator
{
public:
    // The system's sort locale (LC_COLLATE); language C stands for the root collation.
    static QLocale sortLocale();
    // A collator of the locale's order, set up as QCollator sets up its own (accents and case
    // count, texts normalised, punctuation and digits as characters); null where ICU has none.
    // The caller closes it (ucol_close).
    static UCollator *open(const QLocale &locale);
    // Negative, zero or positive as a sorts before, with or after b in the sort locale's order.
    // Safe on any thread.
    static int compare(const QString &a, const QString &b);
};

#endif // TEXTCOLLATOR_H
