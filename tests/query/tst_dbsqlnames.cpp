/*
 * Checks which names DBSqlUtil accepts, for each use a name can be put to, and that a refusal says
 * why. A table of rows gives a name, its use and a piece of the expected reason; sqlNameError()
 * answers with a text that is empty for an accepted name. The same rows tie it to
 * isValidSqlName(), which applies the common rule without the additions for tables or columns. A
 * second test runs through the Unicode code points, to show that lower-casing a letter or digit
 * never produces one that the rule turns down.
 */
#include "dbsqlutil.h"

#include <QtTest>

// Lets QVariant carry the enum, which addColumn() and QFETCH need for the "use" column.
Q_DECLARE_METATYPE(DBSqlUtil::NameUse)

// The one name rule of tables, columns, indexes, mask names and field codes, and the
// reasons given for what it refuses.
class TestDBSqlNames : public QObject
{
    Q_OBJECT
private slots:
    void nameRule_data();
    void nameRule();
    void lowerCasedLettersAndDigitsPass();
};

void TestDBSqlNames::nameRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<DBSqlUtil::NameUse>("use");
    // Empty when the name is accepted; otherwise a piece of the reason.
    QTest::addColumn<QString>("refusal");

    const auto any = DBSqlUtil::NameUse::Any;
    const auto table = DBSqlUtil::NameUse::Table;
    const auto column = DBSqlUtil::NameUse::Column;

    QTest::newRow("ascii") << "books" << table << "";
    QTest::newRow("accented table") << "bibliothèque" << table << "";
    QTest::newRow("accented column") << "éditeur" << column << "";
    QTest::newRow("sharp s") << "größe" << column << "";
    QTest::newRow("chinese") << "作者" << column << "";
    QTest::newRow("beyond the basic plane") << "𠀀𠀁" << table << "";
    QTest::newRow("digits of another script") << "٣٤" << column << "";
    // "ſ" has the capital "S" but is itself lower case, so lower-casing leaves it alone and it
    // passes.
    QTest::newRow("long s is its own lower case") << "ſ" << column << "";
    // A leading digit and a keyword are accepted although SQL does not take them bare, so
    // statements have to quote such names.
    QTest::newRow("leading digit") << "2024_comics" << table << "";
    QTest::newRow("keyword") << "order" << table << "";
    QTest::newRow("underscores only") << "___" << column << "";

    QTest::newRow("empty") << "" << any << "can't be empty";
    QTest::newRow("ascii capital") << "Books" << any << "capital 'B'";
    QTest::newRow("accented capital") << "Éditeur" << column << "capital 'É'";
    QTest::newRow("dotted capital i") << "İstanbul" << table << "capital 'İ'";
    // A title case letter is neither upper nor lower case, and "Ⅻ" below is a number, not a
    // letter. Both have a lower-case form, and both are refused as capitals.
    QTest::newRow("title case letter") << "ǅemal" << column << "capital 'ǅ'";
    QTest::newRow("roman numeral capital") << "Ⅻ" << column << "capital 'Ⅻ'";
    QTest::newRow("space") << "my books" << table << "holds ' '";
    QTest::newRow("dot") << "main.books" << any << "holds '.'";
    QTest::newRow("double quote") << "x\"y" << any << "holds '\"'";
    // An "e" followed by a separate accent looks like "é" but holds a mark, which is neither
    // letter nor digit. The single character "é" passes.
    QTest::newRow("combining accent") << "e\u0301diteur" << column << "holds '\u0301'";
    // Half a surrogate pair is no character that could be quoted readably, so no more than "holds"
    // is expected.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "x" << any << "holds";
    // The reason names the first unfit character, here the dot and not the slash after it.
    QTest::newRow("slash") << "../notes" << table << "holds '.'";

    // 200 bytes in UTF-8 and no more, whatever the letters take.
    QTest::newRow("200 ascii bytes") << QString(200, 'a') << table << "";
    QTest::newRow("201 ascii bytes") << QString(201, 'a') << table << "too long";
    // "é" takes two bytes, so 100 of them make exactly 200, and one more "a" makes 201.
    QTest::newRow("100 accented letters") << QString(100, QChar(0xE9)) << table << "";
    QTest::newRow("100 accented letters and one") << QString(100, QChar(0xE9)) + "a" << column << "too long";
    // Each of these letters takes four bytes: 50 make 200 and 51 make 204. QString counts them as
    // 100 and 102 units, so its size() would not reveal the limit.
    QTest::newRow("50 four-byte letters") << QString("𠀀").repeated(50) << table << "";
    QTest::newRow("51 four-byte letters") << QString("𠀀").repeated(51) << any << "too long";

    // SQLite keeps names beginning with "sqlite_" for itself, so they are refused whatever the
    // use.
    QTest::newRow("sqlite object") << "sqlite_stat1" << any << "'sqlite_'";
    QTest::newRow("sqlite column") << "sqlite_x" << column << "'sqlite_'";

    // Names of the program's own objects: stored ones read back, masks may not take them.
    QTest::newRow("system table stored") << "quelv_system_filter_counter" << any << "";
    QTest::newRow("system table as a mask") << "quelv_system_x" << table << "'quelv_system_'";
    QTest::newRow("index stored") << "idx_books" << any << "";
    QTest::newRow("index as a mask") << "idx_books" << table << "'idx_'";
    QTest::newRow("simple list index stored") << "idx_books_reserved_tag_0" << any << "";
    // Simple list indexes are named after their table, so a mask with this piece in its name could
    // collide with one of them.
    QTest::newRow("simple list index as a mask") << "books_reserved_tag_0" << table << "'_reserved_tag_'";
    QTest::newRow("rebuild copy as a mask") << "books_backup" << table << "'_backup'";
    // The word alone does no harm: "backup_books" does not contain the piece "_backup".
    QTest::newRow("backup inside a name") << "backup_books" << table << "";
    // The index prefix matters for tables only; the same name is accepted for a column.
    QTest::newRow("index prefix as a column") << "idx_books" << column << "";
    // Each table gets its own "id" column, so a field may not take that name, whereas a table may.
    QTest::newRow("record id as a column") << "id" << column << "record's own number";
    QTest::newRow("record id as a table") << "id" << table << "";
    QTest::newRow("reserved column") << "reserved_trash_tag" << column << "'reserved_'";
    QTest::newRow("reserved column stored") << "reserved_trash_tag" << any << "";
}

