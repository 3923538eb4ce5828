#ifndef GENERALUTIL_H
#define GENERALUTIL_H

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QMap>
#include <QRegExp>
#include <QString>
#include <QStringList>

// Stateless helpers used program-wide. Split by concern:
//   generalutil.cpp         text, number and colour functions
//   generalutil_image.cpp   image tinting and painting functions
//   generalutil_window.cpp  window geometry and key functions
class GeneralUtil
{
public:
    GeneralUtil() = delete;

    // --- Text, number and colour functions (generalutil.cpp) ---

    // Texts decoded twice (UTF-8 bytes read as Latin-1) are mended by the repair,
    // which callers apply only when the test says so.
    static QString repairUtf8(const QString &text);
    static QString utf8AsLatin1(const QString &text);
    static bool looksDoubleEncoded(const QString &text);

    // Cuts (does not round) to the given decimals; never more than eleven, and never
    // more than a double holds, so large amounts keep their cents.
    static QString formatDecimal(double value, int decimals, const QLocale &locale);
    // Reads "1 234,56", "1,234.56", "1'234.5"...; false on a repeated separator or a
    // failed conversion (destination 0 then), or without a destination.
    static bool toDouble(const QString &text, double *destination);

    // Short base-36 identifier of the time; not unique within a millisecond.
    static QString timeStampId();
    static QString timeStampId(const QDateTime &at);

    // "rrggbb" or "rrggbbaa", lower case; a leading "#" is accepted when reading.
    static QColor colorFromString(const QString &text);
    static QString colorToString(const QColor &color, bool withAlpha);

    static QString removeAccents(const QString &text);
    static QString newUuid();
    static QString uniqueName(const QStringList &existing, const QString &base, const QString &extension);
    static QString uniqueNameWithSuffix(const QStringList &existing, const QString &base, const QString &suffix);
    static bool isValidEmail(const QString &text);

    // Keys are used as patterns, not escaped.
    static QString keysPattern(const QMap<QString, QString> &map);
    static QString replaceMatches(const QRegExp &pattern, const QMap<QString, QString> &map, const QString &text);
    static QString replaceKeys(const QMap<QString, QString> &map, const QString &text);
    static int compareText(const QString &a, const QString &b);

    // --- Image tinting and painting functions (generalutil_image.cpp) ---

    // --- Window geometry and key functions (generalutil_window.cpp) ---
};

#endif // GENERALUTIL_H
