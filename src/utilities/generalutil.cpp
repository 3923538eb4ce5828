/*
 * Text, number and colour conversions that keep no state between calls. Mending twice-decoded text
 * works character by character: each is mapped back to the byte it was read from, and valid UTF-8
 * sequences are then decoded. Number formatting and parsing go through a locale's text form and
 * edit the string around the decimal separator. The name and replacement helpers are layered, the
 * simpler call preparing a suffix or a pattern and handing it to the general one.
 */
#include "generalutil.h"

#include <QSet>
#include <QUuid>

#include <cctype>
#include <cmath>
#include <limits>

namespace
{

// Windows-1252 characters of the bytes 0x80 to 0x9F: web texts are often decoded
// with that code page rather than Latin-1, so these stand for single bytes too.
const ushort cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                               0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                               0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The zeros in the table mark bytes without a character. repairUtf8() asks only for units above
// 0xFF, so a zero is never looked up; a caller passing 0 would get 0x81. The result is -1 when no
// byte stands for the character.
int cp1252Byte(ushort unicode)
{
    for (int i = 0; i < 32; ++i) {
        if (cp1252High[i] == unicode)
            return 0x80 + i;
    }
    return -1;
}

// A double holds about 15 significant decimal digits; decimals beyond that are noise
// that the cut would turn into a lost cent (12345678.01 reads back as ...00999).
constexpr int significantDigits = 15;
constexpr int maxDecimals = 11;

// Decimals still meaningful after the integer digits are counted: 12345678.01 has 8 of them, which
// leaves 15 - 8 = 7, while 0.5 counts as one digit and is held to 11. Values of 16 or more integer
// digits give 0.
int decimalsWithinPrecision(double value)
{
    // Infinity and NaN have no digit count, and converting their logarithm to int would be
    // undefined.
    if (!std::isfinite(value))
        return maxDecimals;
    const double magnitude = std::fabs(value);
    const int integerDigits = magnitude >= 1.0 ? int(std::floor(std::log10(magnitude))) + 1 : 1;
    return qBound(0, significantDigits - integerDigits, maxDecimals);
}

const QChar decimalMarker(QLatin1Char('@'));

} // namespace

// Produces the form repairUtf8() undoes: every UTF-8 byte becomes one character, so U+00E9 turns
// into the two characters U+00C3 U+00A9.
QString GeneralUtil::utf8AsLatin1(const QString &text)
{
    return QString::fromLatin1(text.toUtf8());
}

bool GeneralUtil::looksDoubleEncoded(const QString &text)
{
    // The Latin-1 reading of a two-byte UTF-8 sequence for U+00A0..U+00FF.
    for (int i = 0; i + 1 < text.size(); ++i) {
        const ushort lead = text.at(i).unicode();
        const ushort next = text.at(i + 1).unicode();
        if (lead == 0xC2 && next >= 0xA0 && next <= 0xBF)
            return true;
        if (lead == 0xC3 && next >= 0x80 && next <= 0xBF)
            return true;
    }
    return false;
}

QString GeneralUtil::repairUtf8(const QString &text)
{
    // Each character stands for the byte it was read from; runs of those bytes that
    // form valid UTF-8 are decoded, anything else (a genuine character mixed in) is
    // kept as it is rather than turned into a replacement character.
    auto byteAt = [&text](int i) {
        const ushort u = text.at(i).unicode();
        return u <= 0xFF ? int(u) : cp1252Byte(u);
    };
    // Example: U+00E2 U+201A U+00AC stand for the bytes E2 82 AC. The lead leaves 2, then (2 << 6)
    // | 0x02 = 0x82, then (0x82 << 6) | 0x2C = 0x20AC, the euro sign.
    QString result;
    result.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        const int lead = byteAt(i);
        int length = 0;
        uint code = 0;
        // Leads start at C2 because C0 and C1 could only begin overlong forms. ASCII, stray
        // continuation bytes and -1 leave length at 0 and are copied as they are.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = uint(lead) & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = uint(lead) & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = uint(lead) & 0x07;
        }
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const int next = byteAt(i + k);
            valid = next >= 0x80 && next <= 0xBF;
            code = (code << 6) | (uint(next) & 0x3F);
        }
        // Rejects overlong forms and the surrogate range, which have the right byte shape but are
        // not valid UTF-8.
        if (valid && length == 3)
            valid = code >= 0x800 && (code < 0xD800 || code > 0xDFFF);
        if (valid && length == 4)
            valid = code >= 0x10000 && code <= 0x10FFFF;
        if (valid) {
            result += QString::fromUcs4(&code, 1);
            i += length;
        } else {
            // Only one character is passed over, since the next may itself begin a valid sequence.
            result += text.at(i);
            ++i;
        }
    }
    return result;
}

