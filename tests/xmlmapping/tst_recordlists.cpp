/*
 * Exercises records that hold other records: nested members, XmlObjectMappingList, value vectors
 * and single object pointers. Records go to text through toXml and come back through createFromXml
 * or fromXml, after which values, item classes and object identity are compared. Ownership is
 * watched with QPointer, which turns null once its object is deleted. Small helpers reduce a DOM
 * tree to a string, so that a whole layout can be checked in one comparison.
 */
#include "owningguardedpointer.h"
#include "subtestmapping3.h"
#include "testmapping.h"
#include "testsupport.h"

#include <QDomDocument>
#include <QtTest>

namespace
{

// Holds one pointer of each kind. target has the base type, so a SubTestMapping2 can be read into
// it, whereas owned takes a SubTestMapping and refuses a SubTestMapping2.
class PointerRecord : public XmlObjectMapping
{
    Q_OBJECT
public:
    // QPointer only watches its object, so the record has to delete target itself; if it is null,
    // delete does nothing. owned needs no such line because OwningGuardedPointer deletes its
    // object when it is destroyed.
    ~PointerRecord() override { delete target.data(); }
    void mapFields(XmlObjectMappingContext &ctx) override
    {
        mapObjectPointer(ctx, "target", &target);
        mapObjectPointer(ctx, "owned", &owned);
    }
    QPointer<XmlObjectMapping> target;
    OwningGuardedPointer<SubTestMapping> owned;
};

// Without Q_OBJECT the class reports the name XmlObjectMapping, and a deep list copy cannot clone
// it. deepCopyLeavesOutUncloneable relies on both.
class PlainRecord : public XmlObjectMapping
{
};

// Lists the direct child elements as tag:class, separated by spaces. An element without a class
// attribute ends at the colon, as in "val1: val2:SubTestMapping". Text and comment nodes are
// passed over.
QString childTags(const QDomElement &element)
{
    QStringList tags;
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags.append(e.tagName() + QLatin1Char(':') + e.attribute("class"));
    return tags.join(QLatin1Char(' '));
}

// The element tree with each element's attributes in name order: QDom keeps no attribute order.
QString canonical(const QDomElement &element)
{
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes.append(map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue());
    attributes.sort();
    QString text = QLatin1Char('<') + element.tagName() + QLatin1Char(' ') + attributes.join(QLatin1Char(' '));
    // Children are added in document order and before the closing mark, so a different element
    // order or nesting gives a different string. Text nodes and comments do not count.
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        text += canonical(e);
    return text + QLatin1Char('>');
}

// Replaces what the document held before, so a root taken from an earlier call has to be fetched
// again.
QDomElement rootOf(const QString &xml, QDomDocument *document)
{
    document->setContent(xml);
    return document->documentElement();
}

} // namespace

class TestRecordLists : public QObject
{
    Q_OBJECT
private slots:
    void newTestMappingLayout();
    void selfTestRoundTrip();
    void fixtureReadsAndWritesBack();
    void unregisteredItemSkipped();
    void invalidNodesSkipped();
    void nullItemStopsWriting();
    void ownership();
    void readingTakesOwnership();
    void deepCopyLeavesOutUncloneable();
    void copyOntoItself();
    void copyBackFromShallowCopy_data();
    void copyBackFromShallowCopy();
    void pointerWriteAndRead();
    void pointerReadsFirstObjectOnly();
    void pointerOfWrongClassSkipped();
    void owningPointerDeletesTarget();
};

void TestRecordLists::newTestMappingLayout()
{
    TestMapping record;
    QDomDocument document;
    const QDomElement root = rootOf(record.toXml("dump", true, true), &document);
    QCOMPARE(root.attribute("class"), QStringLiteral("TestMapping"));
    QCOMPARE(childTags(root), QStringLiteral("val1: val2:SubTestMapping list: vector:"));
    const QDomElement val1 = root.firstChildElement("val1");
    // An empty string still gets its element. Were it left out, reading into a used record would
    // keep the old text.
    QVERIFY(val1.hasAttribute("val"));
    QVERIFY(val1.attribute("val").isEmpty());
    const QDomElement val2 = root.firstChildElement("val2");
    // The name val2 occurs at three depths: the nested record, its string and the string inside
    // sub. firstChildElement looks at direct children only, so each step stays at its own level.
    // The variants do not show up because an invalid QVariant writes no element.
    QCOMPARE(childTags(val2), QStringLiteral("val2: sub:SubTestMapping2"));
    QCOMPARE(childTags(val2.firstChildElement("sub")), QStringLiteral("val2:"));
    QVERIFY(!root.firstChildElement("list").hasChildNodes());
    QVERIFY(!root.firstChildElement("list").hasAttributes());
    QVERIFY(!root.firstChildElement("vector").hasChildNodes());
    QVERIFY(!root.firstChildElement("vector").hasAttributes());
}

