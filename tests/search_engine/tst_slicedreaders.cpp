#include "slicedjsonreader.h"
#include "slicedxmlreader.h"
#include "testsupport.h"
#include "varianttree.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QTextStream>
#include <QtTest>

// The readers that take a large reply a slice at a time give what the whole parse gives: the
// same DOM of an XML reply (the program's bounded parser), the same variants of a JSON reply
// (Qt's parser), and the same refusals; a stop asked between two slices ends the reading.
class TestSlicedReaders : public QObject
{
    Q_OBJECT
private slots:
    void xmlAsTheWholeParse_data();
    void xmlAsTheWholeParse();
    void xmlRefused_data();
    void xmlRefused();
    void itemsHandedOver_data();
    void itemsHandedOver();
    void jsonAsQtReads_data();
    void jsonAsQtReads();
    void stopped();
};

namespace
{
// White space after the root makes a text large enough to be read in slices, and changes
// nothing of its document.
QString large(const QString &text)
{
    return text + QString(SlicedXmlReader::wholeSize + 1, QLatin1Char('\n'));
}

bool goOn()
{
    return true;
}

// Every value with its type, nested.
QString shape(const QVariant &value)
{
    if (value.userType() == QMetaType::QVariantMap) {
        QString text = QStringLiteral("{");
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            text += it.key() + QLatin1Char(':') + shape(it.value()) + QLatin1Char(',');
        return text + QLatin1Char('}');
    }
    if (value.userType() == QMetaType::QVariantList) {
        QString text = QStringLiteral("[");
        for (const QVariant &item : value.toList())
            text += shape(item) + QLatin1Char(',');
        return text + QLatin1Char(']');
    }
    return QString::fromLatin1(value.typeName()) + QLatin1Char(' ') + value.toString();
}

QString amazonItems()
{
    return QString::fromUtf8(TestSupport::readData(QStringLiteral("search_engine/amazon/reply-items.xml")));
}
} // namespace

void TestSlicedReaders::xmlAsTheWholeParse_data()
{
    QTest::addColumn<QString>("xml");
    QTest::newRow("a reply of items") << amazonItems();
    QTest::newRow("a release") << QString::fromUtf8(
        TestSupport::readData(QStringLiteral("search_engine/discogs/release-367084.xml")));
    QTest::newRow("prefixes and namespaces as written")
        << "<s:Envelope xmlns:s=\"urn:s\" xmlns=\"urn:d\"><s:Body a:x=\"1\"><r/></s:Body></s:Envelope>";
    QTest::newRow("text in pieces, references, CDATA, comments and instructions")
        << "<?xml version=\"1.0\"?><!-- before --><r><t>a &amp; b &#233;&#x20AC; c</t><c><![CDATA[<raw>]]>"
           "</c><m>one <b>two</b> three</m><?pi data?><w>  </w>\n  <e/></r><!-- after -->";
    QTest::newRow("white space around elements") << "<r>\n  <a>1</a>\n  <b> x </b>\n</r>";
    // Many items in one text, as a long reply has them.
    QString many = QStringLiteral("<r>");
    for (int i = 0; i < 5000; ++i)
        many += QStringLiteral("<item id=\"%1\"><title>Title %1</title><a>x</a><a>y</a></item>").arg(i);
    QTest::newRow("5,000 items") << many + QStringLiteral("</r>");
}

void TestSlicedReaders::xmlAsTheWholeParse()
{
    QFETCH(QString, xml);
    QDomDocument whole;
    QVERIFY(VariantTree::parseDocument(xml, &whole, nullptr));
    QDomDocument sliced;
    QString error;
    QVERIFY2(SlicedXmlReader::read(large(xml), &sliced, &error, goOn), qPrintable(error));
    QCOMPARE(sliced.toString(-1), whole.toString(-1));
    QCOMPARE(VariantTree::elementToVariantMap(sliced.documentElement()),
             VariantTree::elementToVariantMap(whole.documentElement()));
}

