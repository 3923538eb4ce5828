#include "htmlentityencode.h"
#include "jsonescape.h"

#include <QJSEngine>
#include <QtTest>

// The two encoders of generated text: HTML references for names and values put into pages,
// and the string escape of the scripts, which no text may leave.
class TestHtmlEncoding : public QObject
{
    Q_OBJECT
private slots:
    void entities_data();
    void entities();
    void jsonEscapeParses_data();
    void jsonEscapeParses();
};

void TestHtmlEncoding::entities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("spaces");
    QTest::addColumn<bool>("newlines");
    QTest::addColumn<QString>("expected");
    QTest::newRow("markup and tilde") << "a&b<c>~" << false << false << "a&#38;b&#60;c&#62;&#126;";
    QTest::newRow("double quote") << "\"" << false << false << "&#34;";
    QTest::newRow("closing brace stays") << "{}|'" << false << false << "{}|'";
    QTest::newRow("space") << "a b" << false << false << "a b";
    QTest::newRow("space as nbsp") << "a b" << true << false << "a&nbsp;b";
    QTest::newRow("line feed") << "a\nb" << false << false << "a\nb";
    QTest::newRow("line feed as entity") << "a\nb" << false << true << "a&#10;b";
    QTest::newRow("controls pass") << "\t\r" << false << false << "\t\r";
    QTest::newRow("accent") << QString::fromUtf8("é") << false << false << "&#233;";
    QTest::newRow("beyond U+FFFF") << QString::fromUtf8("a😀b") << false << false << "a&#128512;b";
    QTest::newRow("two beyond U+FFFF") << QString::fromUtf8("𝄞😀") << false << false << "&#119070;&#128512;";
    QTest::newRow("lone surrogates") << (QString(QChar(0xD83D)) + "a" + QChar(0xDE00)) << false << false
                                     << "&#65533;a&#65533;";
}

void TestHtmlEncoding::entities()
{
    QFETCH(QString, text);
    QFETCH(bool, spaces);
    QFETCH(bool, newlines);
    QTEST(htmlEntityEncode(text, spaces, newlines), "expected");
}

void TestHtmlEncoding::jsonEscapeParses_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("backslash at the end") << "ends with \\";
    QTest::newRow("quotes") << "it's \"quoted\"";
    QTest::newRow("script end") << "</script><script>alert(1)</script>";
    QTest::newRow("CR LF") << "line\r\nnext";
    QTest::newRow("line separators") << QString::fromUtf8("a\u2028b\u2029c");
    QTest::newRow("controls") << QString::fromUtf8("\x01\x1f\x7f\t\b\f");
    QTest::newRow("accents") << QString::fromUtf8("l'été.jpg");
}

void TestHtmlEncoding::jsonEscapeParses()
{
    QFETCH(QString, text);
    const QString quoted = jsonQuoted(text);
    for (const QChar c : quoted) {
        QVERIFY2(c.unicode() >= 0x20 && c != QLatin1Char('<') && c.unicode() != 0x2028 && c.unicode() != 0x2029,
                 qPrintable(quoted));
    }
    QJSEngine engine;
    const QJSValue parsed = engine.evaluate(QStringLiteral("[") + quoted + QStringLiteral("][0]"));
    QVERIFY2(!parsed.isError(), qPrintable(parsed.toString()));
    QCOMPARE(parsed.toString(), text);
    // JSON too: the record files are read as either.
    const QJsonDocument json = QJsonDocument::fromJson((QStringLiteral("[") + quoted + QStringLiteral("]")).toUtf8());
    QVERIFY(json.isArray());
    QCOMPARE(json.array().at(0).toString(), text);
}

QTEST_GUILESS_MAIN(TestHtmlEncoding)
#include "tst_htmlencoding.moc"
