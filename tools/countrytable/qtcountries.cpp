// Prints the toolkit's country enumerators with the ISO code of their first locale, one per line
// ("<enumerator>\t<code>"), for tools/gen_country_table.py. The code is empty for a country
// without locale data.
#include <QCoreApplication>
#include <QLocale>
#include <QMetaEnum>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QMetaEnum countries = QMetaEnum::fromType<QLocale::Country>();
    for (int value = 1; value <= QLocale::LastCountry; ++value) {
        const char *key = countries.valueToKey(value);
        if (!key)
            continue;
        QString code;
        const auto locales =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::Country(value));
        for (const QLocale &locale : locales) {
            const QString name = locale.name();
            const int underscore = name.indexOf(QLatin1Char('_'));
            if (underscore > 0) {
                code = name.mid(underscore + 1);
                break;
            }
        }
        std::printf("%s\t%s\n", key, qPrintable(code));
    }
    return 0;
}
