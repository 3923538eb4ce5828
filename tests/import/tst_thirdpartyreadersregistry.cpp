// The registry of reader classes, as start-up fills it from the linked reader library: every
// reader made by its type, the selection by thematics and names, and lookups that find nothing.
#include "deliciouslibraryreader.h"
#include "thirdpartyreadersregistry.h"

#include <QTest>

#include <memory>

namespace
{

// Keeps the order of the list, so comparing the result checks the sorting of the readers as well
// as the choice.
QList<int> typesOf(const QList<ThirdPartyReaderInfo> &infos)
{
    QList<int> types;
    for (const ThirdPartyReaderInfo &info : infos)
        types << info.type;
    return types;
}

} // namespace

class TestThirdPartyReadersRegistry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyReaderByType_data();
    void everyReaderByType();
    void readersFor_data();
    void readersFor();
    void hasReaderFor_data();
    void hasReaderFor();
    void lookupsByName();
    void unknownType();
    void laterReadersChangeNothing();
};

void TestThirdPartyReadersRegistry::initTestCase()
{
    // The reader of the program's own exports is named after the program.
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    // The application name is set before this call, so that the fourth name expected below is
    // known. The position in that list is also the reader's type, from 0 to 3.
    ThirdPartyReadersRegistry::registerReaders();
    QCOMPARE(ThirdPartyReadersRegistry::readerNames(),
             (QStringList{"Delicious Library", "X Pedia", "BDGest", "Tarvisk"}));
}

void TestThirdPartyReadersRegistry::everyReaderByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("thematics");

    // QTestData turns the plain literals into QString, which matches the type of the second
    // column.
    QTest::newRow("Delicious Library") << 0 << "DeliciousLibraryReader"
                                       << QStringList{"book", "comics", "music", "video", "videogame"};
    QTest::newRow("Pedia bundles") << 1 << "XPediaReader"
                                   << QStringList{"book", "comics", "music", "video", "videogame"};
    QTest::newRow("BDGest") << 2 << "BDGestReader" << QStringList{"comics"};
}

void TestThirdPartyReadersRegistry::everyReaderByType()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    QFETCH(QStringList, thematics);
    // Owns the reader made below and deletes it on leaving the test, also when a check fails
    // halfway.
    QObject parent;
    ThirdPartyReaderInterface *reader = ThirdPartyReadersRegistry::createReader(type, &parent);
    QVERIFY(reader);
    QCOMPARE(reader->parent(), &parent);
    // Goes through the meta-object because the factory hands back the interface type; this shows
    // which concrete class was built for the type.
    QCOMPARE(QString::fromLatin1(reader->metaObject()->className()), className);
    QCOMPARE(reader->readerType(), type);
    QVERIFY(ThirdPartyReadersRegistry::isReaderClassRegistered(reader));
    const ThirdPartyReaderInfo info = ThirdPartyReadersRegistry::readerInfo(type);
    QCOMPARE(info.name, reader->name());
    // The description is a pair with the French text first and the English one second.
    QCOMPARE(info.frenchDescription, reader->description().first);
    QCOMPARE(info.englishDescription, reader->description().second);
    QCOMPARE(info.thematics, thematics);
    QVERIFY(!info.icon.isNull());
    // Upper case shows that creation by name ignores case: "BDGEST" has to give type 2 again. No
    // parent is passed, so the unique_ptr is the owner.
    std::unique_ptr<ThirdPartyReaderInterface> byName(
        ThirdPartyReadersRegistry::createReaderByName(info.name.toUpper(), nullptr));
    QVERIFY(byName);
    QCOMPARE(byName->readerType(), type);
}

void TestThirdPartyReadersRegistry::readersFor_data()
{
    QTest::addColumn<QStringList>("thematics");
    QTest::addColumn<QList<int>>("types");

    // The native reader names no thematic: it fits any collection.
    QTest::newRow("none: every reader") << QStringList() << QList<int>{0, 1, 2, 3};
    QTest::newRow("book") << QStringList{"book"} << QList<int>{0, 1, 3};
    QTest::newRow("comics") << QStringList{"comics"} << QList<int>{0, 1, 2, 3};
    // One matching thematic is enough: no reader lists "wine", yet "comics" still brings in types
    // 0, 1 and 2.
    QTest::newRow("wine and comics") << QStringList{"wine", "comics"} << QList<int>{0, 1, 2, 3};
    QTest::newRow("wine") << QStringList{"wine"} << QList<int>{3};
    // "Comics" with a capital matches no listed thematic, which leaves only the reader that names
    // none.
    QTest::newRow("compared with case") << QStringList{"Comics"} << QList<int>{3};
}

