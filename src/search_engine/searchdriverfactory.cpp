#include "searchdriverfactory.h"

#include "abstractsearchdriver.h"
#include "applicationsettings.h"
#include "genericproperties.h"
#include "guiproxy.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "searchdriverproperties.h"
#include "searchdriverpropertieseditorwidget.h"
#include "searchserviceconfiguration.h"
#include "xmlobjectmappingregistry.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QPointer>

namespace
{

struct Registry {
    QMap<int, SearchDriverFactory::Infos> infos;
    QMap<int, QString> settingsClassNames;
    QMap<int, const QMetaObject *> drivers;
    QMap<int, const QMetaObject *> editors;
    const QMetaObject *genericEditor = nullptr;
    QPointer<QNetworkAccessManager> manager;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

QList<SearchDriverFactory::Declaration> &declarations()
{
    static QList<SearchDriverFactory::Declaration> list;
    return list;
}

} // namespace

int SearchDriverFactory::declare(const Declaration &declaration)
{
    declarations().append(declaration);
    return declarations().size();
}

void SearchDriverFactory::registerDrivers()
{
    // The built-in types first, in their order; a number declared twice keeps its first.
    static const int order[] = {1, 0, 501, 502};
    QList<Declaration> pending = declarations();
    std::stable_sort(pending.begin(), pending.end(), [](const Declaration &a, const Declaration &b) {
        auto rank = [](int type) {
            const int *found = std::find(std::begin(order), std::end(order), type);
            return found == std::end(order) ? int(std::size(order)) : int(found - std::begin(order));
        };
        return rank(a.type) < rank(b.type);
    });
    for (const Declaration &declaration : qAsConst(pending)) {
        if (declaration.setup)
            registerGenericBackend(declaration.type, declaration.name, declaration.setup);
        else
            registerDriver(declaration.type, declaration.settingsClassName, declaration.driver, declaration.editor);
    }
}

void SearchDriverFactory::registerDriver(int type, const QString &settingsClassName, const QMetaObject *driver,
                                         const QMetaObject *editor)
{
    Registry &r = registry();
    if (r.drivers.contains(type) || !driver)
        return;
    QObject *object = driver->newInstance();
    auto *temporary = qobject_cast<AbstractSearchDriver *>(object);
    if (!temporary) {
        delete object;
        return;
    }
    Infos infos;
    infos.type = temporary->type();
    infos.name = temporary->name();
    delete temporary;
    r.infos.insert(type, infos);
    r.settingsClassNames.insert(type, settingsClassName);
    r.drivers.insert(type, driver);
    r.editors.insert(type, editor);
}

void SearchDriverFactory::registerGenericBackend(int type, const QString &name, SetupFunction setup)
{
    Registry &r = registry();
    if (r.drivers.contains(type))
        return;
    r.infos.insert(type, Infos{type, name, setup});
    r.settingsClassNames.insert(type, QString());
    r.drivers.insert(type, nullptr);
    r.editors.insert(type, nullptr);
}

void SearchDriverFactory::setGenericEditor(const QMetaObject *editor)
{
    registry().genericEditor = editor;
}

void SearchDriverFactory::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    registry().manager = manager;
    AbstractSearchDriver::setDefaultNetworkAccessManager(manager);
}

QNetworkAccessManager *SearchDriverFactory::networkAccessManager()
{
    return registry().manager;
}

void SearchDriverFactory::installInto(ApplicationSettings *settings)
{
    QList<ApplicationSettings::SearchDriverType> types;
    for (const Infos &infos : registry().infos)
        types.append({infos.type, infos.name});
    settings->setSearchDriverTypes(types, &SearchDriverFactory::createProperties);
}

bool SearchDriverFactory::isRegistered(int type)
{
    return registry().drivers.contains(type);
}

AbstractSearchDriver *SearchDriverFactory::createDriver(int type)
{
    const Infos infos = infosOf(type);
    AbstractSearchDriver *driver = nullptr;
    if (infos.setupFunction) {
        driver = infos.setupFunction(infos.type, infos.name, nullptr);
    } else if (const QMetaObject *meta = registry().drivers.value(type)) {
        QObject *object = meta->newInstance();
        driver = qobject_cast<AbstractSearchDriver *>(object);
        if (!driver)
            delete object;
    }
    if (driver && registry().manager)
        driver->setNetworkAccessManager(registry().manager);
    return driver;
}

