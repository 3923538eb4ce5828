#include "catalogmessage.h"
#include "translator.h"

#include <QBuffer>
#include <QDataStream>
#include <QtTest>

// The message records of translation files: the lookup hash, the UTF-8 flag, the two orders,
// the prefix level, one compiled record's bytes, and the plural forms a language needs.
class TestMessageRecord : public QObject
{
    Q_OBJECT
private slots:
    void hash_data();
    void hash();
    void construction();
    void utf8Flag_data();
    void utf8Flag();
    void compiledOrder();
    void compiledRecord_data();
    void compiledRecord();
    void catalogueOrder();
    void languageAndCountry_data();
    void languageAndCountry();
    void normalizedTranslations_data();
    void normalizedTranslations();
    void translatorLookups();
};

namespace
{
CatalogMessage message(const QByteArray &context, const QByteArray &source, const QByteArray &comment = {},
                       bool utf8 = false, bool numerus = false, const QStringList &translations = {})
{
    return CatalogMessage(context, source, comment, QByteArray(), QString(), -1, translations, utf8,
                          CatalogMessage::Finished, numerus);
}
} // namespace

void TestMessageRecord::hash_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<uint>("hash");
    QTest::newRow("empty") << QByteArray() << 1u;
    QTest::newRow("a") << QByteArray("a") << 0x61u;
    QTest::newRow("ab") << QByteArray("ab") << 0x672u;
    // Bytes are taken unsigned; the top nibble never survives.
    QTest::newRow("high bytes") << QByteArray("\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8") << 0x0edcca78u;
    QTest::newRow("up to the first zero") << QByteArray("a\0b", 3) << 0x61u;
}

void TestMessageRecord::hash()
{
    QFETCH(QByteArray, text);
    QFETCH(uint, hash);
    QCOMPARE(MessageRecord::elfHash(text), quint32(hash));
}

void TestMessageRecord::construction()
{
    const MessageRecord record(QByteArray(), "Hello", QByteArray(), QByteArray(), QString(), -1, {});
    QVERIFY(!record.context().isNull());
    QVERIFY(record.context().isEmpty());
    QVERIFY(!record.comment().isNull());
    QCOMPARE(record.hash(), MessageRecord::elfHash("Hello"));
    const MessageRecord commented("C", "Hello", "greeting", QByteArray(), QString(), -1, {});
    QCOMPARE(commented.hash(), MessageRecord::elfHash("Hellogreeting"));
    QCOMPARE(MessageRecord().hash(), 0u);
    QCOMPARE(MessageRecord().lineNumber(), -1);
}

void TestMessageRecord::utf8Flag_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("high byte, wanted") << QByteArray("C") << QByteArray("caf\xc3\xa9") << true << true;
    QTest::newRow("high byte, not wanted") << QByteArray("C") << QByteArray("caf\xc3\xa9") << false << false;
    QTest::newRow("ASCII only") << QByteArray("C") << QByteArray("cafe") << true << false;
    // Any of the four key texts counts, the context too.
    QTest::newRow("in the context") << QByteArray("Men\xc3\xbc") << QByteArray("cafe") << true << true;
}

void TestMessageRecord::utf8Flag()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(bool, wanted);
    QFETCH(bool, utf8);
    QCOMPARE(message(context, source, {}, wanted).isUtf8(), utf8);
}

