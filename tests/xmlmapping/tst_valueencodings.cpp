/*
 * Pins down the text form of values in XML records by running the static converters of
 * XmlObjectMapping over tables. A converter's first argument gives the direction: false writes the
 * value into the text, true reads the text into the value. Scalars, lists and geometry go through
 * convertVariant(), which is told the variant type, while the cases that leave a target unchanged
 * and the int list call their converters directly. The type names and the splitting of geometry
 * text, on which reading relies, have tables of their own. Stored files hold these texts, so
 * changing an expected text changes what can be exchanged with them.
 */
#include "xmlobjectmapping.h"

#include <QtTest>

// Lets QVariant::Type be the type of a test data column; it has to stand before the first
// addColumn() or QFETCH that uses it.
Q_DECLARE_METATYPE(QVariant::Type)

// The "val" texts of every value type, in both directions.
class TestValueEncodings : public QObject
{
    Q_OBJECT
private slots:
    void writeAndReadBack_data();
    void writeAndReadBack();
    void readText_data();
    void readText();
    void geometryLeftUnchanged_data();
    void geometryLeftUnchanged();
    void variantTypeNames_data();
    void variantTypeNames();
    void unhandledVariantType();
    void splitGeometryText_data();
    void splitGeometryText();
};

// Written through the variant converter of the value's own type, so that every converter
// is reached with one table; the converters of the field mappers are the same functions.
void TestValueEncodings::writeAndReadBack_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("readBack");

    // Without a fourth argument the value itself is expected back. An empty QStringList or a null
    // QDate still makes a valid variant, so such results can be asked for explicitly.
    auto row = [](const char *name, const QVariant &value, const QString &text, const QVariant &back = QVariant()) {
        QTest::newRow(name) << value << text << (back.isValid() ? back : value);
    };
    row("int", 42, "42");
    row("int negative", -7, "-7");
    // The limits of the type show that neither the sign nor the upper half of the unsigned range
    // is lost.
    row("int min", std::numeric_limits<int>::min(), "-2147483648");
    row("uint max", std::numeric_limits<uint>::max(), "4294967295");
    row("double half", 0.5, "0.5");
    row("double million", 1e6, "1e+06");
    // Six significant digits would turn this into 0.123457, so more are written where the value
    // needs them, while 1e6 above keeps its short form.
    row("double full precision", 0.1234567, "0.1234567");
    row("double large", 1234567.89, "1234567.89");
    row("double small", 1.5e-300, "1.5e-300");
    row("double negative", -2.25, "-2.25");
    row("double third", 1.0 / 3.0, "0.3333333333333333");
    row("string", QStringLiteral("a <b> & \"c\""), "a <b> & \"c\"");
    row("string empty", QString(""), "");
    // A blank separates the items, so a blank inside an item is written as &nbsp; and an ampersand
    // as &amp;. The next row shows why the ampersand needs it: an item that is literally "&nbsp;"
    // would otherwise read back as a blank.
    row("string list", QStringList{"a b", "c&d"}, "a&nbsp;b c&amp;d");
    row("string list nbsp item", QStringList{"&nbsp;"}, "&amp;nbsp;");
    row("string list tab kept", QStringList{"a\tb", "c"}, "a\tb c");
    row("string list empty", QStringList(), "");
    // An empty item leaves no trace between separators. One empty item gives the same text as an
    // empty list, and "a", "", "b" gives two blanks in a row, which read back as "a" and "b".
    row("string list one empty item", QStringList{""}, "", QStringList());
    row("string list empty items vanish", QStringList{"a", "", "b"}, "a  b", QStringList{"a", "b"});
    // The length is given because the data starts with a zero byte, which would end a C string.
    // The blank after \xff also ends the hex escape, which would otherwise take in the letters a,
    // b and c.
    row("bytearray", QByteArray("\x00\x01\xff abc", 7), "AAH/IGFiYw==");
    row("bytearray empty", QByteArray(), "");
    row("date", QDate(2012, 3, 31), "2012-03-31");
    row("date invalid", QDate(), "");
    row("time", QTime(7, 5, 9), "07:05:09");
    // The text holds whole seconds, so the 250 milliseconds are expected to be gone after reading.
    row("time drops milliseconds", QTime(7, 5, 9, 250), "07:05:09", QTime(7, 5, 9));
    row("time invalid", QTime(), "");
    row("datetime utc", QDateTime(QDate(2012, 3, 31), QTime(23, 59, 1), Qt::UTC), "2012-03-31T23:59:01Z");
    // The offset is given in seconds: 7200 is two hours and is written as +02:00, whereas UTC is
    // written as Z.
    row("datetime offset", QDateTime(QDate(2012, 3, 31), QTime(10, 0), Qt::OffsetFromUTC, 7200),
        "2012-03-31T10:00:00+02:00");
    row("datetime invalid", QDateTime(), "");
    row("color opaque", QColor(255, 0, 128), "#ff0080");
    // Alpha comes last and only when the color is not opaque: 128 is hex 80, giving #ff000080.
    // QColor's own ARGB names put alpha first, so they cannot stand in for this form.
    row("color alpha", QColor(255, 0, 0, 128), "#ff000080");
    // An invalid color does not survive: it is written as a bare "#", which reads back as white.
    row("color invalid", QColor(), "#", QColor(255, 255, 255));
    row("point", QPoint(10, -5), "(10 -5)");
    row("pointf", QPointF(1.5, -2.25), "(1.5 -2.25)");
    row("size", QSize(640, 480), "(640 480)");
    row("size default", QSize(), "(-1 -1)");
    row("sizef", QSizeF(0.5, 2), "(0.5 2)");
    // The four numbers are x, y, width and height, not the corners, so a null rectangle gives (0 0
    // 0 0).
    row("rect", QRect(10, 20, 300, 400), "(10 20 300 400)");
    row("rect null", QRect(), "(0 0 0 0)");
    row("rectf", QRectF(0, 0, 12.5, 10), "(0 0 12.5 10)");
    row("bool true", true, "true");
    row("bool false", false, "false");
    // This is one more than 2 to the power of 53 in magnitude, which a double cannot hold exactly,
    // so a detour through double would change the id.
    row("longlong negative id", qint64(-9007199254740993LL), "-9007199254740993");
    row("longlong max", std::numeric_limits<qint64>::max(), "9223372036854775807");
}