void TestRecordLists::selfTestRoundTrip()
{
    TestMapping record;
    record.val1 = QStringLiteral("first");
    record.val2.val2 = QStringLiteral("nested");
    record.val2.sub.variant = QRect(1, 2, 3, 4);
    // The two items have different classes and are appended in this order, so the checks below
    // notice a lost class name as well as a changed order.
    auto *item2 = new SubTestMapping2;
    item2->variant = qint64(-42);
    auto *item = new SubTestMapping;
    item->sub.val2 = QStringLiteral("deep");
    // The list deletes its items by default, so they are allocated with new and not deleted here.
    record.list.append(item2);
    record.list.append(item);
    SubTestMapping value;
    value.val2 = QStringLiteral("v1");
    record.vector.append(value);
    // The vector stores copies, so reusing value leaves the first entry at "v1" with an unset
    // variant.
    value.val2 = QStringLiteral("v2");
    value.variant = true;
    record.vector.append(value);

    const QString xml = record.toXml("dump", true, true);
    // The root tag is just dump, so the class to create has to come from the class attribute. The
    // new object goes to the caller, hence the scoped pointer.
    QScopedPointer<XmlObjectMapping> rebuilt(XmlObjectMapping::createFromXml(xml));
    QVERIFY(rebuilt);
    auto *copy = qobject_cast<TestMapping *>(rebuilt.data());
    QVERIFY(copy);
    // Equality compares contents: the items of the two lists are different objects, as checked
    // below, and the records still count as equal.
    QVERIFY(*copy == record);
    QCOMPARE(copy->toXml("dump", true, true), xml);
    QCOMPARE(copy->list.items.size(), 2);
    QCOMPARE(copy->list.items.at(0)->className(), "SubTestMapping2");
    QCOMPARE(copy->list.items.at(1)->className(), "SubTestMapping");
    QVERIFY(copy->list.items.at(0) != item2);
    QVERIFY(copy->list.autoDelete());
    QCOMPARE(copy->vector.count(), 2);
    QCOMPARE(copy->vector.vector.at(1).val2, QStringLiteral("v2"));
    QCOMPARE(copy->vector.vector.at(1).variant, QVariant(true));
    QCOMPARE(copy->val2.sub.variant, QVariant(QRect(1, 2, 3, 4)));

    // Copying values onto an existing record replaces its list with new objects.
    TestMapping target;
    target.list.append(new SubTestMapping);
    target.copyFrom(&record);
    QVERIFY(target == record);
    QVERIFY(target.list.items.at(1) != item);
    // Makes sure that the comparison can also fail; otherwise the equality checks above would
    // prove nothing.
    QVERIFY(target != TestMapping());
}

// Guards the on-disk form of nested records, lists and value vectors in both directions.
void TestRecordLists::fixtureReadsAndWritesBack()
{
    // A stored file also catches a change made to reader and writer alike, which a round trip
    // would not notice.
    const QString xml = QString::fromUtf8(TestSupport::readData(QStringLiteral("xmlmapping/testmapping-nested.xml")));
    QScopedPointer<XmlObjectMapping> rebuilt(XmlObjectMapping::createFromXml(xml));
    auto *record = qobject_cast<TestMapping *>(rebuilt.data());
    QVERIFY(record);
    QCOMPARE(record->val1, QStringLiteral("first"));
    QCOMPARE(record->val2.val2, QStringLiteral("nested"));
    QCOMPARE(record->val2.variant, QVariant(QRect(1, 2, 3, 4)));
    QCOMPARE(record->val2.sub.val2, QStringLiteral("deep"));
    QCOMPARE(record->val2.sub.variant, QVariant(QDate(2012, 3, 31)));
    QCOMPARE(record->list.items.size(), 2);
    auto *first = qobject_cast<SubTestMapping2 *>(record->list.items.at(0));
    QVERIFY(first);
    QCOMPARE(first->variant, QVariant(QStringList{"a b", "c"}));
    auto *second = qobject_cast<SubTestMapping *>(record->list.items.at(1));
    QVERIFY(second);
    QCOMPARE(second->val2, QStringLiteral("item two"));
    QCOMPARE(record->vector.count(), 2);
    QCOMPARE(record->vector.vector.at(0).variant, QVariant(QSize(640, 480)));
    QCOMPARE(record->vector.vector.at(1).sub.val2, QStringLiteral("under v2"));

    QDomDocument expected;
    QDomDocument written;
    QVERIFY(expected.setContent(xml));
    QVERIFY(written.setContent(record->toXml(QStringLiteral("dump"), true, true)));
    // Comparing the canonical trees keeps indentation and attribute order out of the result, while
    // tags, attribute values and element order still have to match.
    QCOMPARE(canonical(written.documentElement()), canonical(expected.documentElement()));
}

