/*
 * Writes compiled catalogues with Translator and TranslationCatalog and checks them from two
 * sides: QTranslator loads them and has to answer as expected, and a small parser takes the bytes
 * apart section by section. The lrelease tool of the installed Qt compiles the same source as a
 * reference. Files go into one temporary folder shared by the tests, each under a name of its own,
 * while checks of the bytes alone save into memory. Failing devices and a target that cannot be
 * created cover the error results.
 */
#include "failingdevice.h"
#include "translationcatalog.h"
#include "translator.h"

#include <QBuffer>
#include <QDataStream>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// Needed for the column of records in the layout test: Qt Test keeps its table cells as meta
// types, and a QList of a declared type is then known as well.
Q_DECLARE_METATYPE(MessageRecord)

// The compiled catalogues the program writes, read back by QTranslator beside Qt's own lrelease.
class TestCompiledCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answersLikeLrelease();
    void pluralFormsThroughTranslate();
    void contextTableSizes_data();
    void contextTableSizes();
    void layoutBytes_data();
    void layoutBytes();
    void compactKeysOfNeighbours();
    void failedWritesReported();

private:
    QString write(const QString &name, const QByteArray &text);
    bool lrelease(const QString &ts, const QString &qm);
    bool release(const QString &ts, const QString &qm);

    QTemporaryDir m_dir;
};

namespace
{

// A compiled file begins with these 16 bytes and its sections follow directly. A full release
// without messages consists of nothing else.
const QByteArray magic = QByteArray::fromHex("3cb86418caef9c95cd211cbf60a1bddd");

// Every message kind the release meets: contexts sharing a hash, a comment, plurals of three
// forms, an empty translation, an untranslated one, a non-ASCII source.
const char sampleTs[] = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>Alpha</name>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Open</source>
        <comment>verb</comment>
        <translation>Otwieraj</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation></translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Café</source>
        <translation>Kawiarnia</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n plik</numerusform>
            <numerusform>%n pliki</numerusform>
            <numerusform>%n plików</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Beta</name>
    <message>
        <source>Open</source>
        <translation>Otwórz plik</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
</TS>
)";

// One lookup as QTranslator takes it. The pointers refer to string literals, so nothing here needs
// freeing.
struct Key {
    const char *context;
    const char *source;
    const char *comment;
};

// The sections of a compiled file by tag; an empty map when the magic is wrong.
QMap<int, QByteArray> sections(const QByteArray &bytes)
{
    QMap<int, QByteArray> found;
    if (!bytes.startsWith(magic))
        return found;
    // Behind the magic each section is a tag of one byte, a length of four bytes and that many
    // bytes of content. QDataStream reads big-endian by default, which is the byte order of the
    // file.
    QDataStream stream(bytes.mid(magic.size()));
    while (!stream.atEnd()) {
        quint8 tag = 0;
        quint32 length = 0;
        stream >> tag >> length;
        QByteArray section(int(length), '\0');
        // A section cut short empties the whole result, so a truncated file cannot pass for one
        // that merely lacks a section.
        if (stream.readRawData(section.data(), int(length)) != int(length))
            return {};
        found.insert(tag, section);
    }
    return found;
}

// Saves into memory. A failed save gives an empty array, in which sections() finds nothing, so the
// checks of the callers fail too.
QByteArray saved(Translator &translator, Translator::ReleaseMode mode)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!translator.save(&buffer, mode))
        return {};
    return buffer.data();
}

} // namespace

void TestCompiledCatalogue::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Gives an empty path when the file cannot be opened or is written short. The file is closed on
// return, so its content is on disk before another program or QTranslator reads it.
QString TestCompiledCatalogue::write(const QString &name, const QByteArray &text)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    return path;
}

