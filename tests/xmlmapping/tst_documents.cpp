/*
 * Exercises how records turn into XML text and files and back, and what happens when that fails.
 * Three local record classes map their fields; the tests send them through writing, reading,
 * saving, loading, copying, cloning and comparing, and check the resulting values as well as the
 * error texts. Many refusal tests first put a known value into the record or the file, so that a
 * partial read or write would show. A slot ending in _data fills the rows that the slot of the
 * same name then fetches, one run per row. The tests share no state: files go to a temporary
 * folder of their own or come from the test data.
 */
#include "testsupport.h"
#include "xmlencodingclasses.h"
#include "xmlobjectmapping.h"
#include "xmlobjectmappingregistry.h"

#include <QDomDocument>
#include <QtTest>

namespace
{

// A record with one field of every mapper type.
class FieldsRecord : public XmlObjectMapping
{
    Q_OBJECT
public:
    // The same list of calls serves reading and writing. Its order is the order of the elements in
    // a written document, and writtenFieldsReadBack checks the first tag, the last tag and the
    // count of 21, so a field added here changes that test too.
    void mapFields(XmlObjectMappingContext &ctx) override
    {
        mapString(ctx, "text", &text);
        mapInt(ctx, "number", &number);
        mapLongLong(ctx, "record_id", &recordId);
        mapDouble(ctx, "real", &real);
        mapDouble(ctx, "old_real", &oldReal);
        mapBool(ctx, "flag", &flag);
        mapIntList(ctx, "numbers", &numbers);
        mapStringList(ctx, "words", &words);
        mapByteArray(ctx, "bytes", &bytes);
        mapColor(ctx, "color", &color);
        mapRect(ctx, "rect", &rect);
        mapRectF(ctx, "rectf", &rectF);
        mapPoint(ctx, "point", &point);
        mapPointF(ctx, "pointf", &pointF);
        mapSize(ctx, "size", &size);
        mapDateTime(ctx, "stamp", &stamp);
        mapVariant(ctx, "v_date", &vDate);
        mapVariant(ctx, "v_time", &vTime);
        mapVariant(ctx, "v_uint", &vUInt);
        mapVariant(ctx, "v_sizef", &vSizeF);
        mapVariant(ctx, "v_string", &vString);
    }

    // Every initial value differs from what fixtureReadsFieldForField expects, so a field that the
    // reader skips fails there.
    QString text = QStringLiteral("default");
    int number = 7;
    qint64 recordId = 0;
    double real = 0;
    double oldReal = 0;
    bool flag = false;
    QList<int> numbers;
    QStringList words;
    QByteArray bytes;
    QColor color;
    QRect rect;
    QRectF rectF;
    QPoint point;
    QPointF pointF;
    QSize size;
    QDateTime stamp;
    // One variant for each of five value types. The type has to travel with the value, since the
    // fixture test compares with variants of QDate, QTime, unsigned int, QSizeF and QString.
    QVariant vDate, vTime, vUInt, vSizeF, vString;
};

// Same "dump" form as FieldsRecord's first field, under another class name.
class TextRecord : public XmlObjectMapping
{
    Q_OBJECT
public:
    void mapFields(XmlObjectMappingContext &ctx) override
    {
        mapString(ctx, "text", &text);
        mapInt(ctx, "extra", &extra);
    }
    QString text;
    // FieldsRecord has no such key, so this field shows whether copyFrom leaves unmatched fields
    // alone.
    int extra = 3;
};

// A record holding another of its class: a chain nests two elements deeper per link.
class ChainRecord : public XmlObjectMapping
{
    Q_OBJECT
public:
    // Each record owns the next one, so deleting the first frees the whole chain, with one nested
    // destructor call per link. At the end the pointer is null and the delete does nothing.
    ~ChainRecord() override { delete next; }
    void mapFields(XmlObjectMappingContext &ctx) override
    {
        mapString(ctx, "name", &name);
        mapObjectPointer(ctx, "next", &next);
    }
    // Counts by recursion: a record without a next gives 1, and a chain of three gives 1 + 1 + 1 =
    // 3.
    int length() const { return next ? next->length() + 1 : 1; }
    // Builds the given number of records, joined by one link fewer, and hands ownership of the
    // first to the caller. Only the two ends get a name. For a length of 1 they are the same
    // record, which ends up named "last".
    static ChainRecord *chain(int length)
    {
        auto *first = new ChainRecord;
        first->name = QStringLiteral("first");
        ChainRecord *last = first;
        // The assignment runs from right to left: the new record becomes the next of the old last
        // one, then last moves on to it.
        for (int i = 1; i < length; ++i)
            last = last->next = new ChainRecord;
        last->name = QStringLiteral("last");
        return first;
    }

    QString name;
    QPointer<ChainRecord> next;
};

// createFromXml gets nothing but the text, so it needs the class registered to build a ChainRecord
// from the root's class attribute.
XML_OBJECT_MAPPING_REGISTER(ChainRecord)

QString readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // Decoding as UTF-8 matches how the tests encode what they write, so the result can be
    // compared directly with a QString.
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestDocuments : public QObject
{
    Q_OBJECT
private slots:
    void documentForms();
    void invalidTag();
    void readFailuresLeaveRecord_data();
    void readFailuresLeaveRecord();
    void readOverlaysByKey();
    void fixtureReadsFieldForField();
    void writtenFieldsReadBack();
    void loadFailures_data();
    void loadFailures();
    void saveCreatesFolders();
    void saveFailures_data();
    void saveFailures();
    void interruptedSaveKeepsOldFile_data();
    void interruptedSaveKeepsOldFile();
    void textsXmlCannotHold_data();
    void textsXmlCannotHold();
    void readTextsXmlCannotHold_data();
    void readTextsXmlCannotHold();
    void equalityAndCopy();
    void deepDocumentsRefused_data();
    void deepDocumentsRefused();
    void deepRecordsNotWritten();
    void forbiddenCharactersRefused_data();
    void forbiddenCharactersRefused();
    void entitiesRefused_data();
    void entitiesRefused();
    void declaredEncodings_data();
    void declaredEncodings();
    void hostileFilesRefused_data();
    void hostileFilesRefused();
    void encodingClasses_data();
    void encodingClasses();
};

void TestDocuments::documentForms()
{
    TextRecord record;
    record.text = QStringLiteral("t");
    QDomDocument document;

    // An empty tag with both flags off gives the barest form: no XML declaration, a root named
    // "undefined" and no class attribute.
    const QString plain = record.toXml(QString(), false, false);
    QVERIFY(!plain.startsWith(QStringLiteral("<?xml")));
    QVERIFY(document.setContent(plain));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("undefined"));
    QVERIFY(!document.documentElement().hasAttribute("class"));

