#include "catalogmessage.h"
#include "dialoganswerer.h"
#include "failingdevice.h"
#include "testsupport.h"
#include "translationcatalog.h"
#include "xliffwriter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// XLIFF through the catalogue: the writer's exact text, what the reader makes of files the
// writer and others write, hostile files ending in one parse message, and failed writes.
class TestXliff : public QObject
{
    Q_OBJECT
private slots:
    void writtenText();
    void emptyCatalogue();
    void withoutFileNames();
    void roundTrip_data();
    void roundTrip();
    void pluralBesideItsSingular();
    void unnamedControlCharacters();
    void readingRules_data();
    void readingRules();
    void hostile_data();
    void hostile();
    void longLine();
    void failedWrites();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QByteArray saved(const TranslationCatalog &catalogue, const QString &name);
    QTemporaryDir m_dir;
};

namespace
{

CatalogMessage message(const QByteArray &context, const QByteArray &source, const QStringList &translations,
                       CatalogMessage::Type type = CatalogMessage::Finished, const QString &file = QString(),
                       int line = -1, const QByteArray &comment = QByteArray(), bool plural = false, bool utf8 = false)
{
    return CatalogMessage(context, source, comment, QByteArray(), file, line, translations, utf8, type, plural);
}

// The first id of the kind in the text: message and placeholder ids run on across files.
int firstId(const QByteArray &text, const char *prefix)
{
    const QRegularExpression pattern(QStringLiteral("id=\"%1(\\d+)").arg(QLatin1String(prefix)));
    return pattern.match(QString::fromUtf8(text)).captured(1).toInt();
}

QByteArray xliffFile(const QByteArray &body, const char *space = "urn:oasis:names:tc:xliff:document:1.1")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xliff version=\"1.1\" xmlns=\"" + QByteArray(space) +
           "\">\n<file original=\"a.cpp\" datatype=\"cpp\" source-language=\"en\" target-language=\"fr\"><body>\n"
           "<group restype=\"x-gettext-domain\" resname=\"Ctx\">\n" +
           body + "</group>\n</body></file>\n</xliff>\n";
}

} // namespace

