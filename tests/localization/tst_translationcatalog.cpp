#include "dialoganswerer.h"
#include "testsupport.h"
#include "translationcatalog.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// TS files through the catalogue: what lrelease makes of a file read and written back equals
// what it makes of the original; the writer's escaping; the file order; hostile files; and a
// save that fails midway leaving the old file.
class TestTranslationCatalog : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void contextComment();
    void lupdateOutput();
    void escaping_data();
    void escaping();
    void keyBeyondLatin1();
    void fileOrder();
    void obsoleteAndPlurals();
    void hostile_data();
    void hostile();
    void hugeFile();
    void failedSave();

private:
    QString write(const QString &name, const QByteArray &content);
    QTemporaryDir m_dir;
};

namespace
{

// A TS file of the language with plain, commented, plural and context-comment messages.
QByteArray sample(const QString &language, int forms)
{
    QByteArray numerus;
    for (int i = 0; i < forms; ++i)
        numerus += "<numerusform>" + QByteArray::number(i) + " fichiers</numerusform>";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"" +
           language.toLatin1() +
           "\">\n<context><name>Main</name>"
           "<message><location filename=\"main.cpp\" line=\"3\"/><source>Open</source>"
           "<translation>Ouvrir</translation></message>"
           "<message><source>Open</source><comment>verb</comment><translation>Ouvre</translation></message>"
           "<message><source>Caf\xc3\xa9 &amp; \"tea\"</source><translation>Caf\xc3\xa9 &amp; "
           "th\xc3\xa9</translation></message>"
           "<message><source>Tab</source><translation>a<byte value=\"x9\"/>b</translation></message>"
           "<message numerus=\"yes\"><source>%n file(s)</source><translation>" +
           numerus +
           "</translation></message>"
           "<message><source>Later</source><translation type=\"unfinished\">Plus tard</translation></message>"
           "</context>\n<context><name>Other</name><message><source>Open</source>"
           "<translation>Ouvrir aussi</translation></message></context>\n</TS>\n";
}

struct Lookup {
    const char *context;
    const char *source;
    const char *comment;
};

const Lookup lookups[] = {{"Main", "Open", nullptr},           {"Main", "Open", "verb"},
                          {"Main", "Café & \"tea\"", nullptr}, {"Main", "Tab", nullptr},
                          {"Other", "Open", nullptr},          {"Main", "Later", nullptr},
                          {"Main", "%n file(s)", nullptr}};

bool compile(const QString &ts, QTranslator *translator)
{
    const QString qm = ts + QStringLiteral(".qm");
    return TestSupport::releaseCatalogue(ts, qm) && translator->load(qm);
}

} // namespace

QString TestTranslationCatalog::write(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

void TestTranslationCatalog::roundTrip_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("forms");
    QTest::newRow("Czech") << "cs" << 3;
    QTest::newRow("French") << "fr" << 2;
    QTest::newRow("Arabic") << "ar" << 6;
}

void TestTranslationCatalog::roundTrip()
{
    QFETCH(QString, language);
    QFETCH(int, forms);
    const QString original = write(language + QStringLiteral(".ts"), sample(language, forms));
    TranslationCatalog catalogue;
    QVERIFY(catalogue.load(original));
    QCOMPARE(catalogue.languageCode(), language);
    const QString saved = m_dir.filePath(language + QStringLiteral("-saved.ts"));
    QVERIFY(catalogue.save(saved));

    QTranslator before;
    QTranslator after;
    QVERIFY(compile(original, &before));
    QVERIFY(compile(saved, &after));
    for (const Lookup &lookup : lookups)
        QCOMPARE(after.translate(lookup.context, lookup.source, lookup.comment),
                 before.translate(lookup.context, lookup.source, lookup.comment));
    QCOMPARE(after.translate("Main", "Tab"), QStringLiteral("a\tb"));
    // Every count picks the same plural form.
    for (int n = 0; n <= 200; ++n)
        QCOMPARE(after.translate("Main", "%n file(s)", nullptr, n), before.translate("Main", "%n file(s)", nullptr, n));

    TranslationCatalog again;
    QVERIFY(again.load(saved));
    QCOMPARE(again.messages().size(), catalogue.messages().size());
}

