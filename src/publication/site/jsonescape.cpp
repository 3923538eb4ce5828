/*
 * Escapes a text one UTF-16 unit at a time, so that the result fits both a script string and JSON.
 */
#include "jsonescape.h"

namespace
{
void appendUnicodeEscape(QString &out, ushort u)
{
    out += QLatin1String("\\u");
    // Padded to the four digits the notation requires: the less-than sign, 0x3c, becomes 003c
    // after the prefix.
    out += QString::number(u, 16).rightJustified(4, QLatin1Char('0'));
}
} // namespace

QString jsonEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '<':
        case 0x2028:
        case 0x2029:
            appendUnicodeEscape(out, u);
            break;
        default:
            // Control characters without a short form above. Other units, surrogate halves
            // included, pass unchanged, so pairs stay together.
            if (u < 0x20 || u == 0x7f)
                appendUnicodeEscape(out, u);
            else
                out += c;
        }
    }
    return out;
}

QString jsonQuoted(const QString &text)
{
    return QLatin1Char('"') + jsonEscaped(text) + QLatin1Char('"');
}