    // With both flags on, the text starts with the XML declaration, the root carries the class
    // name and the fields are indented by four spaces.
    const QString full = record.toXml(QStringLiteral("dump"), true, true);
    QVERIFY(full.startsWith(QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>")));
    QVERIFY(document.setContent(full));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("dump"));
    QCOMPARE(root.attribute("class"), QStringLiteral("TextRecord"));
    // A field is one element named after its key, with its value in the "val" attribute. The
    // elements follow the order of the mapFields calls, so text comes first and extra last.
    QCOMPARE(root.firstChildElement().tagName(), QStringLiteral("text"));
    QCOMPARE(root.firstChildElement().attribute("val"), QStringLiteral("t"));
    QCOMPARE(root.lastChildElement().tagName(), QStringLiteral("extra"));
    QVERIFY(full.contains(QStringLiteral("\n    <text")));
}

void TestDocuments::invalidTag()
{
    TextRecord record;
    // toXml has no error argument, so for a name that XML forbids it returns a message in place of
    // a document. That text is not empty, and it does not parse.
    const QString text = record.toXml(QStringLiteral("two words"), true, false);
    QDomDocument document;
    QVERIFY(!document.setContent(text));
    QVERIFY(!text.isEmpty());
    // Pasted between angle brackets, this name would close one element and open another, and the
    // fields would follow as ordinary markup. Looking for the text field shows that none was
    // written.
    QVERIFY(!record.toXml(QStringLiteral("a></a><b"), false, false).contains(QStringLiteral("<text")));
    // Nor one declaring an entity: the parser would expand it before any name is compared.
    const QString entities = QStringLiteral("!DOCTYPE r [<!ENTITY n '<x><x><x><x><x><x><x><x><x><x>'>]><r>") +
                             QString(QStringLiteral("&n;")).repeated(3000) + QStringLiteral("</r><r");
    // The name starts with an exclamation mark, so used as it stands it would open the output with
    // a document type. The fixed prefix shows that the name was refused instead.
    QVERIFY(record.toXml(entities, false, false).startsWith(QStringLiteral("Invalid element name: ")));

    // Never written as the file's content with success reported.
    TestSupport::TempHome home;
    // The file starts with known content, so emptying it or writing the message into it would show
    // in the last check.
    const QString path = home.writeFile(QStringLiteral("record.xml"), "old");
    QString error;
    QVERIFY(!record.saveToFile(path, QStringLiteral("two words"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readFile(path), QStringLiteral("old"));
}

void TestDocuments::readFailuresLeaveRecord_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("tag");
    // Holds the exact error text. An empty one means that some error must be given, whose wording
    // the test leaves open.
    QTest::addColumn<QString>("message");
    QTest::newRow("root mismatch") << "<dump><text val='x'/></dump>"
                                   << "mask"
                                   << "No root element node or nodeName mismatch";
    QTest::newRow("root case differs") << "<Mask><text val='x'/></Mask>"
                                       << "mask"
                                       << "No root element node or nodeName mismatch";
    // An empty tag stands for the name "undefined" when reading, just as it does when writing, so
    // a root named "dump" does not match.
    QTest::newRow("empty tag is undefined") << "<dump><text val='x'/></dump>"
                                            << ""
                                            << "No root element node or nodeName mismatch";
    QTest::newRow("not well formed") << "<mask><text val='x'></mask>"
                                     << "mask"
                                     << "";
    QTest::newRow("empty text") << ""
                                << "mask"
                                << "";
}

void TestDocuments::readFailuresLeaveRecord()
{
    QFETCH(QString, xml);
    QFETCH(QString, tag);
    QFETCH(QString, message);
    TextRecord record;
    record.text = QStringLiteral("before");
    QString error;
    QVERIFY(!record.fromXml(xml, tag, &error));
    // The documents with the wrong root do hold a text of "x". It must not reach the record, so
    // the root has to be checked before any field is assigned.
    QCOMPARE(record.text, QStringLiteral("before"));
    if (message.isEmpty())
        QVERIFY(!error.isEmpty());
    else
        QCOMPARE(error, message);
    // The error pointer may be null; the call still reports the failure through its result.
    QVERIFY(!record.fromXml(xml, tag, nullptr));
}

void TestDocuments::readOverlaysByKey()
{
    TextRecord record;
    record.text = QStringLiteral("before");
    record.extra = 11;
    // Set beforehand, because a successful read must leave the caller's error text alone.
    QString error = QStringLiteral("untouched");
    // The root names another class and is read all the same: the keys decide, not the class. Only
    // extra is present, so it goes from 11 to 5 while text keeps its value.
    QVERIFY(
        record.fromXml(QStringLiteral("<mask class='Other'><extra val='5'/></mask>"), QStringLiteral("mask"), &error));
    QCOMPARE(record.text, QStringLiteral("before"));
    QCOMPARE(record.extra, 5);
    QCOMPARE(error, QStringLiteral("untouched"));
}

void TestDocuments::fixtureReadsFieldForField()
{
    FieldsRecord record;
    QString error;
    // The error text is passed on to the test log, so a fixture that fails to load says why.
    QVERIFY2(record.loadFromFile(TestSupport::dataPath(QStringLiteral("xmlmapping/record-every-field.xml")),
                                 QStringLiteral("fields"), &error),
             qPrintable(error));
    QCOMPARE(record.text, QStringLiteral("Tintin & Milou"));
    QCOMPARE(record.number, -42);
    // The magnitude is 2 to the power of 53, plus 1, which a double cannot hold exactly. The check
    // therefore fails if the 64-bit value passes through a double on its way.
    QCOMPARE(record.recordId, Q_INT64_C(-9007199254740993));
    QCOMPARE(record.real, 1234567.89);
    QCOMPARE(record.oldReal, 0.123457);
    QCOMPARE(record.flag, true);
    QCOMPARE(record.numbers, (QList<int>{1, -2, 30}));
    // The last word is the literal text of an entity reference. Unescaping the value twice would
    // turn it into something else.
    QCOMPARE(record.words, (QStringList{"a b", "c&d", "&nbsp;"}));
    // The length is given because the data starts with a NUL byte, which would otherwise end it at
    // once: three bytes, a space and three letters make 7.
    QCOMPARE(record.bytes, QByteArray("\x00\x01\xff abc", 7));
    QCOMPARE(record.color, QColor(255, 0, 0, 128));
    QCOMPARE(record.rect, QRect(10, 20, 300, 400));
    QCOMPARE(record.rectF, QRectF(0, 0, 12.5, 10));
    QCOMPARE(record.point, QPoint(10, -5));
    QCOMPARE(record.pointF, QPointF(1.5, -2.25));
    QCOMPARE(record.size, QSize(640, 480));
    // Stated in UTC, so the expected moment does not depend on the time zone of the machine.
    QCOMPARE(record.stamp, QDateTime(QDate(2012, 3, 31), QTime(10, 0), Qt::UTC));
    QCOMPARE(record.vDate, QVariant(QDate(2012, 3, 31)));
    QCOMPARE(record.vTime, QVariant(QTime(7, 5, 9)));
    // The largest 32-bit unsigned value lies beyond the range of int, so it has to stay unsigned
    // from the file to the variant.
    QCOMPARE(record.vUInt, QVariant(4294967295u));
    QCOMPARE(record.vSizeF, QVariant(QSizeF(0.5, 2)));
    QCOMPARE(record.vString, QVariant(QStringLiteral("x y")));
}

void TestDocuments::writtenFieldsReadBack()
{
    FieldsRecord record;
    QVERIFY(record.loadFromFile(TestSupport::dataPath(QStringLiteral("xmlmapping/record-every-field.xml")),
                                QStringLiteral("fields"), nullptr));
    const QString xml = record.toXml(QStringLiteral("fields"), true, false);

    // Written in declaration order, each field with its "val".
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    QStringList tags;
    // Steps from sibling to sibling, so only the direct children of the root are counted and not
    // the elements a field may hold inside.
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        QVERIFY(e.hasAttribute("val"));
        tags.append(e.tagName());
    }
    QCOMPARE(tags.first(), QStringLiteral("text"));
    QCOMPARE(tags.last(), QStringLiteral("v_string"));
    QCOMPARE(tags.size(), 21);

    FieldsRecord copy;
    QVERIFY(copy.fromXml(xml, QStringLiteral("fields"), nullptr));
    // Equality compares the XML texts of both records. The two checks after it look at the values
    // themselves and so do not depend on that form.
    QVERIFY(copy == record);
    QCOMPARE(copy.stamp, record.stamp);
    QCOMPARE(copy.real, 1234567.89);
}

void TestDocuments::loadFailures_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing.xml"
                             << "The file doesn't exists.";
    // This path exists but is a folder, so it cannot be read as a file.
    QTest::newRow("folder") << "folder"
                            << "";
}