void TestValueEncodings::writeAndReadBack()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QFETCH(QVariant, readBack);

    const QVariant::Type type = value.type();
    QString written;
    // The converter takes a pointer to a value it may change, so it gets a copy.
    QVariant original = value;
    QVERIFY(XmlObjectMapping::convertVariant(false, &written, &original, type));
    QCOMPARE(written, text);

    // Starts out invalid, so the type of the result can come only from the type argument.
    QVariant read;
    QVERIFY(XmlObjectMapping::convertVariant(true, &written, &read, type));
    // Compared on its own because QVariant's equality may convert between types, so that an int 5
    // could equal the string "5".
    QCOMPARE(read.type(), readBack.type());
    QCOMPARE(read, readBack);
}

// Texts that no writer produces but that older files or other writers hold.
void TestValueEncodings::readText_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("bool TRUE") << "bool"
                               << "TRUE" << QVariant(true);
    QTest::newRow("bool True") << "bool"
                               << "True" << QVariant(true);
    QTest::newRow("bool 1") << "bool"
                            << "1" << QVariant(true);
    // Only "true" in any mix of case and "1" count as true in this table; other words, 0 and an
    // empty text read as false without an error.
    QTest::newRow("bool yes") << "bool"
                              << "yes" << QVariant(false);
    QTest::newRow("bool 0") << "bool"
                            << "0" << QVariant(false);
    QTest::newRow("bool empty") << "bool"
                                << "" << QVariant(false);
    // A number must fill the whole text: "12abc" gives 0, not 12, and the call still reports
    // success.
    QTest::newRow("int trailing letters") << "int"
                                          << "12abc" << QVariant(0);
    QTest::newRow("int empty") << "int"
                               << "" << QVariant(0);
    QTest::newRow("double six digits") << "double"
                                       << "0.123457" << QVariant(0.123457);
    QTest::newRow("double exponent") << "double"
                                     << "1.23457e+06" << QVariant(1.23457e6);
    QTest::newRow("double not a number") << "double"
                                         << "abc" << QVariant(0.0);
    QTest::newRow("longlong not a number") << "qlonglong"
                                           << "x1" << QVariant(qint64(0));
    // A text without a zone is taken as local time, so the expected value is built without a time
    // spec as well.
    QTest::newRow("datetime local") << "datetime"
                                    << "2012-03-31T10:00:00" << QVariant(QDateTime(QDate(2012, 3, 31), QTime(10, 0)));
    // QDateTime compares moments, so 12:00 at +02:00 equals 10:00 UTC.
    QTest::newRow("datetime utc equals offset")
        << "datetime"
        << "2012-03-31T12:00:00+02:00" << QVariant(QDateTime(QDate(2012, 3, 31), QTime(10, 0), Qt::UTC));
    QTest::newRow("date malformed") << "date"
                                    << "31/03/2012" << QVariant(QDate());
    QTest::newRow("color upper case") << "color"
                                      << "#FF0080" << QVariant(QColor(255, 0, 128));
    QTest::newRow("color empty") << "color"
                                 << "" << QVariant(QColor(255, 255, 255));
    // A text of the wrong length falls back to white, as an empty one does, rather than to an
    // invalid color.
    QTest::newRow("color short") << "color"
                                 << "#12345" << QVariant(QColor(255, 255, 255));
    QTest::newRow("size square bracket") << "QSize"
                                         << "[5 7)" << QVariant(QSize(5, 7));
    QTest::newRow("size unclosed") << "QSize"
                                   << "(5 7" << QVariant(QSize(5, 7));
    // The first character is skipped whatever it is, so "5 7" loses its 5. What is left, " 7",
    // splits into an empty token and "7", giving a width of 0 and a height of 7.
    QTest::newRow("size without brackets") << "QSize"
                                           << "5 7" << QVariant(QSize(0, 7));
    // Three numbers do not make a rectangle, so the result stays a default one.
    QTest::newRow("rect partial text") << "rect"
                                       << "(1 2 3)" << QVariant(QRect());
    QTest::newRow("string list nbsp and amp")
        << "stringlist"
        << "a&nbsp;b &amp;nbsp; c&amp;d" << QVariant(QStringList{"a b", "&nbsp;", "c&d"});
    QTest::newRow("string list blanks") << "stringlist"
                                        << "  a   b " << QVariant(QStringList{"a", "b"});
    QTest::newRow("qt type name") << "QString"
                                  << "x" << QVariant(QStringLiteral("x"));
}

