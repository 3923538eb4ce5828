/*
 * Checks XmlObjectMappingMap, which stores record pointers under string keys, and the value
 * vector, which holds its records by value. In XML the map is split into a key list, map_keys, and
 * a values element with the objects, and the two are matched by position. Many tests therefore
 * make sure that a dropped, empty or surplus entry does not shift its neighbours. MapHolder puts a
 * map into a record so that it can pass through toXml and fromXml, and QPointer shows when a value
 * is deleted.
 */
#include "testmapping.h"
#include "xmlobjectmappingmap.h"

#include <QDomDocument>
#include <QtTest>

namespace
{

// Returns a new object without an owner; the tests pass it to a map, which then deletes it.
SubTestMapping2 *named(const QString &text)
{
    auto *record = new SubTestMapping2;
    record->val2 = text;
    return record;
}

// A null pointer or a record of another class gives a marker text, so a failed lookup shows up as
// a mismatch and not as a crash.
QString textOf(XmlObjectMapping *record)
{
    auto *sub = qobject_cast<SubTestMapping2 *>(record);
    return sub ? sub->val2 : QStringLiteral("<null>");
}

// The hand-written documents below have to use states as the element name, because that is the key
// given here.
class MapHolder : public XmlObjectMapping
{
    Q_OBJECT
public:
    void mapFields(XmlObjectMappingContext &ctx) override { mapObject(ctx, "states", &states); }
    XmlObjectMappingMap states;
};

} // namespace

class TestRecordMaps : public QObject
{
    Q_OBJECT
private slots:
    void insertReplaces();
    void removeAndClear();
    void sharedValueDeletedOnce();
    void purgeKeys_data();
    void purgeKeys();
    void writeAndReadBack();
    void unreadableValueDropsItsKey();
    void emptyKeysKeepTheirValues_data();
    void emptyKeysKeepTheirValues();
    void unpairedEntriesDropped_data();
    void unpairedEntriesDropped();
    void vectorWriteAndRead();
    void vectorAbsentElementKept();
};

void TestRecordMaps::insertReplaces()
{
    XmlObjectMappingMap map;
    QPointer<XmlObjectMapping> first = named("1");
    map.insert("a", first);
    map.insert("b", named("2"));
    QCOMPARE(first->parent(), &map);
    XmlObjectMapping *third = named("3");
    // Replacing the value under a present key deletes the old object and moves the key to the end,
    // so the order a, b becomes b, a.
    map.insert("a", third);
    QVERIFY(!first);
    QCOMPARE(map.keys(), (QStringList{"b", "a"}));
    QCOMPARE(map.value("a"), third);
    QCOMPARE(textOf(map.value("b")), QStringLiteral("2"));
    QVERIFY(!map.value("c"));

    // Inserting the stored object again under its key keeps it.
    map.insert("a", third);
    QCOMPARE(map.value("a"), third);
    QCOMPARE(map.keys(), (QStringList{"b", "a"}));
}

void TestRecordMaps::removeAndClear()
{
    XmlObjectMappingMap map;
    QPointer<XmlObjectMapping> a = named("a");
    QPointer<XmlObjectMapping> b = named("b");
    map.insert("a", a);
    map.insert("b", b);
    // With two entries the valid positions are 0 and 1. An index out of range or an unknown key
    // returns false and leaves the map as it is.
    QVERIFY(!map.removeAt(2));
    QVERIFY(!map.removeAt(-1));
    QVERIFY(!map.remove("c"));
    QCOMPARE(map.keys().size(), 2);
    QVERIFY(map.remove("a"));
    QVERIFY(!a);
    QCOMPARE(map.keys(), QStringList{"b"});
    map.clear();
    QVERIFY(!b);
    QVERIFY(map.keys().isEmpty());
    QVERIFY(map.uniqueValues().isEmpty());
}

void TestRecordMaps::sharedValueDeletedOnce()
{
    QPointer<XmlObjectMapping> shared = named("s");
    {
        XmlObjectMappingMap map;
        map.insert("1|2", shared);
        map.insert("2|3", shared);
        QCOMPARE(map.uniqueValues(), QList<XmlObjectMapping *>{shared.data()});
        // The object is still stored under 2|3, so removing one of its keys must not delete it.
        QVERIFY(map.remove("1|2"));
        QVERIFY(shared);
        QCOMPARE(map.value("2|3"), shared.data());
        // Restores the second key, so that the destructor meets the same pointer twice and has to
        // delete it once.
        map.insert("1|2", shared);
    }
    QVERIFY(!shared);
}

