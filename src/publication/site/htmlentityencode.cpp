#include "htmlentityencode.h"

QString htmlEntityEncode(const QString &text, bool spacesAsNbsp, bool newlinesAsEntity)
{
    QString result;
    result.reserve(text.size() + text.size() / 4);
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (newlinesAsEntity && u == '\n') {
            result += QLatin1String("&#10;");
        } else if (spacesAsNbsp && u == ' ') {
            result += QLatin1String("&nbsp;");
        } else if (u > 0x7D || u == '&' || u == '<' || u == '>' || u == '"') {
            result += QLatin1String("&#");
            result += QString::number(u);
            result += QLatin1Char(';');
        } else {
            result += c;
        }
    }
    return result;
}