QByteArray TestXliff::saved(const TranslationCatalog &catalogue, const QString &name)
{
    if (!catalogue.save(path(name)))
        return QByteArray();
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestXliff::writtenText()
{
    TranslationCatalog catalogue;
    catalogue.setLanguageCode(QStringLiteral("pl"));
    catalogue.insert(message("Main", "Open", {"Otw\xc3\xb3rz"}, CatalogMessage::Finished, "main.cpp", 3));
    catalogue.insert(
        message("Main", "A\nB & <c>", {"x\ty"}, CatalogMessage::Unfinished, "main.cpp", 5, "menu \"File\""));
    catalogue.insert(
        message("Main", "%n file(s)", {"1 plik", "2 pliki"}, CatalogMessage::Finished, "main.cpp", 9, "count", true));
    catalogue.insert(message("Old", "Gone", {"Nie ma"}, CatalogMessage::Obsolete, "form.ui", -1));
    catalogue.insert(
        message("Caf\xe9", "Th\xe9", {QStringLiteral("Th\u00e9 \u0436")}, CatalogMessage::Finished, "notes.txt", 1));
    const QByteArray text = saved(catalogue, QStringLiteral("written.xlf"));
    const int id = firstId(text, "msg");
    const int ph = firstId(text, "ph");
    QVERIFY(id > 0 && ph > 0);
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<xliff version=\"1.1\" xmlns=\"urn:oasis:names:tc:xliff:document:1.1\">\n"
        "  <file original=\"form.ui\" datatype=\"x-trolltech-designer-ui\" source-language=\"en\" "
        "target-language=\"pl\"><body>\n"
        "    <group restype=\"x-gettext-domain\" resname=\"Old\">\n"
        "      <trans-unit id=\"msg" +
        QByteArray::number(id) +
        "\" translate=\"no\">\n"
        "        <source xml:space=\"preserve\">Gone</source>\n"
        "        <target xml:space=\"preserve\">Nie ma</target>\n"
        "      </trans-unit>\n"
        "    </group>\n"
        "  </body></file>\n"
        "  <file original=\"main.cpp\" datatype=\"cpp\" source-language=\"en\" target-language=\"pl\"><body>\n"
        "    <group restype=\"x-gettext-domain\" resname=\"Main\">\n"
        "      <trans-unit id=\"msg" +
        QByteArray::number(id + 1) +
        "\">\n"
        "        <source xml:space=\"preserve\">Open</source>\n"
        "        <target xml:space=\"preserve\" state=\"final\">Otw&#xf3;rz</target>\n"
        "        <context-group name=\"po-reference\" purpose=\"location\"><context context-type=\"linenumber\">3"
        "</context></context-group>\n"
        "      </trans-unit>\n"
        "      <trans-unit id=\"msg" +
        QByteArray::number(id + 2) +
        "\">\n"
        "        <source xml:space=\"preserve\">A<ph id=\"ph" +
        QByteArray::number(ph) +
        "\" ctype=\"x-ch-lf\">\\n</ph>B &amp; &lt;c&gt;</source>\n"
        "        <target xml:space=\"preserve\" state=\"new\">x<ph id=\"ph" +
        QByteArray::number(ph + 1) +
        "\" ctype=\"x-ch-tab\">\\t</ph>y</target>\n"
        "        <context-group name=\"po-reference\" purpose=\"location\"><context context-type=\"linenumber\">5"
        "</context></context-group>\n"
        "        <note>menu &quot;File&quot;</note>\n"
        "      </trans-unit>\n"
        "      <group restype=\"x-gettext-plurals\">\n"
        "        <context-group name=\"po-reference\" purpose=\"location\"><context context-type=\"linenumber\">9"
        "</context></context-group>\n"
        "        <note>count</note>\n"
        "        <trans-unit id=\"msg" +
        QByteArray::number(id + 3) +
        "[0]\">\n"
        "          <source xml:space=\"preserve\">%n file(s)</source>\n"
        "          <target xml:space=\"preserve\" state=\"final\">1 plik</target>\n"
        "        </trans-unit>\n"
        "        <trans-unit id=\"msg" +
        QByteArray::number(id + 3) +
        "[1]\">\n"
        "          <source xml:space=\"preserve\">%n file(s)</source>\n"
        "          <target xml:space=\"preserve\" state=\"final\">2 pliki</target>\n"
        "        </trans-unit>\n"
        "        <trans-unit id=\"msg" +
        QByteArray::number(id + 3) +
        "[2]\">\n"
        "          <source xml:space=\"preserve\">%n file(s)</source>\n"
        "          <target xml:space=\"preserve\" state=\"final\"></target>\n"
        "        </trans-unit>\n"
        "      </group>\n"
        "    </group>\n"
        "  </body></file>\n"
        "  <file original=\"notes.txt\" datatype=\"plaintext\" source-language=\"en\" target-language=\"pl\"><body>\n"
        "    <group restype=\"x-gettext-domain\" resname=\"Caf&#xe9;\">\n"
        "      <trans-unit id=\"msg" +
        QByteArray::number(id + 4) +
        "\">\n"
        "        <source xml:space=\"preserve\">Th&#xe9;</source>\n"
        "        <target xml:space=\"preserve\" state=\"final\">Th&#xe9; &#x436;</target>\n"
        "        <context-group name=\"po-reference\" purpose=\"location\"><context context-type=\"linenumber\">1"
        "</context></context-group>\n"
        "      </trans-unit>\n"
        "    </group>\n"
        "  </body></file>\n"
        "</xliff>\n";
    QCOMPARE(text, expected);

    // The next file goes on from the ids this one used.
    const QByteArray next = saved(catalogue, QStringLiteral("next.xlf"));
    QCOMPARE(firstId(next, "msg"), id + 5);
    QCOMPARE(firstId(next, "ph"), ph + 2);
}

void TestXliff::emptyCatalogue()
{
    QCOMPARE(saved(TranslationCatalog(), QStringLiteral("empty.xlf")),
             QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                        "<xliff version=\"1.1\" xmlns=\"urn:oasis:names:tc:xliff:document:1.1\">\n</xliff>\n"));
}