void TestDocuments::loadFailures()
{
    QFETCH(QString, relative);
    QFETCH(QString, message);
    TestSupport::TempHome home;
    home.makeDir(QStringLiteral("folder"));
    TextRecord record;
    QString error;
    QVERIFY(!record.loadFromFile(home.path() + QLatin1Char('/') + relative, QStringLiteral("t"), &error));
    if (message.isEmpty())
        QVERIFY(!error.isEmpty());
    else
        QCOMPARE(error, message);
}

void TestDocuments::saveCreatesFolders()
{
    TestSupport::TempHome home;
    // None of the three folders exists yet, so the save has to create them all before it can
    // write.
    const QString path = home.path() + QStringLiteral("/a/b/c/record.xml");
    TextRecord record;
    record.text = QStringLiteral("été");
    QString error = QStringLiteral("untouched");
    QVERIFY(record.saveToFile(path, QStringLiteral("record"), &error));
    QCOMPARE(error, QStringLiteral("untouched"));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("<?xml"));
    QDomDocument document;
    // Parsing the raw bytes rather than a decoded string leaves the encoding to the parser, so the
    // accented text also tests that the bytes match what the file declares.
    QVERIFY(document.setContent(bytes));
    // A saved file leaves out the class name. Loading can do without it, because the caller has
    // already chosen the class of the record.
    QVERIFY(!document.documentElement().hasAttribute("class"));

    TextRecord read;
    QVERIFY(read.loadFromFile(path, QStringLiteral("record"), nullptr));
    QCOMPARE(read.text, QStringLiteral("été"));
}

void TestDocuments::saveFailures_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("message");
    // A plain file stands where a folder is needed, so the path cannot be created. The placeholder
    // stands for the temporary folder, which is known only when the test runs.
    QTest::newRow("parent is a file") << "file.txt/record.xml"
                                      << "Can't create path: %1/file.txt";
    QTest::newRow("target is a folder") << "folder"
                                        << "";
}