void TestSlicedReaders::xmlRefused_data()
{
    QTest::addColumn<QString>("xml");
    // What the whole parse says is taken; otherwise refused (the whole parse keeps an entity
    // not declared as a reference).
    QTest::addColumn<bool>("asTheWholeParse");
    QTest::newRow("malformed") << "<r><a></r>" << true;
    QTest::newRow("cut") << "<r><item><title>x</title>" << true;
    QString deep;
    for (int i = 0; i < 300; ++i)
        deep += QStringLiteral("<a>");
    QTest::newRow("300 levels") << deep << true;
    QTest::newRow("U+0000") << QStringLiteral("<r>a") + QChar(0) + QStringLiteral("b</r>") << true;
    QTest::newRow("half a surrogate pair") << QStringLiteral("<r>a") + QChar(0xD800) + QStringLiteral("b</r>") << true;
    QTest::newRow("an entity not declared") << "<r>&lol;</r>" << false;
    // The document type's rules are those of the whole parse.
    QTest::newRow("entity declarations")
        << "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"lol\"><!ENTITY b \"&a;&a;&a;\">]><r>&b;</r>" << true;
}

void TestSlicedReaders::xmlRefused()
{
    QFETCH(QString, xml);
    QFETCH(bool, asTheWholeParse);
    QDomDocument whole;
    const bool wholeRead = VariantTree::parseDocument(xml, &whole, nullptr);
    QDomDocument sliced;
    QCOMPARE(SlicedXmlReader::read(large(xml), &sliced, nullptr, goOn), asTheWholeParse && wholeRead);
    if (asTheWholeParse && wholeRead)
        QCOMPARE(sliced.toString(-1), whole.toString(-1));
}

void TestSlicedReaders::itemsHandedOver_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("children of the first list, the second list left")
        << "<r><x><list><i n=\"1\"><b>one</b></i><other/><i n=\"2\"/></list></x><list><i n=\"3\"/></list></r>"
        << QStringList{"<i n=\"1\"><b>one</b></i>", "<i n=\"2\"/>"};
    QTest::newRow("none") << "<r><x/></r>" << QStringList();
}

// Items are the "i" children of the first "list" element.
void TestSlicedReaders::itemsHandedOver()
{
    QFETCH(QString, xml);
    QFETCH(QStringList, items);
    for (const bool sliced : {false, true}) {
        QStringList listPath;
        bool closed = false;
        const auto isItem = [&](const QStringList &path) {
            if (listPath.isEmpty()) {
                if (path.last() == QLatin1String("list"))
                    listPath = path;
                return false;
            }
            if (path.size() <= listPath.size() || path.mid(0, listPath.size()) != listPath)
                closed = true;
            return !closed && path.size() == listPath.size() + 1 && path.last() == QLatin1String("i");
        };
        QStringList taken;
        const auto onItem = [&taken](const QDomElement &item) {
            QString text;
            QTextStream stream(&text);
            item.save(stream, -1);
            taken << text;
            return true;
        };
        QDomDocument rest;
        QVERIFY(SlicedXmlReader::readItems(sliced ? large(xml) : xml, &rest, nullptr, isItem, onItem, goOn));
        QCOMPARE(taken, items);
        QVERIFY2(!rest.toString(-1).contains(QLatin1String("n=\"1\"")), qPrintable(rest.toString(-1)));
        QCOMPARE(rest.elementsByTagName(QStringLiteral("other")).size(), xml.contains("<other/>") ? 1 : 0);
        // The second list is no list of items.
        QCOMPARE(rest.toString(-1).contains(QLatin1String("n=\"3\"")), xml.contains(QLatin1String("n=\"3\"")));
    }
}

