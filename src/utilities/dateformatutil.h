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
    // A format fit for typing: no long day names, months as numbers, four-digit years.
    static QString editFormat(const QString &format);
};

#endif // DATEFORMATUTIL_H
