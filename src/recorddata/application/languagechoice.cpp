#include "languagechoice.h"

const QStringList &LanguageChoice::builtInLanguages()
{
    static const QStringList languages{QStringLiteral("en"), QStringLiteral("it"), QStringLiteral("fr"),
                                       QStringLiteral("es"), QStringLiteral("ja"), QStringLiteral("de"),
                                       QStringLiteral("pt")};
    return languages;
}

QString LanguageChoice::fallbackLanguage()
{
    return QStringLiteral("en");
}

QString LanguageChoice::systemLanguageCode(const QString &systemName)
{
    const int underscore = systemName.indexOf(QLatin1Char('_'));
    return underscore < 0 ? systemName : systemName.left(underscore).toLower();
}

QString LanguageChoice::choose(const QString &settingsLanguage, const QString &initialLanguage,
                               const QString &systemName, const QStringList &available)
{
    const auto has = [&available](const QString &code) { return !code.isEmpty() && available.contains(code); };
    if (!builtInLanguages().contains(settingsLanguage) && has(settingsLanguage))
        return settingsLanguage;
    if (has(initialLanguage))
        return initialLanguage;
    if (has(settingsLanguage))
        return settingsLanguage;
    const QString system = systemLanguageCode(systemName);
    if (has(system))
        return system;
    return fallbackLanguage();
}