void TestTranslationCatalog::contextComment()
{
    // A context's own comment is kept as a record of its own and written back in the context's head.
    const QString path = write(QStringLiteral("commented.ts"),
                               "<TS version=\"1.1\"><context><name>Main</name><comment>window texts</comment>"
                               "<message><source>Open</source><translation>Ouvrir</translation></message>"
                               "</context></TS>");
    TranslationCatalog catalogue;
    QVERIFY(catalogue.load(path));
    QCOMPARE(catalogue.messages().size(), 2);
    QVERIFY(catalogue.contains("Main", TranslationCatalog::contextCommentSource, "window texts"));
    QVERIFY(catalogue.save(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY2(content.contains("<context>\n    <name>Main</name>\n    <comment>window texts</comment>\n    <message>"),
             content.constData());
    QVERIFY(!content.contains(TranslationCatalog::contextCommentSource));
}

void TestTranslationCatalog::lupdateOutput()
{
    // The toolkit's own extraction of a small source, read and written back unchanged in substance.
    const QString source = write(QStringLiteral("greeter.cpp"),
                                 "#include <QCoreApplication>\n"
                                 "QString a() { return QCoreApplication::translate(\"Greeter\", \"Hello\"); }\n"
                                 "QString b(int n) { return QCoreApplication::translate(\"Greeter\", \"%n file(s)\", "
                                 "\"count\", n); }\n");
    const QString ts = m_dir.filePath(QStringLiteral("greeter_cs.ts"));
    QProcess lupdate;
    lupdate.start(QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate"),
                  {QStringLiteral("-silent"), source, QStringLiteral("-target-language"), QStringLiteral("cs"),
                   QStringLiteral("-ts"), ts});
    QVERIFY(lupdate.waitForFinished());
    QCOMPARE(lupdate.exitCode(), 0);
    TranslationCatalog catalogue;
    QVERIFY(catalogue.load(ts));
    QCOMPARE(catalogue.languageCode(), QStringLiteral("cs"));
    const CatalogMessage plural = catalogue.find("Greeter", "%n file(s)", "count");
    QVERIFY(plural.isNumerus());
    QCOMPARE(plural.type(), CatalogMessage::Unfinished);
    QCOMPARE(QFileInfo(plural.fileName()), QFileInfo(source));
    QCOMPARE(plural.lineNumber(), 3);

    // Translated here, then compiled by the toolkit: each count gets its form.
    CatalogMessage translated = plural;
    translated.setTranslations({"f0", "f1", "f2"});
    translated.setType(CatalogMessage::Finished);
    catalogue.insert(translated);
    const QString saved = m_dir.filePath(QStringLiteral("greeter_cs-saved.ts"));
    QVERIFY(catalogue.save(saved));
    QTranslator translator;
    QVERIFY(compile(saved, &translator));
    QCOMPARE(translator.translate("Greeter", "%n file(s)", "count", 1), QStringLiteral("f0"));
    QCOMPARE(translator.translate("Greeter", "%n file(s)", "count", 3), QStringLiteral("f1"));
    QCOMPARE(translator.translate("Greeter", "%n file(s)", "count", 5), QStringLiteral("f2"));
    TranslationCatalog reread;
    QVERIFY(reread.load(saved));
    QCOMPARE(reread.find("Greeter", "%n file(s)", "count").lineNumber(), 3);
    QCOMPARE(QFileInfo(reread.find("Greeter", "%n file(s)", "count").fileName()), QFileInfo(source));
}

void TestTranslationCatalog::escaping_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("tab") << "a\tb" << QByteArray("a<byte value=\"x9\"/>b");
    QTest::newRow("carriage return") << "a\rb" << QByteArray("a<byte value=\"xd\"/>b");
    QTest::newRow("ampersand") << "a & b" << QByteArray("a &amp; b");
    QTest::newRow("less than") << "a < b" << QByteArray("a &lt; b");
    QTest::newRow("quotes") << "\"it's\"" << QByteArray("&quot;it&apos;s&quot;");
    QTest::newRow("beyond Latin-1") << QStringLiteral("\u03a9") << QByteArray("\xce\xa9");
}

void TestTranslationCatalog::escaping()
{
    QFETCH(QString, translation);
    QFETCH(QByteArray, written);
    TranslationCatalog catalogue;
    catalogue.insert(CatalogMessage("C", "caf\xe9", "", "", m_dir.filePath(QString::fromUtf8("a&b \xc3\xa9.cpp")), 4,
                                    {translation}, false, CatalogMessage::Finished, false));
    const QString path = m_dir.filePath(QStringLiteral("escaping.ts"));
    QVERIFY(catalogue.save(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY2(content.contains("<translation>" + written + "</translation>"), content.constData());
    // A Latin-1 key text goes out as a character reference; the file name is escaped.
    QVERIFY(content.contains("<source>caf&#xe9;</source>"));
    QVERIFY(content.contains("filename=\"a&amp;b \xc3\xa9.cpp\""));
    TranslationCatalog reread;
    QVERIFY(reread.load(path));
    const CatalogMessage message = reread.find("C", "caf\xe9", "");
    QCOMPARE(message.translation(), translation);
    QCOMPARE(message.fileName(), m_dir.filePath(QString::fromUtf8("a&b \xc3\xa9.cpp")));
}

void TestTranslationCatalog::keyBeyondLatin1()
{
    // No encoding attribute, yet a source text Latin-1 cannot hold: kept as UTF-8, not as "?".
    const QString path = write(QStringLiteral("greek.ts"),
                               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TS version=\"2.1\" language=\"el\">"
                               "<context><name>C</name><message><source>\xce\xa9 caf\xc3\xa9</source>"
                               "<translation>x</translation></message></context></TS>");
    TranslationCatalog catalogue;
    QVERIFY(catalogue.load(path));
    const QList<CatalogMessage> messages = catalogue.messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().isUtf8());
    QCOMPARE(catalogue.decodeText(messages.first().sourceText(), true), QStringLiteral("\u03a9 caf\u00e9"));
    QVERIFY(catalogue.save(path));
    TranslationCatalog reread;
    QVERIFY(reread.load(path));
    QCOMPARE(reread.messages().first().sourceText(), messages.first().sourceText());
}

void TestTranslationCatalog::fileOrder()
{
    TranslationCatalog catalogue;
    const auto message = [](const QByteArray &context, const QByteArray &source, const QString &translation) {
        return CatalogMessage(context, source, "", "", QString(), -1, {translation}, false, CatalogMessage::Finished,
                              false);
    };
    catalogue.insert(message("B", "second", "1"));
    catalogue.insert(message("A", "first", "1"));
    catalogue.insert(message("B", "third", "1"));
    // The same keys again: replaces the record, keeps its place.
    catalogue.insert(message("B", "second", "2"));
    QStringList order;
    for (const CatalogMessage &each : catalogue.messages())
        order << QString::fromLatin1(each.sourceText()) + each.translation();
    QCOMPARE(order, (QStringList{"second2", "first1", "third1"}));
    QVERIFY(catalogue.contains("B", "second", QByteArray()));
    QVERIFY(!catalogue.contains("B", "second", "comment"));
}

void TestTranslationCatalog::obsoleteAndPlurals()
{
    TranslationCatalog catalogue;
    catalogue.setLanguageCode(QStringLiteral("ru"));
    catalogue.insert(
        CatalogMessage("C", "gone", "", "", QString(), -1, {QString()}, false, CatalogMessage::Obsolete, false));
    catalogue.insert(CatalogMessage("C", "kept", "", "", QString(), -1, {"k"}, false, CatalogMessage::Obsolete, false));
    catalogue.insert(CatalogMessage("C", "%n", "", "", QString(), -1, {"one"}, false, CatalogMessage::Finished, true));
    const QString path = m_dir.filePath(QStringLiteral("plurals.ts"));
    QVERIFY(catalogue.save(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(!content.contains("gone"));
    QVERIFY(content.contains("<translation type=\"obsolete\">k</translation>"));
    // Three forms for Russian, the missing two empty.
    QVERIFY2(content.contains("<numerusform>one</numerusform>\n            <numerusform></numerusform>\n"
                              "            <numerusform></numerusform>\n"),
             content.constData());
    QVERIFY(!content.contains("<location"));

    // A language without known rules keeps every form it has.
    catalogue.setLanguageCode(QStringLiteral("mh"));
    catalogue.insert(
        CatalogMessage("C", "%n", "", "", QString(), -1, {"a", "b"}, false, CatalogMessage::Finished, true));
    QVERIFY(catalogue.save(path));
    TranslationCatalog reread;
    QVERIFY(reread.load(path));
    QCOMPARE(reread.find("C", "%n", "").translations(), (QStringList{"a", "b"}));
    // Qt 5's lupdate marks messages gone from the sources "vanished": obsolete here.
    const QString vanished =
        write(QStringLiteral("vanished.ts"), "<TS version=\"2.1\"><context><name>C</name><message><source>v</source>"
                                             "<translation type=\"vanished\">x</translation></message></context></TS>");
    QVERIFY(reread.load(vanished));
    QCOMPARE(reread.find("C", "v", "").type(), CatalogMessage::Obsolete);
}

void TestTranslationCatalog::hostile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("unclosed elements") << QByteArray("<TS version=\"2.1\"><context><name>C</name><message>");
    QTest::newRow("entity bomb") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE TS [<!ENTITY a \"aaaaaaaaaa\">"
                                               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                               "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                                               "<TS><context><name>&c;</name></context></TS>");
    QTest::newRow("external entity") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE TS [<!ENTITY x SYSTEM "
                                                   "\"file:///etc/passwd\">]><TS><context><name>&x;</name>"
                                                   "</context></TS>");
    QTest::newRow("undefined entity") << QByteArray("<TS><context><name>&nothing;</name></context></TS>");
    QTest::newRow("entity opening elements, used 3,000 times")
        << TestSupport::readData(QStringLiteral("xmlmapping/doctype-entity-nesting.xml"));
    QTest::newRow("not XML") << QByteArray("\x00\x01\x02 garbage", 12);
}

void TestTranslationCatalog::hostile()
{
    QFETCH(QByteArray, content);
    const QString path = write(QStringLiteral("hostile.ts"), content);
    DialogAnswerer answerer;
    TranslationCatalog catalogue;
    QVERIFY(!catalogue.load(path));
    // One message, through the dialog seam.
    QCOMPARE(answerer.messageTexts().size(), 1);
    QVERIFY2(answerer.messageTexts().first().startsWith(QStringLiteral("Parse error at line ")),
             qPrintable(answerer.messageTexts().first()));
    for (const CatalogMessage &message : catalogue.messages())
        QVERIFY(!message.context().contains("root:"));
}

void TestTranslationCatalog::hugeFile()
{
    const QString path = m_dir.filePath(QStringLiteral("huge.ts"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Sparse: no disk is used.
    QVERIFY(file.resize(TranslationCatalog::maximumFileSize + 1));
    file.close();
    DialogAnswerer answerer;
    TranslationCatalog catalogue;
    QVERIFY(!catalogue.load(path));
    QCOMPARE(answerer.messageTexts().size(), 1);
    QVERIFY(catalogue.messages().isEmpty());
}

void TestTranslationCatalog::failedSave()
{
    TranslationCatalog catalogue;
    for (int i = 0; i < 200; ++i)
        catalogue.insert(CatalogMessage("C", QByteArray::number(i), "", "", QString(), -1, {"a translation"}, false,
                                        CatalogMessage::Finished, false));
    const QByteArray old = "<TS version=\"2.1\"></TS>\n";
    const QString path = write(QStringLiteral("full.ts"), old);
    {
        TestSupport::FileSizeLimit limit(4096);
        QVERIFY(limit.isActive());
        QVERIFY(!catalogue.save(path));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    QVERIFY(catalogue.save(path));
}

QTEST_MAIN(TestTranslationCatalog)
#include "tst_translationcatalog.moc"
