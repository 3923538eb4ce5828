/*
 * Checks that BiffText joins strings cut by a record's end, using small byte sequences written by
 * hand. A _data slot lists rows of hexadecimal records with the expected result; the slot of the
 * same name without the suffix fetches one row, has run() turn the records into bytes and append
 * them, and compares what comes back. The shared strings table and a lone string are tested apart,
 * as the table also tells whether it is complete.
 */
#include "bifftext.h"

#include <QTest>
#include <QTextCodec>

// The texts of a record and its CONTINUE records, as the Excel helper reads them where FreeXL
// cannot: record bodies written by hand, in hexadecimal, one a list item.
class TestBiffText : public QObject
{
    Q_OBJECT
private slots:
    void sharedStrings_data();
    void sharedStrings();
    void string_data();
    void string();

private:
    static BiffText run(const QStringList &records)
    {
        // The order of the list matters: a string cut at the end of one item goes on in the next.
        BiffText text;
        // fromHex skips the spaces between the fields.
        for (const QString &record : records)
            text.append(QByteArray::fromHex(record.toLatin1()));
        return text;
    }
};

void TestBiffText::sharedStrings_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("freexlReads");

    // An SST record starts with the strings' total and unique counts; a string is its character
    // count, a flags byte (0x01 16-bit, 0x04 phonetic data, 0x08 rich text), its characters.
    const QString greek = QStringLiteral("\u0395\u03bb");
    QTest::newRow("in one record") << QStringList{"0200000002000000 0200 00 6162 0100 00 e9"}
                                   << QStringList{"ab", QStringLiteral("\u00e9")} << true << true;
    // A record that goes on with characters starts with a flags byte of its own, here 00, which is
    // not one of the six characters.
    QTest::newRow("split once") << QStringList{"0100000001000000 0600 00 616263", "00 646566"} << QStringList{"abcdef"}
                                << true << true;
    QTest::newRow("over three records") << QStringList{"0100000001000000 0600 00 6162", "00 6364", "00 6566"}
                                        << QStringList{"abcdef"} << true << false;
    // The new flags byte may change the width: two 8-bit characters, then 9503 and bb03, low byte
    // first, as U+0395 and U+03BB. The count of 4 is in characters, not bytes.
    QTest::newRow("16 bits on from 8") << QStringList{"0100000001000000 0400 00 6162", "01 9503bb03"}
                                       << QStringList{"ab" + greek} << true << true;
    QTest::newRow("8 bits and 16 by turns")
        << QStringList{"0100000001000000 0600 01 9503bb03", "00 6162", "01 9503bb03"}
        << QStringList{greek + "ab" + greek} << true << false;
    // The record ends with the header: the next one starts with the characters' flags byte.
    QTest::newRow("characters after the header's record")
        << QStringList{"0100000001000000 0200 00", "00 6162"} << QStringList{"ab"} << true << true;
    QTest::newRow("a header over two records")
        << QStringList{"0100000001000000 0200", "00 6162"} << QStringList{"ab"} << true << false;
    // The flags 0c are 08 plus 04: 0100 announces one formatting run and 03000000 three phonetic
    // bytes. After "ab", the run's 4 bytes and aabbcc must be skipped to find the second string.
    QTest::newRow("rich text and phonetic data")
        << QStringList{"0200000002000000 0200 0c 0100 03000000 6162 00000000 aabbcc 0100 00 63"}
        << QStringList{"ab", "c"} << true << true;
    // Two runs of 4 bytes are declared. The second one opens the third record without a flags
    // byte, unlike characters.
    QTest::newRow("rich text of a split string on into a third record")
        << QStringList{"0100000001000000 0300 08 0200 6162", "00 63 00000000", "11111111"} << QStringList{"abc"} << true
        << false;
    QTest::newRow("an empty string") << QStringList{"0200000002000000 0000 00 0100 00 61"} << QStringList{"", "a"}
                                     << true << false;
    QTest::newRow("fewer strings than declared")
        << QStringList{"0300000003000000 0100 00 61"} << QStringList{"a"} << false << true;
    QTest::newRow("a character cut by a record's end")
        << QStringList{"0100000001000000 0200 01 9503bb", "01 03"} << QStringList{} << false << true;
    QTest::newRow("an empty record inside a string")
        << QStringList{"0100000001000000 0300 00 61", "", "00 6263"} << QStringList{} << false << true;
    // The size ffffff7f is 2147483647 bytes. The characters are whole, so "a" is kept, but the
    // table is not complete.
    QTest::newRow("phonetic data past the end")
        << QStringList{"0100000001000000 0100 04 ffffff7f 61"} << QStringList{"a"} << false << true;
}

void TestBiffText::sharedStrings()
{
    QFETCH(QStringList, records);
    QFETCH(QStringList, strings);
    QFETCH(bool, complete);
    QFETCH(bool, freexlReads);
    const BiffText::SharedStrings table = run(records).sharedStrings();
    QCOMPARE(table.strings, strings);
    QCOMPARE(table.complete, complete);
    QCOMPARE(table.freexlReads, freexlReads);
}

void TestBiffText::string_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<bool>("biff8");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QString>("text");

    QTest::newRow("8-bit") << QStringList{"0300 00 616263"} << true << QByteArray() << "abc";
    QTest::newRow("16 bits, then 8") << QStringList{"0400 01 9503bb03", "00 6162"} << true << QByteArray()
                                     << QStringLiteral("\u0395\u03bbab");
    // Five characters are declared and two are there: no partial text is given. QCOMPARE takes a
    // null and an empty QString as equal.
    QTest::newRow("cut short") << QStringList{"0500 00 6162"} << true << QByteArray() << QString();
    // BIFF5 texts are in the workbook's code page.
    QTest::newRow("BIFF5 in windows-1251")
        << QStringList{"0200 e96d"} << false << QByteArray("windows-1251") << QStringLiteral("\u0439m");
    QTest::newRow("BIFF5 without a code page")
        << QStringList{"0200 e96d"} << false << QByteArray() << QStringLiteral("\u00e9m");
}

void TestBiffText::string()
{
    QFETCH(QStringList, records);
    QFETCH(bool, biff8);
    QFETCH(QByteArray, codec);
    QFETCH(QString, text);
    QTextCodec *decoder = codec.isEmpty() ? nullptr : QTextCodec::codecForName(codec);
    // A name unknown to Qt gives a null decoder, which would pass for the case without a code
    // page.
    QVERIFY(codec.isEmpty() || decoder);
    QCOMPARE(run(records).string(biff8, decoder), text);
}

QTEST_MAIN(TestBiffText)
#include "tst_bifftext.moc"