void TestRecordLists::unregisteredItemSkipped()
{
    TestMapping record;
    record.list.append(new SubTestMapping2);
    // Can be written, because that takes only the class name, but the reader cannot create this
    // class by name. It warns and goes on with the next element, so three written items come back
    // as two in their old order.
    record.list.append(new SubTestMapping3);
    record.list.append(new SubTestMapping);
    const QString xml = record.toXml("dump", true, true);
    QDomDocument document;
    QCOMPARE(childTags(rootOf(xml, &document).firstChildElement("list")),
             QStringLiteral("OBJECT:SubTestMapping2 OBJECT:SubTestMapping3 OBJECT:SubTestMapping"));

    QTest::ignoreMessage(QtWarningMsg, "You have to put MACROS to serialize \"SubTestMapping3\" in a list");
    TestMapping read;
    QVERIFY(read.fromXml(xml, "dump", nullptr));
    QCOMPARE(read.list.items.size(), 2);
    QCOMPARE(read.list.items.at(0)->className(), "SubTestMapping2");
    QCOMPARE(read.list.items.at(1)->className(), "SubTestMapping");
}

void TestRecordLists::invalidNodesSkipped()
{
    TestMapping read;
    // One warning for the comment node and one for the ITEM element, as a list accepts only OBJECT
    // elements.
    QTest::ignoreMessage(QtWarningMsg, "invalid node");
    QTest::ignoreMessage(QtWarningMsg, "invalid node");
    QVERIFY(read.fromXml("<dump><list><!-- note --><ITEM class='SubTestMapping2'/>"
                         "<OBJECT class='SubTestMapping2'><val2 val='x'/></OBJECT></list></dump>",
                         "dump", nullptr));
    QCOMPARE(read.list.items.size(), 1);
    QCOMPARE(static_cast<SubTestMapping2 *>(read.list.items.first())->val2, QStringLiteral("x"));
}

void TestRecordLists::nullItemStopsWriting()
{
    XmlObjectMappingList list;
    list.append(new SubTestMapping2);
    list.items.append(nullptr);
    list.append(new SubTestMapping2);
    QDomDocument document;
    XmlObjectMappingContext ctx(rootOf("<r/>", &document), 1);
    // The OBJECT element for the null item is created before the failure, so it stays behind
    // without a class. The third item is not written at all.
    QVERIFY(!XmlObjectMapping::mapList(ctx, "list", &list));
    // The context has to return to the parent on failure too, or the fields that follow would be
    // written beneath the list element.
    QVERIFY(ctx.element() == document.documentElement());
    QCOMPARE(childTags(document.documentElement().firstChildElement("list")),
             QStringLiteral("OBJECT:SubTestMapping2 OBJECT:"));
}

void TestRecordLists::ownership()
{
    QPointer<XmlObjectMapping> item = new SubTestMapping2;
    {
        XmlObjectMappingList owner;
        QVERIFY(owner.autoDelete());
        owner.append(item);
        {
            // Copy construction and assignment share the item pointers and switch autoDelete off,
            // so a single list remains responsible for deleting. The inner block ends both copies
            // while owner is still alive, so a deletion by either of them would show in item.
            XmlObjectMappingList shallow(owner);
            QVERIFY(!shallow.autoDelete());
            QCOMPARE(shallow.items, owner.items);
            XmlObjectMappingList assigned;
            // Gives the target an item beforehand, so that assignment has to replace the contents
            // and not add to them.
            assigned.append(new SubTestMapping2);
            assigned = owner;
            QVERIFY(!assigned.autoDelete());
            QCOMPARE(assigned.items, owner.items);
        }
        QVERIFY(item);
        // The same item twice is deleted once.
        owner.append(item);
    }
    QVERIFY(!item);
}