void TestXliff::withoutFileNames()
{
    TranslationCatalog catalogue;
    catalogue.setLanguageCode(QStringLiteral("xx"));
    catalogue.insert(message("A", "One", {"Un"}));
    catalogue.insert(message("A", "Two", {"Deux"}));
    catalogue.insert(message("B", "%n", {"n"}, CatalogMessage::Finished, QString(), -1, QByteArray(), true));
    const QByteArray text = saved(catalogue, QStringLiteral("nofile.xlf"));
    QVERIFY(!text.contains("<file"));
    // Equal file, context and line: the reverse of the catalogue's order.
    QVERIFY2(text.indexOf(">Two<") < text.indexOf(">One<"), text.constData());
    QVERIFY2(text.contains("\n  <group restype=\"x-gettext-domain\" resname=\"A\">\n    <trans-unit"),
             text.constData());
    // A language without known plural rules still gets one unit, with an empty target.
    const int id = firstId(text, "msg");
    QVERIFY2(text.contains("<trans-unit id=\"msg" + QByteArray::number(id + 2) + "[0]\">"), text.constData());
    QVERIFY(!text.contains("[1]"));

    TranslationCatalog read;
    QVERIFY(read.load(path(QStringLiteral("nofile.xlf"))));
    QCOMPARE(read.messages().size(), 3);
    QCOMPARE(read.languageCode(), QString());
}

void TestXliff::roundTrip_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("plural");

    QTest::newRow("plain") << QByteArray("Main") << QByteArray("Open") << QByteArray("verb") << false
                           << QStringList{"Ouvrir"} << 1 << false;
    QTest::newRow("latin-1 keys") << QByteArray("Caf\xe9") << QByteArray("Th\xe9 & \"lait\"") << QByteArray() << false
                                  << QStringList{QStringLiteral("Th\u00e9 \u0436")} << 0 << false;
    QTest::newRow("beyond latin-1 keys") << QByteArray("\xd0\x93\xd0\xbb\xd0\xb0\xd0\xb2")
                                         << QByteArray("\xe2\x82\xac \xd0\xb8 \xe6\x97\xa5") << QByteArray("\xce\xb1")
                                         << true << QStringList{QStringLiteral("\u20ac")} << 1 << false;
    QTest::newRow("control characters") << QByteArray("C") << QByteArray("a\tb\nc\rd\x07") << QByteArray() << false
                                        << QStringList{QStringLiteral("x\ny")} << 1 << false;
    QTest::newRow("obsolete") << QByteArray("C") << QByteArray("Old") << QByteArray() << false << QStringList{"Vieux"}
                              << 2 << false;
    QTest::newRow("plural") << QByteArray("C") << QByteArray("%n file(s)") << QByteArray() << false
                            << QStringList{"1 plik", "2 pliki", "5 plik\xc3\xb3w"} << 1 << true;
    QTest::newRow("plural with a comment") << QByteArray("C") << QByteArray("%n file(s)") << QByteArray("count")
                                           << false << QStringList{"1 plik", "2 pliki", "5 plik\xc3\xb3w"} << 1 << true;
}

void TestXliff::roundTrip()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, comment);
    QFETCH(bool, utf8);
    QFETCH(QStringList, translations);
    QFETCH(int, type);
    QFETCH(bool, plural);
    TranslationCatalog catalogue;
    catalogue.setLanguageCode(QStringLiteral("pl"));
    catalogue.insert(message(context, source, translations, CatalogMessage::Type(type), QStringLiteral("x.cpp"), 12,
                             comment, plural, utf8));
    QVERIFY(catalogue.save(path(QStringLiteral("round.xlf"))));

    DialogAnswerer answerer;
    TranslationCatalog read;
    QVERIFY(read.load(path(QStringLiteral("round.xlf"))));
    QVERIFY(answerer.messages().isEmpty());
    QCOMPARE(read.languageCode(), QStringLiteral("pl"));
    QCOMPARE(read.messages().size(), 1);
    const CatalogMessage back = read.messages().first();
    const CatalogMessage original = catalogue.messages().first();
    QCOMPARE(back.isUtf8(), original.isUtf8());
    QCOMPARE(read.decodeText(back.context(), back.isUtf8()), catalogue.decodeText(context, original.isUtf8()));
    QCOMPARE(read.decodeText(back.sourceText(), back.isUtf8()), catalogue.decodeText(source, original.isUtf8()));
    // A plural group's note, before its units, stays the message's comment.
    QCOMPARE(read.decodeText(back.comment(), back.isUtf8()), catalogue.decodeText(comment, original.isUtf8()));
    QCOMPARE(back.translations(), translations);
    QCOMPARE(int(back.type()), type);
    QCOMPARE(back.isNumerus(), plural);
    QCOMPARE(back.fileName(), QStringLiteral("x.cpp"));
    QCOMPARE(back.lineNumber(), 12);
}

