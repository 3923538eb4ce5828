/*
 * Tests the driver registry, a table shared by the whole process that initTestCase() fills with
 * two driver classes (900 and 901) and two generic backends (950 and 951). The other tests look
 * entries up by number, create objects from them, fill the settings' driver list and match
 * thematics against a collection's masks. Attempts to overwrite an entry must leave the table as
 * it was, so the tests do not depend on their order. Objects the factory creates belong to the
 * caller, hence the scoped pointers.
 */
#include "applicationsettings.h"
#include "controllerfixture.h"
#include "genericproperties.h"
#include "masklayoutdata.h"
#include "searchdriverfactory.h"
#include "testsearchdriver.h"
#include "xmlobjectmappingregistry.h"

#include <QtTest>

// The registry of driver types: first registration wins, types listed by number, drivers,
// default records and editors made by number, the settings' driver list filled from it, and
// the masks of a real collection the web import can fill.
class TestSearchDriverFactory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void registration_data();
    void registration();
    void creation();
    void everyRegisteredType();
    void settingsFilled();
    void webImportableMasks_data();
    void webImportableMasks();
};

// The record of the second driver class.
class OtherProperties : public TestSearchDriverProperties
{
    Q_OBJECT
public:
    // Has to be the number that initTestCase() registers for this class, because settingsFilled()
    // recognises a record by its type().
    OtherProperties() { setType(901); }
};
// Makes the class available by name. The registration passes just the string "OtherProperties",
// and a record read from XML is rebuilt from its class name too.
XML_OBJECT_MAPPING_REGISTER(OtherProperties)

namespace
{
// A backend whose thematic is written in capitals: the masks' thematics are lower case.
AbstractSearchDriver *setupVideoBackend(int type, const QString &name, QObject *parent)
{
    // Number and name come from the registration, so the same function can be offered again for
    // 950 and 901 in registration().
    auto *driver = new TestGenericDriver(type, name, parent);
    driver->setCriteria({{QStringLiteral("VIDEO"), {{QStringLiteral("title"), QByteArray("Title")}}}});
    return driver;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the content.
QList<int> typesOf(const QList<SearchDriverFactory::Infos> &infos)
{
    QList<int> types;
    for (const SearchDriverFactory::Infos &info : infos)
        types << info.type;
    return types;
}
} // namespace

void TestSearchDriverFactory::initTestCase()
{
    // Supplies 900 and 950. The two calls below add 901 and 951, which completes the four types
    // the tests expect.
    SearchDriverFactory::registerDrivers();
    SearchDriverFactory::registerDriver(901, QStringLiteral("OtherProperties"),
                                        &OtherTestSearchDriver::staticMetaObject,
                                        &TestPropertiesEditorWidget::staticMetaObject);
    SearchDriverFactory::registerGenericBackend(951, QStringLiteral("Video"), &setupVideoBackend);
}

void TestSearchDriverFactory::registration_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("driver class again under 900") << 0;
    QTest::newRow("generic backend again under 950") << 1;
    // Driver classes and generic backends share one range of numbers, so a backend cannot take
    // over 901 either.
    QTest::newRow("generic backend under a driver's number") << 2;
    QTest::newRow("registerDrivers again") << 3;
}

// Each row makes one attempt to change the table, and all rows then run the same checks. Since the
// table is global, an attempt that succeeded would also affect the rows after it.
void TestSearchDriverFactory::registration()
{
    QFETCH(int, step);
    switch (step) {
    case 0:
        // Same number and record class as the existing entry but another driver class and no
        // editor. If it won, createDriver(900) below would return an OtherTestSearchDriver.
        SearchDriverFactory::registerDriver(900, QStringLiteral("GenericProperties"),
                                            &OtherTestSearchDriver::staticMetaObject, nullptr);
        break;
    case 1:
        SearchDriverFactory::registerGenericBackend(950, QStringLiteral("Replaced"), &setupVideoBackend);
        break;
    case 2:
        SearchDriverFactory::registerGenericBackend(901, QStringLiteral("Replaced"), &setupVideoBackend);
        break;
    default:
        SearchDriverFactory::registerDrivers();
    }
    const QList<SearchDriverFactory::Infos> infos = SearchDriverFactory::infos();
    QCOMPARE(typesOf(infos), (QList<int>{900, 901, 950, 951}));
    QCOMPARE(SearchDriverFactory::names(), (QStringList{"Test", "Other", "Generic", "Video"}));
    // The setup function tells the two kinds of entry apart: null for a driver class, set for a
    // generic backend such as 950 at index 2.
    QVERIFY(!infos.at(0).setupFunction);
    QVERIFY(!infos.at(1).setupFunction);
    QVERIFY(infos.at(2).setupFunction == &setupTestBackend);
    QCOMPARE(SearchDriverFactory::infosMap().keys(), (QList<int>{900, 901, 950, 951}));
    QScopedPointer<AbstractSearchDriver> driver(SearchDriverFactory::createDriver(900));
    QVERIFY(qobject_cast<TestSearchDriver *>(driver.data()));
    // The cast above would also succeed for a subclass, so this one rules out the class offered in
    // step 0.
    QVERIFY(!qobject_cast<OtherTestSearchDriver *>(driver.data()));
}