void TestRecordLists::readingTakesOwnership()
{
    SubTestMapping2 kept;
    XmlObjectMappingList list;
    // kept lives on the stack and must never be deleted by the list. Reading has to drop it
    // without deleting, then switch autoDelete on for the objects it creates itself.
    list.setAutoDelete(false);
    list.append(&kept);
    QDomDocument document;
    XmlObjectMappingContext ctx(rootOf("<r><list><OBJECT class='SubTestMapping2'/></list></r>", &document), 0);
    XmlObjectMapping::mapList(ctx, "list", &list);
    QVERIFY(list.autoDelete());
    QCOMPARE(list.items.size(), 1);
    QVERIFY(list.items.first() != &kept);

    // An absent element leaves the list as it was.
    XmlObjectMapping *read = list.items.first();
    XmlObjectMapping::mapList(ctx, "other", &list);
    QCOMPARE(list.items, QList<XmlObjectMapping *>{read});
}

void TestRecordLists::deepCopyLeavesOutUncloneable()
{
    XmlObjectMappingList source;
    auto *first = new SubTestMapping2;
    first->val2 = QStringLiteral("a");
    source.append(first);
    source.append(new PlainRecord);
    source.append(new SubTestMapping);

    XmlObjectMappingList copy;
    QTest::ignoreMessage(QtWarningMsg, "list errorXmlObjectMapping");
    // The uncloneable item makes the result false but does not end the copy: of three items, the
    // first and the third are cloned.
    QVERIFY(!copy.copyFrom(source, true));
    QVERIFY(!copy.autoDelete());
    QCOMPARE(copy.items.size(), 2);
    QVERIFY(copy.items.at(0) != first);
    QVERIFY(*copy.items.at(0) == *first);
    QCOMPARE(copy.items.at(1)->className(), "SubTestMapping");
    // copyFrom has left autoDelete off, although no other list holds the clones, so it is switched
    // on here to have them deleted with copy.
    copy.setAutoDelete(true);

    XmlObjectMappingList shallow;
    // Sharing pointers needs no cloning, so the PlainRecord is no obstacle here.
    QVERIFY(shallow.copyFrom(source, false));
    QCOMPARE(shallow.items, source.items);
}

void TestRecordLists::copyOntoItself()
{
    QPointer<XmlObjectMapping> item = new SubTestMapping2;
    XmlObjectMappingList list;
    list.append(item);
    // Copying a list onto itself has to change nothing: deleting the old items first would leave
    // nothing to copy, and switching autoDelete off would leave the item without an owner.
    list.copyFrom(list, true);
    list.copyFrom(list, false);
    QCOMPARE(list.items, QList<XmlObjectMapping *>{item.data()});
    QVERIFY(list.autoDelete());
}

void TestRecordLists::copyBackFromShallowCopy_data()
{
    QTest::addColumn<bool>("deep");
    QTest::newRow("shallow") << false;
    QTest::newRow("deep") << true;
}

// Restoring a list from a shallow copy of itself (a record kept aside and assigned back)
// must not delete the items it is given.
void TestRecordLists::copyBackFromShallowCopy()
{
    QFETCH(bool, deep);
    XmlObjectMappingList owner;
    auto *item = new SubTestMapping2;
    item->val2 = QStringLiteral("kept");
    QPointer<XmlObjectMapping> original = item;
    owner.append(item);
    // Shares the item without owning it, so the source and the target of the copy below list the
    // same object. In the deep case the clone has to be made before the old item is deleted.
    XmlObjectMappingList kept(owner);

    QVERIFY(owner.copyFrom(kept, deep));
    QCOMPARE(owner.items.size(), 1);
    QCOMPARE(static_cast<SubTestMapping2 *>(owner.items.first())->val2, QStringLiteral("kept"));
    QCOMPARE(owner.items.first() == original.data(), !deep);
    // A deep copy replaces the items the owner held; a shallow one keeps them.
    QCOMPARE(original.isNull(), deep);
    // Set explicitly, whatever the copy has left, so that the remaining item is deleted with
    // owner. kept does not delete it.
    owner.setAutoDelete(true);
}