SearchDriverProperties *SearchDriverFactory::createProperties(int type)
{
    const Infos infos = infosOf(type);
    if (!infos.setupFunction) {
        const QString className = registry().settingsClassNames.value(type);
        if (className.isEmpty())
            return nullptr;
        XmlObjectMapping *object = XmlObjectMappingRegistry::create(className);
        auto *properties = qobject_cast<SearchDriverProperties *>(object);
        if (!properties)
            delete object;
        return properties;
    }
    AbstractSearchDriver *temporary = createDriver(type);
    XmlObjectMapping *object = XmlObjectMappingRegistry::create(QStringLiteral("GenericProperties"));
    auto *properties = qobject_cast<GenericProperties *>(object);
    if (!properties) {
        delete object;
        delete temporary;
        return nullptr;
    }
    properties->setType(type);
    if (temporary)
        properties->setValues(temporary->values());
    delete temporary;
    return properties;
}

SearchDriverPropertiesEditorWidget *SearchDriverFactory::createEditorWidget(int type)
{
    const Infos infos = infosOf(type);
    const QMetaObject *meta = infos.setupFunction ? registry().genericEditor : registry().editors.value(type);
    if (!meta)
        return nullptr;
    QObject *object = meta->newInstance();
    auto *editor = qobject_cast<SearchDriverPropertiesEditorWidget *>(object);
    if (!editor)
        delete object;
    return editor;
}

QStringList SearchDriverFactory::driverThematics(const SearchDriverProperties *properties)
{
    if (!properties)
        return QStringList();
    AbstractSearchDriver *temporary = createDriver(properties->type());
    if (!temporary)
        return QStringList();
    const QStringList thematics = temporary->supportedThematics();
    delete temporary;
    return thematics;
}

QString SearchDriverFactory::missingFor(const SearchDriverProperties *properties, bool withSwitchedOff)
{
    if (!properties)
        return QString();
    const QString name = nameOf(properties->type());
    if (name.isEmpty())
        return QString();
    auto line = [&name](const char *text) {
        return QCoreApplication::translate("SearchDriverFactory", text).arg(name);
    };
    if (!properties->isEnabled())
        return withSwitchedOff ? line("%1: switched off.") : QString();
    const bool configured = SearchServiceConfiguration::isConfigured(name);
    if (!configured && SearchServiceConfiguration::isRetired(name))
        return line("%1: its service no longer offers the interface this program uses.");
    const bool valid = properties->isValid();
    if (!configured && !valid)
        return line("%1: the service's address and an account are missing.");
    if (!configured)
        return line("%1: the service's address is missing (search_services.ini of the installation).");
    if (!valid)
        return line("%1: an account is missing (its key, on the Online DB page of the settings).");
    return QString();
}

QStringList SearchDriverFactory::webImportableMasks(GuiProxy *guiProxy)
{
    return webImportableMasks(guiProxy ? guiProxy->maskFactory() : nullptr);
}

QStringList SearchDriverFactory::webImportableMasks(const MaskLayoutFactory *factory)
{
    QStringList thematics;
    const QList<XmlObjectMapping *> records = ApplicationSettings::instance()->backendsProperties.items;
    for (XmlObjectMapping *item : records) {
        auto *properties = qobject_cast<SearchDriverProperties *>(item);
        if (properties && properties->isEnabled())
            thematics << driverThematics(properties);
    }
    thematics.removeDuplicates();
    QStringList masks;
    if (!factory || thematics.isEmpty())
        return masks;
    const QStringList names = factory->maskNames();
    for (const QString &name : names) {
        const MaskLayoutData *mask = factory->mask(name);
        // As the settings page compares them: letter case aside.
        if (mask && thematics.contains(mask->thematic(), Qt::CaseInsensitive))
            masks << name;
    }
    masks.removeDuplicates();
    return masks;
}

QList<SearchDriverFactory::Infos> SearchDriverFactory::infos()
{
    return registry().infos.values();
}

SearchDriverFactory::Infos SearchDriverFactory::infosOf(int type)
{
    return registry().infos.value(type);
}

QString SearchDriverFactory::nameOf(int type)
{
    return infosOf(type).name;
}

QStringList SearchDriverFactory::names()
{
    QStringList list;
    for (const Infos &infos : registry().infos)
        list << infos.name;
    return list;
}

QMap<int, SearchDriverFactory::Infos> SearchDriverFactory::infosMap()
{
    return registry().infos;
}

uint qHash(const SearchDriverFactory::Infos &infos, uint seed)
{
    return qHash(infos.name + QString::number(infos.type), seed);
}