void TestDocuments::saveFailures()
{
    QFETCH(QString, relative);
    QFETCH(QString, message);
    TestSupport::TempHome home;
    home.makeDir(QStringLiteral("folder"));
    home.writeFile(QStringLiteral("file.txt"), "content");
    TextRecord record;
    QString error;
    QVERIFY(!record.saveToFile(home.path() + QLatin1Char('/') + relative, QStringLiteral("t"), &error));
    if (message.isEmpty())
        QVERIFY(!error.isEmpty());
    else
        QCOMPARE(error, message.arg(home.path()));
    // The file that stood in the way must come through with its content, in both rows.
    QCOMPARE(readFile(home.path() + QStringLiteral("/file.txt")), QStringLiteral("content"));

    // An empty path is refused without an error text, so a caller cannot count on finding one
    // after each failure.
    error = QStringLiteral("untouched");
    QVERIFY(!record.saveToFile(QString(), QStringLiteral("t"), &error));
    QCOMPARE(error, QStringLiteral("untouched"));
}

void TestDocuments::interruptedSaveKeepsOldFile_data()
{
    // Counts characters. Each is an "x" and takes one byte in UTF-8, so both sizes exceed the 4096
    // bytes that the test allows.
    QTest::addColumn<int>("size");
    // Below QFile's write buffer the failure only shows when the buffer is flushed.
    QTest::newRow("written in one piece") << 200000;
    QTest::newRow("held in the write buffer") << 6000;
}

void TestDocuments::interruptedSaveKeepsOldFile()
{
    QFETCH(int, size);
    TestSupport::TempHome home;
    const QString folder = home.makeDir(QStringLiteral("layouts"));
    const QString path = folder + QStringLiteral("record.xml");
    TextRecord record;
    record.text = QStringLiteral("old");
    // This first save runs without a limit, so that there is a complete file to lose.
    QVERIFY(record.saveToFile(path, QStringLiteral("record"), nullptr));
    const QString before = readFile(path);

    record.text = QString(size, QLatin1Char('x'));
    QString error;
    {
        // The limit object lives only in this block, so the second save alone runs under it.
        // Without the check that it is active, a save that simply succeeded would look like a
        // fault in saveToFile.
        TestSupport::FileSizeLimit limit(4096);
        QVERIFY(limit.isActive());
        QVERIFY(!record.saveToFile(path, QStringLiteral("record"), &error));
    }
    QCOMPARE(error, QStringLiteral("Can't write datas"));
    QCOMPARE(readFile(path), before);
    // The listing includes hidden files, so a partial or temporary file left beside the record
    // would fail the test.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"record.xml"});
}

void TestDocuments::textsXmlCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");
    // These four UTF-8 bytes are one character above U+FFFF, which a QString holds as a pair of
    // surrogates.
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
    // XML reads a raw line break or tab in an attribute value as a space, so these characters
    // survive only if they are written as character references.
    QTest::newRow("line breaks and tabs kept") << "a\nb\r\nc\td"
                                               << "a\nb\r\nc\td";
    QTest::newRow("surrogate pair kept") << emoji << emoji;
    // The literal is split after the first escape, because a hexadecimal escape would otherwise
    // take in the letter "b" that follows it.
    QTest::newRow("control characters dropped") << QStringLiteral("a\x01"
                                                                  "b\x0b\x1f")
                                                << "ab";
    // The "x" between the two halves keeps them from forming a valid pair, so both are dropped.
    QTest::newRow("lone surrogates dropped") << QString(QChar(0xD800)) + "x" + QChar(0xDC00) << "x";
    QTest::newRow("non-characters dropped") << QString(QChar(0xFFFE)) + QChar(0xFFFF) + "y"
                                            << "y";
}

// One character that XML cannot hold must not make the saved file unreadable.
void TestDocuments::textsXmlCannotHold()
{
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    TestSupport::TempHome home;
    const QString path = home.path() + QStringLiteral("/record.xml");
    FieldsRecord record;
    record.text = text;
    // The same text goes through a string field and a variant field, because the two are handled
    // by different mappers.
    record.vString = text;
    QVERIFY(record.saveToFile(path, QStringLiteral("fields"), nullptr));
    FieldsRecord read;
    QString error;
    QVERIFY2(read.loadFromFile(path, QStringLiteral("fields"), &error), qPrintable(error));
    QCOMPARE(read.text, readBack);
    QCOMPARE(read.vString, QVariant(readBack));
}

// What the parser lets through of them is read as a save would write it.
void TestDocuments::readTextsXmlCannotHold_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("read");
    // The space before the dropped character stays, so the value is cleaned of the character but
    // not trimmed.
    QTest::newRow("control character") << QStringLiteral("8 \x0e") << QStringLiteral("8 ");
    QTest::newRow("control characters around text")
        << QChar(0x10) + QStringLiteral("ab") + QChar(0x1f) + QStringLiteral("c") << QStringLiteral("abc");
    QTest::newRow("plain text untouched") << QStringLiteral("a b") << QStringLiteral("a b");
}

void TestDocuments::readTextsXmlCannotHold()
{
    QFETCH(QString, value);
    QFETCH(QString, read);
    const QString xml = QStringLiteral("<text><text val=\"%1\"/></text>").arg(value);
    TextRecord record;
    QString error;
    QVERIFY2(record.fromXml(xml, QStringLiteral("text"), &error), qPrintable(error));
    QCOMPARE(record.text, read);
    TextRecord again;
    // Writing the record and reading it again must give an equal one: what was dropped in the
    // first read does not change the text any further in a second round.
    QVERIFY(again.fromXml(record.toXml(QStringLiteral("text"), true, false), QStringLiteral("text"), nullptr));
    QVERIFY(again == record);
}

void TestDocuments::equalityAndCopy()
{
    FieldsRecord fields;
    TextRecord text;
    fields.text = text.text = QStringLiteral("same");
    // Different classes, and different fields: only the "dump" texts count.
    QVERIFY(fields != text);
    TextRecord other;
    other.text = QStringLiteral("same");
    QVERIFY(text == other);
    other.extra = 4;
    QVERIFY(text != other);

    // Fields are matched by key: "extra" is not in FieldsRecord and keeps its value.
    fields.text = QStringLiteral("copied");
    // TextRecord has no such key, so the copy has to pass over this value.
    fields.number = 99;
    other.copyFrom(&fields);
    QCOMPARE(other.text, QStringLiteral("copied"));
    QCOMPARE(other.extra, 4);

    const QString before = other.toXml(QStringLiteral("dump"), false, false);
    // Source and target are the same record here, and the texts before and after show that nothing
    // gets lost on the way.
    other.copyFrom(&other);
    QCOMPARE(other.toXml(QStringLiteral("dump"), false, false), before);
}

