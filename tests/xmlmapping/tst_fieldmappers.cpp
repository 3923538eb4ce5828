/*
 * Checks the field mappers of XmlObjectMapping on XML strings parsed in memory. A test wraps an
 * element in an XmlObjectMappingContext, whose second argument is the mode (0 reads, 1 writes),
 * calls a mapper and then looks at the C++ value or at the DOM. The QDomDocument belongs to the
 * test, so what a mapper writes through the context can be inspected there. The returned bool and
 * the data are checked separately, because a found element without usable text still counts as
 * mapped.
 */
#include "xmlobjectmapping.h"

#include <QDomDocument>
#include <QtTest>

// The mapping context and the field mappers on small hand-made documents.
class TestFieldMappers : public QObject
{
    Q_OBJECT
private slots:
    void contextMode();
    void elementLookup();
    void absentElementKeepsValue();
    void missingValAttribute();
    void duplicateKeys();
    void explicitElement();
    void variantField_data();
    void variantField();
    void variantWithoutUsableType();
    void nestedObjectRestoresElement();

private:
    // The returned element refers to the tree inside *document, so changes made through it show up
    // in the caller's document. The result of setContent is not looked at, so xml has to be well
    // formed.
    static QDomElement parse(QDomDocument *document, const QString &xml)
    {
        document->setContent(xml);
        return document->documentElement();
    }
};

