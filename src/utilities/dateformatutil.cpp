#include "dateformatutil.h"

#include "sharedsetting.h"

#include <QLocale>

namespace
{
// Set from the preferences on the GUI thread, read by whatever thread formats a date.
SharedSetting<QString> &programFormat()
{
    static SharedSetting<QString> format;
    return format;
}
} // namespace

QString DateFormatUtil::programDateFormat()
{
    const QString format = programFormat().value();
    if (!format.isEmpty())
        return format;
    return QLocale().dateFormat(QLocale::ShortFormat);
}

void DateFormatUtil::setProgramDateFormat(const QString &format)
{
    programFormat() = format;
}

QString DateFormatUtil::editFormat(const QString &format)
{
    auto hasNames = [](const QString &f) {
        return f.contains(QLatin1String("dddd")) || f.contains(QLatin1String("MMMM"));
    };
    QString result = format;
    if (hasNames(result)) {
        result = programDateFormat();
        if (hasNames(result))
            result = QStringLiteral("dd/MM/yyyy");
    }
    // A short month name (the C locale's "d MMM yyyy") could neither be typed nor read back.
    result.replace(QLatin1String("MMM"), QLatin1String("MM"));
    result.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    result.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return result;
}