void TestDocuments::deepDocumentsRefused_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("refused");
    // The root counts as level 1, so it takes one inner element fewer than the depth: plain(256)
    // is the root and 255 nested elements.
    auto plain = [](int depth) {
        return QStringLiteral("<dump class='ChainRecord'>") + QString(QStringLiteral("<e>")).repeated(depth - 1) +
               QString(QStringLiteral("</e>")).repeated(depth - 1) + QStringLiteral("</dump>");
    };
    // Each link adds a next and an OBJECT element. With 127 links that is 1 + 2 * 127 = 255
    // levels, and one more link would make 257, past the bound.
    auto records = [](int links) {
        return QStringLiteral("<dump class='ChainRecord'>") +
               QString(QStringLiteral("<next><OBJECT class='ChainRecord'>")).repeated(links) +
               QString(QStringLiteral("</OBJECT></next>")).repeated(links) + QStringLiteral("</dump>");
    };
    // The depths that crashed the DOM builder and the record reader, and the bound itself.
    QTest::newRow("records nested 20,000 deep") << records(10000) << true;
    QTest::newRow("plain elements 25,000 deep") << plain(25000) << true;
    QTest::newRow("one level past the bound") << plain(257) << true;
    QTest::newRow("at the bound") << plain(256) << false;
    QTest::newRow("records at the bound") << records(127) << false;

    // What a streaming parser stops at and the DOM parser reads on.
    auto after = [](const QString &xml, const QString &start, const QString &inserted) {
        // The replacement acts on each occurrence of the start text. The documents given here hold
        // it once, in the root, so the insertion happens once.
        return QString(xml).replace(start, start + inserted);
    };
    const QString root = QStringLiteral("<dump class='ChainRecord'>");
    // The inserted element closes at once and adds no depth of its own. What matters is that the
    // levels behind it are still counted.
    QTest::newRow("undeclared prefix, then 25,000 levels") << after(plain(25000), root, "<p:x/>") << true;
    QTest::newRow("repeated attribute, then 25,000 levels")
        << after(plain(25000), QStringLiteral("class='ChainRecord'"), " x='1' x='2'") << true;
    // With just 257 levels the count has to stay exact past the odd markup, not merely notice a
    // very deep document.
    QTest::newRow("undeclared prefix, then one level past the bound") << after(plain(257), root, "<p:x/>") << true;
    QTest::newRow("repeated attribute, then one level past the bound")
        << after(plain(257), QStringLiteral("class='ChainRecord'"), " x='1' x='2'") << true;

    // Markup where no element begins nests nothing, nor does an empty element hold anything.
    QString flat = plain(255);
    // The 255 levels of the base document and the empty elements inside the innermost one make
    // 256. The quoted values hold closing brackets, which must not be taken for the end of a tag.
    flat.replace(QStringLiteral("<e>"), QStringLiteral("<e note='/>&gt;'><f/><g a=\"x>\"/>"));
    // Five opening tags stand inside the comment, the section and the instruction. Counting even
    // one of them would push this document past the bound.
    flat.replace(root, QStringLiteral("<dump class='ChainRecord'><!-- <c><c> --><![CDATA[<d><d>]]><?pi <p>?>"));
    QTest::newRow("at the bound, with tags in comments, sections and values") << flat << false;
}

// A crafted document is refused before any DOM is built: no crash, a message, the record and
// the file as they were.
void TestDocuments::deepDocumentsRefused()
{
    QFETCH(QString, xml);
    QFETCH(bool, refused);

    ChainRecord record;
    record.name = QStringLiteral("before");
    QString error;
    // In the rows that are accepted, elements that match no key are passed over and do not make
    // the read fail.
    QCOMPARE(record.fromXml(xml, QStringLiteral("dump"), &error), !refused);
    // createFromXml returns a new record, which the scoped pointer deletes, or null when the text
    // is refused.
    QScopedPointer<XmlObjectMapping> created(XmlObjectMapping::createFromXml(xml));
    QCOMPARE(created.isNull(), refused);

    TestSupport::TempHome home;
    const QString path = home.writeFile(QStringLiteral("deep.xml"), xml.toUtf8());
    ChainRecord loaded;
    QString loadError;
    QCOMPARE(loaded.loadFromFile(path, QStringLiteral("dump"), &loadError), !refused);
    QCOMPARE(readFile(path), xml);
    if (!refused)
        return;
    QCOMPARE(record.name, QStringLiteral("before"));
    QVERIFY(!record.next);
    // The same refusal names its source differently: text from memory is called the document,
    // while a file is given by its name without the folder.
    QCOMPARE(error, QStringLiteral("The document nests its elements deeper than 256 levels."));
    QCOMPARE(loadError, QStringLiteral("The file 'deep.xml' nests its elements deeper than 256 levels."));
}