void TestFieldMappers::contextMode()
{
    QDomDocument document;
    XmlObjectMappingContext ctx(parse(&document, QStringLiteral("<r/>")), 0);
    QVERIFY(ctx.isReading());
    QVERIFY(!ctx.isWriting());
    ctx.setMode(1);
    QVERIFY(ctx.isWriting());
    QVERIFY(!ctx.isReading());
    // Any other mode word is neither, and the mappers write.
    ctx.setMode(7);
    QVERIFY(!ctx.isWriting());
    QVERIFY(!ctx.isReading());
    int number = 3;
    // Still in mode 7: n is created under the empty root and receives "3", so a mapper writes
    // whenever the context is not reading.
    QVERIFY(XmlObjectMapping::mapInt(ctx, QStringLiteral("n"), &number));
    QCOMPARE(document.documentElement().firstChildElement("n").attribute("val"), QStringLiteral("3"));
    QCOMPARE(XmlObjectMappingContext::xmlDeclaration(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"));
}

void TestFieldMappers::elementLookup()
{
    QDomDocument document;
    XmlObjectMappingContext ctx(parse(&document, QStringLiteral("<r><a val='1'/><a val='2'/></r>")), 1);
    // Two children share the tag, and the first in document order wins. The null second argument
    // makes the context's own element the parent.
    QCOMPARE(ctx.findChildElement(QStringLiteral("a"), QDomElement()).attribute("val"), QStringLiteral("1"));
    // An empty name gives a null element for both lookup and creation, instead of an element
    // without a tag.
    QVERIFY(ctx.findChildElement(QString(), QDomElement()).isNull());
    QVERIFY(ctx.createChildElement(QString(), QDomElement()).isNull());
    QDomElement created = ctx.createChildElement(QStringLiteral("b"), QDomElement());
    QCOMPARE(document.documentElement().lastChildElement().tagName(), QStringLiteral("b"));
    QVERIFY(created == document.documentElement().lastChildElement());

    // A context without an element has no parent to write under, so the mapper returns false.
    XmlObjectMappingContext nullContext(QDomElement(), 1);
    int value = 5;
    QVERIFY(!XmlObjectMapping::mapInt(nullContext, QStringLiteral("a"), &value));
    QVERIFY(!XmlObjectMapping::mapInt(ctx, QString(), &value));
    // Two parsed a elements plus the created b make 3; the refused call with the empty key added
    // nothing.
    QCOMPARE(document.documentElement().childNodes().count(), 3);
}

// A key without an element returns false and leaves the target alone, so whatever a record holds
// before reading acts as the default for fields that a file lacks.
void TestFieldMappers::absentElementKeepsValue()
{
    QDomDocument document;
    XmlObjectMappingContext ctx(parse(&document, QStringLiteral("<r><other val='3'/></r>")), 0);
    int number = 17;
    QString text = QStringLiteral("kept");
    QColor color(1, 2, 3);
    QSize size(4, 5);
    QVERIFY(!XmlObjectMapping::mapInt(ctx, QStringLiteral("number"), &number));
    QVERIFY(!XmlObjectMapping::mapString(ctx, QStringLiteral("text"), &text));
    QVERIFY(!XmlObjectMapping::mapColor(ctx, QStringLiteral("color"), &color));
    QVERIFY(!XmlObjectMapping::mapSize(ctx, QStringLiteral("size"), &size));
    QCOMPARE(number, 17);
    QCOMPARE(text, QStringLiteral("kept"));
    QCOMPARE(color, QColor(1, 2, 3));
    QCOMPARE(size, QSize(4, 5));
}

// Unlike an absent element, one that exists without val counts as mapped: the calls return true
// and most targets are overwritten with an empty value, so 5 becomes 0 and true becomes false.
void TestFieldMappers::missingValAttribute()
{
    QDomDocument document;
    XmlObjectMappingContext ctx(parse(&document, QStringLiteral("<r><f/></r>")), 0);
    const QString key = QStringLiteral("f");
    QString text = QStringLiteral("x");
    int number = 5;
    bool flag = true;
    QList<int> numbers{1};
    QStringList strings{"a"};
    QColor color(1, 2, 3);
    QSize size(4, 5);
    QVERIFY(XmlObjectMapping::mapString(ctx, key, &text));
    QVERIFY(XmlObjectMapping::mapInt(ctx, key, &number));
    QVERIFY(XmlObjectMapping::mapBool(ctx, key, &flag));
    QVERIFY(XmlObjectMapping::mapIntList(ctx, key, &numbers));
    QVERIFY(XmlObjectMapping::mapStringList(ctx, key, &strings));
    QVERIFY(XmlObjectMapping::mapColor(ctx, key, &color));
    QVERIFY(XmlObjectMapping::mapSize(ctx, key, &size));
    QVERIFY(text.isEmpty());
    QCOMPARE(number, 0);
    QCOMPARE(flag, false);
    QVERIFY(numbers.isEmpty());
    QVERIFY(strings.isEmpty());
    // A colour without text becomes white, not an invalid QColor, while the size in the next check
    // keeps its old 4 by 5.
    QCOMPARE(color, QColor(255, 255, 255));
    QCOMPARE(size, QSize(4, 5));
}

void TestFieldMappers::duplicateKeys()
{
    QDomDocument document;
    XmlObjectMappingContext writer(parse(&document, QStringLiteral("<r/>")), 1);
    int first = 1;
    int second = 2;
    XmlObjectMapping::mapInt(writer, QStringLiteral("n"), &first);
    // Writing appends a new element each time and does not reuse an n that is already there, so
    // two result.
    XmlObjectMapping::mapInt(writer, QStringLiteral("n"), &second);
    QCOMPARE(document.documentElement().elementsByTagName("n").count(), 2);

    XmlObjectMappingContext reader(document.documentElement(), 0);
    XmlObjectMapping::mapInt(reader, QStringLiteral("n"), &first);
    // Both reads find the first n, so the second value, 2, is lost. Keys within one parent element
    // therefore have to be distinct.
    XmlObjectMapping::mapInt(reader, QStringLiteral("n"), &second);
    QCOMPARE(first, 1);
    QCOMPARE(second, 1);
}

void TestFieldMappers::explicitElement()
{
    QDomDocument document;
    QDomElement root = parse(&document, QStringLiteral("<r><x val='9'/></r>"));
    QDomElement x = root.firstChildElement();
    XmlObjectMappingContext writer(root, 1);
    double value = 2.5;
    // An element passed in replaces the lookup by key: no element named ignored appears, and the
    // val of x goes from 9 to 2.5.
    QVERIFY(XmlObjectMapping::mapDouble(writer, QStringLiteral("ignored"), &value, x));
    QCOMPARE(root.childNodes().count(), 1);
    QCOMPARE(x.attribute("val"), QStringLiteral("2.5"));

    // A null context element or an empty key makes mapInt fail in elementLookup; with x given,
    // neither is needed.
    XmlObjectMappingContext reader(QDomElement(), 0);
    value = 0;
    QVERIFY(XmlObjectMapping::mapDouble(reader, QString(), &value, x));
    QCOMPARE(value, 2.5);
}

void TestFieldMappers::variantField_data()
{
    QTest::addColumn<QVariant>("value");
    // The type word expected in the file. It need not be the Qt type name: QString gives string
    // and QColor gives color.
    QTest::addColumn<QString>("type");
    QTest::newRow("size") << QVariant(QSize(3, 4)) << "QSize";
    QTest::newRow("string") << QVariant(QStringLiteral("a b")) << "string";
    // QColor belongs to Qt Gui and QVariant has no constructor for it, hence fromValue.
    QTest::newRow("color") << QVariant::fromValue(QColor(1, 2, 3, 4)) << "color";
    QTest::newRow("bool") << QVariant(true) << "bool";
    // Too large for 32 bits, whose lowest value is -2147483648, so a detour through int would
    // change the number.
    QTest::newRow("record id") << QVariant(qint64(-5000000000LL)) << "qlonglong";
}

void TestFieldMappers::variantField()
{
    QFETCH(QVariant, value);
    QFETCH(QString, type);

    QDomDocument document;
    XmlObjectMappingContext writer(parse(&document, QStringLiteral("<r/>")), 1);
    QVERIFY(XmlObjectMapping::mapVariant(writer, QStringLiteral("v"), &value));
    const QDomElement element = document.documentElement().firstChildElement("v");
    QCOMPARE(element.attribute("type"), type);

    // The type in the file decides, whatever the field held before.
    QVariant read = QStringList{"old"};
    XmlObjectMappingContext reader(document.documentElement(), 0);
    QVERIFY(XmlObjectMapping::mapVariant(reader, QStringLiteral("v"), &read));
    QCOMPARE(read, value);
}

void TestFieldMappers::variantWithoutUsableType()
{
    QDomDocument document;
    XmlObjectMappingContext writer(parse(&document, QStringLiteral("<r/>")), 1);
    QVariant invalid;
    // An invalid variant returns false and creates no element, so a later read finds the field
    // absent.
    QVERIFY(!XmlObjectMapping::mapVariant(writer, QStringLiteral("v"), &invalid));
    QVERIFY(document.documentElement().firstChild().isNull());

    QVariant url = QUrl(QStringLiteral("http://example.org"));
    // Has to be announced before the call that warns; QTest also fails the test if the message
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, "ERROR XML MAPPING QVariant::QUrl");
    // A QUrl is valid but has no text form here: the call returns true and leaves an element with
    // the type name and an empty val.
    QVERIFY(XmlObjectMapping::mapVariant(writer, QStringLiteral("u"), &url));
    const QDomElement u = document.documentElement().firstChildElement("u");
    QVERIFY(u.attribute("val").isEmpty());
    QCOMPARE(u.attribute("type"), QStringLiteral("QUrl"));

    XmlObjectMappingContext reader(parse(&document, QStringLiteral("<r><a val='1'/><b val='1' type='nope'/></r>")), 0);
    QVariant value = 42;
    // Each ignoreMessage absorbs one message, and two reads warn: a has no type and b has an
    // unknown one. Both leave the 42 in place.
    QTest::ignoreMessage(QtWarningMsg, "ERROR XML MAPPING QVariant::Invalid");
    QTest::ignoreMessage(QtWarningMsg, "ERROR XML MAPPING QVariant::Invalid");
    XmlObjectMapping::mapVariant(reader, QStringLiteral("a"), &value);
    XmlObjectMapping::mapVariant(reader, QStringLiteral("b"), &value);
    QCOMPARE(value, QVariant(42));
}

// Records which element the context points to while mapFields runs, which the caller cannot see
// afterwards because the context has been set back by then.
class NestedProbe : public XmlObjectMapping
{
public:
    void mapFields(XmlObjectMappingContext &ctx) override
    {
        seen = ctx.element().tagName();
        mapString(ctx, QStringLiteral("name"), &name);
    }
    QString seen;
    QString name;
};

void TestFieldMappers::nestedObjectRestoresElement()
{
    QDomDocument document;
    const QDomElement root = parse(&document, QStringLiteral("<r><inner><name val='n'/></inner></r>"));
    XmlObjectMappingContext ctx(root, 0);
    NestedProbe probe;
    // The element exists, so this call fails because of the null object alone; the next one has an
    // object but no element.
    QVERIFY(!XmlObjectMapping::readNestedObject(ctx, QStringLiteral("inner"), nullptr));
    QVERIFY(!XmlObjectMapping::readNestedObject(ctx, QStringLiteral("absent"), &probe));
    QVERIFY(XmlObjectMapping::readNestedObject(ctx, QStringLiteral("inner"), &probe));
    QCOMPARE(probe.seen, QStringLiteral("inner"));
    QCOMPARE(probe.name, QStringLiteral("n"));
    QVERIFY(ctx.element() == root);

    ctx.setMode(1);
    QVERIFY(XmlObjectMapping::writeNestedObject(ctx, QStringLiteral("out"), &probe));
    QVERIFY(ctx.element() == root);
    const QDomElement out = root.lastChildElement();
    QCOMPARE(out.tagName(), QStringLiteral("out"));
    // NestedProbe declares no Q_OBJECT, so its meta object is that of the base class, and the
    // class attribute carries the base's name.
    QCOMPARE(out.attribute("class"), QStringLiteral("XmlObjectMapping"));
    QCOMPARE(out.firstChildElement("name").attribute("val"), QStringLiteral("n"));
    // A null object returns false, yet its element has already been created and stays in the
    // document.
    QVERIFY(!XmlObjectMapping::writeNestedObject(ctx, QStringLiteral("empty"), nullptr));
    QVERIFY(root.lastChildElement().tagName() == QStringLiteral("empty"));
}

// The class with Q_OBJECT is declared in a .cpp file, so the generated moc code is included below
// to be compiled with it.
QTEST_MAIN(TestFieldMappers)
#include "tst_fieldmappers.moc"