void TestMessageRecord::compiledOrder()
{
    const MessageRecord a("C", "Hello", "one", QByteArray(), QString(), -1, {});
    MessageRecord b("C", "Hello", "two", QByteArray(), QString(), -1, {});
    // Same source text and hash computed over text and comment: the hashes differ.
    QCOMPARE(a.prefixLevel(b), a.hash() == b.hash() ? 3 : 0);
    // Equal hash, context and source text; different comments.
    const MessageRecord c("C", "ab", "", QByteArray(), QString(), -1, {});
    const MessageRecord d("C", "a", "b", QByteArray(), QString(), -1, {});
    QCOMPARE(c.hash(), d.hash());
    QCOMPARE(c.prefixLevel(d), 2);
    const MessageRecord e("D", "ab", "", QByteArray(), QString(), -1, {});
    QCOMPARE(c.prefixLevel(e), 1);
    QCOMPARE(c.prefixLevel(c), 4);
    // Hash first, then context, source text, comment; strict both ways.
    QVERIFY(c < e);
    QVERIFY(!(e < c));
    QVERIFY(d < c);
    QVERIFY(!(c < c));
    const MessageRecord small("C", "a", "", QByteArray(), QString(), -1, {});
    QVERIFY(small < c);
    QVERIFY(c.compiledEquals(MessageRecord("C", "ab", "", QByteArray(), QString(), 7, {"x"})));
    QVERIFY(!c.compiledEquals(d));
    // Without source text: found by context, comments and location.
    const MessageRecord located("C", "", "n", QByteArray(), QStringLiteral("a.cpp"), 3, {});
    QVERIFY(located.compiledEquals(MessageRecord("C", "other", "n", QByteArray(), QStringLiteral("a.cpp"), 3, {})));
    QVERIFY(!located.compiledEquals(MessageRecord("C", "other", "n", QByteArray(), QStringLiteral("a.cpp"), 4, {})));
}

void TestMessageRecord::compiledRecord_data()
{
    QTest::addColumn<bool>("strip");
    QTest::addColumn<int>("prefix");
    QTest::addColumn<QByteArray>("keys");
    const QByteArray comment = QByteArray::fromHex("08000000016e");
    const QByteArray source = QByteArray::fromHex("060000000148");
    const QByteArray context = QByteArray::fromHex("070000000143");
    QTest::newRow("whole") << false << 0 << comment + source + context;
    QTest::newRow("prefix 4") << true << 4 << comment + source + context;
    QTest::newRow("prefix 3") << true << 3 << source + context;
    QTest::newRow("prefix 2") << true << 2 << context;
    QTest::newRow("prefix 1") << true << 1 << QByteArray();
}

void TestMessageRecord::compiledRecord()
{
    QFETCH(bool, strip);
    QFETCH(int, prefix);
    QFETCH(QByteArray, keys);
    const MessageRecord record("C", "H", "n", QByteArray(), QString(), -1, {QStringLiteral("T"), QString()});
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    record.write(stream, strip, prefix);
    // Translations as the stream's strings (a null one as 0xffffffff), the kept keys, then the end tag.
    const QByteArray translations = QByteArray::fromHex("03000000020054") + QByteArray::fromHex("03ffffffff");
    QCOMPARE(bytes.toHex(), (translations + keys + QByteArray::fromHex("01")).toHex());
}

void TestMessageRecord::catalogueOrder()
{
    const CatalogMessage absent;
    const CatalogMessage empty = message("", "");
    QVERIFY(absent < empty);
    QVERIFY(!(empty < absent));
    QVERIFY(!(absent == empty));
    // Absent and empty texts are the same once built from texts.
    QVERIFY(message(QByteArray(), "a") == message("", "a"));
    QVERIFY(message("A", "z") < message("B", "a"));
    QVERIFY(message("A", "a", "x") < message("A", "a", "y"));
    QVERIFY(!(message("A", "a", "y") < message("A", "a", "x")));
    // Only the keys count.
    QVERIFY(message("A", "a") == message("A", "a", {}, true, true, {"t"}));
}

void TestMessageRecord::languageAndCountry_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("country");
    QTest::newRow("de") << "de" << int(QLocale::German) << int(QLocale::AnyCountry);
    QTest::newRow("de_CH") << "de_CH" << int(QLocale::German) << int(QLocale::Switzerland);
    QTest::newRow("pt_br") << "pt_br" << int(QLocale::Portuguese) << int(QLocale::Brazil);
    QTest::newRow("none") << "" << int(QLocale::C) << int(QLocale::AnyCountry);
}