// Whatever is written reads back: a record nesting past the bound is never written, compared,
// copied or cloned as if it were whole.
void TestDocuments::deepRecordsNotWritten()
{
    // Keeps the last length that still gave a document. A refused chain gives a message instead,
    // which does not start with the root tag.
    int longest = 0;
    for (int length = 1; length < 200; ++length) {
        QScopedPointer<ChainRecord> chain(ChainRecord::chain(length));
        if (chain->toXml(QStringLiteral("dump"), false, false).startsWith(QLatin1String("<dump>")))
            longest = length;
    }
    // A chain of 128 records has 127 links, which makes 1 + 2 * 127 = 255 levels, and the name
    // element in the last record is level 256. With 129 records that element would be at level
    // 258.
    QCOMPARE(longest, 128);

    QScopedPointer<ChainRecord> whole(ChainRecord::chain(longest));
    ChainRecord read;
    QString error;
    QVERIFY2(read.fromXml(whole->toXml(QStringLiteral("dump"), true, false), QStringLiteral("dump"), &error),
             qPrintable(error));
    QCOMPARE(read.length(), longest);
    QVERIFY(read == *whole);
    // The clone is a separate record that the caller owns, hence the scoped pointer.
    QScopedPointer<XmlObjectMapping> clone(whole->clone());
    QVERIFY(clone);
    QVERIFY(*clone == *whole);

    QScopedPointer<ChainRecord> deep(ChainRecord::chain(longest + 1));
    QCOMPARE(deep->toXml(QStringLiteral("dump"), false, false),
             QStringLiteral("The record nests its records deeper than the 256 levels a document may hold."));
    // Two refused records give the same message, so comparing the texts alone would call them
    // equal. A record that cannot be written whole is therefore not even equal to itself.
    QVERIFY(!(*deep == *deep));
    QVERIFY(!deep->clone());
    // The copy is refused as a whole: the target keeps its 128 records and takes neither the 129
    // nor a shortened chain.
    read.copyFrom(deep.data());
    QCOMPARE(read.length(), longest);
    QVERIFY(read == *whole);

    TestSupport::TempHome home;
    const QString path = home.path() + QStringLiteral("/chain.xml");
    QVERIFY(whole->saveToFile(path, QStringLiteral("dump"), nullptr));
    const QString before = readFile(path);
    // The file holds the complete shorter chain from the save before, which the refused save must
    // leave as it is.
    QVERIFY(!deep->saveToFile(path, QStringLiteral("dump"), &error));
    QVERIFY2(error.contains(QLatin1String("deeper than the 256 levels")), qPrintable(error));
    QCOMPARE(readFile(path), before);
}

void TestDocuments::forbiddenCharactersRefused_data()
{
    QTest::addColumn<QString>("name");
    // 0 when the document is read.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("read");
    QTest::newRow("NUL in a value") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << 2 << "";
    QTest::newRow("NUL between elements")
        << QStringLiteral("a'/>\r\n\r\n") + QChar(0) + QStringLiteral("<x a='") << 4 << "";
    QTest::newRow("reference to NUL") << "a&#0;b" << 2 << "";
    QTest::newRow("hexadecimal reference to NUL") << "&#x000;" << 2 << "";
    QTest::newRow("reference to a surrogate") << "a&#xD800;b" << 2 << "";
    // 57343 is hexadecimal DFFF, the last of the surrogates.
    QTest::newRow("decimal reference to a surrogate") << "&#57343;" << 2 << "";
    // Hexadecimal 10000 needs 17 bits; cut down to 16, it leaves 0.
    QTest::newRow("reference the parser cuts to NUL") << "&#x10000;" << 2 << "";
    // 1114112 is hexadecimal 110000, one past 10FFFF, the highest code point there is.
    QTest::newRow("reference past the last character") << "&#1114112;" << 2 << "";
    QTest::newRow("lone surrogate") << QString(QChar(0xDC00)) << 2 << "";
    // Inside a comment this is plain text and not a reference, so the document is read.
    QTest::newRow("reference in a comment") << "a'/><!-- &#0; --><x a='" << 0 << "a";
    // The last two references lie at the edges of what is allowed: FFFD comes just before the two
    // non-characters, and 55295 is D7FF, just before the surrogates.
    QTest::newRow("references XML allows")
        << "&#9;&#x41;&#xFFFD;&#55295;" << 0 << QStringLiteral("\tA") + QChar(0xFFFD) + QChar(0xD7FF);
}

// Refused with the line that holds them, by every reader of record documents: the DOM parser
// lets them through and the value texts then drop them without a word.
void TestDocuments::forbiddenCharactersRefused()
{
    QFETCH(QString, name);
    QFETCH(int, line);
    QFETCH(QString, read);
    const QString xml = QStringLiteral("<dump class='ChainRecord'>\n    <name val='%1'/>\n</dump>\n").arg(name);

    ChainRecord record;
    record.name = QStringLiteral("before");
    QString error;
    QCOMPARE(record.fromXml(xml, QStringLiteral("dump"), &error), line == 0);
    QScopedPointer<XmlObjectMapping> created(XmlObjectMapping::createFromXml(xml));
    QCOMPARE(created.isNull(), line != 0);

    if (line == 0) {
        QCOMPARE(record.name, read);
        // The root's class attribute names ChainRecord, so the created record can be cast to it.
        QCOMPARE(static_cast<ChainRecord *>(created.data())->name, read);
    } else {
        QCOMPARE(record.name, QStringLiteral("before"));
        QCOMPARE(error, QStringLiteral("The document holds a character that XML does not allow on line %1.").arg(line));
    }

    // A text UTF-8 cannot hold makes no file.
    const QByteArray bytes = xml.toUtf8();
    // The row with the lone surrogate ends here: encoding puts a replacement in its place, so a
    // file would no longer hold the character under test.
    if (QString::fromUtf8(bytes) != xml)
        return;
    TestSupport::TempHome home;
    ChainRecord loaded;
    QString loadError;
    QCOMPARE(
        loaded.loadFromFile(home.writeFile(QStringLiteral("record.xml"), bytes), QStringLiteral("dump"), &loadError),
        line == 0);
    if (line == 0)
        QCOMPARE(loaded.name, read);
    else
        QCOMPARE(
            loadError,
            QStringLiteral("The file 'record.xml' holds a character that XML does not allow on line %1.").arg(line));
}

