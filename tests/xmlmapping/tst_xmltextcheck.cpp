#include "xmltextcheck.h"

#include <QTextCodec>
#include <QtTest>

class TestXmlTextCheck : public QObject
{
    Q_OBJECT
private slots:
    void bytesInTheirEncoding_data();
    void bytesInTheirEncoding();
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

QTEST_MAIN(TestXmlTextCheck)
#include "tst_xmltextcheck.moc"