bool TestCompiledCatalogue::lrelease(const QString &ts, const QString &qm)
{
    QProcess process;
    process.start(QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease"),
                  {QStringLiteral("-silent"), QStringLiteral("-compress"), ts, QStringLiteral("-qm"), qm});
    // waitForFinished() is false both when the tool does not start and when it runs past the
    // default limit of 30 seconds. The exit status is asked before the code because the code means
    // nothing after a crash.
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool TestCompiledCatalogue::release(const QString &ts, const QString &qm)
{
    TranslationCatalog catalogue;
    // Nothing is written unless the source was loaded, so a broken source shows up as a failure
    // and not as an empty catalogue.
    return catalogue.load(ts) && catalogue.release(qm, false, false, Translator::ReleaseCompact);
}

void TestCompiledCatalogue::answersLikeLrelease()
{
    const QString ts = write(QStringLiteral("sample_pl.ts"), sampleTs);
    const QString ours = m_dir.filePath(QStringLiteral("ours.qm"));
    const QString theirs = m_dir.filePath(QStringLiteral("theirs.qm"));
    QVERIFY(release(ts, ours));
    QVERIFY(lrelease(ts, theirs));
    QTranslator own;
    QTranslator reference;
    QVERIFY(own.load(ours));
    QVERIFY(reference.load(theirs));

    // Neither file has to know every key. The answer of the reference is the expected one, for
    // hits as well as for an unknown comment, source or context and for an empty context.
    const QList<Key> keys = {{"Alpha", "Open", ""},    {"Alpha", "Open", "verb"}, {"Alpha", "Open", "noun"},
                             {"Alpha", "Empty", ""},   {"Alpha", "Later", ""},    {"Alpha", "Café", ""},
                             {"Beta", "Open", ""},     {"Beta", "Close", ""},     {"Gamma", "Open", ""},
                             {"Alpha", "Missing", ""}, {"", "Open", ""}};
    for (const Key &key : keys)
        QVERIFY2(own.translate(key.context, key.source, key.comment) ==
                     reference.translate(key.context, key.source, key.comment),
                 qPrintable(QStringLiteral("%1/%2/%3: %4 against %5")
                                .arg(key.context, QString::fromUtf8(key.source), key.comment,
                                     own.translate(key.context, key.source, key.comment),
                                     reference.translate(key.context, key.source, key.comment))));
    // The texts are also compared with fixed values, since two files that both answer nothing
    // would agree in the loop. That loop cannot tell an empty translation from a missing one
    // either, because QString treats null and empty as equal; isNull() below does.
    QCOMPARE(own.translate("Alpha", "Café"), QStringLiteral("Kawiarnia"));
    QCOMPARE(own.translate("Alpha", "Open", "verb"), QStringLiteral("Otwieraj"));
    QCOMPARE(own.translate("Beta", "Open"), QStringLiteral("Otwórz plik"));
    QVERIFY(own.translate("Alpha", "Empty").isEmpty());
    // Untranslated: no empty text in its place, the source shows.
    QVERIFY(own.translate("Alpha", "Later").isNull());
    QVERIFY(own.translate("Gamma", "Open").isNull());
    // A source known only under another context: lrelease keeps every key, our compact records
    // alone in their hash keep none, so the hash answers.
    QVERIFY(reference.translate("Beta", "Café").isNull());
    QCOMPARE(own.translate("Beta", "Café"), QStringLiteral("Kawiarnia"));

    // The files differ (lrelease orders contexts otherwise and keeps more keys) yet both hold
    // every section the look-ups need.
    QFile a(ours);
    QVERIFY(a.open(QIODevice::ReadOnly));
    const QMap<int, QByteArray> found = sections(a.readAll());
    QVERIFY(found.contains(0x42) && found.contains(0x69) && found.contains(0x2f) && found.contains(0x88));
}

void TestCompiledCatalogue::pluralFormsThroughTranslate()
{
    const QString ts = write(QStringLiteral("plural_pl.ts"), sampleTs);
    const QString ours = m_dir.filePath(QStringLiteral("plural.qm"));
    QVERIFY(release(ts, ours));
    QTranslator own;
    QVERIFY(own.load(ours));
    // Plural lookups go through the application because QCoreApplication::translate() puts the
    // number in place of %n, which QTranslator by itself does not do. It asks installed
    // translators only.
    QVERIFY(QCoreApplication::installTranslator(&own));
    // Polish has three forms: 1 takes the first, 3 the second and 5 the third. 22 goes with 3
    // because it ends in 2 and is not 12, so a rule that merely compared sizes would fail on it.
    QCOMPARE(QCoreApplication::translate("Alpha", "%n file(s)", nullptr, 1), QStringLiteral("1 plik"));
    QCOMPARE(QCoreApplication::translate("Alpha", "%n file(s)", nullptr, 3), QStringLiteral("3 pliki"));
    QCOMPARE(QCoreApplication::translate("Alpha", "%n file(s)", nullptr, 5), QStringLiteral("5 plików"));
    QCOMPARE(QCoreApplication::translate("Alpha", "%n file(s)", nullptr, 22), QStringLiteral("22 pliki"));
    QCOMPARE(QCoreApplication::translate("Alpha", "Café"), QStringLiteral("Kawiarnia"));
    QVERIFY(QCoreApplication::removeTranslator(&own));
}

void TestCompiledCatalogue::contextTableSizes_data()
{
    QTest::addColumn<int>("contexts");
    QTest::addColumn<int>("tableSize");
    // The rows 59 and 60, and likewise 749 and 750, sit on either side of a step in the table
    // size, so a bound moved by one breaks a row.
    QTest::newRow("59") << 59 << 151;
    QTest::newRow("60") << 60 << 503;
    QTest::newRow("749") << 749 << 1511;
    QTest::newRow("750") << 750 << 5003;
}

void TestCompiledCatalogue::contextTableSizes()
{
    QFETCH(int, contexts);
    QFETCH(int, tableSize);
    Translator translator;
    // All messages share one source text and therefore one hash, so the context alone tells them
    // apart. Each has a translation of its own, which shows when a lookup ends at the wrong
    // context.
    for (int i = 0; i < contexts; ++i)
        QVERIFY(translator.insertMessage(MessageRecord("Context" + QByteArray::number(i), "Source", "", "", QString(),
                                                       -1, {QStringLiteral("T%1").arg(i)})));
    const QByteArray bytes = saved(translator, Translator::ReleaseCompact);
    const QByteArray table = sections(bytes).value(0x2f);
    // Two bytes for the size and two for each bucket come first, which makes 2 + 2 * 151 = 304
    // bytes for the smallest table; the context names have to follow after that.
    QVERIFY(table.size() > 2 + 2 * tableSize);
    // The size is stored with the high byte first: 503 is the bytes 1 and 247, and 1 * 256 + 247
    // gives 503 again.
    QCOMPARE(int(quint8(table.at(0))) << 8 | quint8(table.at(1)), tableSize);

    const QString path = write(QStringLiteral("contexts%1.qm").arg(contexts), bytes);
    QTranslator loaded;
    QVERIFY(loaded.load(path));
    for (int i = 0; i < contexts; ++i)
        QCOMPARE(loaded.translate(QByteArray("Context" + QByteArray::number(i)).constData(), "Source"),
                 QStringLiteral("T%1").arg(i));
    // The source text is in the file under every other context, so null here means that the
    // unknown context itself was turned down.
    QVERIFY(loaded.translate("Elsewhere", "Source").isNull());
}

void TestCompiledCatalogue::layoutBytes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<MessageRecord>>("records");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("section");

    // The table of a catalogue without contexts: the size 151 in two bytes, 302 zero bytes for the
    // buckets and two more that open the pool. That is 306 bytes, or 0x132, the length given in
    // the section header of the row below.
    QByteArray emptyTable = QByteArray::fromHex("0097") + QByteArray(151 * 2 + 2, '\0');
    // A section of -1 asks for the whole file to be compared instead of one section.
    QTest::newRow("empty compact") << int(Translator::ReleaseCompact) << QList<MessageRecord>()
                                   << QByteArray(magic + QByteArray::fromHex("2f00000132") + emptyTable) << -1;
    QTest::newRow("empty full") << int(Translator::ReleaseFull) << QList<MessageRecord>() << magic << -1;
    // A lone message carries no key: its translation, then the end byte.
    QTest::newRow("null translation") << int(Translator::ReleaseCompact)
                                      << QList<MessageRecord>{MessageRecord("C", "S", "", "", QString(), -1,
                                                                            {QString()})}
                                      << QByteArray::fromHex("03ffffffff01") << 0x69;
    // The full form keeps every key even for a lone message, and the empty comment is written with
    // length 0 instead of being left out.
    QTest::newRow("full keys")
        << int(Translator::ReleaseFull)
        << QList<MessageRecord>{MessageRecord("C", "S", "", "", QString(), -1, {QStringLiteral("t")})}
        << QByteArray::fromHex("030000000200740800000000060000000153070000000143") + QByteArray::fromHex("01") << 0x69;
    // The length of a context name has a single byte, so the 300 bytes are cut to 255: one length
    // byte of 255 and the first 255 bytes of the name.
    const QByteArray longContext(300, 'x');
    QTest::newRow("300-byte context") << int(Translator::ReleaseCompact)
                                      << QList<MessageRecord>{MessageRecord(longContext, "S", "", "", QString(), -1,
                                                                            {QStringLiteral("t")})}
                                      << QByteArray(QByteArray(1, char(255)) + QByteArray(255, 'x')) << 0x2f;
}