void TestDocuments::entitiesRefused_data()
{
    QTest::addColumn<QString>("xml");
    // 0 when the document is read.
    QTest::addColumn<int>("line");
    // The entity referred to; empty for a declaration.
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("read");
    const QString record = QStringLiteral("<dump class='ChainRecord'>\n    <name val='%1'/>\n</dump>\n");

    // One entity opening ten elements, used 3,000 times: the DOM parser nests 30,000 levels.
    QTest::newRow("entity opening elements, used 3,000 times")
        << QString::fromUtf8(TestSupport::readData(QStringLiteral("xmlmapping/doctype-entity-nesting.xml"))) << 2 << ""
        << "";
    // Entities nest what their replacement texts hold where they are referred to.
    auto plain = [](int depth) {
        return QStringLiteral("<dump class='ChainRecord'>") + QString(QStringLiteral("<e>")).repeated(depth - 1) +
               QString(QStringLiteral("</e>")).repeated(depth - 1) + QStringLiteral("</dump>");
    };
    // Builds e0 to e129, where each one after the first wraps the one before it in an element, so
    // e129 stands for 130 levels. The even ones from e2 on write the opening bracket as a
    // character reference, which becomes a bracket only in the replacement text.
    QString entities = QStringLiteral("<!ENTITY e0 '<e/>'>");
    for (int i = 1; i < 130; ++i)
        entities += QStringLiteral("<!ENTITY e%1 '%2&e%3;%4'>")
                        .arg(i)
                        .arg(i % 2 ? QStringLiteral("<e>") : QStringLiteral("&#60;e>"))
                        .arg(i - 1)
                        .arg(i % 2 ? QStringLiteral("</e>") : QStringLiteral("&#60;/e>"));
    QString nested = plain(128);
    nested.insert(nested.indexOf(QStringLiteral("</e>")), QStringLiteral("&e129;"));
    QTest::newRow("entities nesting past the bound")
        << QStringLiteral("<!DOCTYPE dump [%1]>%2").arg(entities, nested) << 1 << ""
        << "";
    // Only the record goes through arg, so the percent sign in the declaration cannot be taken for
    // a placeholder.
    QTest::newRow("parameter entity") << "<!DOCTYPE dump [\n<!ENTITY % p \"x\">\n]>" + record.arg("a") << 2 << ""
                                      << "";
    QTest::newRow("outside entity") << "<!DOCTYPE dump [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n" +
                                           record.arg("&x;")
                                    << 1 << ""
                                    << "";
    QTest::newRow("undeclared entity in a value") << record.arg("a&nbsp;b") << 2 << "nbsp"
                                                  << "";
    QTest::newRow("entity between elements") << "<dump class='ChainRecord'>\n\n&x;<name val='a'/></dump>" << 3 << "x"
                                             << "";
    QTest::newRow("entity of an outside document type")
        << "<!DOCTYPE dump SYSTEM \"file:///etc/passwd\">\n" + record.arg("&passwd;") << 3 << "passwd"
        << "";

    // What the program's own translation files write, and what stands where no entity is read.
    QTest::newRow("document type without a subset") << "<!DOCTYPE TS>\n" + record.arg("a") << 0 << ""
                                                    << "a";
    // Declaring an element is accepted, and the entity declaration inside the comment does not
    // count as one.
    QTest::newRow("subset declaring no entity")
        << "<!DOCTYPE dump [<!ELEMENT dump ANY><!-- <!ENTITY x 'y'> -->]>" + record.arg("a") << 0 << ""
        << "a";
    QTest::newRow("the five XML predefines") << record.arg("&lt;&gt;&amp;&apos;&quot;") << 0 << ""
                                             << "<>&'\"";
    // The numeric reference stands for the ampersand itself, so the value is read as literal text
    // and not as a reference to an entity.
    QTest::newRow("names in comments and instructions")
        << "<!-- &x; --><?pi &x; <!ENTITY x 'y'>?>" + record.arg("&#38;x;") << 0 << ""
        << "&x;";
}

// Refused with the line that holds them before any DOM is built, by every reader of record
// documents; nothing from outside is ever read.
void TestDocuments::entitiesRefused()
{
    QFETCH(QString, xml);
    QFETCH(int, line);
    QFETCH(QString, entity);
    QFETCH(QString, read);
    // Chained arg calls fill the placeholders by number and not by position, so the entity's name
    // can stand before the line although it is given last.
    const QString message =
        entity.isEmpty()
            ? QStringLiteral("The %1 declares an entity on line %2.")
            : QStringLiteral("The %1 refers to the entity '%3' on line %2, which is not one XML predefines.");

    ChainRecord record;
    record.name = QStringLiteral("before");
    QString error;
    QCOMPARE(record.fromXml(xml, QStringLiteral("dump"), &error), line == 0);
    QScopedPointer<XmlObjectMapping> created(XmlObjectMapping::createFromXml(xml));
    QCOMPARE(created.isNull(), line != 0);
    QDomDocument document;
    QString outsideError;
    // parseOutsideText yields a DOM and involves no record, yet it has to refuse the same texts
    // with the same message.
    QCOMPARE(XmlObjectMapping::parseOutsideText(xml, &document, &outsideError), line == 0);
    if (line == 0) {
        QCOMPARE(record.name, read);
        QCOMPARE(static_cast<ChainRecord *>(created.data())->name, read);
    } else {
        QCOMPARE(record.name, QStringLiteral("before"));
        QCOMPARE(error, message.arg(QStringLiteral("document")).arg(line).arg(entity));
        QCOMPARE(outsideError, error);
    }

    TestSupport::TempHome home;
    ChainRecord loaded;
    QString loadError;
    QCOMPARE(loaded.loadFromFile(home.writeFile(QStringLiteral("record.xml"), xml.toUtf8()), QStringLiteral("dump"),
                                 &loadError),
             line == 0);
    if (line == 0)
        QCOMPARE(loaded.name, read);
    else
        QCOMPARE(loadError, message.arg(QStringLiteral("file 'record.xml'")).arg(line).arg(entity));
}