void TestRecordMaps::purgeKeys_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("kept");
    // Out of 3|1, 1|2, $|9 and $web, the id 2 keeps 1|2, and also $|9 although 9 is not listed.
    // The kept keys come back in another order than they were inserted in.
    QTest::newRow("id 2") << QStringList{"2"} << QStringList{"$|9", "1|2"};
    // An id counts on either side of the bar: 1 keeps both 1|2 and 3|1. The key $web, which has no
    // bar, is dropped.
    QTest::newRow("ids 1 and 9") << QStringList{"1", "9"} << QStringList{"$|9", "1|2", "3|1"};
    // Without ids nothing stays, not even $|9.
    QTest::newRow("no id") << QStringList() << QStringList();
}

void TestRecordMaps::purgeKeys()
{
    QFETCH(QStringList, ids);
    QFETCH(QStringList, kept);
    XmlObjectMappingMap map;
    const QStringList keys{"3|1", "1|2", "$|9", "$web"};
    // Keeps a guarded pointer for each key, so that the deleted values can be told from the kept
    // ones after the purge.
    QMap<QString, QPointer<XmlObjectMapping>> values;
    for (const QString &key : keys) {
        values.insert(key, named(key));
        map.insert(key, values.value(key));
    }
    map.purgeKeys(ids);
    QCOMPARE(map.keys(), kept);
    for (const QString &key : keys) {
        QCOMPARE(!values.value(key).isNull(), kept.contains(key));
        // Each value carries its own key as text, so this notices a value that ended up under
        // another key when the order changed.
        if (kept.contains(key))
            QCOMPARE(textOf(map.value(key)), key);
    }
}

void TestRecordMaps::writeAndReadBack()
{
    MapHolder holder;
    holder.states.insert("x y", named("1"));
    auto *sub = new SubTestMapping;
    sub->sub.val2 = QStringLiteral("deep");
    holder.states.insert("b", sub);
    const QString xml = holder.toXml("dump", true, true);

    QDomDocument document;
    QVERIFY(document.setContent(xml));
    const QDomElement states = document.documentElement().firstChildElement("states");
    QCOMPARE(states.attribute("class"), QStringLiteral("XmlObjectMappingMap"));
    QCOMPARE(states.firstChildElement().tagName(), QStringLiteral("map_keys"));
    // Keys are separated by spaces, so the space inside "x y" has to be escaped, or two keys would
    // come back as three.
    QCOMPARE(states.firstChildElement().attribute("val"), QStringLiteral("x&nbsp;y b"));
    QCOMPARE(states.lastChildElement().tagName(), QStringLiteral("values"));

    MapHolder read;
    // An entry from before the read has to be gone afterwards, since reading replaces the contents
    // and does not merge.
    read.states.insert("old", named("old"));
    QVERIFY(read.fromXml(xml, "dump", nullptr));
    QCOMPARE(read.states.keys(), (QStringList{"x y", "b"}));
    QCOMPARE(textOf(read.states.value("x y")), QStringLiteral("1"));
    QCOMPARE(read.states.value("b")->className(), "SubTestMapping");
    QCOMPARE(static_cast<SubTestMapping *>(read.states.value("b"))->sub.val2, QStringLiteral("deep"));
    QVERIFY(read == holder);
}

void TestRecordMaps::unreadableValueDropsItsKey()
{
    MapHolder read;
    QTest::ignoreMessage(QtWarningMsg, "You have to put MACROS to serialize \"Gone\" in a list");
    QVERIFY(read.fromXml("<dump><states><map_keys val='a b c'/><values>"
                         "<OBJECT class='SubTestMapping2'><val2 val='A'/></OBJECT>"
                         "<OBJECT class='Gone'/>"
                         "<OBJECT class='SubTestMapping2'><val2 val='C'/></OBJECT>"
                         "</values></states></dump>",
                         "dump", nullptr));
    // The object at the second position cannot be created, so its key b goes with it. Otherwise C
    // would move up and be found under b.
    QCOMPARE(read.states.keys(), (QStringList{"a", "c"}));
    QCOMPARE(textOf(read.states.value("a")), QStringLiteral("A"));
    QCOMPARE(textOf(read.states.value("c")), QStringLiteral("C"));
    QVERIFY(!read.states.value("b"));
}

void TestRecordMaps::emptyKeysKeepTheirValues_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("no entry") << QStringList();
    // One empty key is not the same as no key: the stored text has to tell the two apart, or value
    // 0 would lose its key.
    QTest::newRow("only an empty key") << QStringList{""};
    QTest::newRow("empty key first") << QStringList{"", "b"};
    QTest::newRow("empty key inside") << QStringList{"a", "", "c"};
    // Puts an escaped space next to an empty last entry, so both special cases meet in one text.
    QTest::newRow("empty key last") << QStringList{"a", "b c", ""};
}