void TestValueEncodings::readText()
{
    QFETCH(QString, typeName);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);

    QVariant read;
    QVERIFY(XmlObjectMapping::convertVariant(true, &text, &read, XmlObjectMapping::variantTypeFromName(typeName)));
    QCOMPARE(read.type(), expected.type());
    QCOMPARE(read, expected);
}

// The int list has no variant type: it is tested on its own converter.
void TestValueEncodings::geometryLeftUnchanged_data()
{
    QTest::addColumn<QString>("text");
    // A size or a point needs exactly two tokens and a rectangle four. Two blanks count as three
    // tokens, since an empty one lies between them.
    QTest::newRow("three tokens") << "(5 7 9)";
    QTest::newRow("one token") << "(5)";
    QTest::newRow("two blanks") << "(5  7)";
    QTest::newRow("empty") << "";
}

void TestValueEncodings::geometryLeftUnchanged()
{
    QFETCH(QString, text);
    // The starting values differ from the defaults, so a converter that reset its target instead
    // of leaving it alone would be noticed.
    QSize size(3, 4);
    QPoint point(3, 4);
    QRect rect(1, 2, 3, 4);
    // Success is reported even though nothing was read, so the return value does not tell a caller
    // that the text was malformed.
    QVERIFY(XmlObjectMapping::convertSize(true, &text, &size));
    QVERIFY(XmlObjectMapping::convertPoint(true, &text, &point));
    QVERIFY(XmlObjectMapping::convertRect(true, &text, &rect));
    QCOMPARE(size, QSize(3, 4));
    QCOMPARE(point, QPoint(3, 4));
    QCOMPARE(rect, QRect(1, 2, 3, 4));

    // The 9 must disappear, which shows that reading replaces the list and does not append to it.
    QList<int> numbers{9};
    QString list = QStringLiteral("1  2 ");
    XmlObjectMapping::convertIntList(true, &list, &numbers);
    // Each blank separates, and an empty token counts as 0: "1  2 " splits into "1", "", "2" and
    // "", giving 1, 0, 2, 0. Unlike in a string list, empty items are not skipped.
    QCOMPARE(numbers, (QList<int>{1, 0, 2, 0}));
    list.clear();
    // An empty text gives an empty list, not a single 0 from one empty token.
    XmlObjectMapping::convertIntList(true, &list, &numbers);
    QVERIFY(numbers.isEmpty());
    numbers = {1, -2, 30};
    XmlObjectMapping::convertIntList(false, &list, &numbers);
    QCOMPARE(list, QStringLiteral("1 -2 30"));
}

