/*
 * Checks the XML form, the copying and the rotation of a record that holds a geometry and a list
 * of per-language entries. Records are filled in code or from a fixture file, written with toXml,
 * then read back or parsed as a DOM tree and compared. The language tests look entries up by code
 * and build missing ones by class name, from a small class registered before main() runs.
 */
#include "testsupport.h"
#include "wysicompgeometricdata.h"
#include "wysiwygdatageneric.h"
#include "wysiwygdatalanguage.h"
#include "wysiwygdatalanguagelist.h"
#include "xmlobjectmappingregistry.h"

#include <QDomDocument>
#include <QtTest>

namespace
{

// A per-language record that can be rebuilt by class name, as a concrete designer's are.
class TestLanguageData : public WysiwygDataLanguage
{
    Q_OBJECT
};

// Runs during static initialisation, so the factory is known before a test asks for the class. The
// tests hand the returned string back as the class name from which languageData() builds its
// entries.
const QString testLanguageClass = XmlObjectMappingRegistry::registerClass(
    QStringLiteral("TestLanguageData"), []() -> XmlObjectMapping * { return new TestLanguageData; });

QDomElement rootOf(const QString &xml, QDomDocument &document)
{
    document.setContent(xml);
    return document.documentElement();
}

// Lists direct element children in document order and keeps duplicates, so comparing the result
// with a list checks presence, order and count at once.
QStringList childNames(const QDomElement &element)
{
    QStringList names;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        names.append(child.tagName());
    return names;
}

} // namespace

class TestWysiwygData : public QObject
{
    Q_OBJECT
private slots:
    void freshRecordDump();
    void geometryRoundTrip();
    void geometryFixture();
    void setRotation_data();
    void setRotation();
    void languageDataIsWrittenOnlyWhenPresent();
    void languageLookup();
    void languageListAssignment();
    void copyFromRecord();
};

void TestWysiwygData::freshRecordDump()
{
    WysiwygDataGeneric data;
    QDomDocument document;
    const QDomElement root = rootOf(data.toXml(QStringLiteral("dump"), true, false), document);
    QCOMPARE(root.tagName(), QStringLiteral("dump"));
    QCOMPARE(childNames(root), QStringList{QStringLiteral("geometry")});

    const QDomElement geometry = root.firstChildElement();
    QCOMPARE(geometry.attribute(QStringLiteral("class")), QStringLiteral("WysiCompGeometricData"));
    const QStringList keys{QStringLiteral("pos"), QStringLiteral("size"),     QStringLiteral("rot"),
                           QStringLiteral("z"),   QStringLiteral("kp_ratio"), QStringLiteral("size_kp_ratio")};
    QCOMPARE(childNames(geometry), keys);
    // An unset size is written as (-1 -1), the value of a default QSize, while the position starts
    // at (0 0). The entries pair by index with the keys above.
    const QStringList values{QStringLiteral("(0 0)"), QStringLiteral("(-1 -1)"), QStringLiteral("0"),
                             QStringLiteral("0"),     QStringLiteral("false"),   QStringLiteral("(100 100)")};
    for (int i = 0; i < keys.count(); ++i)
        QCOMPARE(geometry.firstChildElement(keys.at(i)).attribute(QStringLiteral("val")), values.at(i));
}

// Gives all six fields values other than their defaults, so a field lost in writing, reading or
// copying shows up as an inequality.
void TestWysiwygData::geometryRoundTrip()
{
    WysiCompGeometricData geometry;
    geometry.pos = QPoint(-4, 9);
    geometry.size = QSize(50, 70);
    geometry.rot = 315;
    geometry.z = 12;
    geometry.kp_ratio = true;
    geometry.size_kp_ratio = QSize(5, 7);

    WysiCompGeometricData read;
    QVERIFY(read.fromXml(geometry.toXml(QStringLiteral("dump"), true, false), QStringLiteral("dump"), nullptr));
    QVERIFY(read == geometry);

    // A copy carries every field; the base's assignment alone would copy nothing.
    const WysiCompGeometricData copy(geometry);
    QVERIFY(copy == geometry);
    WysiCompGeometricData assigned;
    assigned = geometry;
    QVERIFY(assigned == geometry);
    assigned.z = 13;
    QVERIFY(assigned != geometry);
}