void TestDocuments::declaredEncodings_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("text");
    // Mixes accented letters, characters beyond Latin-1 and one that UTF-16 holds as a surrogate
    // pair, so a wrong width or byte order garbles the result.
    const QString wide =
        QStringLiteral("Biblioth\u00E8que d'\u00E9t\u00E9, \u4F5C\u8005 ") + QString::fromUtf8("\xf0\x9f\x98\x80");
    // Only characters that ISO-8859-1 can hold are expected here; the wider text would not fit
    // that encoding.
    QTest::newRow("ISO-8859-1 declared") << "record-latin1.xml" << QStringLiteral("Biblioth\u00E8que d'\u00E9t\u00E9");
    QTest::newRow("UTF-16 with a byte-order mark") << "record-utf16le-bom.xml" << wide;
    QTest::newRow("UTF-16 big-endian without one") << "record-utf16be.xml" << wide;
    QTest::newRow("UTF-8 with a byte-order mark") << "record-utf8-bom.xml" << wide;
}

void TestDocuments::declaredEncodings()
{
    QFETCH(QString, fixture);
    QFETCH(QString, text);
    TextRecord record;
    QString error;
    QVERIFY2(record.loadFromFile(TestSupport::dataPath(QStringLiteral("xmlmapping/") + fixture),
                                 QStringLiteral("record"), &error),
             qPrintable(error));
    QCOMPARE(record.text, text);
    // The default is 3, so an 8 shows that reading goes on past the decoded text to the next
    // field.
    QCOMPARE(record.extra, 8);
}

void TestDocuments::hostileFilesRefused_data()
{
    QTest::addColumn<QString>("fixture");
    // Each message names the file without its folder. It gives a line for bad bytes and
    // characters, but none for an unknown encoding or for the depth.
    QTest::addColumn<QString>("message");
    QTest::newRow("Latin-1 byte in UTF-8")
        << "record-invalid-utf8.xml"
        << "The file 'record-invalid-utf8.xml' holds bytes that are not valid UTF-8 on line 3.";
    QTest::newRow("half a surrogate pair in UTF-16")
        << "record-invalid-utf16.xml"
        << "The file 'record-invalid-utf16.xml' holds bytes that are not valid UTF-16 on line 4.";
    QTest::newRow("unknown encoding")
        << "record-unknown-encoding.xml"
        << "The file 'record-unknown-encoding.xml' is written in the encoding 'X-NO-SUCH-CODEC', which the program "
           "doesn't know.";
    QTest::newRow("NUL byte") << "record-nul-character.xml"
                              << "The file 'record-nul-character.xml' holds a character that XML does not allow on "
                                 "line 3.";
    QTest::newRow("reference to NUL")
        << "record-nul-reference.xml"
        << "The file 'record-nul-reference.xml' holds a character that XML does not allow on line 4.";
    QTest::newRow("reference to a surrogate")
        << "record-surrogate-reference.xml"
        << "The file 'record-surrogate-reference.xml' holds a character that XML does not allow on line 5.";
    QTest::newRow("undeclared prefix before deep elements")
        << "record-undeclared-prefix-deep.xml"
        << "The file 'record-undeclared-prefix-deep.xml' nests its elements deeper than 256 levels.";
    QTest::newRow("repeated attribute before deep elements")
        << "record-repeated-attribute-deep.xml"
        << "The file 'record-repeated-attribute-deep.xml' nests its elements deeper than 256 levels.";
}

// Never silently read with U+FFFD in place of what the file holds, nor with what XML forbids
// dropped, nor built into a DOM deeper than the bound.
void TestDocuments::hostileFilesRefused()
{
    QFETCH(QString, fixture);
    QFETCH(QString, message);
    TextRecord record;
    record.text = QStringLiteral("before");
    QString error;
    QVERIFY(!record.loadFromFile(TestSupport::dataPath(QStringLiteral("xmlmapping/") + fixture),
                                 QStringLiteral("record"), &error));
    QCOMPARE(error, message);
    QCOMPARE(record.text, QStringLiteral("before"));
}

void TestDocuments::encodingClasses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("declaring");
    QTest::addColumn<bool>("read");
    const QString record = QStringLiteral("<record><text val=\"%1\"/><extra val=\"8\"/></record>");
    // Should the entity ever be expanded, the text would become "expanded", which the test accepts
    // in no case.
    const QString declaring = QStringLiteral("<!DOCTYPE record [<!ENTITY t \"expanded\">]>");
    // Makes one row per encoding kind. The kind's own bytes function encodes both documents, and
    // its readDecoded flag says whether the plain one is expected to load.
    for (const XmlEncodingClasses::Class &kind : XmlEncodingClasses::classes())
        QTest::newRow(kind.name) << kind.bytes(record.arg(QStringLiteral("\u00c9t\u00e9")))
                                 << kind.bytes(declaring + record.arg(QStringLiteral("&t;"))) << kind.readDecoded;
}

// A record file reads in the text its bytes hold, or not at all; never with an entity expanded.
void TestDocuments::encodingClasses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, declaring);
    QFETCH(bool, read);
    TestSupport::TempHome home;
    TextRecord record;
    record.text = QStringLiteral("before");
    QString error;
    QCOMPARE(record.loadFromFile(home.writeFile(QStringLiteral("record.xml"), bytes), QStringLiteral("record"), &error),
             read);
    QCOMPARE(record.text, read ? QStringLiteral("\u00c9t\u00e9") : QStringLiteral("before"));
    // Only the beginning of the message is fixed, because the reason for the refusal can differ
    // from kind to kind.
    if (!read)
        QVERIFY2(error.startsWith(QStringLiteral("The file 'record.xml' ")), qPrintable(error));
    // Refused for each kind, even where the plain document was read. The record then still holds
    // the text from the first load, or "before" if that load failed.
    QVERIFY(!record.loadFromFile(home.writeFile(QStringLiteral("declaring.xml"), declaring), QStringLiteral("record"),
                                 &error));
    QCOMPARE(record.text, read ? QStringLiteral("\u00c9t\u00e9") : QStringLiteral("before"));
}

// Supplies the main function that runs the slots. The moc output is included after it because the
// classes with Q_OBJECT are declared in this source file and not in a header.
QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