void TestValueEncodings::variantTypeNames_data()
{
    QTest::addColumn<QVariant::Type>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("int") << QVariant::Int << "int";
    QTest::newRow("uint") << QVariant::UInt << "uint";
    QTest::newRow("double") << QVariant::Double << "double";
    QTest::newRow("string") << QVariant::String << "string";
    QTest::newRow("stringlist") << QVariant::StringList << "stringlist";
    QTest::newRow("bytearray") << QVariant::ByteArray << "bytearray";
    QTest::newRow("date") << QVariant::Date << "date";
    QTest::newRow("time") << QVariant::Time << "time";
    QTest::newRow("datetime") << QVariant::DateTime << "datetime";
    QTest::newRow("color") << QVariant::Color << "color";
    QTest::newRow("point") << QVariant::Point << "point";
    // The written names mix short lower-case ones with Qt's own, and both kinds are part of the
    // stored format, so they cannot be unified without changing what is written.
    QTest::newRow("pointf") << QVariant::PointF << "QPointF";
    QTest::newRow("size") << QVariant::Size << "QSize";
    QTest::newRow("sizef") << QVariant::SizeF << "QSizeF";
    QTest::newRow("rect") << QVariant::Rect << "rect";
    QTest::newRow("rectf") << QVariant::RectF << "QRectF";
    QTest::newRow("bool") << QVariant::Bool << "bool";
    QTest::newRow("longlong") << QVariant::LongLong << "qlonglong";
}

void TestValueEncodings::variantTypeNames()
{
    QFETCH(QVariant::Type, type);
    QFETCH(QString, name);
    QCOMPARE(XmlObjectMapping::variantTypeToName(type), name);
    QCOMPARE(XmlObjectMapping::variantTypeFromName(name), type);
    // Qt's own name must be understood as well, even where a short one is written: a point is
    // written as "point", but "QPoint" is read too.
    QCOMPARE(XmlObjectMapping::variantTypeFromName(QString::fromLatin1(QVariant::typeToName(type))), type);
}

void TestValueEncodings::unhandledVariantType()
{
    QVariant url = QUrl(QStringLiteral("http://example.org"));
    QString text = QStringLiteral("kept");
    // Must be set up before the call that warns; the test also fails if the announced message
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, "ERROR XML MAPPING QVariant::QUrl");
    // A type without a converter causes a warning but still returns true, and the text keeps what
    // it held before.
    QVERIFY(XmlObjectMapping::convertVariant(false, &text, &url, QVariant::Url));
    QCOMPARE(text, QStringLiteral("kept"));

    QVariant value = 5;
    QTest::ignoreMessage(QtWarningMsg, "ERROR XML MAPPING QVariant::Invalid");
    // An unknown name maps to the invalid type, which ends in the same warning and leaves the
    // target value as it was.
    QVERIFY(XmlObjectMapping::convertVariant(true, &text, &value, XmlObjectMapping::variantTypeFromName("nonsense")));
    QCOMPARE(value, QVariant(5));
}

void TestValueEncodings::splitGeometryText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("tokens");
    // A start of 1 steps over the opening bracket, which the splitter does not look for itself.
    QTest::newRow("rect") << "(1 2 3 4)" << 1 << QStringList{"1", "2", "3", "4"};
    QTest::newRow("double blank gives empty token") << "(5  7)" << 1 << QStringList{"5", "", "7"};
    // A closing bracket yields the token but does not clear its text: "7" is yielded at the first
    // bracket, the x is added to it, and the second bracket yields "7x".
    QTest::newRow("closing keeps token text") << "(5 7)x)" << 1 << QStringList{"5", "7", "7x"};
    // The end of the text closes the last token too, so the 7 is not lost without a bracket.
    QTest::newRow("unclosed") << "(5 7" << 1 << QStringList{"5", "7"};
    QTest::newRow("from start") << "5 7" << 0 << QStringList{"5", "7"};
}

void TestValueEncodings::splitGeometryText()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(QStringList, tokens);
    QCOMPARE(XmlObjectMapping::splitGeometryText(text, start), tokens);
}

QTEST_MAIN(TestValueEncodings)
#include "tst_valueencodings.moc"
