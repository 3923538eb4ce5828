/*
 * Converts both strings to UTF-8 and runs the LIKE matcher on them.
 */
#include "unicodelikematch.h"

#include "unicodeextension.h"

bool unicodeLikeMatch(const QString &pattern, const QString &value, QChar escape)
{
    // Named arrays, so the NUL-terminated bytes outlive the call; a null character inside a text
    // ends it there.
    const QByteArray pattern8 = pattern.toUtf8();
    const QByteArray value8 = value.toUtf8();
    return unicodePatternCompare(reinterpret_cast<const unsigned char *>(pattern8.constData()),
                                 reinterpret_cast<const unsigned char *>(value8.constData()), &unicodeLikeSettings,
                                 escape.unicode()) == 1;
}
