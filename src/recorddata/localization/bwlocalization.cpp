#include "bwlocalization.h"

#include "guilocalizedsring.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMap>
#include <QPainter>
#include <QPointer>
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
    const QString current = registry().current;
    return current.isEmpty() ? GuiLocalizedSring::guiLanguage.value() : current;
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

namespace
{

// The country part of a locale's name in lower case ("fr_CA" gives "ca").
QString countryPart(const QLocale &locale)
{
    const QString name = locale.name();
    const int underscore = name.indexOf(QLatin1Char('_'));
    return underscore < 0 ? QString() : name.mid(underscore + 1).toLower();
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
    QString name;
    // Only the installed catalogues can be asked; another language's catalogue is not loaded.
    if (display == currentLanguage()) {
        const QByteArray key = QStringLiteral("%1_language").arg(c).toUtf8();
        name = QCoreApplication::translate("BwLocalizationCountries", key.constData());
        if (name == QString::fromUtf8(key))
            name.clear();
    }
    if (name.isEmpty()) {
        const QLocale::Language language = QLocale(c).language();
        if (language != QLocale::C)
            name = QLocale::languageToString(language);
    }
    return name.isEmpty() ? code : name;
}

QImage BwLocalization::flagImage(const QLocale &locale)
{
    if (locale.language() != QLocale::C) {
        const QString own = countryPart(locale);
        if (!own.isEmpty() && QFileInfo::exists(flagPath(own)))
            return QImage(flagPath(own));
        const QList<QLocale::Country> countries = QLocale::countriesForLanguage(locale.language());
        for (QLocale::Country country : countries) {
            const QString other = countryPart(QLocale(locale.language(), country));
            if (!other.isEmpty() && QFileInfo::exists(flagPath(other)))
                return QImage(flagPath(other));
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
    const QString country = locale.language() == QLocale::C ? QString() : countryPart(locale).toUpper();
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter | Qt::TextWordWrap, country);
    return badge;
}

QPixmap BwLocalization::flagPixmap(const QLocale &locale)
{
    return QPixmap::fromImage(flagImage(locale));
}