void TestCompiledCatalogue::layoutBytes()
{
    QFETCH(int, mode);
    QFETCH(QList<MessageRecord>, records);
    QFETCH(QByteArray, expected);
    QFETCH(int, section);
    Translator translator;
    for (const MessageRecord &record : qAsConst(records))
        QVERIFY(translator.insertMessage(record));
    // The mode travels through the table as an int and is turned back into the enum here.
    const QByteArray bytes = saved(translator, Translator::ReleaseMode(mode));
    if (section < 0) {
        QCOMPARE(bytes.toHex(), expected.toHex());
        return;
    }
    const QByteArray found = sections(bytes).value(section);
    if (section == 0x2f) {
        // The pool follows the 151 bucket entries and its two leading zero bytes.
        const QByteArray pool = found.mid(2 + 151 * 2 + 2);
        QCOMPARE(pool.left(expected.size()).toHex(), expected.toHex());
        // The expected entry has 1 + 255 = 256 bytes and the pool 258, so besides the entry there
        // is room for two bytes and none for the 45 bytes that were cut off.
        QCOMPARE(pool.size(), expected.size() + 2);
    } else {
        QCOMPARE(found.toHex(), expected.toHex());
    }
}

void TestCompiledCatalogue::compactKeysOfNeighbours()
{
    // The hash runs over source text and comment together: "ab" + "c" and "a" + "bc" share it.
    const QByteArray first("C");
    Translator translator;
    QVERIFY(translator.insertMessage(MessageRecord(first, "ab", "c", "", QString(), -1, {QStringLiteral("one")})));
    QVERIFY(translator.insertMessage(MessageRecord(first, "a", "bc", "", QString(), -1, {QStringLiteral("two")})));
    QVERIFY(translator.insertMessage(MessageRecord("D", "zzz", "", "", QString(), -1, {QStringLiteral("three")})));
    // Records differing only in the translator's note: the first keeps no key, the second all.
    QVERIFY(translator.insertMessage(MessageRecord("E", "q", "n", "x", QString(), -1, {QStringLiteral("four")})));
    QVERIFY(translator.insertMessage(MessageRecord("E", "q", "n", "y", QString(), -1, {QStringLiteral("five")})));
    const QByteArray messages = sections(saved(translator, Translator::ReleaseCompact)).value(0x69);
    // In order "a"+"bc" before "ab"+"c" (same hash and context, source "a" first): the first
    // keeps source text and context (level 3), the second its context only (level 2), neither
    // its comment; the lone one no key at all.
    QDataStream stream(messages);
    QString text;
    QByteArray key;
    quint8 tag = 0;
    QList<QByteArray> parts;
    while (!stream.atEnd()) {
        stream >> tag;
        if (tag == 0x03) {
            stream >> text;
            parts << "T:" + text.toUtf8();
        } else if (tag == 0x01) {
            parts << "end";
        } else {
            stream >> key;
            parts << QByteArray::number(tag) + ":" + key;
        }
    }
    // The records become one line such as "T:two 6:a 7:C end", where 6 is the source text, 7 the
    // context and 8 the comment. Each group of neighbours is searched for on its own, so the order
    // in which different hashes follow each other does not matter.
    const QByteArray joined = parts.join(' ');
    QVERIFY2(joined.contains("T:two 6:a 7:C end T:one 7:C end"), joined.constData());
    QVERIFY2(joined.contains("T:three end"), joined.constData());
    QVERIFY2(joined.contains("T:four end T:five 8:n 6:q 7:E end"), joined.constData());
    // Neither comment is needed to tell the first two records apart, since their source texts
    // already differ.
    QVERIFY2(!joined.contains("8:c") && !joined.contains("8:bc"), joined.constData());
}