void TestSlicedReaders::jsonAsQtReads_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("a page of films") << TestSupport::readData(
        QStringLiteral("search_engine/allocine/search-page.json"));
    QTest::newRow("a film") << TestSupport::readData(QStringLiteral("search_engine/allocine/movie-1234.json"));
    QTest::newRow("numbers") << QByteArray("[0, -0, 7, -12, 1.0, 1e3, 1.5, -2.25e-3, 12345678901234, "
                                           "123456789012345678901234567890, 1E2]");
    QTest::newRow("texts and escapes") << QByteArray(
        "{\"a\": \"\\\"\\\\\\/\\b\\f\\n\\r\\t\", \"b\": \"\\u00e9\\u20AC\\ud83d\\ude00\", "
        "\"c\": \"caf\xc3\xa9 \xe2\x82\xac\", \"\": \"\"}");
    QTest::newRow("literals and empty containers")
        << QByteArray(" {\"t\": true, \"f\": false, \"n\": null, \"o\": {}, \"l\": [], \"d\": [[], {}]} ");
    QTest::newRow("a name twice: the later") << QByteArray("{\"a\": 1, \"b\": 2, \"a\": {\"x\": 3}}");
    QByteArray many = "{\"feed\": {\"movie\": [";
    for (int i = 0; i < 5000; ++i)
        many += QByteArray(i ? "," : "") + "{\"code\": " + QByteArray::number(i) + ", \"originalTitle\": \"F" +
                QByteArray::number(i) + "\"}";
    QTest::newRow("5,000 films") << many + "]}}";
    // Refused alike.
    QTest::newRow("a trailing comma") << QByteArray("[1, 2,]");
    QTest::newRow("a leading zero") << QByteArray("[01]");
    // Qt's parser is lenient there, and so is the other.
    QTest::newRow("a control character in a text") << QByteArray("[\"a\tb\x01\"]");
    QTest::newRow("an escape of another character") << QByteArray("[\"\\x41\\q\"]");
    QTest::newRow("numbers without digits around their point") << QByteArray("[1., .5, -0.]");
    QTest::newRow("a number at the root") << QByteArray("12");
    QTest::newRow("something after the root") << QByteArray("{} x");
    QTest::newRow("cut") << QByteArray("{\"a\": [1, 2");
    QTest::newRow("a bad escape") << QByteArray("[\"\\u00\"]");
    QTest::newRow("a number out of range") << QByteArray("[1e400]");
    QTest::newRow("an incomplete literal") << QByteArray("[tru]");
    QTest::newRow("a sign alone") << QByteArray("[-]");
    QTest::newRow("1,025 levels") << QByteArray(1025, '[') + QByteArray(1025, ']');
    QTest::newRow("bytes that are no UTF-8") << QByteArray("[\"\xff\xfe\"]");
}

void TestSlicedReaders::jsonAsQtReads()
{
    QFETCH(QByteArray, json);
    QJsonParseError error;
    const QJsonDocument qt = QJsonDocument::fromJson(json, &error);
    const bool qtRead = error.error == QJsonParseError::NoError && !qt.isNull();
    const QByteArray padded = json + QByteArray(SlicedJsonReader::wholeSize + 1, ' ');
    QVariant fromBytes;
    QVariant fromText;
    QCOMPARE(SlicedJsonReader::read(padded, &fromBytes, nullptr, goOn), qtRead);
    QCOMPARE(SlicedJsonReader::read(QString::fromUtf8(padded), &fromText, nullptr, goOn),
             qtRead || QByteArray(QTest::currentDataTag()) == "bytes that are no UTF-8");
    if (!qtRead)
        return;
    QCOMPARE(fromBytes, qt.toVariant());
    QCOMPARE(fromText, qt.toVariant());
    // Types too: QVariant's comparison would take a qlonglong and a double of one value as equal.
    QCOMPARE(shape(fromBytes), shape(qt.toVariant()));
}

void TestSlicedReaders::stopped()
{
    int turns = 0;
    const auto stopAtTheSecond = [&turns] { return ++turns < 2; };
    QDomDocument document;
    QString many = QStringLiteral("<r>");
    for (int i = 0; i < 20000; ++i)
        many += QStringLiteral("<item>%1</item>").arg(i);
    QVERIFY(!SlicedXmlReader::read(many + QStringLiteral("</r>"), &document, nullptr, stopAtTheSecond));
    QCOMPARE(turns, 2);
    turns = 0;
    QVariant root;
    QByteArray list = "[";
    for (int i = 0; i < 100000; ++i)
        list += "1,";
    QVERIFY(!SlicedJsonReader::read(list + "1]", &root, nullptr, stopAtTheSecond));
    QCOMPARE(turns, 2);
}

QTEST_MAIN(TestSlicedReaders)
#include "tst_slicedreaders.moc"
