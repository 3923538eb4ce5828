#include "xmlencodingclasses.h"
#include "xmltextcheck.h"

#include <QDomDocument>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <QtTest>

namespace
{

const QString declaredEntity = QStringLiteral("entity declarations are not allowed");

// The root's attribute and text as each parser reads the bytes; null when it does not.
QString streamReading(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
    }
    const QString attribute = reader.attributes().value(QLatin1String("a")).toString();
    const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
    return reader.hasError() ? QString() : attribute + QLatin1Char('|') + text;
}

QString domReading(const QByteArray &bytes)
{
    QDomDocument document;
    if (!document.setContent(bytes))
        return QString();
    const QDomElement root = document.documentElement();
    return root.attribute(QStringLiteral("a")) + QLatin1Char('|') + root.text();
}

} // namespace

class TestXmlTextCheck : public QObject
{
    Q_OBJECT
private slots:
    void bytesInTheirEncoding_data();
    void bytesInTheirEncoding();
    void encodingAsBothParsersRead_data();
    void encodingAsBothParsersRead();
    void commentsInstructionsAndSections_data();
    void commentsInstructionsAndSections();
};

void TestXmlTextCheck::bytesInTheirEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // 0 when no entity is refused.
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("reason");
    // The byte-order mark only where the text begins with one.
    auto encoded = [](const char *codec, const QString &text) {
        QTextEncoder encoder(QTextCodec::codecForName(codec), QTextCodec::IgnoreHeader);
        return encoder.fromUnicode(text);
    };
    const QString reference = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<r>\u00e9 &n;</r>");
    const QString refers = QStringLiteral("the entity 'n' is not one XML predefines");
    QTest::newRow("UTF-8") << reference.arg("UTF-8").toUtf8() << 2 << 6 << refers;
    // Markup a check of the bytes as ASCII would not see.
    QTest::newRow("UTF-16 with a byte-order mark")
        << encoded("UTF-16LE", QChar(0xFEFF) + reference.arg("UTF-16")) << 2 << 6 << refers;
    QTest::newRow("UTF-16 big-endian without one")
        << encoded("UTF-16BE", reference.arg("UTF-16BE")) << 2 << 6 << refers;
    QTest::newRow("UTF-32 with a byte-order mark")
        << encoded("UTF-32LE", QChar(0xFEFF) + reference.arg("UTF-32")) << 2 << 6 << refers;
    QTest::newRow("declared ISO-8859-1") << reference.arg("ISO-8859-1").toLatin1() << 2 << 6 << refers;
    QTest::newRow("declaration") << QByteArray("<!DOCTYPE r [\r\n  <!ENTITY a 'b'>]><r/>") << 2 << 3
                                 << QStringLiteral("entity declarations are not allowed");
    QTest::newRow("character references and the predefines")
        << encoded("UTF-16LE", QChar(0xFEFF) + QStringLiteral("<r a='&quot;&#x26;'>&lt;&#38;&amp;</r>")) << 0 << 0
        << QString();
}

// The markup is found in the text the parser reads, whatever bytes hold it.
void TestXmlTextCheck::bytesInTheirEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, reason);
    XmlTextCheck::Entity entity;
    QCOMPARE(XmlTextCheck::findEntity(bytes, &entity), line != 0);
    QCOMPARE(entity.line, line);
    QCOMPARE(entity.column, column);
    QCOMPARE(entity.reason, reason);
    QString error;
    QCOMPARE(XmlTextCheck::checkEntities(bytes, &error, QStringLiteral("list.xml")), line == 0);
    if (line != 0)
        QVERIFY2(error.startsWith(QStringLiteral("The file 'list.xml' ")) &&
                     error.contains(QStringLiteral(" on line %1").arg(line)),
                 qPrintable(error));
}

void TestXmlTextCheck::encodingAsBothParsersRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("declaring");
    QTest::addColumn<bool>("read");
    const QString document = QStringLiteral("<r a=\"\u00c9t\u00e9\">\u00c9t\u00e9</r>");
    const QString declaring = QStringLiteral("<!DOCTYPE r [<!ENTITY t \"expanded\">]><r a=\"\u00c9t\u00e9\">&t;</r>");
    for (const XmlEncodingClasses::Class &kind : XmlEncodingClasses::classes())
        QTest::newRow(kind.name) << kind.bytes(document) << kind.bytes(declaring) << kind.read;
}

