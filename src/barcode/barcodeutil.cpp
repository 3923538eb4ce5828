#include "barcodeutil.h"

QString BarcodeUtil::normalizedCode(const QString &text)
{
    QString code;
    for (const QChar c : text.trimmed()) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            code.append(c);
        else if (c != QLatin1Char(' ') && c != QLatin1Char('-'))
            return QString();
    }
    if (code.size() < MinimumLength || code.size() > MaximumLength)
        return QString();
    return code;
}