void TestThirdPartyReadersRegistry::readersFor()
{
    QFETCH(QStringList, thematics);
    QFETCH(QList<int>, types);
    QCOMPARE(typesOf(ThirdPartyReadersRegistry::readersFor(thematics)), types);
    // The second lookup returns a map keyed by reader type, so its keys must be the same types in
    // the same order.
    QCOMPARE(ThirdPartyReadersRegistry::readerInfosFor(thematics).keys(), types);
}

void TestThirdPartyReadersRegistry::hasReaderFor_data()
{
    QTest::addColumn<QStringList>("thematics");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("found");

    // As the main window asks: the reader of the program's own exports has an entry of its own.
    QStringList all = ThirdPartyReadersRegistry::readerNames();
    all.removeAll(ThirdPartyReadersRegistry::readerName(3));
    // The reader without thematics would fit wine, but its name has been taken out of the list, so
    // nothing is found.
    QTest::newRow("wine") << QStringList{"wine"} << all << false;
    QTest::newRow("comics") << QStringList{"comics"} << all << true;
    // A book reader exists, but the one name allowed here reads comics only: thematic and name
    // must fit the same reader.
    QTest::newRow("book without bundles nor exports") << QStringList{"book"} << QStringList{"BDGest"} << false;
    // Names are compared with case here, unlike in the lookups that create a reader or find its
    // type by name.
    QTest::newRow("names with case") << QStringList{"comics"} << QStringList{"bdgest"} << false;
    QTest::newRow("no names: any") << QStringList{"book"} << QStringList() << true;
}

void TestThirdPartyReadersRegistry::hasReaderFor()
{
    QFETCH(QStringList, thematics);
    QFETCH(QStringList, names);
    QFETCH(bool, found);
    QCOMPARE(ThirdPartyReadersRegistry::hasReaderFor(thematics, names), found);
}

void TestThirdPartyReadersRegistry::lookupsByName()
{
    // Lower case still finds "BDGest", whereas an unknown name gives -1, which no reader uses as
    // its type.
    QCOMPARE(ThirdPartyReadersRegistry::readerTypeByName(QStringLiteral("bdgest")), 2);
    QCOMPARE(ThirdPartyReadersRegistry::readerInfoByName(QStringLiteral("x pedia")).type, 1);
    QCOMPARE(ThirdPartyReadersRegistry::readerTypeByName(QStringLiteral("Excel")), -1);
    // The thematics of readers by name compare with case.
    QCOMPARE(ThirdPartyReadersRegistry::thematicsOfReaders({"BDGest"}), QStringList{"comics"});
    QVERIFY(ThirdPartyReadersRegistry::thematicsOfReaders({"bdgest"}).isEmpty());
    // No names stands for no restriction. Two readers list these same five thematics, yet each
    // thematic comes back once.
    QCOMPARE(ThirdPartyReadersRegistry::thematicsOfReaders({}),
             (QStringList{"book", "comics", "music", "video", "videogame"}));
}

void TestThirdPartyReadersRegistry::unknownType()
{
    // The registered types end at 3. An unknown one yields an empty entry marked with type -1, and
    // the factories further down yield a null pointer.
    const ThirdPartyReaderInfo info = ThirdPartyReadersRegistry::readerInfo(7);
    QCOMPARE(info.type, -1);
    QVERIFY(info.isEmpty());
    QVERIFY(info.name.isNull());
    QVERIFY(info.icon.isNull());
    QVERIFY(info.thematics.isEmpty());
    QVERIFY(ThirdPartyReadersRegistry::readerName(7).isNull());
    QVERIFY(!ThirdPartyReadersRegistry::createReader(7, nullptr));
    QVERIFY(!ThirdPartyReadersRegistry::createReaderByName(QStringLiteral("Excel"), nullptr));
}

void TestThirdPartyReadersRegistry::laterReadersChangeNothing()
{
    const ThirdPartyReaderInfo before = ThirdPartyReadersRegistry::readerInfo(0);
    {
        // A reader built directly, outside the factory, and destroyed at once must leave the
        // registered entry of its class as it was.
        DeliciousLibraryReader another;
    }
    // A repeated registration must neither replace entries nor add doubles: entry 0 stays equal to
    // its earlier copy and the names stay at four.
    ThirdPartyReadersRegistry::registerReaders();
    QCOMPARE(ThirdPartyReadersRegistry::readerInfo(0), before);
    QCOMPARE(ThirdPartyReadersRegistry::readerNames().size(), 4);
}

QTEST_MAIN(TestThirdPartyReadersRegistry)
#include "tst_thirdpartyreadersregistry.moc"