// Reads a stored file rather than text just written, so a change made to both toXml() and
// fromXml() alike still fails here.
void TestWysiwygData::geometryFixture()
{
    WysiwygDataGeneric data;
    QString error;
    QVERIFY2(data.loadFromFile(TestSupport::dataPath(QStringLiteral("recorddata/component-geometry.xml")),
                               QStringLiteral("dump"), &error),
             qPrintable(error));
    QCOMPARE(data.geometry.pos, QPoint(12, -7));
    QCOMPARE(data.geometry.size, QSize(320, 240));
    QCOMPARE(data.geometry.rot, 90);
    QCOMPARE(data.geometry.z, 8);
    QCOMPARE(data.geometry.kp_ratio, true);
    QCOMPARE(data.geometry.size_kp_ratio, QSize(4, 3));
    QCOMPARE(data.languageList.count(), 0);
}

// The stored position is the top left of the box around the turned component, and a turn keeps the
// centre of that box. For 100x50 at (10, 10) the centre is (60, 35); at 90 degrees the box is
// 50x100, so the corner moves to (60 - 25, 35 - 50) = (35, -15).
void TestWysiwygData::setRotation_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QPoint>("expectedPos");
    QTest::addColumn<int>("expectedRotation");

    QTest::newRow("quarter turn keeps the centre")
        << QSize(100, 50) << QPoint(10, 10) << 0 << 90 << QPoint(35, -15) << 90;
    QTest::newRow("and back") << QSize(100, 50) << QPoint(35, -15) << 90 << 0 << QPoint(10, 10) << 0;
    // The box of a 100x100 square at 45 degrees is about 141.4 wide, so the corner moves by (100 -
    // 141.4) / 2 = -20.7, rounded to -21.
    QTest::newRow("45 degrees widens the box") << QSize(100, 100) << QPoint(0, 0) << 0 << 45 << QPoint(-21, -21) << 45;
    QTest::newRow("negative angle") << QSize(100, 50) << QPoint(0, 0) << 0 << -90 << QPoint(25, -25) << 270;
    QTest::newRow("full turn is zero") << QSize(100, 50) << QPoint(3, 4) << 0 << 360 << QPoint(3, 4) << 0;
    // Angles are stored between 0 and 359: 405 - 360 = 45, and in the next row -450 + 720 = 270.
    QTest::newRow("above a turn") << QSize(100, 100) << QPoint(0, 0) << 0 << 405 << QPoint(-21, -21) << 45;
    QTest::newRow("below minus one turn") << QSize(100, 50) << QPoint(0, 0) << 0 << -450 << QPoint(25, -25) << 270;
    QTest::newRow("same angle keeps the position") << QSize(80, 30) << QPoint(7, 8) << 45 << 45 << QPoint(7, 8) << 45;
    // The corner should move by (101 - 50) / 2 = 25.5 across and -25.5 down: 35.5 becomes 36 and
    // -15.5 becomes -16.
    QTest::newRow("halves round away from zero")
        << QSize(101, 50) << QPoint(10, 10) << 0 << 90 << QPoint(36, -16) << 90;
    // Without a valid size there is no centre to keep, so the position stays while the angle is
    // still stored.
    QTest::newRow("unset size stays put") << QSize(-1, -1) << QPoint(5, 5) << 0 << 90 << QPoint(5, 5) << 90;
    QTest::newRow("half turn") << QSize(100, 50) << QPoint(5, 5) << 0 << 180 << QPoint(5, 5) << 180;
}

void TestWysiwygData::setRotation()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, pos);
    QFETCH(int, rotation);
    QFETCH(int, angle);

    WysiCompGeometricData geometry;
    geometry.size = size;
    geometry.pos = pos;
    geometry.rot = rotation;
    geometry.z = 4;
    geometry.setRotation(angle);

    QTEST(geometry.pos, "expectedPos");
    QTEST(geometry.rot, "expectedRotation");
    QCOMPARE(geometry.size, size);
    QCOMPARE(geometry.z, 4);
}