// The comment tells a plural message from the plain one of the same text: both are read again,
// each with its translations.
void TestXliff::pluralBesideItsSingular()
{
    TranslationCatalog catalogue;
    catalogue.setLanguageCode(QStringLiteral("pl"));
    catalogue.insert(message("C", "%n file(s)", {"plik"}));
    catalogue.insert(message("C", "%n file(s)", {"1 plik", "2 pliki", "5 plik\xc3\xb3w"}, CatalogMessage::Finished,
                             QString(), -1, "count", true));
    QVERIFY(catalogue.save(path(QStringLiteral("both.xlf"))));
    TranslationCatalog read;
    QVERIFY(read.load(path(QStringLiteral("both.xlf"))));
    QCOMPARE(read.messages().size(), 2);
    for (const CatalogMessage &back : read.messages()) {
        QCOMPARE(back.comment(), back.isNumerus() ? QByteArray("count") : QByteArray());
        QCOMPARE(back.translations().size(), back.isNumerus() ? 3 : 1);
    }
}

void TestXliff::unnamedControlCharacters()
{
    // Only those a placeholder names can come back; the others would leave a file that never
    // reads again, so they are left out.
    TranslationCatalog catalogue;
    const QByteArray source = QByteArray("a") + char(1) + "b\x1f\n";
    const QString translation = QStringLiteral("x") + QChar(2) + QStringLiteral("y");
    catalogue.insert(message("C", source, {translation}));
    QVERIFY(catalogue.save(path(QStringLiteral("controls.xlf"))));
    DialogAnswerer answerer;
    TranslationCatalog read;
    QVERIFY(read.load(path(QStringLiteral("controls.xlf"))));
    QVERIFY(answerer.messages().isEmpty());
    QCOMPARE(read.messages().first().sourceText(), QByteArray("ab\n"));
    QCOMPARE(read.messages().first().translation(), QStringLiteral("xy"));
}

void TestXliff::readingRules_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QList<int>>("types");

    QTest::newRow("white space runs")
        << xliffFile("<trans-unit id=\"1\"><source>a  b</source><target state=\"final\">x</target></trans-unit>"
                     "<trans-unit id=\"2\"><source>  x\n\t</source><target>y</target></trans-unit>")
        << QStringList{"a b", " x "} << QList<int>{1, 1};
    // A comment, or the line ends beside an entity, hand the parser's text over in pieces.
    QTest::newRow("white space run in pieces")
        << xliffFile(
               "<trans-unit id=\"1\"><source>a <!-- c --> b</source><target state=\"final\">x</target></trans-unit>"
               "<trans-unit id=\"2\"><source>c \n&amp;\n d</source><target>y</target></trans-unit>")
        << QStringList{"a b", "c & d"} << QList<int>{1, 1};
    QTest::newRow("state carried on")
        << xliffFile("<trans-unit id=\"1\"><source>A</source><target>a</target></trans-unit>"
                     "<trans-unit id=\"2\"><source>B</source><target state=\"new\">b</target></trans-unit>"
                     "<trans-unit id=\"3\"><source>C</source><target>c</target></trans-unit>"
                     "<trans-unit id=\"4\" translate=\"no\"><source>D</source><target>d</target></trans-unit>")
        << QStringList{"A", "B", "C", "D"} << QList<int>{1, 0, 0, 2};
    QTest::newRow("xliff 1.2 and an unknown escape")
        << xliffFile("<trans-unit id=\"1\"><source>a<ph id=\"p\" ctype=\"x-ch-x\">\\q</ph>b</source>"
                     "<target state=\"final\">t</target></trans-unit>",
                     "urn:oasis:names:tc:xliff:document:1.2")
        << QStringList{"aqb"} << QList<int>{1};
}