void TestSearchDriverFactory::creation()
{
    // Nothing is registered under 7. Pointers come back null, the infos carry type -1 and names
    // are empty.
    QVERIFY(!SearchDriverFactory::createDriver(7));
    QVERIFY(!SearchDriverFactory::createProperties(7));
    QVERIFY(!SearchDriverFactory::createEditorWidget(7));
    QVERIFY(!SearchDriverFactory::isRegistered(7));
    QCOMPARE(SearchDriverFactory::infosOf(7).type, -1);
    QVERIFY(SearchDriverFactory::infosOf(7).name.isEmpty());
    QVERIFY(SearchDriverFactory::nameOf(7).isEmpty());

    // Generic backends share the record class GenericProperties, so the number and the default
    // values have to be filled in for each backend.
    QScopedPointer<SearchDriverProperties> generic(SearchDriverFactory::createProperties(950));
    auto *genericRecord = qobject_cast<GenericProperties *>(generic.data());
    QVERIFY(genericRecord);
    QCOMPARE(genericRecord->type(), 950);
    const QMap<QString, QString> values{
        {"Backend", "Generic"}, {"Key", ""}, {"reg-url", "https://example.org/register"}};
    // Compares the whole map, so a default value added to the test backend has to be added here
    // too.
    QCOMPARE(genericRecord->values(), values);
    QScopedPointer<SearchDriverProperties> own(SearchDriverFactory::createProperties(900));
    QVERIFY(qobject_cast<TestSearchDriverProperties *>(own.data()));
    QCOMPARE(own->type(), 900);

    QScopedPointer<SearchDriverPropertiesEditorWidget> editor(SearchDriverFactory::createEditorWidget(900));
    QVERIFY(qobject_cast<TestPropertiesEditorWidget *>(editor.data()));

    QVERIFY(SearchDriverFactory::driverThematics(nullptr).isEmpty());
    QStringList thematics = SearchDriverFactory::driverThematics(own.data());
    // Sorted because the order of the thematics is not part of what is checked.
    thematics.sort();
    QCOMPARE(thematics, (QStringList{"book", "comics"}));
    GenericProperties unknown;
    unknown.setType(7);
    QVERIFY(SearchDriverFactory::driverThematics(&unknown).isEmpty());

    const SearchDriverFactory::Infos infos = SearchDriverFactory::infosOf(950);
    // The infos have to survive a trip through QVariant and compare equal afterwards.
    QCOMPARE(QVariant::fromValue(infos).value<SearchDriverFactory::Infos>(), infos);
    // The hash is taken over the name followed directly by the number: "Generic" and 950 give
    // "Generic950".
    QCOMPARE(qHash(infos), qHash(QStringLiteral("Generic950")));
}

void TestSearchDriverFactory::everyRegisteredType()
{
    const QList<SearchDriverFactory::Infos> infos = SearchDriverFactory::infos();
    QVERIFY(!infos.isEmpty());
    // Goes through the table itself, so a type registered later is covered without changing this
    // test.
    for (const SearchDriverFactory::Infos &info : infos) {
        QScopedPointer<AbstractSearchDriver> driver(SearchDriverFactory::createDriver(info.type));
        QVERIFY2(driver, qPrintable(info.name));
        QCOMPARE(driver->type(), info.type);
        QCOMPARE(driver->name(), info.name);
        QScopedPointer<SearchDriverProperties> record(SearchDriverFactory::createProperties(info.type));
        QVERIFY2(record, qPrintable(info.name));
        // Writes the record as XML and builds it again from the text, which works only if its
        // class can be found by name. The cast is to the base class because record classes differ
        // between types.
        QScopedPointer<XmlObjectMapping> rebuilt(XmlObjectMapping::createFromXml(record->toXml("dump", false, true)));
        QVERIFY2(qobject_cast<SearchDriverProperties *>(rebuilt.data()), qPrintable(info.name));
    }
}