void TestWysiwygData::languageDataIsWrittenOnlyWhenPresent()
{
    WysiwygDataGeneric data;
    QVERIFY(data.languageData(QStringLiteral("fr"), true, testLanguageClass));

    QDomDocument document;
    const QString xml = data.toXml(QStringLiteral("dump"), true, false);
    const QDomElement root = rootOf(xml, document);
    QCOMPARE(childNames(root), (QStringList{QStringLiteral("geometry"), QStringLiteral("lang_datas")}));
    const QDomElement languages = root.firstChildElement(QStringLiteral("lang_datas"));
    QCOMPARE(languages.attribute(QStringLiteral("class")), QStringLiteral("WysiwygDataLanguageList"));
    QVERIFY(languages.firstChildElement().isNull());

    // The items are not part of the written form: reading neither adds nor removes any.
    WysiwygDataGeneric fresh;
    QVERIFY(fresh.fromXml(xml, QStringLiteral("dump"), nullptr));
    QCOMPARE(fresh.languageList.count(), 0);
    QVERIFY(data.fromXml(xml, QStringLiteral("dump"), nullptr));
    QCOMPARE(data.languageList.languages(), QStringList{QStringLiteral("fr")});
}

void TestWysiwygData::languageLookup()
{
    WysiwygDataLanguageList list;
    // No entry can be made without a class name, with an unregistered one, or when creation is not
    // asked for; each case returns null and leaves the list empty.
    QVERIFY(!list.languageData(QStringLiteral("en"), true, QString()));
    QVERIFY(!list.languageData(QStringLiteral("en"), true, QStringLiteral("NoSuchClass")));
    QVERIFY(!list.languageData(QStringLiteral("en"), false, testLanguageClass));
    QCOMPARE(list.count(), 0);

    WysiwygDataLanguage *english = list.languageData(QStringLiteral("en"), true, testLanguageClass);
    QVERIFY(english);
    QCOMPARE(english->lang, QStringLiteral("en"));
    // The pointers are compared: a second request returns the existing entry, even with creation
    // allowed.
    QCOMPARE(list.languageData(QStringLiteral("en"), true, testLanguageClass), english);
    QCOMPARE(list.count(), 1);

    // A null and an empty code are the same language.
    WysiwygDataLanguage *none = list.languageData(QString(), true, testLanguageClass);
    QVERIFY(none);
    QCOMPARE(list.languageData(QLatin1String(""), false, QString()), none);
    // QString's == treats null and empty as equal, so this fixes the count and order of the codes,
    // not which of the two was stored.
    QCOMPARE(list.languages(), (QStringList{QStringLiteral("en"), QString()}));
}

void TestWysiwygData::languageListAssignment()
{
    WysiwygDataLanguageList list;
    list.languageData(QStringLiteral("en"), true, testLanguageClass);
    list.languageData(QStringLiteral("fr"), true, testLanguageClass);

    auto &self = list;
    list = self;
    QCOMPARE(list.languages(), (QStringList{QStringLiteral("en"), QStringLiteral("fr")}));

    auto *other = new WysiwygDataLanguageList;
    other->languageData(QStringLiteral("de"), true, testLanguageClass);
    // Assignment replaces the former en and fr entries. The source is deleted before the check, so
    // entries shared with it would be left dangling.
    list = *other;
    delete other;
    QCOMPARE(list.languages(), QStringList{QStringLiteral("de")});

    const WysiwygDataLanguageList copy(list);
    QCOMPARE(copy.languages(), QStringList{QStringLiteral("de")});
    // Same code, different object: the copy holds an entry of its own.
    QVERIFY(copy.list().items.first() != list.list().items.first());
}

void TestWysiwygData::copyFromRecord()
{
    WysiwygDataGeneric source;
    source.geometry.pos = QPoint(1, 2);
    source.setSize(QSize(30, 40));
    source.geometry.z = 16;

    WysiwygDataGeneric target;
    target.copyFromRecord(&source);
    QVERIFY(target == source);
    QCOMPARE(target.geometry.size, QSize(30, 40));

    target.copyFromRecord(&target);
    QVERIFY(target == source);
}

QTEST_MAIN(TestWysiwygData)
#include "tst_wysiwygdata.moc"
