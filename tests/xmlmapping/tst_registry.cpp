/*
 * Checks the map from class names to creator functions through which XML records are made by name,
 * together with createFromXml(), which takes the name from the root's class attribute, and
 * clone(). The registry is one instance shared by the whole process and is already filled when the
 * first test starts. It holds names from the program's libraries as well as from this test build,
 * and creatorFile() tells the two apart by the binary that a creator's code lies in. A record that
 * comes back belongs to the caller, so the tests keep it in a QScopedPointer.
 */
#include "subtestmapping3.h"
#include "testmapping.h"
#include "testsupport.h"
#include "xmlobjectmappingregistry.h"

#include <QDomDocument>
#include <QtTest>
#include <dlfcn.h>

namespace
{

// Registered by this test under two creators.
class ReplacedRecord : public XmlObjectMapping
{
    Q_OBJECT
public:
    // The default 0 differs from the 1 and 2 the two creators pass, so origin shows which of them
    // made the record.
    explicit ReplacedRecord(int origin = 0) : origin(origin) {}
    int origin;
};

// Has no meta-object of its own, so it reports "XmlObjectMapping".
class PlainRecord : public XmlObjectMapping
{
public:
    void mapFields(XmlObjectMappingContext &ctx) override { mapString(ctx, "text", &text); }
    QString text;
};

// The file holding the code of the creator registered under the name.
QString creatorFile(const QString &name)
{
    Dl_info info;
    // value() gives a null creator for an unknown name, which must be ruled out before dladdr()
    // looks up the address. An unknown name and a failed lookup both end as an empty string, which
    // matches no library name.
    const XmlObjectMappingRegistry::Creator creator = XmlObjectMappingRegistry::instance().value(name);
    if (!creator || !dladdr(reinterpret_cast<void *>(creator), &info) || !info.dli_fname)
        return QString();
    return QString::fromLocal8Bit(info.dli_fname);
}

} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT
private slots:
    void everyRegisteredNameIsCreated();
    void programRegistersCommittedNames();
    void selfTestNamesRegistered_data();
    void selfTestNamesRegistered();
    void secondRegistrationReplaces();
    void createFromXml_data();
    void createFromXml();
    void createFromXmlRebuildsEqualRecord();
    void cloneMakesNewEqualRecord();
};

// Every record class of the linked program must come back from its name: a class whose
// registration was dropped or whose meta-object names it otherwise fails here.
void TestRegistry::everyRegisteredNameIsCreated()
{
    const auto &creators = XmlObjectMappingRegistry::instance();
    QVERIFY(!creators.isEmpty());
    for (auto it = creators.constBegin(); it != creators.constEnd(); ++it) {
        QScopedPointer<XmlObjectMapping> record(XmlObjectMappingRegistry::create(it.key()));
        QVERIFY2(record, qPrintable(it.key()));
        QCOMPARE(QString::fromLatin1(record->className()), it.key());
        // A parent would delete the record as well, a second owner beside the scoped pointer.
        QVERIFY(!record->parent());
    }
}

// The names the program's libraries register against the committed list: a library the program
// no longer links or a registration the linker dropped shows as missing; a new record class
// adds its name to the list in the same change.
void TestRegistry::programRegistersCommittedNames()
{
    QSet<QString> registered;
    const auto &creators = XmlObjectMappingRegistry::instance();
    for (auto it = creators.constBegin(); it != creators.constEnd(); ++it) {
        // Leaves out the classes this test build registers itself, which do not belong in the
        // committed list.
        if (creatorFile(it.key()).contains(QLatin1String("libtarvisk_")))
            registered.insert(it.key());
    }
    QSet<QString> committed;
    const QString list = QString::fromUtf8(TestSupport::readData(QStringLiteral("xmlmapping/registered-classes.txt")));
    for (const QString &line : list.split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return of a list saved with Windows line ends. Blank
        // lines and lines starting with # name no class.
        const QString name = line.trimmed();
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('#')))
            committed.insert(name);
    }
    // An empty list and an empty set of registered names would agree with each other and pass the
    // comparisons below.
    QVERIFY(!committed.isEmpty());
    // With A and B committed and B and C registered, A is missing and C is unlisted.
    QStringList missing = (committed - registered).values();
    QStringList unlisted = (registered - committed).values();
    // A QSet has no stable order, so sorting keeps the failure messages the same from run to run.
    missing.sort();
    unlisted.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not registered: ") + missing.join(QLatin1String(", "))));
    QVERIFY2(unlisted.isEmpty(), qPrintable(QStringLiteral("not in the list: ") + unlisted.join(QLatin1String(", "))));
}

void TestRegistry::selfTestNamesRegistered_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("registered");
    QTest::newRow("SubTestMapping2") << "SubTestMapping2" << true;
    QTest::newRow("SubTestMapping") << "SubTestMapping" << true;
    QTest::newRow("TestMapping") << "TestMapping" << true;
    // This class is compiled into the test but has no creator, so being linked is not enough to be
    // found by name.
    QTest::newRow("SubTestMapping3") << "SubTestMapping3" << false;
    QTest::newRow("base") << "XmlObjectMapping" << false;
    QTest::newRow("map") << "XmlObjectMappingMap" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("case differs") << "testmapping" << false;
}

