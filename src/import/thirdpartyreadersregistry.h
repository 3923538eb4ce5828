#ifndef THIRDPARTYREADERSREGISTRY_H
#define THIRDPARTYREADERSREGISTRY_H

#include "thirdpartyreaderinfo.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QObject;
class ThirdPartyReaderInterface;
struct QMetaObject;

// The process-wide registry of import reader classes by reader type (0 Delicious Library, 1 Pedia
// bundles, 2 BDGest, 3 the program's own export folders), filled at start-up and only read
// afterwards, on the GUI thread. Reader libraries declare their classes at static initialisation
// (THIRD_PARTY_READER_REGISTER, linked whole); registerReaders() builds one reader of each, whose
// constructor records its class. Stores are maps: every list comes in ascending type.
class ThirdPartyReadersRegistry
{
public:
    ThirdPartyReadersRegistry() = delete;

    static void registerReaders();
    // Records the reader's class the first time a reader of its type is built.
    static void registerReaderClass(ThirdPartyReaderInterface *reader);
    static bool isReaderClassRegistered(ThirdPartyReaderInterface *reader);

    // A new reader of that type, built through its class's invokable constructor; null when the
    // type is not registered.
    static ThirdPartyReaderInterface *createReader(int type, QObject *parent);
    static ThirdPartyReaderInterface *createReaderByName(const QString &name, QObject *parent);

    static ThirdPartyReaderInfo readerInfo(int type);
    static QString readerName(int type);
    // Names compared without regard to case.
    static ThirdPartyReaderInfo readerInfoByName(const QString &name);
    static int readerTypeByName(const QString &name);
    static QStringList readerNames();

    // The readers fit for a collection of those thematics: all for an empty list, else those
    // without thematics of their own or sharing one with the list (compared with case).
    static QList<ThirdPartyReaderInfo> readersFor(const QStringList &thematics);
    static QMap<int, ThirdPartyReaderInfo> readerInfosFor(const QStringList &thematics);
    // The thematics of the readers named (with case), of all when the list is empty; sorted.
    static QStringList thematicsOfReaders(const QStringList &names);
    // Whether a reader fit for the thematics is among the names (with case; any for none).
    static bool hasReaderFor(const QStringList &thematics, const QStringList &names);

    // Declarations of reader libraries, kept until registerReaders().
    static int declare(const QMetaObject *readerClass);
};

// At namespace scope in a reader library's source.
#define THIRD_PARTY_READER_REGISTER(ReaderClass)                                                                       \
    static const int thirdPartyReaderDeclared_##ReaderClass =                                                          \
        ThirdPartyReadersRegistry::declare(&ReaderClass::staticMetaObject);

#endif // THIRDPARTYREADERSREGISTRY_H