void TestXliff::readingRules()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, sources);
    QFETCH(QList<int>, types);
    QFile file(path(QStringLiteral("rules.xlf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    TranslationCatalog catalogue;
    QVERIFY(catalogue.load(file.fileName()));
    QStringList readSources;
    QList<int> readTypes;
    for (const CatalogMessage &message : catalogue.messages()) {
        readSources.append(QString::fromLatin1(message.sourceText()));
        readTypes.append(message.type());
        QCOMPARE(message.context(), QByteArray("Ctx"));
        QCOMPARE(message.fileName(), QStringLiteral("a.cpp"));
    }
    QCOMPARE(readSources, sources);
    QCOMPARE(readTypes, types);
    QCOMPARE(catalogue.languageCode(), QStringLiteral("fr"));
}

void TestXliff::hostile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("kept");
    const QByteArray unit = "<trans-unit id=\"1\"><source>A</source><target>a</target></trans-unit>";
    QTest::newRow("truncated") << xliffFile(unit).left(xliffFile(unit).indexOf("</group>")) << 1;
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16) << 0;
    QByteArray withNul = xliffFile(unit);
    withNul.insert(withNul.indexOf("<source>A") + 9, '\0');
    QTest::newRow("NUL byte") << withNul << 0;
    QTest::newRow("foreign namespace") << xliffFile(unit, "urn:example:other") << 0;
    QTest::newRow("entity bomb") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE xliff [<!ENTITY a \"aaaaaaaaaa\">"
                                               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                               "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>") +
                                        xliffFile(unit).mid(39).replace("<source>A", "<source>&c;")
                                 << 0;
    QTest::newRow("external entity") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE xliff [<!ENTITY x SYSTEM "
                                                   "\"file:///etc/passwd\">]>") +
                                            xliffFile(unit).mid(39).replace("<source>A", "<source>&x;")
                                     << 0;
    QTest::newRow("undefined entity") << xliffFile(unit).replace("<source>A", "<source>&nothing;") << 0;
    QTest::newRow("entity opening elements, used 3,000 times")
        << TestSupport::readData(QStringLiteral("xmlmapping/doctype-entity-nesting.xml")) << 0;
    QByteArray deep = xliffFile(unit);
    deep.insert(deep.indexOf("<trans-unit"), QByteArray("<group>").repeated(100000));
    QTest::newRow("deep nesting") << deep << 0;
}

void TestXliff::hostile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, kept);
    QFile file(path(QStringLiteral("hostile.xlf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    DialogAnswerer answerer;
    TranslationCatalog catalogue;
    QVERIFY(!catalogue.load(file.fileName()));
    QCOMPARE(answerer.messages().size(), 1);
    QVERIFY2(answerer.messageTexts().first().startsWith(QLatin1String("Parse error at line ")),
             qPrintable(answerer.messageTexts().first()));
    QCOMPARE(answerer.messageTexts().first(), catalogue.errorString());
    // What was read before the error stays.
    QCOMPARE(catalogue.messages().size(), kept);
}

void TestXliff::longLine()
{
    QByteArray content = xliffFile("<trans-unit id=\"1\"><source>" + QByteArray(50 * 1024 * 1024, 'w') +
                                   "</source><target>a</target></trans-unit>");
    QFile file(path(QStringLiteral("long.xlf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    content.clear();
    DialogAnswerer answerer;
    TranslationCatalog catalogue;
    QVERIFY(catalogue.load(file.fileName()));
    QVERIFY(answerer.messages().isEmpty());
    QCOMPARE(catalogue.messages().first().sourceText().size(), 50 * 1024 * 1024);
}

void TestXliff::failedWrites()
{
    TranslationCatalog catalogue;
    catalogue.insert(message("Main", "Open", {"Ouvrir"}, CatalogMessage::Finished, "main.cpp", 3));
    FailingDevice device(100);
    QVERIFY(device.open(QIODevice::WriteOnly));
    QVERIFY(!writeXliffFile(catalogue, &device));

    // A save that cannot finish keeps the file there was.
    for (int i = 0; i < 200; ++i)
        catalogue.insert(message("C", QByteArray::number(i), {"a translation"}));
    const QString name = path(QStringLiteral("kept.xlf"));
    QFile old(name);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    {
        TestSupport::FileSizeLimit limit(4096);
        QVERIFY(limit.isActive());
        QVERIFY(!catalogue.save(name));
    }
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

QTEST_MAIN(TestXliff)
#include "tst_xliff.moc"
