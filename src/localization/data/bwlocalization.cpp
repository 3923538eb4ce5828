#include "bwlocalization.h"

#include "guilocalizedsring.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMap>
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
