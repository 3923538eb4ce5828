#ifndef UNICODEEXTENSION_H
#define UNICODEEXTENSION_H

#include "unicodetables.h"

struct sqlite3;
struct sqlite3_api_routines;

// The four bytes that steer the LIKE matcher.
struct LikeSettings {
    char matchAll;
    char matchOne;
    char matchSet; // 0 for none; never used by the matcher
    char noCase;
};

// "%", "_", no set character, case-insensitive: the only settings in use.
constexpr LikeSettings unicodeLikeSettings = {'%', '_', 0, 1};

constexpr const char *unicodeDataVersion = "5.1.0.12";

inline quint16 unicodeFold(quint16 unit)
{
    return UnicodeTables::fold(unit);
}

inline quint16 unicodeLower(quint16 unit)
{
    return UnicodeTables::lower(unit);
}

inline quint16 unicodeUpper(quint16 unit)
{
    return UnicodeTables::upper(unit);
}

inline quint16 unicodeTitle(quint16 unit)
{
    return UnicodeTables::title(unit);
}

// First unit of the unaccented form (the unit itself when it has none). Optionally hands
// back the whole form and its length in units; the form is null when it is the unit itself.
inline quint16 unicodeUnaccentChar(quint16 unit, const quint16 **form = nullptr, int *length = nullptr)
{
    int n = 1;
    const quint16 *units = unit < 128 ? nullptr : UnicodeTables::unaccent(unit, &n);
    if (!units)
        n = 1;
    if (form)
        *form = units;
    if (length)
        *length = n;
    return units ? units[0] : unit;
}

// Case- and accent-insensitive comparison key of a character. Characters above U+FFFF
// are their own key: their low 16 bits say nothing about them.
inline uint unicodeCompareKey(uint c)
{
    if (c < 128) // ASCII: only A to Z fold; no ASCII character has an unaccented form
        return c - 'A' < 26u ? c + 32 : c;
    return c > 0xFFFF ? c : unicodeFold(unicodeUnaccentChar(quint16(c)));
}

// LIKE matching of NUL-terminated UTF-8 texts; escape is a code point, 0 for none.
// Returns 1 on a match, 0 otherwise.
int unicodePatternCompare(const unsigned char *pattern, const unsigned char *value, const LikeSettings *settings,
                          uint escape);

// The "NOCASE" collation; context 1 for UTF-8 keys, 4 for UTF-16 keys in native byte order.
// Keys compare character by character through their comparison keys; when one ends first it
// sorts first, and keys that match throughout order by their byte lengths.
int unicodeNocaseCompare(void *context, int length1, const void *key1, int length2, const void *key2);

// Registers the functions and the collation on one connection (the automatic extension's entry).
int unicodeExtensionInit(sqlite3 *db, char **errorMessage, const sqlite3_api_routines *api);

// Process-wide: every connection opened afterwards carries the extension.
int registerUnicodeExtension();
// Clears SQLite's whole list of automatic extensions.
void unregisterUnicodeExtension();

#endif // UNICODEEXTENSION_H
