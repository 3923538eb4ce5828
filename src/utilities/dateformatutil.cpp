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
    return localeShortDateFormat();
}

QString DateFormatUtil::localeShortDateFormat()
{
    return withFourDigitYears(QLocale().dateFormat(QLocale::ShortFormat));
}

QString DateFormatUtil::localeShortDateTimeFormat()
{
    return withFourDigitYears(QLocale().dateTimeFormat(QLocale::ShortFormat));
}

QString DateFormatUtil::withFourDigitYears(const QString &format)
{
    QString result;
    bool quoted = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            result += c;
            ++i;
            continue;
        }
        int run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (!quoted && c == QLatin1Char('y') && run == 2)
            result += QLatin1String("yyyy");
        else
            result += format.mid(i, run);
        i += run;
    }
    return result;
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