void TestMessageRecord::languageAndCountry()
{
    QFETCH(QString, code);
    QFETCH(int, language);
    QFETCH(int, country);
    QLocale::Language foundLanguage = QLocale::AnyLanguage;
    QLocale::Country foundCountry = QLocale::Country(-1);
    ::languageAndCountry(code, &foundLanguage, &foundCountry);
    QCOMPARE(int(foundLanguage), language);
    QCOMPARE(int(foundCountry), country);
}

void TestMessageRecord::normalizedTranslations_data()
{
    QTest::addColumn<bool>("numerus");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("padded") << true << QStringList{"one"} << int(QLocale::Russian)
                            << QStringList{"one", QString(), QString()};
    QTest::newRow("cut") << true << QStringList{"a", "b", "c"} << int(QLocale::French) << QStringList{"a", "b"};
    QTest::newRow("C") << true << QStringList{"a", "b"} << int(QLocale::C) << QStringList{"a"};
    QTest::newRow("not plural") << false << QStringList{"a", "b"} << int(QLocale::Arabic) << QStringList{"a"};
    QTest::newRow("no rules") << true << QStringList{"a"} << int(QLocale::Marshallese) << QStringList();
}

void TestMessageRecord::normalizedTranslations()
{
    QFETCH(bool, numerus);
    QFETCH(QStringList, translations);
    QFETCH(int, language);
    QFETCH(QStringList, expected);
    const QStringList found = ::normalizedTranslations(message("C", "s", {}, false, numerus, translations),
                                                       QLocale::Language(language), QLocale::AnyCountry);
    QCOMPARE(found, expected);
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(found.at(i).isNull(), expected.at(i).isNull());
}

void TestMessageRecord::translatorLookups()
{
    Translator translator;
    QVERIFY(!translator.contains("C", "Hello", ""));
    QVERIFY(translator.lookupMessage("C", "Hello", "").sourceText().isNull());
    QVERIFY(translator.insertMessage(MessageRecord("C", "Hello", "", "", QString(), -1, {"Bonjour"})));
    QVERIFY(translator.insertMessage(MessageRecord("C", "", "n", "", QStringLiteral("a.cpp"), 4, {"x"})));
    QVERIFY(translator.contains("C", "Hello", ""));
    // A comment the translator does not know falls back on the message without one.
    QCOMPARE(translator.lookupMessage("C", "Hello", "unknown").translation(), QStringLiteral("Bonjour"));
    QVERIFY(!translator.contains("D", "Hello", ""));
    QVERIFY(translator.containsAt("C", "n", QStringLiteral("a.cpp"), 4));
    QVERIFY(!translator.containsAt("D", "n", QStringLiteral("a.cpp"), 4));
    // An equal record replaces the one held.
    QVERIFY(translator.insertMessage(MessageRecord("C", "Hello", "", "", QString(), -1, {"Salut"})));
    QCOMPARE(translator.lookupMessage("C", "Hello", "").translation(), QStringLiteral("Salut"));
    QCOMPARE(translator.messages().size(), 2);
    // Once saved, the records are gone into compiled bytes: changes are refused, not lost.
    QBuffer device;
    QVERIFY(device.open(QIODevice::WriteOnly));
    QVERIFY(translator.save(&device, Translator::ReleaseCompact));
    QTest::ignoreMessage(QtWarningMsg, "Translator: compiled data without its messages; the change is refused");
    QVERIFY(!translator.insertMessage(MessageRecord("C", "Bye", "", "", QString(), -1, {"Au revoir"})));
    QTest::ignoreMessage(QtWarningMsg, "Translator: compiled data without its messages; the change is refused");
    QVERIFY(!translator.save(&device, Translator::ReleaseCompact));
}

QTEST_MAIN(TestMessageRecord)
#include "tst_messagerecord.moc"