void TestRecordMaps::emptyKeysKeepTheirValues()
{
    QFETCH(QStringList, keys);
    MapHolder holder;
    for (int i = 0; i < keys.size(); ++i)
        holder.states.insert(keys.at(i), named(QString::number(i)));
    const QString xml = holder.toXml("dump", true, true);
    // The keys are stored as any string list is.
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    QString listText;
    // With false as first argument the list is turned into text.
    XmlObjectMapping::convertStringList(false, &listText, &keys);
    QCOMPARE(document.documentElement().firstChildElement("states").firstChildElement("map_keys").attribute("val"),
             listText);

    MapHolder read;
    QVERIFY(read.fromXml(xml, "dump", nullptr));
    QCOMPARE(read.states.keys(), keys);
    // The values are numbered by position, so a key that had vanished would show up as a wrong
    // number under the keys after it.
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(textOf(read.states.value(keys.at(i))), QString::number(i));
}

void TestRecordMaps::unpairedEntriesDropped_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QStringList>("kept");
    const QString a = QStringLiteral("<OBJECT class='SubTestMapping2'><val2 val='A'/></OBJECT>");
    const QString b = QStringLiteral("<OBJECT class='SubTestMapping2'><val2 val='B'/></OBJECT>");
    QTest::newRow("key without value") << "a b" << a << QStringList{"a"};
    QTest::newRow("value without key") << "a" << a + b << QStringList{"a"};
    // An empty val attribute stands for no keys at all, not for one empty key.
    QTest::newRow("no keys") << "" << QString() << QStringList();
}

// A file whose keys and values do not pair up must not let the next entry pair with a
// stranger's key or value.
void TestRecordMaps::unpairedEntriesDropped()
{
    QFETCH(QString, keys);
    QFETCH(QString, values);
    QFETCH(QStringList, kept);
    MapHolder read;
    QVERIFY(read.fromXml("<dump><states><map_keys val='" + keys + "'/><values>" + values + "</values></states></dump>",
                         "dump", nullptr));
    QCOMPARE(read.states.keys(), kept);
    if (!kept.isEmpty())
        QCOMPARE(textOf(read.states.value("a")), QStringLiteral("A"));
    // A leftover from the read would show here: after "a b" with a single value, a b still in the
    // key list would take the place next to the new object.
    SubTestMapping2 *inserted = named("new");
    read.states.insert("new", inserted);
    QCOMPARE(read.states.value("new"), inserted);
    QCOMPARE(read.states.keys(), kept + QStringList{"new"});
}

void TestRecordMaps::vectorWriteAndRead()
{
    TestMapping record;
    for (const char *text : {"1", "2", "3"}) {
        SubTestMapping value;
        value.val2 = QString::fromLatin1(text);
        record.vector.append(value);
    }
    const QString xml = record.toXml("dump", true, true);
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    const QDomElement vector = document.documentElement().firstChildElement("vector");
    // The vector element names no class; its entries do.
    QVERIFY(!vector.hasAttribute("class"));
    QCOMPARE(vector.childNodes().count(), 3);
    for (QDomElement e = vector.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        QCOMPARE(e.tagName(), QStringLiteral("OBJECT"));
        QCOMPARE(e.attribute("class"), QStringLiteral("SubTestMapping"));
    }

    TestMapping read;
    // Starts with more entries than the document has, so the count of 3 proves that the old ones
    // are removed.
    for (int i = 0; i < 5; ++i)
        read.vector.append(SubTestMapping());
    QVERIFY(read.fromXml(xml, "dump", nullptr));
    QCOMPARE(read.vector.count(), 3);
    QCOMPARE(read.vector.vector.at(2).val2, QStringLiteral("3"));

    // Every child element is one value, whatever its name; a comment adds none.
    QVERIFY(read.fromXml("<dump><vector><!-- c --><X><val2 val='x'/></X><OBJECT class='Other'/></vector></dump>",
                         "dump", nullptr));
    // X and OBJECT count, the comment does not. The class name Other has no effect, because the
    // vector's type argument fixes what is created.
    QCOMPARE(read.vector.count(), 2);
    QCOMPARE(read.vector.vector.at(0).val2, QStringLiteral("x"));
    // The second element has no val2 child, so that entry keeps its default text.
    QVERIFY(read.vector.vector.at(1).val2.isEmpty());

    // Copies hold their own values.
    XmlObjectMappingValueVector<SubTestMapping> copy(read.vector);
    copy.vector[0].val2 = QStringLiteral("changed");
    QCOMPARE(read.vector.vector.at(0).val2, QStringLiteral("x"));
}

void TestRecordMaps::vectorAbsentElementKept()
{
    TestMapping read;
    read.vector.append(SubTestMapping());
    QVERIFY(read.fromXml("<dump><val1 val='v'/></dump>", "dump", nullptr));
    QCOMPARE(read.vector.count(), 1);
    // Shows that the document was really read, so the vector kept its entry because its element is
    // absent and not because reading stopped.
    QCOMPARE(read.val1, QStringLiteral("v"));
}

QTEST_MAIN(TestRecordMaps)
#include "tst_recordmaps.moc"
