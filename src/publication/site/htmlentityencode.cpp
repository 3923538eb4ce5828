#include "htmlentityencode.h"

QString htmlEntityEncode(const QString &text, bool spacesAsNbsp, bool newlinesAsEntity)
{
    QString result;
    result.reserve(text.size() + text.size() / 4);
    for (int i = 0; i < text.size(); ++i) {
        const ushort u = text.at(i).unicode();
        if (newlinesAsEntity && u == '\n') {
            result += QLatin1String("&#10;");
        } else if (spacesAsNbsp && u == ' ') {
            result += QLatin1String("&nbsp;");
        } else if (u > 0x7D || u == '&' || u == '<' || u == '>' || u == '"') {
            // One reference per code point: a reference to half a surrogate pair shows as U+FFFD.
            uint codePoint = u;
            if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                codePoint = QChar::surrogateToUcs4(u, text.at(++i).unicode());
            else if (QChar::isSurrogate(u))
                codePoint = QChar::ReplacementCharacter;
            result += QLatin1String("&#");
            result += QString::number(codePoint);
            result += QLatin1Char(';');
        } else {
            result += QChar(u);
        }
    }
    return result;
}
