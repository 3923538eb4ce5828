#include "unicodeextension.h"

#include <sqlite3.h>

#include <cstring>
#include <vector>

namespace
{

constexpr int MaxPatternBytes = 50000;

// Lead byte masks for 0xC0..0xFF.
constexpr unsigned char leadMask(unsigned char b)
{
    return b < 0xE0 ? 0x1F : b < 0xF0 ? 0x0F : b < 0xF8 ? 0x07 : b < 0xFC ? 0x03 : b < 0xFE ? 0x01 : 0x00;
}

inline uint finishUtf8(uint c)
{
    if (c < 0x80 || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF)
        return 0xFFFD;
    return c;
}

// Reads one character of a NUL-terminated text; stays on the terminator, which reads as 0.
inline uint readUtf8(const unsigned char *&p)
{
    uint c = *p;
    if (c == 0)
        return 0;
    ++p;
    if (c < 0xC0)
        return c;
    c &= leadMask(static_cast<unsigned char>(c));
    while ((*p & 0xC0) == 0x80)
        c = (c << 6) | (*p++ & 0x3F);
    return finishUtf8(c);
}

// The same on a text of known length (collation keys are not terminated).
inline uint readUtf8(const unsigned char *&p, const unsigned char *end)
{
    uint c = *p++;
    if (c < 0xC0)
        return c;
    c &= leadMask(static_cast<unsigned char>(c));
    while (p < end && (*p & 0xC0) == 0x80)
        c = (c << 6) | (*p++ & 0x3F);
    return finishUtf8(c);
}

// Collation keys come straight from database pages and need not be aligned.
inline uint loadUnit(const unsigned char *p)
{
    quint16 unit;
    std::memcpy(&unit, p, sizeof unit);
    return unit;
}

inline uint readUtf16(const unsigned char *&p, const unsigned char *end)
{
    const uint u = loadUnit(p);
    p += 2;
    if (u >= 0xD800 && u < 0xDC00 && end - p >= 2) {
        const uint low = loadUnit(p);
        if (low >= 0xDC00 && low < 0xE000) {
            p += 2;
            return 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    return u;
}

// LIKE matching without recursion. Every pattern character but "%" stands for exactly one
// value character, so only the last "%" ever needs to be tried further along the value: an
// earlier one could only leave less of the value to the part after it. The value running
// out ends the match at once, as later positions have even less of it. Time is bounded by
// the pattern length times the value length, and the stack does not grow with the pattern.
int patternCompare(const unsigned char *pattern, const unsigned char *value, const LikeSettings &settings, uint escape)
{
    const uint matchAll = static_cast<unsigned char>(settings.matchAll);
    const uint matchOne = static_cast<unsigned char>(settings.matchOne);
    const bool noCase = settings.noCase != 0;
    const auto key = [noCase](uint c) { return noCase ? unicodeCompareKey(c) : c; };
    // The last "%": the pattern after the character that follows it, that character's key,
    // and the value just after the place where it was last found.
    const unsigned char *retryPattern = nullptr;
    const unsigned char *retryValue = nullptr;
    uint wanted = 0;
    // Finds the next value character with the wanted key; false when the value ends first.
    const auto findWanted = [&]() {
        for (;;) {
            const uint c2 = readUtf8(value);
            if (c2 == 0)
                return false;
            if (key(c2) == wanted)
                return true;
        }
    };
    bool escaped = false;
    for (;;) {
        uint c = readUtf8(pattern);
        bool matched;
        if (c == 0) {
            if (*value == 0)
                return 1;
            matched = false;
        } else if (!escaped && c == matchAll) {
            while ((c = readUtf8(pattern)) == matchAll || c == matchOne) {
                if (c == matchOne && readUtf8(value) == 0)
                    return 0;
            }
            if (c == 0)
                return 1;
            if (escape != 0 && c == escape) {
                c = readUtf8(pattern);
                if (c == 0)
                    return 0;
            }
            wanted = key(c);
            if (!findWanted())
                return 0;
            retryPattern = pattern;
            retryValue = value;
            escaped = false;
            continue;
        } else if (!escaped && c == matchOne) {
            if (readUtf8(value) == 0)
                return 0;
            continue;
        } else if (!escaped && escape != 0 && c == escape) {
            escaped = true;
            continue;
        } else {
            const uint c2 = readUtf8(value);
            if (c2 == 0)
                return 0;
            matched = key(c) == key(c2);
            escaped = false;
        }
        if (matched)
            continue;
        if (!retryPattern)
            return 0;
        pattern = retryPattern;
        value = retryValue;
        if (!findWanted())
            return 0;
        retryValue = value;
        escaped = false;
    }
}

// A search pattern of the form "%literal%" (the quick search's), the keys of its literal's
// characters; compiled once per statement, as SQLite keeps it beside a constant pattern.
struct ContainsPattern {
    uint escape = 0;
    std::vector<uint> keys; // empty: the pattern is of another form
};

ContainsPattern compileContains(const unsigned char *pattern, const LikeSettings &settings, uint escape)
{
    ContainsPattern compiled;
    compiled.escape = escape;
    const uint matchAll = static_cast<unsigned char>(settings.matchAll);
    const uint matchOne = static_cast<unsigned char>(settings.matchOne);
    if (!settings.noCase || readUtf8(pattern) != matchAll)
        return compiled;
    std::vector<uint> keys;
    uint c = readUtf8(pattern);
    while (c == matchAll)
        c = readUtf8(pattern);
    for (; c != 0 && c != matchAll; c = readUtf8(pattern)) {
        if (c == matchOne)
            return compiled;
        if (escape != 0 && c == escape) {
            c = readUtf8(pattern);
            // A trailing escape leaves the end anchored: not this form.
            if (c == 0)
                return compiled;
        }
        keys.push_back(unicodeCompareKey(c));
    }
    if (c != matchAll || keys.empty())
        return compiled;
    while ((c = readUtf8(pattern)) == matchAll) {
    }
    if (c == 0)
        compiled.keys = std::move(keys);
    return compiled;
}

// Whether the value holds the literal, as patternCompare finds it: the first position where
// the literal's characters follow one another, by their keys.
int containsMatch(const ContainsPattern &pattern, const unsigned char *value)
{
    const uint first = pattern.keys.front();
    const size_t length = pattern.keys.size();
    while (*value) {
        uint c = *value;
        if (c < 0x80) {
            ++value;
            c = c - 'A' < 26u ? c + 32 : c;
        } else {
            c = unicodeCompareKey(readUtf8(value));
        }
        if (c != first)
            continue;
        const unsigned char *next = value;
        size_t k = 1;
        for (; k < length; ++k) {
            const uint c2 = readUtf8(next);
            // Later positions have even less of the value left.
            if (c2 == 0)
                return 0;
            if (unicodeCompareKey(c2) != pattern.keys[k])
                break;
        }
        if (k == length)
            return 1;
    }
    return 0;
}

void versionFunction(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_text(context, unicodeDataVersion, -1, SQLITE_STATIC);
}

void likeFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const unsigned char *pattern = sqlite3_value_text(argv[0]);
    if (sqlite3_value_bytes(argv[0]) > MaxPatternBytes) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    uint escape = 0;
    if (argc == 3) {
        const unsigned char *text = sqlite3_value_text(argv[2]);
        if (!text)
            return;
        int count = 0;
        for (const unsigned char *p = text; *p; ++count) {
            if (*p++ >= 0xC0) {
                while ((*p & 0xC0) == 0x80)
                    ++p;
            }
        }
        if (count != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = readUtf8(text);
    }
    const unsigned char *value = sqlite3_value_text(argv[1]);
    if (!pattern || !value)
        return;
    const auto *settings = static_cast<const LikeSettings *>(sqlite3_user_data(context));
    // The quick search's pattern is the same for every row of its statement: compiled once.
    auto *compiled = static_cast<ContainsPattern *>(sqlite3_get_auxdata(context, 0));
    if (compiled && compiled->escape == escape) {
        sqlite3_result_int(context, compiled->keys.empty() ? unicodePatternCompare(pattern, value, settings, escape)
                                                           : containsMatch(*compiled, value));
        return;
    }
    compiled = new ContainsPattern(compileContains(pattern, *settings, escape));
    sqlite3_result_int(context, compiled->keys.empty() ? unicodePatternCompare(pattern, value, settings, escape)
                                                       : containsMatch(*compiled, value));
    // Last: SQLite may free it at once.
    sqlite3_set_auxdata(context, 0, compiled, [](void *data) { delete static_cast<ContainsPattern *>(data); });
}

using UnitMapping = quint16 (*)(quint16);
const UnitMapping caseMappings[] = {unicodeFold, unicodeLower, unicodeUpper, unicodeTitle};

// The argument as UTF-16 and its length in units. Null for none or NULL (the result stays
// NULL), and when SQLite runs out of memory converting it (the error is then set).
const quint16 *argument16(sqlite3_context *context, int argc, sqlite3_value **argv, int *units)
{
    if (argc < 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return nullptr;
    const void *text = sqlite3_value_text16(argv[0]);
    if (!text) {
        sqlite3_result_error_nomem(context);
        return nullptr;
    }
    *units = sqlite3_value_bytes16(argv[0]) / 2;
    return static_cast<const quint16 *>(text);
}

void caseFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    int units = 0;
    const quint16 *in = argument16(context, argc, argv, &units);
    if (!in)
        return;
    auto *out = static_cast<quint16 *>(sqlite3_malloc64(sqlite3_uint64(units) * 2 + 2));
    if (!out) {
        sqlite3_result_error_nomem(context);
        return;
    }
    const UnitMapping map = *static_cast<const UnitMapping *>(sqlite3_user_data(context));
    int i = 0;
    for (; i < units && in[i]; ++i)
        out[i] = map(in[i]);
    out[i] = 0;
    sqlite3_result_text16(context, out, -1, sqlite3_free);
}

void unaccentFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    int units = 0;
    const quint16 *in = argument16(context, argc, argv, &units);
    if (!in)
        return;
    // Room for the text so far plus a terminator; grows when a form longer than one unit lands.
    sqlite3_uint64 capacity = sqlite3_uint64(units) + 1;
    auto *out = static_cast<quint16 *>(sqlite3_malloc64(capacity * 2));
    sqlite3_uint64 written = 0;
    for (int i = 0; out && i < units && in[i]; ++i) {
        int length = 0;
        const quint16 *form = UnicodeTables::unaccent(in[i], &length);
        if (!form) {
            out[written++] = in[i];
            continue;
        }
        if (length > 1) {
            capacity += sqlite3_uint64(length - 1);
            auto *grown = static_cast<quint16 *>(sqlite3_realloc64(out, capacity * 2));
            if (!grown)
                sqlite3_free(out);
            out = grown;
            if (!out)
                break;
        }
        std::memcpy(out + written, form, size_t(length) * 2);
        written += sqlite3_uint64(length);
    }
    if (!out) {
        sqlite3_result_error_nomem(context);
        return;
    }
    out[written] = 0;
    sqlite3_result_text16(context, out, -1, sqlite3_free);
}

int nocaseUtf8(const unsigned char *a, const unsigned char *aEnd, const unsigned char *b, const unsigned char *bEnd)
{
    while (a < aEnd && b < bEnd) {
        if (*a == *b && *a < 0x80) { // the common case, equal ASCII
            ++a;
            ++b;
            continue;
        }
        const uint k1 = unicodeCompareKey(readUtf8(a, aEnd));
        const uint k2 = unicodeCompareKey(readUtf8(b, bEnd));
        if (k1 != k2)
            return k1 < k2 ? -1 : 1;
    }
    return a < aEnd ? 1 : b < bEnd ? -1 : 0;
}

int nocaseUtf16(const unsigned char *a, const unsigned char *aEnd, const unsigned char *b, const unsigned char *bEnd)
{
    while (aEnd - a >= 2 && bEnd - b >= 2) {
        const uint k1 = unicodeCompareKey(readUtf16(a, aEnd));
        const uint k2 = unicodeCompareKey(readUtf16(b, bEnd));
        if (k1 != k2)
            return k1 < k2 ? -1 : 1;
    }
    return aEnd - a >= 2 ? 1 : bEnd - b >= 2 ? -1 : 0;
}

} // namespace

int unicodePatternCompare(const unsigned char *pattern, const unsigned char *value, const LikeSettings *settings,
                          uint escape)
{
    return patternCompare(pattern, value, *settings, escape);
}

int unicodeNocaseCompare(void *context, int length1, const void *key1, int length2, const void *key2)
{
    if (qMin(length1, length2) == 0)
        return length1 - length2;
    int order;
    if (reinterpret_cast<quintptr>(context) == 4) {
        const auto *a = static_cast<const unsigned char *>(key1);
        const auto *b = static_cast<const unsigned char *>(key2);
        order = nocaseUtf16(a, a + length1, b, b + length2);
    } else {
        const auto *a = static_cast<const unsigned char *>(key1);
        const auto *b = static_cast<const unsigned char *>(key2);
        order = nocaseUtf8(a, a + length1, b, b + length2);
    }
    return order != 0 ? order : length1 - length2;
}

int unicodeExtensionInit(sqlite3 *db, char **, const sqlite3_api_routines *)
{
    struct Entry {
        const char *name;
        int arguments;
        const void *context;
        void (*function)(sqlite3_context *, int, sqlite3_value **);
    };
    const Entry entries[] = {
        {"unicode_version", 0, nullptr, versionFunction}, {"like", 2, &unicodeLikeSettings, likeFunction},
        {"like", 3, &unicodeLikeSettings, likeFunction},  {"fold", 1, &caseMappings[0], caseFunction},
        {"lower", 1, &caseMappings[1], caseFunction},     {"upper", 1, &caseMappings[2], caseFunction},
        {"title", 1, &caseMappings[3], caseFunction},     {"unaccent", 1, nullptr, unaccentFunction},
    };
    for (const Entry &e : entries) {
        if (sqlite3_create_function_v2(db, e.name, e.arguments, SQLITE_ANY, const_cast<void *>(e.context), e.function,
                                       nullptr, nullptr, nullptr) != SQLITE_OK)
            break;
    }
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, reinterpret_cast<void *>(quintptr(1)), unicodeNocaseCompare);
    return sqlite3_create_collation(db, "NOCASE", SQLITE_UTF16, reinterpret_cast<void *>(quintptr(4)),
                                    unicodeNocaseCompare);
}

int registerUnicodeExtension()
{
    return sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(unicodeExtensionInit));
}

void unregisterUnicodeExtension()
{
    sqlite3_reset_auto_extension();
}