void TestSearchDriverFactory::settingsFilled()
{
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    ApplicationSettings settings;
    // The factory is attached before load(). The new home holds no saved settings, so the four
    // records found below come from the registry.
    SearchDriverFactory::installInto(&settings);
    settings.load();
    QList<int> types;
    for (XmlObjectMapping *item : qAsConst(settings.backendsProperties.items))
        types << qobject_cast<SearchDriverProperties *>(item)->type();
    QCOMPARE(types, (QList<int>{900, 901, 950, 951}));
    QVERIFY(settings.addNewSearchDrivers().isEmpty());

    // takeAt() hands the record over, so it is deleted here. Index 1 is 901 in the order just
    // checked.
    delete settings.backendsProperties.items.takeAt(1);
    const QMap<QString, bool> added = settings.addNewSearchDrivers();
    QCOMPARE(added, (QMap<QString, bool>{{"Other", false}}));
    // A missing driver is appended at the end and not sorted in: the list now runs 900, 950, 951,
    // 901.
    QCOMPARE(qobject_cast<SearchDriverProperties *>(settings.backendsProperties.items.last())->type(), 901);
    QVERIFY(settings.save());

    // What a file names that is no driver record is not taken into the list.
    ApplicationSettings reloaded;
    SearchDriverFactory::installInto(&reloaded);
    reloaded.load();
    // The saved records are recognised on loading, so the registry adds no second copy of them.
    QCOMPARE(reloaded.backendsProperties.items.size(), 4);
    // Puts an object of another class in front of the four records. This relies on the start tag
    // being written exactly as in the search text.
    const QString xml = reloaded.toXml(QString(), false, false)
                            .replace(QStringLiteral("<backends_properties>"),
                                     QStringLiteral("<backends_properties><OBJECT class=\"GenericPropertiesPair\"/>"));
    ApplicationSettings hostile;
    // The foreign entry does not make reading fail. It is left out, and four of the five entries
    // remain.
    QVERIFY(hostile.fromXml(xml, QString(), nullptr));
    QCOMPARE(hostile.backendsProperties.items.size(), 4);
}

void TestSearchDriverFactory::webImportableMasks_data()
{
    QTest::addColumn<QList<int>>("enabled");
    QTest::addColumn<QStringList>("thematics");
    // Driver 900 covers both book and comics, but for the fixture's collection only a book mask is
    // expected.
    QTest::newRow("books and comics") << QList<int>{900} << QStringList{"book"};
    QTest::newRow("thematic in another letter case") << QList<int>{951} << QStringList{"video"};
    QTest::newRow("both") << QList<int>{900, 951} << QStringList{"book", "video"};
    QTest::newRow("none enabled") << QList<int>() << QStringList();
}

void TestSearchDriverFactory::webImportableMasks()
{
    QFETCH(QList<int>, enabled);
    QFETCH(QStringList, thematics);
    ControllerFixture fixture;
    QVERIFY(fixture.open());
    // This list belongs to the application-wide settings, so it is emptied before use and again at
    // the end.
    XmlObjectMappingList &records = ApplicationSettings::instance()->backendsProperties;
    records.clear();
    // Both records are in the list in every row and differ only in the enabled flag. With {951},
    // for example, 900 is present but must not contribute its book mask.
    for (int type : {900, 951}) {
        SearchDriverProperties *record = SearchDriverFactory::createProperties(type);
        record->setEnabled(enabled.contains(type));
        records.append(record);
    }
    // Built in the order of maskNames(), so the comparison below also fixes the order of the
    // result.
    QStringList expected;
    MaskLayoutFactory *masks = fixture.proxy->maskFactory();
    for (const QString &name : masks->maskNames()) {
        if (thematics.contains(masks->mask(name)->thematic()))
            expected << name;
    }
    // Requires one mask for each thematic listed in the row. Without it, a collection lacking
    // those masks would give two empty lists that compare equal.
    QCOMPARE(expected.size(), thematics.size());
    QCOMPARE(SearchDriverFactory::webImportableMasks(fixture.proxy), expected);
    records.clear();
}

// Creates the application object, which has to exist before the editor widgets are made.
QTEST_MAIN(TestSearchDriverFactory)
#include "tst_searchdriverfactory.moc"