// The check takes bytes in the one text both of Qt's parsers read in them, and refuses, with the
// reason, what they would not both read as written: so a declaration it refuses in that text is
// the one they would expand.
void TestXmlTextCheck::encodingAsBothParsersRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, declaring);
    QFETCH(bool, read);
    const QString written = QStringLiteral("\u00c9t\u00e9|\u00c9t\u00e9");
    QCOMPARE(streamReading(bytes) == written && domReading(bytes) == written, read);

    XmlTextCheck::Refusal refusal;
    QTextCodec *codec = XmlTextCheck::documentCodec(bytes, &refusal);
    QCOMPARE(codec != nullptr, read);
    QCOMPARE(refusal.kind == XmlTextCheck::Refusal::None, read);
    XmlTextCheck::Entity entity;
    QCOMPARE(XmlTextCheck::findEntity(bytes, &entity), !read);
    QString error;
    QCOMPARE(XmlTextCheck::checkEntities(bytes, &error, QStringLiteral("list.xml")), read);
    XmlTextCheck::Entity declared;
    QVERIFY(XmlTextCheck::findEntity(declaring, &declared));
    if (read) {
        QCOMPARE(declared.reason, declaredEntity);
        const QString expanded = QStringLiteral("\u00c9t\u00e9|expanded");
        QCOMPARE(streamReading(declaring), expanded);
        QCOMPARE(domReading(declaring), expanded);
    } else {
        QCOMPARE(entity.reason, XmlTextCheck::refusalReason(refusal));
        QVERIFY2(!entity.reason.isEmpty(), qPrintable(entity.reason));
        QCOMPARE(error, XmlTextCheck::refusalMessage(refusal, QStringLiteral("list.xml")));
        QVERIFY2(error.startsWith(QStringLiteral("The file 'list.xml' ")), qPrintable(error));
        QCOMPARE(declared.reason, entity.reason);
    }
}

void TestXmlTextCheck::commentsInstructionsAndSections_data()
{
    QTest::addColumn<QString>("xml");
    // 0 when the text is read.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");
    const QString none;
    QTest::newRow("comment opened by <!-->") << "<!--> <!ENTITY x \"y\"> -->\n<r/>" << 0 << none;
    QTest::newRow("comment opened by <!--->") << "<!---> <!ENTITY x \"y\"> -->\n<r/>" << 0 << none;
    QTest::newRow("empty comments, then a reference")
        << "<r><!----><!--->-->\n&t;</r>" << 2 << "the entity 't' is not one XML predefines";
    QTest::newRow("comment holding <!ENTITY") << "<r><!-- <!ENTITY x \"y\"> --></r>" << 0 << none;
    QTest::newRow("empty section, then one holding <!ENTITY")
        << "<r><![CDATA[]]><![CDATA[<!ENTITY x \"y\"> &t;]]></r>" << 0 << none;
    QTest::newRow("shortest instruction, then one holding <!ENTITY")
        << "<?x?><?y <!ENTITY x \"y\"> ?><r/>" << 0 << none;
    QTest::newRow("comment opened by <!--> in the document type")
        << "<!DOCTYPE r [<!--> <!ENTITY x \"y\"> -->]><r/>" << 0 << none;
    // Read as ending at its opening, the comment would leave a quote that hides the declaration.
    QTest::newRow("declaration between comments opened by <!--> holding quotes")
        << "<!DOCTYPE r [\n<!--> ' -->\n<!ENTITY t \"x\"> <!-- ' -->]><r>&t;</r>" << 3 << declaredEntity;
    QTest::newRow("declaration between instructions holding quotes")
        << "<!DOCTYPE r [<?x?>\n<?x ' ?> <!ENTITY t \"x\"> <?y ' ?>]><r>&t;</r>" << 2 << declaredEntity;
}

// A comment, an instruction or a section ends at the first end mark past its opening, as the
// parsers end it: what it holds is text, and what follows it is markup again.
void TestXmlTextCheck::commentsInstructionsAndSections()
{
    QFETCH(QString, xml);
    QFETCH(int, line);
    QFETCH(QString, reason);
    QDomDocument document;
    QString parseError;
    if (line == 0)
        QVERIFY2(document.setContent(xml, &parseError), qPrintable(parseError));
    XmlTextCheck::Entity entity;
    QCOMPARE(XmlTextCheck::findEntity(xml, &entity), line != 0);
    QCOMPARE(entity.line, line);
    QCOMPARE(entity.reason, reason);
    QCOMPARE(XmlTextCheck::findEntity(xml.toUtf8(), &entity), line != 0);
}

QTEST_MAIN(TestXmlTextCheck)
#include "tst_xmltextcheck.moc"
