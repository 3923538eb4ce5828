#include "bwlocalization.h"

#include "countrytable.h"
#include "systemutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QMap>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>

namespace
{

struct Registry {
    QString current;
    QString source = QStringLiteral("en");
    QStringList available;
    QStringList baseNames;
    QStringList folders;
    QStringList references;
    // Language, then base name, both in ascending order: the order catalogues are installed in.
    QMap<QString, QMap<QString, QPointer<QTranslator>>> translators;
};

Registry &registry()
{
    static Registry state;
    return state;
}

bool isLanguageCode(const QString &code)
{
    return !code.isEmpty() && QLocale(code).language() != QLocale::C;
}

} // namespace

QString BwLocalization::translate(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

QString BwLocalization::currentLanguage()
{
    return registry().current;
}

QString BwLocalization::sourceLanguage()
{
    return registry().source;
}

void BwLocalization::setSourceLanguage(const QString &code)
{
    registry().source = code;
}

QStringList BwLocalization::availableLanguages()
{
    return registry().available;
}

void BwLocalization::setAvailableLanguages(const QStringList &codes)
{
    registry().available = codes;
}

void BwLocalization::addAvailableLanguage(const QString &code)
{
    if (!registry().available.contains(code))
        registry().available.append(code);
}

QStringList BwLocalization::translationFileNames()
{
    return registry().baseNames;
}

void BwLocalization::setTranslationFileNames(const QStringList &baseNames)
{
    registry().baseNames = baseNames;
}

QStringList BwLocalization::translationFolders()
{
    return registry().folders;
}

void BwLocalization::setTranslationFolders(const QStringList &folders)
{
    registry().folders = folders;
}

QStringList BwLocalization::referenceFolders()
{
    return registry().references;
}

void BwLocalization::setReferenceFolders(const QStringList &folders)
{
    registry().references = folders;
}

QString BwLocalization::systemLanguage()
{
    return QLocale::system().name().toLower();
}

QStringList BwLocalization::findLanguages(const QStringList &folders, const QString &baseName)
{
    QSet<QString> codes;
    const QStringList filter{baseName + QStringLiteral("*.qm")};
    for (const QString &folder : folders) {
        for (const QString &entry : QDir(folder).entryList(filter)) {
            const QString code = entry.section(QLatin1Char('.'), 0, 0).mid(baseName.size() + 1).toLower();
            // "tarvisk_dependencies_fr" gives "dependencies_fr": no language.
            if (isLanguageCode(code))
                codes.insert(code);
        }
    }
    QStringList result = codes.values();
    result.sort();
    return result;
}

bool BwLocalization::loadTranslators(const QStringList &folders, const QStringList &baseNames)
{
    Registry &state = registry();
    bool loaded = false;
    for (const QString &folder : folders) {
        for (const QString &baseName : baseNames) {
            for (const QString &code : qAsConst(state.available)) {
                const QString path = QDir::cleanPath(QStringLiteral("%1/%2_%3").arg(folder, baseName, code));
                auto *translator = new QTranslator(QCoreApplication::instance());
                if (!translator->load(path)) {
                    delete translator;
                    continue;
                }
                translator->setObjectName(path);
                QPointer<QTranslator> &slot = state.translators[code][baseName];
                if (slot) {
                    QCoreApplication::removeTranslator(slot);
                    delete slot;
                }
                slot = translator;
                loaded = true;
            }
        }
    }
    return loaded;
}

bool BwLocalization::reloadTranslators()
{
    return loadTranslators(registry().folders, registry().baseNames);
}

bool BwLocalization::loadQtTranslators(const QStringList &baseNames, const QString &folder)
{
    const QStringList names =
        baseNames.isEmpty() ? QStringList{QStringLiteral("qt"), QStringLiteral("qt_help"), QStringLiteral("designer")}
                            : baseNames;
    const QString from = !folder.isEmpty() && QFileInfo(folder).isDir()
                             ? folder
                             : QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    return loadTranslators({from}, names);
}

bool BwLocalization::setCurrentLanguage(const QString &code)
{
    Registry &state = registry();
    if (!state.translators.contains(code))
        return false;
    for (const QPointer<QTranslator> &translator : state.translators.value(state.current))
        if (translator)
            QCoreApplication::removeTranslator(translator);
    state.current = code;
    for (const QPointer<QTranslator> &translator : state.translators.value(code))
        if (translator)
            QCoreApplication::installTranslator(translator);
    QLocale::setDefault(QLocale(code));
    return true;
}

QString BwLocalization::translateInLanguage(const char *context, const char *text, const QString &code)
{
    const Registry &state = registry();
    QString lang = code.toLower();
    if (!state.translators.contains(lang) && lang.contains(QLatin1Char('_')))
        lang = lang.section(QLatin1Char('_'), 0, 0);
    if (!state.translators.contains(lang)) {
        lang = state.source;
        const QString regional = state.source + QLatin1Char('_');
        for (auto it = state.translators.constBegin(); it != state.translators.constEnd(); ++it) {
            if (it.key().startsWith(regional)) {
                lang = it.key();
                break;
            }
        }
    }
    for (const QPointer<QTranslator> &translator : state.translators.value(lang)) {
        if (!translator)
            continue;
        const QString answer = translator->translate(context, text);
        if (!answer.isEmpty())
            return answer;
    }
    if (lang == state.source || code == state.source)
        return QString::fromUtf8(text);
    return translateInLanguage(context, text, state.source);
}

QStringList BwLocalization::languagesOfFiles(const QStringList &folders, const QString &nameFilter)
{
    // The base name is the filter up to its first wildcard: the code is what follows it and "_".
    const int wildcard = nameFilter.indexOf(QRegularExpression(QStringLiteral("[*?\\[]")));
    const QString baseName = wildcard < 0 ? nameFilter.section(QLatin1Char('.'), 0, 0) : nameFilter.left(wildcard);
    QSet<QString> codes;
    for (const QString &folder : folders) {
        const QFileInfoList files =
            QDir(folder).entryInfoList({nameFilter}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &file : files) {
            const QString stem = file.fileName().section(QLatin1Char('.'), 0, 0);
            if (!stem.startsWith(baseName + QLatin1Char('_')))
                continue;
            const QString code = stem.mid(baseName.size() + 1).toLower();
            if (isLanguageCode(code))
                codes.insert(code);
        }
    }
    QStringList result = codes.values();
    result.sort();
    return result;
}

namespace
{

struct CountryMaps {
    QMap<QString, QMap<QString, QString>> names;
    QMap<QLocale::Country, QString> codes;
};

const CountryMaps &countryMaps()
{
    static const CountryMaps maps = [] {
        CountryMaps built;
        QMap<QString, QString> &english = built.names[QStringLiteral("en")];
        QMap<QString, QString> &french = built.names[QStringLiteral("fr")];
        for (int i = 0; i < countryTableSize; ++i) {
            const CountryRow &row = countryTable[i];
            const QString code = QString::fromLatin1(row.code);
            english.insert(code, QString::fromUtf8(row.english));
            french.insert(code, QString::fromUtf8(row.french));
            // Countries gone from the toolkit (AN, YU) must not answer for AnyCountry.
            if (row.country != QLocale::AnyCountry)
                built.codes.insert(row.country, code);
        }
        return built;
    }();
    return maps;
}

// What follows the first "_" of a code, or the code itself ("fr_ca" gives "ca").
QString countryOfCode(const QString &code)
{
    const int underscore = code.indexOf(QLatin1Char('_'));
    return underscore < 0 ? code : code.mid(underscore + 1);
}

QString translatedOrEmpty(const QString &answer, const QString &key)
{
    return answer == key ? QString() : answer;
}

QString flagPath(const QString &country)
{
    return QStringLiteral(":/flags/%1.png").arg(country);
}

} // namespace

QString BwLocalization::languageName(const QString &code, const QString &displayLanguage)
{
    const QString c = code.toLower();
    if (c.isEmpty())
        return QString();
    const QString display = displayLanguage.isEmpty() ? currentLanguage() : displayLanguage;
    const QString key = QStringLiteral("%1_language").arg(c);
    QString name =
        translatedOrEmpty(translateInLanguage("BwLocalizationCountries", key.toUtf8().constData(), display), key);
    // In its own words, as the catalogues name the languages they have.
    if (name.isEmpty()) {
        const QLocale locale(c);
        if (locale.language() != QLocale::C)
            name = locale.nativeLanguageName();
    }
    return name.isEmpty() ? code : name;
}

QString BwLocalization::countryName(const QString &code, const QString &language)
{
    const QString c = countryOfCode(code.toLower());
    if (c.isEmpty())
        return QString();
    const QString key = QStringLiteral("%1_country").arg(c);
    const QByteArray utf8 = key.toUtf8();
    QString name = language.isEmpty() ? QCoreApplication::translate("BwLocalizationCountries", utf8.constData())
                                      : translateInLanguage("BwLocalizationCountries", utf8.constData(), language);
    name = translatedOrEmpty(name, key);
    // The key itself is no name in the source language either: the code is shown instead.
    if (name.isEmpty())
        name =
            translatedOrEmpty(translateInLanguage("BwLocalizationCountries", utf8.constData(), sourceLanguage()), key);
    return name.isEmpty() ? code : name;
}

QMap<QString, QMap<QString, QString>> BwLocalization::countryNameTables()
{
    return countryMaps().names;
}

QMap<QString, QString> BwLocalization::countryNames(const QString &language)
{
    const QString lang = language.toLower().section(QLatin1Char('_'), 0, 0);
    const auto &names = countryMaps().names;
    return names.contains(lang) ? names.value(lang) : names.value(QStringLiteral("en"));
}

QString BwLocalization::builtinCountryName(const QString &code, const QString &language)
{
    const QString cc = countryOfCode(code.toUpper());
    const QMap<QString, QString> names = countryNames(language);
    if (names.contains(cc))
        return names.value(cc);
    const QMap<QString, QString> source = countryNames(sourceLanguage());
    return source.value(cc, code);
}

QStringList BwLocalization::countryCodes()
{
    return countryNames(sourceLanguage()).keys();
}

QString BwLocalization::countryCode(QLocale::Country country)
{
    return countryMaps().codes.value(country);
}

QList<QLocale::Country> BwLocalization::europeanUnionCountries()
{
    return {QLocale::Germany,   QLocale::Austria,      QLocale::Belgium,       QLocale::Bulgaria,    QLocale::Cyprus,
            QLocale::Denmark,   QLocale::Spain,        QLocale::Estonia,       QLocale::Finland,     QLocale::France,
            QLocale::Greece,    QLocale::Hungary,      QLocale::Ireland,       QLocale::Italy,       QLocale::Latvia,
            QLocale::Lithuania, QLocale::Luxembourg,   QLocale::Malta,         QLocale::Netherlands, QLocale::Poland,
            QLocale::Portugal,  QLocale::Romania,      QLocale::UnitedKingdom, QLocale::Slovakia,    QLocale::Slovenia,
            QLocale::Sweden,    QLocale::CzechRepublic};
}

QStringList BwLocalization::europeanUnionCountryCodes()
{
    QStringList codes;
    for (QLocale::Country country : europeanUnionCountries())
        codes.append(countryCode(country));
    return codes;
}

QStringList BwLocalization::allLanguageCodes(bool withCountry)
{
    QStringList codes;
    for (int value = QLocale::C + 1; value <= QLocale::LastLanguage; ++value) {
        const QLocale locale(QLocale::Language(value), QLocale::AnyCountry);
        // A language without locale data falls back on C: it has no code of its own.
        if (locale.language() != QLocale::Language(value))
            continue;
        const QString name = locale.name().toLower().trimmed();
        const QString code = withCountry ? name : name.section(QLatin1Char('_'), 0, 0).trimmed();
        if (!code.isEmpty() && code != QLatin1String("c") && !codes.contains(code))
            codes.append(code);
    }
    return codes;
}

QImage BwLocalization::flagImage(const QLocale &locale)
{
    // A language list draws hundreds of badges on every language switch: each is drawn once.
    static QHash<QPair<int, int>, QImage> drawn;
    const QPair<int, int> key(int(locale.language()), int(locale.country()));
    const auto found = drawn.constFind(key);
    if (found != drawn.constEnd())
        return found.value();
    QImage image = drawFlag(locale);
    drawn.insert(key, image);
    return image;
}

QImage BwLocalization::drawFlag(const QLocale &locale)
{
    if (locale.language() != QLocale::C) {
        const QString own = countryCode(locale.country()).toLower();
        if (!own.isEmpty() && QFileInfo::exists(flagPath(own)))
            return SystemUtil::readImage(flagPath(own));
        // Every country with locale data for the language, in the toolkit's order.
        const QList<QLocale> locales =
            QLocale::matchingLocales(locale.language(), QLocale::AnyScript, QLocale::AnyCountry);
        for (const QLocale &other : locales) {
            const QString country = countryOfCode(other.name()).toLower();
            if (other.name().contains(QLatin1Char('_')) && QFileInfo::exists(flagPath(country)))
                return SystemUtil::readImage(flagPath(country));
        }
    }
    QImage badge(32, 32, QImage::Format_ARGB32_Premultiplied);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.6));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 50, 50, Qt::RelativeSize);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(17);
    painter.setFont(font);
    const QString country = countryCode(locale.country());
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter | Qt::TextWordWrap, country);
    return badge;
}

QPixmap BwLocalization::flagPixmap(const QLocale &locale)
{
    return QPixmap::fromImage(flagImage(locale));
}
