#include "testsupport.h"
#include "xmlobjectmapping.h"

#include <QDomDocument>
#include <QtTest>


namespace
{

// A record with one field of every mapper type.
class FieldsRecord : public XmlObjectMapping
{
    Q_OBJECT
public:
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
    int extra = 3;
};

QString readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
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
    void equalityAndCopy();
};

void TestDocuments::documentForms()
{
    TextRecord record;
    record.text = QStringLiteral("t");
    QDomDocument document;

    const QString plain = record.toXml(QString(), false, false);
    QVERIFY(!plain.startsWith(QStringLiteral("<?xml")));
    QVERIFY(document.setContent(plain));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("undefined"));
    QVERIFY(!document.documentElement().hasAttribute("class"));

    const QString full = record.toXml(QStringLiteral("dump"), true, true);
    QVERIFY(full.startsWith(QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>")));
    QVERIFY(document.setContent(full));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("dump"));
    QCOMPARE(root.attribute("class"), QStringLiteral("TextRecord"));
    QCOMPARE(root.firstChildElement().tagName(), QStringLiteral("text"));
    QCOMPARE(root.firstChildElement().attribute("val"), QStringLiteral("t"));
    QCOMPARE(root.lastChildElement().tagName(), QStringLiteral("extra"));
    QVERIFY(full.contains(QStringLiteral("\n    <text")));
}

void TestDocuments::invalidTag()
{
    TextRecord record;
    const QString text = record.toXml(QStringLiteral("two words"), true, false);
    QDomDocument document;
    QVERIFY(!document.setContent(text));
    QVERIFY(!text.isEmpty());
    QVERIFY(!record.toXml(QStringLiteral("a></a><b"), false, false).contains(QStringLiteral("<text")));

    // Never written as the file's content with success reported.
    TestSupport::TempHome home;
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
    QTest::addColumn<QString>("message");
    QTest::newRow("root mismatch") << "<dump><text val='x'/></dump>"
                                   << "mask"
                                   << "No root element node or nodeName mismatch";
    QTest::newRow("root case differs") << "<Mask><text val='x'/></Mask>"
                                       << "mask"
                                       << "No root element node or nodeName mismatch";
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
    QCOMPARE(record.text, QStringLiteral("before"));
    if (message.isEmpty())
        QVERIFY(!error.isEmpty());
    else
        QCOMPARE(error, message);
    QVERIFY(!record.fromXml(xml, tag, nullptr));
}

void TestDocuments::readOverlaysByKey()
{
    TextRecord record;
    record.text = QStringLiteral("before");
    record.extra = 11;
    QString error = QStringLiteral("untouched");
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
    QVERIFY2(record.loadFromFile(TestSupport::dataPath(QStringLiteral("xmlmapping/record-every-field.xml")),
                                 QStringLiteral("fields"), &error),
             qPrintable(error));
    QCOMPARE(record.text, QStringLiteral("Tintin & Milou"));
    QCOMPARE(record.number, -42);
    QCOMPARE(record.recordId, Q_INT64_C(-9007199254740993));
    QCOMPARE(record.real, 1234567.89);
    QCOMPARE(record.oldReal, 0.123457);
    QCOMPARE(record.flag, true);
    QCOMPARE(record.numbers, (QList<int>{1, -2, 30}));
    QCOMPARE(record.words, (QStringList{"a b", "c&d", "&nbsp;"}));
    QCOMPARE(record.bytes, QByteArray("\x00\x01\xff abc", 7));
    QCOMPARE(record.color, QColor(255, 0, 0, 128));
    QCOMPARE(record.rect, QRect(10, 20, 300, 400));
    QCOMPARE(record.rectF, QRectF(0, 0, 12.5, 10));
    QCOMPARE(record.point, QPoint(10, -5));
    QCOMPARE(record.pointF, QPointF(1.5, -2.25));
    QCOMPARE(record.size, QSize(640, 480));
    QCOMPARE(record.stamp, QDateTime(QDate(2012, 3, 31), QTime(10, 0), Qt::UTC));
    QCOMPARE(record.vDate, QVariant(QDate(2012, 3, 31)));
    QCOMPARE(record.vTime, QVariant(QTime(7, 5, 9)));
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
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        QVERIFY(e.hasAttribute("val"));
        tags.append(e.tagName());
    }
    QCOMPARE(tags.first(), QStringLiteral("text"));
    QCOMPARE(tags.last(), QStringLiteral("v_string"));
    QCOMPARE(tags.size(), 21);

    FieldsRecord copy;
    QVERIFY(copy.fromXml(xml, QStringLiteral("fields"), nullptr));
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
    QVERIFY(document.setContent(bytes));
    QVERIFY(!document.documentElement().hasAttribute("class"));

    TextRecord read;
    QVERIFY(read.loadFromFile(path, QStringLiteral("record"), nullptr));
    QCOMPARE(read.text, QStringLiteral("été"));
}

void TestDocuments::saveFailures_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("message");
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
    QCOMPARE(readFile(home.path() + QStringLiteral("/file.txt")), QStringLiteral("content"));

    error = QStringLiteral("untouched");
    QVERIFY(!record.saveToFile(QString(), QStringLiteral("t"), &error));
    QCOMPARE(error, QStringLiteral("untouched"));
}

void TestDocuments::interruptedSaveKeepsOldFile_data()
{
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
    QVERIFY(record.saveToFile(path, QStringLiteral("record"), nullptr));
    const QString before = readFile(path);

    record.text = QString(size, QLatin1Char('x'));
    QString error;
    {
        TestSupport::FileSizeLimit limit(4096);
        QVERIFY(limit.isActive());
        QVERIFY(!record.saveToFile(path, QStringLiteral("record"), &error));
    }
    QCOMPARE(error, QStringLiteral("Can't write datas"));
    QCOMPARE(readFile(path), before);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"record.xml"});
}

void TestDocuments::textsXmlCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
    QTest::newRow("line breaks and tabs kept") << "a\nb\r\nc\td"
                                               << "a\nb\r\nc\td";
    QTest::newRow("surrogate pair kept") << emoji << emoji;
    QTest::newRow("control characters dropped") << QStringLiteral("a\x01"
                                                                  "b\x0b\x1f")
                                                << "ab";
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
    record.vString = text;
    QVERIFY(record.saveToFile(path, QStringLiteral("fields"), nullptr));
    FieldsRecord read;
    QString error;
    QVERIFY2(read.loadFromFile(path, QStringLiteral("fields"), &error), qPrintable(error));
    QCOMPARE(read.text, readBack);
    QCOMPARE(read.vString, QVariant(readBack));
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
    fields.number = 99;
    other.copyFrom(&fields);
    QCOMPARE(other.text, QStringLiteral("copied"));
    QCOMPARE(other.extra, 4);

    const QString before = other.toXml(QStringLiteral("dump"), false, false);
    other.copyFrom(&other);
    QCOMPARE(other.toXml(QStringLiteral("dump"), false, false), before);
}

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