void TestRegistry::selfTestNamesRegistered()
{
    QFETCH(QString, name);
    QFETCH(bool, registered);
    QScopedPointer<XmlObjectMapping> record(XmlObjectMappingRegistry::create(name));
    // create() answers an unknown name with null, so the pointer alone tells whether the name is
    // registered.
    QCOMPARE(!record.isNull(), registered);
    // Registered by the test build: a library of the program would let any file make them.
    if (registered)
        QVERIFY2(!creatorFile(name).contains(QLatin1String("libtarvisk_")), qPrintable(creatorFile(name)));
    // Guards the check above: if creatorFile() returned an empty string for every name, that check
    // would pass without having proved anything. A record known to come from a library must
    // therefore be found there.
    QVERIFY(creatorFile(QStringLiteral("MaskLayoutFieldStringData")).contains(QLatin1String("libtarvisk_records")));
}

void TestRegistry::secondRegistrationReplaces()
{
    const QString name = QStringLiteral("ReplacedRecord");
    // Registering returns the name it was given. The lambdas capture nothing, which lets them
    // convert to plain function pointers.
    QCOMPARE(
        XmlObjectMappingRegistry::registerClass(name, []() -> XmlObjectMapping * { return new ReplacedRecord(1); }),
        name);
    XmlObjectMappingRegistry::registerClass(name, []() -> XmlObjectMapping * { return new ReplacedRecord(2); });
    QScopedPointer<XmlObjectMapping> record(XmlObjectMappingRegistry::create(name));
    QCOMPARE(static_cast<ReplacedRecord *>(record.data())->origin, 2);
    // The registry outlives this test, so the name is taken out again before later tests use the
    // same instance.
    XmlObjectMappingRegistry::instance().remove(name);
}

void TestRegistry::createFromXml_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("val2");
    QTest::newRow("dump") << "<dump class='SubTestMapping2'><val2 val='x'/></dump>"
                          << "SubTestMapping2"
                          << "x";
    // The class attribute is honoured on a root of any name tried here, but the fields are read
    // only below "dump": the record is made and val2 stays empty.
    QTest::newRow("other root keeps defaults") << "<mask class='SubTestMapping2'><val2 val='x'/></mask>"
                                               << "SubTestMapping2"
                                               << "";
    QTest::newRow("unregistered") << "<dump class='SubTestMapping3'><val2 val='x'/></dump>"
                                  << ""
                                  << "";
    QTest::newRow("no class") << "<dump><val2 val='x'/></dump>"
                              << ""
                              << "";
    QTest::newRow("not xml") << "<dump class='SubTestMapping2'>"
                             << ""
                             << "";
}

void TestRegistry::createFromXml()
{
    QFETCH(QString, xml);
    QFETCH(QString, className);
    QFETCH(QString, val2);
    QScopedPointer<XmlObjectMapping> record(XmlObjectMapping::createFromXml(xml));
    // An empty className in the table stands for a null result, so there is no record whose fields
    // could be compared.
    if (className.isEmpty()) {
        QVERIFY(record.isNull());
        return;
    }
    QVERIFY(record);
    QCOMPARE(QString::fromLatin1(record->className()), className);
    // The cast is valid because the name was compared first, and a failed QCOMPARE leaves the
    // function before reaching it.
    QCOMPARE(static_cast<SubTestMapping2 *>(record.data())->val2, val2);
}

void TestRegistry::createFromXmlRebuildsEqualRecord()
{
    SubTestMapping record;
    record.val2 = QStringLiteral("v");
    // The two variants hold different types, one of them in a nested record, so equality also
    // needs each type to survive the way through text.
    record.variant = QSize(2, 3);
    record.sub.variant = QStringList{"a", "b"};
    // The root must be called "dump", since createFromXml() would otherwise leave the fields at
    // their defaults.
    QScopedPointer<XmlObjectMapping> rebuilt(XmlObjectMapping::createFromXml(record.toXml("dump", true, true)));
    QVERIFY(rebuilt);
    QCOMPARE(rebuilt->className(), "SubTestMapping");
    QVERIFY(*rebuilt == record);
    QVERIFY(!rebuilt->parent());
}

void TestRegistry::cloneMakesNewEqualRecord()
{
    TestMapping record;
    record.val1 = QStringLiteral("one");
    record.list.append(new SubTestMapping2);
    QScopedPointer<XmlObjectMapping> copy(record.clone());
    QVERIFY(copy);
    QCOMPARE(copy->className(), "TestMapping");
    QVERIFY(*copy == record);
    auto *clone = static_cast<TestMapping *>(copy.data());
    // Must come before first(), which may not be called on an empty list.
    QCOMPARE(clone->list.items.size(), 1);
    // Equality would also hold if both lists shared one element; different pointers prove that the
    // element was copied too.
    QVERIFY(clone->list.items.first() != record.list.items.first());

    // clone() gives null when the name a record reports has no creator: here the base class name,
    // below a class that was not registered.
    PlainRecord plain;
    QVERIFY(!plain.clone());
    SubTestMapping3 unregistered;
    QVERIFY(!unregistered.clone());
}

// The meta-objects of the Q_OBJECT classes defined in this source come from the moc output
// included after this line; without it the test does not link.
QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