QString GeneralUtil::formatDecimal(double value, int decimals, const QLocale &locale)
{
    int precision = decimalsWithinPrecision(value);
    // The text needs at least as many decimals as the cut below keeps, even where they exceed the
    // meaningful ones.
    if (decimals > precision)
        precision = qMin(decimals, maxDecimals);
    QString s = locale.toString(value, 'f', precision);
    const int p = s.lastIndexOf(locale.decimalPoint());
    if (p >= 0) {
        // With 2 decimals, 0.999 is written as 0.99900000000 and cut to 0.99. For none, the
        // separator goes too.
        if (decimals > 0) {
            s.truncate(p + decimals + 1);
        } else {
            s.truncate(p);
        }
    }
    return s;
}

bool GeneralUtil::toDouble(const QString &text, double *destination)
{
    QString s = text.toUpper().simplified();
    s.remove(QLatin1Char(' '));

    static const QChar separators[] = {QLatin1Char('.'), QLatin1Char(','), QLatin1Char('\'')};
    int b = -1;
    QChar separator;
    // Finds the rightmost separator of any kind, the candidate for the decimal point: in
    // "1,234.56" it is the full stop, and the comma is later dropped as grouping.
    for (const QChar sep : separators) {
        const int at = s.indexOf(sep);
        if (at > b) {
            b = at;
            separator = sep;
        }
    }
    if (b >= 0) {
        // "1,234" is ambiguous: it reads as 1.234 where the system's decimal point is a comma, and
        // as 1234 where it is a full stop. The marker shields the chosen point from the removal of
        // separators below. The early returns leave the destination untouched.
        if (b == s.size() - 4) {
            // Three digits after it: a decimal point only if it is the system's one.
            const QChar d = QLocale::system().decimalPoint();
            const int q = s.lastIndexOf(d);
            if (q >= 0) {
                s[q] = decimalMarker;
                if (s.contains(d))
                    return false;
            }
        } else {
            s[b] = decimalMarker;
            if (s.contains(separator))
                return false;
        }
        for (const QChar sep : separators)
            s.remove(sep);
        s.replace(decimalMarker, QLatin1Char('.'));
    }
    if (!destination)
        return false;
    bool ok = false;
    *destination = QLocale::c().toDouble(s, &ok);
    if (!ok)
        *destination = 0;
    return ok;
}

QString GeneralUtil::timeStampId()
{
    return timeStampId(QDateTime::currentDateTime());
}

QString GeneralUtil::timeStampId(const QDateTime &at)
{
    // Qt writes "z" with leading zeros; the identifier wants the bare number.
    const QString t = at.toString(QStringLiteral("yyMdhms")) + QString::number(at.time().msec());
    // The digits can number 15, too many for a 32-bit uint, so each half is converted alone.
    // 2024-03-05 14:07:09.042 gives "2435147942", split into 24351 and 47942, hence "isf" +
    // "10zq".
    const int half = t.size() / 2;
    return QString::number(t.left(half).toUInt(), 36) + QString::number(t.mid(half).toUInt(), 36);
}

// Fewer than six digits give opaque white, and alpha is read only when there are exactly eight:
// "#ff800080" is red 255, green 128, blue 0, alpha 128. A pair with a non-hex character counts as
// 0.
QColor GeneralUtil::colorFromString(const QString &text)
{
    QString s = text;
    if (s.startsWith(QLatin1Char('#')))
        s.remove(0, 1);
    int red = 255, green = 255, blue = 255, alpha = 255;
    // Two hex digits, nothing else: a sign or a blank would give a value outside 0..255, and
    // with it an invalid colour that a save writes as white.
    auto pair = [&s](int at) {
        const QString part = s.mid(at, 2);
        for (const QChar c : part)
            if (!isxdigit(c.unicode() < 128 ? c.toLatin1() : 'g'))
                return 0;
        return part.toInt(nullptr, 16);
    };
    if (s.size() > 5) {
        red = pair(0);
        green = pair(2);
        blue = pair(4);
    }
    if (s.size() == 8)
        alpha = pair(6);
    QColor color;
    color.setRgb(red, green, blue, alpha);
    return color;
}

QString GeneralUtil::colorToString(const QColor &color, bool withAlpha)
{
    if (!color.isValid())
        return QString();
    const QRgb rgb = color.rgb();
    QString s = QString::asprintf("%02x%02x%02x", qRed(rgb), qGreen(rgb), qBlue(rgb));
    // Full opacity is left out, as colorFromString() assumes it for six digits.
    if (withAlpha && color.alpha() < 255)
        s += QString::asprintf("%02x", color.alpha());
    return s;
}

