#ifndef DATEFORMATUTIL_H
#define DATEFORMATUTIL_H

#include <QString>

// The program-wide date format chosen in the settings; the default locale's short format
// while none is set. The settings layer sets it at start-up and when it changes; any thread
// may read it (the store is locked). The default locale it falls back to is Qt's, outside
// that lock, so it follows the interface language installed later.
class DateFormatUtil
{
public:
    DateFormatUtil() = delete;

    static QString programDateFormat();
    static void setProgramDateFormat(const QString &format);
    // The default locale's short date format with four-digit years: a short format of two
    // (English, German) would show 1862 and 1962 alike.
    static QString localeShortDateFormat();
    static QString localeShortDateTimeFormat();
    // The format with each two-digit year ("yy") widened to four, quoted text aside.
    static QString withFourDigitYears(const QString &format);
    // A format fit for typing: no long day names, months as numbers, four-digit years.
    static QString editFormat(const QString &format);
};

#endif // DATEFORMATUTIL_H