void TestCompiledCatalogue::failedWritesReported()
{
    Translator translator;
    QVERIFY(translator.insertMessage(MessageRecord("C", "S", "", "", QString(), -1, {QStringLiteral("t")})));
    FailingDevice device(20);
    QVERIFY(device.open(QIODevice::WriteOnly));
    QVERIFY(!translator.save(&device, Translator::ReleaseCompact));

    // The release reports the device's failure, and a target it cannot create.
    const QString ts = write(QStringLiteral("kept_pl.ts"), sampleTs);
    TranslationCatalog catalogue;
    QVERIFY(catalogue.load(ts));
    // This name hides the helper release() of the class until the end of the function; the calls
    // below go to the catalogue's own method.
    FailingDevice release(100);
    QVERIFY(release.open(QIODevice::WriteOnly));
    QVERIFY(!catalogue.release(&release, false, false, Translator::ReleaseCompact));
    // The folder "missing" is never created, so the file cannot be opened for writing and the
    // release has to say so.
    QVERIFY(!catalogue.release(m_dir.filePath(QStringLiteral("missing/kept.qm")), false, false,
                               Translator::ReleaseCompact));
}

// Translators need no more than a QCoreApplication, so the test also runs on a machine without a
// display.
QTEST_GUILESS_MAIN(TestCompiledCatalogue)
#include "tst_compiledcatalogue.moc"