QString GeneralUtil::shownPart(const QString &text, int characters)
{
    if (text.size() <= characters)
        return text;
    int cut = qMax(0, characters);
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

int GeneralUtil::shownCharacters(int width, int lines)
{
    constexpr qint64 longLine = 1024;
    // Computed in 64 bits, as width times lines may exceed an int. Two lines of 800 pixels give
    // 3200; one of 300 gives 600 and is raised to 1024.
    const qint64 characters = 2 * qint64(qMax(0, width)) * qMax(1, lines);
    return int(qBound(longLine, characters, qint64(std::numeric_limits<int>::max() - 1)));
}

QString GeneralUtil::removeAccents(const QString &text)
{
    struct Row {
        QChar plain;
        const char16_t *accented;
    };
    static const Row rows[] = {
        {QLatin1Char('e'), u"\u00e8\u00e9\u00ea\u00eb"},
        {QLatin1Char('a'), u"\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5"},
        {QLatin1Char('u'), u"\u00f9\u00fa\u00fb\u00fc"},
        {QLatin1Char('i'), u"\u00ec\u00ed\u00ef\u00ee"},
        {QLatin1Char('c'), u"\u00e7"},
        {QLatin1Char('n'), u"\u00f1"},
        {QLatin1Char('o'), u"\u00f0\u00f2\u00f3\u00f4\u00f5\u00f6\u00f8"},
    };
    // Lower-casing first lets the rows list small letters only, so the result is lower case
    // throughout, accents or not.
    QString s = text.toLower();
    for (const Row &row : rows) {
        for (const char16_t *c = row.accented; *c; ++c)
            s.replace(QChar(ushort(*c)), row.plain);
    }
    return s;
}

QString GeneralUtil::newUuid()
{
    return QUuid::createUuid().toString();
}

QString GeneralUtil::uniqueName(const QStringList &existing, const QString &base, const QString &extension)
{
    QString suffix = extension;
    if (!suffix.isEmpty() && !suffix.startsWith(QLatin1Char('.')))
        suffix.prepend(QLatin1Char('.'));
    return uniqueNameWithSuffix(existing, base, suffix);
}

// Tries the bare name, then numbers from 0: with "a.png" and "a0.png" taken, the result is
// "a1.png". An empty base goes straight to the numbers. Comparison is case-sensitive, and the loop
// ends because the taken names are finite.
QString GeneralUtil::uniqueNameWithSuffix(const QStringList &existing, const QString &base, const QString &suffix)
{
    const QSet<QString> taken(existing.cbegin(), existing.cend());
    if (!base.isEmpty() && !taken.contains(base + suffix))
        return base + suffix;
    for (qint64 n = 0;; ++n) {
        const QString candidate = base + QString::number(n) + suffix;
        if (!taken.contains(candidate))
            return candidate;
    }
}

bool GeneralUtil::isValidEmail(const QString &text)
{
    QRegExp pattern(QStringLiteral("^[\\w_.~-]+@[\\w][\\w.\\-]*[\\w]\\.[\\w][\\w.]*[a-zA-Z]$"));
    return pattern.exactMatch(text.toLower());
}

QString GeneralUtil::keysPattern(const QMap<QString, QString> &map)
{
    return map.keys().join(QLatin1Char('|'));
}

// One pass from left to right; inserted values are not scanned again, so swapping a and b turns
// "ab" into "ba". The matched text itself is the lookup key: a match that is not literally in the
// map is replaced by nothing.
QString GeneralUtil::replaceMatches(const QRegExp &pattern, const QMap<QString, QString> &map, const QString &text)
{
    QRegExp rx(pattern); // matching keeps state in the object
    QString result;
    int last = 0;
    int at;
    while ((at = rx.indexIn(text, last)) != -1) {
        const int length = rx.matchedLength();
        result += text.midRef(last, at - last);
        result += map.value(rx.cap(0));
        if (length > 0) {
            last = at + length;
            continue;
        }
        // An empty match would never advance: step over one character.
        if (at >= text.size()) {
            last = text.size();
            break;
        }
        result += text.at(at);
        last = at + 1;
    }
    result += text.midRef(last);
    return result;
}

QString GeneralUtil::replaceKeys(const QMap<QString, QString> &map, const QString &text)
{
    return replaceMatches(QRegExp(keysPattern(map), Qt::CaseSensitive), map, text);
}

// Orders by UTF-16 code unit, case-sensitive and independent of the locale, so "Z" comes before
// "a".
int GeneralUtil::compareText(const QString &a, const QString &b)
{
    if (a.isEmpty() && b.isEmpty())
        return 0;
    return QString::compare(a, b);
}
