#include "thirdpartyreadersregistry.h"

#include "thirdpartyreaderinterface.h"

#include <QMetaObject>
#include <QSet>

#include <algorithm>
#include <memory>

namespace
{

QList<const QMetaObject *> &declarations()
{
    static QList<const QMetaObject *> list;
    return list;
}

QMap<int, const QMetaObject *> &classes()
{
    static QMap<int, const QMetaObject *> map;
    return map;
}

QMap<int, ThirdPartyReaderInfo> &records()
{
    static QMap<int, ThirdPartyReaderInfo> map;
    return map;
}

bool fits(const ThirdPartyReaderInfo &info, const QStringList &thematics)
{
    if (thematics.isEmpty() || info.thematics.isEmpty())
        return true;
    return std::any_of(thematics.cbegin(), thematics.cend(),
                       [&info](const QString &thematic) { return info.thematics.contains(thematic); });
}

} // namespace

int ThirdPartyReadersRegistry::declare(const QMetaObject *readerClass)
{
    declarations().append(readerClass);
    return declarations().size();
}

void ThirdPartyReadersRegistry::registerReaders()
{
    for (const QMetaObject *readerClass : qAsConst(declarations())) {
        // Built to record itself, then gone.
        std::unique_ptr<QObject> reader(readerClass->newInstance(Q_ARG(QObject *, nullptr)));
        if (!reader)
            qWarning("The import reader %s cannot be built by its type", readerClass->className());
    }
}

void ThirdPartyReadersRegistry::registerReaderClass(ThirdPartyReaderInterface *reader)
{
    if (!reader || isReaderClassRegistered(reader))
        return;
    ThirdPartyReaderInfo info;
    info.type = reader->readerType();
    info.name = reader->name();
    info.icon = reader->icon();
    const QPair<QString, QString> texts = reader->description();
    info.frenchDescription = texts.first;
    info.englishDescription = texts.second;
    QStringList thematics = reader->supportedThematics().values();
    thematics.sort();
    info.thematics = thematics;
    classes().insert(info.type, reader->metaObject());
    records().insert(info.type, info);
}

bool ThirdPartyReadersRegistry::isReaderClassRegistered(ThirdPartyReaderInterface *reader)
{
    return reader && classes().contains(reader->readerType());
}

ThirdPartyReaderInterface *ThirdPartyReadersRegistry::createReader(int type, QObject *parent)
{
    const QMetaObject *readerClass = classes().value(type);
    if (!readerClass)
        return nullptr;
    QObject *made = readerClass->newInstance(Q_ARG(QObject *, parent));
    auto *reader = qobject_cast<ThirdPartyReaderInterface *>(made);
    if (!reader)
        delete made;
    return reader;
}

ThirdPartyReaderInterface *ThirdPartyReadersRegistry::createReaderByName(const QString &name, QObject *parent)
{
    const int type = readerTypeByName(name);
    return type < 0 ? nullptr : createReader(type, parent);
}

ThirdPartyReaderInfo ThirdPartyReadersRegistry::readerInfo(int type)
{
    return records().value(type);
}

QString ThirdPartyReadersRegistry::readerName(int type)
{
    return records().value(type).name;
}

ThirdPartyReaderInfo ThirdPartyReadersRegistry::readerInfoByName(const QString &name)
{
    for (const ThirdPartyReaderInfo &info : qAsConst(records())) {
        if (info.name.compare(name, Qt::CaseInsensitive) == 0)
            return info;
    }
    return ThirdPartyReaderInfo();
}

int ThirdPartyReadersRegistry::readerTypeByName(const QString &name)
{
    return readerInfoByName(name).type;
}

QStringList ThirdPartyReadersRegistry::readerNames()
{
    QStringList names;
    for (const ThirdPartyReaderInfo &info : qAsConst(records()))
        names.append(info.name);
    return names;
}

QList<ThirdPartyReaderInfo> ThirdPartyReadersRegistry::readersFor(const QStringList &thematics)
{
    return readerInfosFor(thematics).values();
}

QMap<int, ThirdPartyReaderInfo> ThirdPartyReadersRegistry::readerInfosFor(const QStringList &thematics)
{
    QMap<int, ThirdPartyReaderInfo> taken;
    for (const ThirdPartyReaderInfo &info : qAsConst(records())) {
        if (fits(info, thematics))
            taken.insert(info.type, info);
    }
    return taken;
}

QStringList ThirdPartyReadersRegistry::thematicsOfReaders(const QStringList &names)
{
    QSet<QString> thematics;
    for (const ThirdPartyReaderInfo &info : qAsConst(records())) {
        if (names.isEmpty() || names.contains(info.name))
            thematics.unite(QSet<QString>(info.thematics.cbegin(), info.thematics.cend()));
    }
    QStringList sorted = thematics.values();
    sorted.sort();
    return sorted;
}

bool ThirdPartyReadersRegistry::hasReaderFor(const QStringList &thematics, const QStringList &names)
{
    const QList<ThirdPartyReaderInfo> fitting = readersFor(thematics);
    return std::any_of(fitting.cbegin(), fitting.cend(), [&names](const ThirdPartyReaderInfo &info) {
        return names.isEmpty() || names.contains(info.name);
    });
}