void TestDBSqlNames::nameRule()
{
    QFETCH(QString, name);
    QFETCH(DBSqlUtil::NameUse, use);
    QFETCH(QString, refusal);
    const QString error = DBSqlUtil::sqlNameError(name, use);
    if (refusal.isEmpty()) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
    } else {
        // A piece of the reason is compared, so its wording may change around that piece.
        QVERIFY2(error.contains(refusal), qPrintable(error));
        // The reason must also quote the name, at least its first 20 characters, as a long one may
        // be cut. An empty name is left out because every text contains it.
        if (!name.isEmpty())
            QVERIFY2(error.contains(name.left(20)), qPrintable(error));
    }
    // The common rule is what every use adds to.
    if (use == DBSqlUtil::NameUse::Any)
        QCOMPARE(DBSqlUtil::isValidSqlName(name), refusal.isEmpty());
    else if (refusal.isEmpty())
        QVERIFY(DBSqlUtil::isValidSqlName(name));
}

// Every letter or digit a label can hold, once lower-cased the way the program's name
// normalisation does, passes the rule on its own: normalised names are never refused
// for their letters.
void TestDBSqlNames::lowerCasedLettersAndDigitsPass()
{
    QStringList refused;
    // Stops at ten refusals, which keeps the failure message readable if the rule breaks for a
    // whole script.
    for (uint c = 1; c <= 0x10FFFF && refused.size() < 10; ++c) {
        if (QChar::isSurrogate(c) || !QChar::isLetterOrNumber(c))
            continue;
        // One letter may become several code points: by the Unicode rules "İ" turns into "i" and a
        // combining dot. That is why the results are checked one by one.
        const QVector<uint> lowered = QString::fromUcs4(&c, 1).toLower().toUcs4();
        for (const uint l : lowered) {
            const QString letter = QString::fromUcs4(&l, 1);
            // Marks such as that dot are passed over, since the rule refuses them by design.
            if (QChar::isLetterOrNumber(l) && !DBSqlUtil::isValidSqlName(letter))
                refused << QString::number(c, 16) + " -> " + letter;
        }
    }
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join(", ")));
}

QTEST_MAIN(TestDBSqlNames)
#include "tst_dbsqlnames.moc"