void TestRecordLists::pointerWriteAndRead()
{
    PointerRecord record;
    QDomDocument document;
    QDomElement root = rootOf(record.toXml("dump", false, false), &document);
    // A null pointer still writes its element, but without an OBJECT child.
    QVERIFY(!root.firstChildElement("target").hasChildNodes());

    auto *target = new SubTestMapping2;
    target->val2 = QStringLiteral("t");
    record.target = target;
    record.owned = new SubTestMapping;
    const QString xml = record.toXml("dump", false, false);
    root = rootOf(xml, &document);
    QCOMPARE(childTags(root.firstChildElement("target")), QStringLiteral("OBJECT:SubTestMapping2"));
    QVERIFY(!root.firstChildElement("target").hasAttributes());

    PointerRecord read;
    QPointer<XmlObjectMapping> previous = new SubTestMapping2;
    // Gives the pointer an object before reading, to show that reading deletes the old one and
    // does not just overwrite the pointer.
    read.target = previous;
    QVERIFY(read.fromXml(xml, "dump", nullptr));
    QVERIFY(!previous);
    QVERIFY(read.target);
    QVERIFY(read.target != target);
    QCOMPARE(static_cast<SubTestMapping2 *>(read.target.data())->val2, QStringLiteral("t"));
    QVERIFY(read.owned);
    // The created object has no parent, so whoever holds the pointer has to delete it, as the
    // destructor of PointerRecord does.
    QVERIFY(!read.target->parent());

    // An empty element clears the pointer; an absent one leaves it.
    QPointer<XmlObjectMapping> kept = read.target.data();
    QVERIFY(read.fromXml("<dump><owned/></dump>", "dump", nullptr));
    QVERIFY(!read.owned);
    QVERIFY(kept);
    QVERIFY(read.target == kept);
}

void TestRecordLists::pointerReadsFirstObjectOnly()
{
    PointerRecord read;
    QVERIFY(read.fromXml("<dump><target><OBJECT class='SubTestMapping2'><val2 val='1'/></OBJECT>"
                         "<OBJECT class='SubTestMapping2'><val2 val='2'/></OBJECT></target></dump>",
                         "dump", nullptr));
    // The second OBJECT is ignored, because the pointer has room for one.
    QCOMPARE(static_cast<SubTestMapping2 *>(read.target.data())->val2, QStringLiteral("1"));

    QTest::ignoreMessage(QtWarningMsg, "You have to put MACROS to serialize \"Nothing\" in a list");
    // An object that cannot be created does not use up the turn: after the warning the reader
    // tries the next OBJECT, which replaces the record read above.
    QVERIFY(read.fromXml("<dump><target><OBJECT class='Nothing'/><OBJECT class='SubTestMapping2'>"
                         "<val2 val='3'/></OBJECT></target></dump>",
                         "dump", nullptr));
    QCOMPARE(static_cast<SubTestMapping2 *>(read.target.data())->val2, QStringLiteral("3"));
}

void TestRecordLists::pointerOfWrongClassSkipped()
{
    PointerRecord read;
    // SubTestMapping2 can be created, as the target tests show, but it does not fit the type of
    // owned. The warning is the same as for an unknown class, and the pointer stays null.
    QTest::ignoreMessage(QtWarningMsg, "You have to put MACROS to serialize \"SubTestMapping2\" in a list");
    QVERIFY(read.fromXml("<dump><owned><OBJECT class='SubTestMapping2'/></owned></dump>", "dump", nullptr));
    QVERIFY(!read.owned);
}

void TestRecordLists::owningPointerDeletesTarget()
{
    QPointer<SubTestMapping> target = new SubTestMapping;
    {
        OwningGuardedPointer<SubTestMapping> owner;
        QVERIFY(owner.isNull());
        owner = target.data();
        QVERIFY(owner == target);
    }
    QVERIFY(!target);

    {
        OwningGuardedPointer<SubTestMapping> owner;
        owner = new SubTestMapping;
        // The object is deleted behind the owner's back. The owner has to notice and become null,
        // or its destructor would delete the object a second time.
        delete owner.data();
        QVERIFY(owner.isNull());
    }
}

// The moc code included below also covers PointerRecord, whose anonymous namespace makes it
// unreachable from another translation unit.
QTEST_MAIN(TestRecordLists)
#include "tst_recordlists.moc"
