#ifndef SEARCHDRIVERFACTORY_H
#define SEARCHDRIVERFACTORY_H

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

class AbstractSearchDriver;
class ApplicationSettings;
class GuiProxy;
class MaskLayoutFactory;
class QNetworkAccessManager;
class QObject;
class SearchDriverProperties;
class SearchDriverPropertiesEditorWidget;
struct QMetaObject;

// The process-wide registry of search driver types, filled once at start-up and only read
// afterwards. A type is a driver class (with its settings record class and editor class) or a
// generic backend (a name and a set-up function). Driver libraries enter their types at static
// initialisation (SEARCH_DRIVER_REGISTER, linked whole); registerDrivers() registers them.
class SearchDriverFactory
{
public:
    using SetupFunction = AbstractSearchDriver *(*)(int type, const QString &name, QObject *parent);

    struct Infos {
        int type = -1;
        QString name;
        SetupFunction setupFunction = nullptr;
        bool operator==(const Infos &other) const
        {
            return type == other.type && name == other.name && setupFunction == other.setupFunction;
        }
    };

    SearchDriverFactory() = delete;

    // Registers every type the linked driver libraries declared, in the order of the built-in
    // types (Amazon, BDGest, Discogs, AlloCine), then the others. A second call changes nothing.
    static void registerDrivers();
    static void registerDriver(int type, const QString &settingsClassName, const QMetaObject *driver,
                               const QMetaObject *editor);
    static void registerGenericBackend(int type, const QString &name, SetupFunction setup);
    // The editor of every generic backend, entered by the editors' own code.
    static void setGenericEditor(const QMetaObject *editor);
    // The network access manager drivers get: the program's one.
    static void setNetworkAccessManager(QNetworkAccessManager *manager);
    // That manager; null until start-up sets it.
    static QNetworkAccessManager *networkAccessManager();

    // Hands the settings the registered types and the maker of their default records.
    static void installInto(ApplicationSettings *settings);

    static bool isRegistered(int type);
    static AbstractSearchDriver *createDriver(int type);
    static SearchDriverProperties *createProperties(int type);
    static SearchDriverPropertiesEditorWidget *createEditorWidget(int type);
    static QStringList driverThematics(const SearchDriverProperties *properties);
    // What the record's driver lacks to be searched here, as a line for the user naming the
    // driver ("Amazon: ..."): switched off, its service's interface gone, the service's address
    // (the installation's), an account (the user's); empty when it can be searched.
    static QString missingFor(const SearchDriverProperties *properties, bool withSwitchedOff = true);
    static QStringList webImportableMasks(GuiProxy *guiProxy);
    // The same over a collection's masks.
    static QStringList webImportableMasks(const MaskLayoutFactory *masks);

    static QList<Infos> infos();
    static Infos infosOf(int type);
    static QString nameOf(int type);
    static QStringList names();
    static QMap<int, Infos> infosMap();

    // Declarations of driver libraries, kept until registerDrivers().
    struct Declaration {
        int type = -1;
        QString name;
        QString settingsClassName;
        const QMetaObject *driver = nullptr;
        const QMetaObject *editor = nullptr;
        SetupFunction setup = nullptr;
    };
    static int declare(const Declaration &declaration);
};

Q_DECLARE_METATYPE(SearchDriverFactory::Infos)

uint qHash(const SearchDriverFactory::Infos &infos, uint seed = 0);

// At namespace scope in a driver library's source.
#define SEARCH_DRIVER_REGISTER(type, SettingsClass, DriverClass, EditorClass)                                          \
    static const int searchDriverDeclared_##DriverClass =                                                              \
        SearchDriverFactory::declare({type, QString(), QStringLiteral(#SettingsClass), &DriverClass::staticMetaObject, \
                                      &EditorClass::staticMetaObject, nullptr});
#define SEARCH_GENERIC_BACKEND_REGISTER(type, name, setup)                                                             \
    static const int searchBackendDeclared_##setup =                                                                   \
        SearchDriverFactory::declare({type, QStringLiteral(name), QString(), nullptr, nullptr, &setup});

#endif // SEARCHDRIVERFACTORY_H
