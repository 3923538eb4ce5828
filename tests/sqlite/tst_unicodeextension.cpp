/*
 * Checks the Unicode extension of SQLite: LIKE, the case and accent functions and the NOCASE
 * collation. Most tests are tables of rows run through scalar(), which evaluates one SQL
 * expression on a shared in-memory connection. LIKE and NOCASE are also called directly as C++
 * functions, and both routes must agree. The extension has to be registered before a connection is
 * opened, so initTestCase() does that first, and the last test, which unregisters it, registers it
 * again before it ends.
 */
#include "customqsqlitedriver.h"
#include "dbnames.h"
#include "unicodeextension.h"
#include "unicodelikematch.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>

namespace
{

QString u(std::initializer_list<char32_t> codePoints)
{
    QString text;
    for (char32_t c : codePoints)
        text += QString::fromUcs4(&c, 1);
    return text;
}

} // namespace

class TestUnicodeExtension : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of their declaration, with this one before and
    // cleanupTestCase() after the others. A slot whose name ends in _data fills the table for the
    // test it is named after.
    void initTestCase();
    void cleanupTestCase();
    void like_data();
    void like();
    void likeOverRows_data();
    void likeOverRows();
    void likeErrors_data();
    void likeErrors();
    void patternLimit_data();
    void patternLimit();
    void mappings_data();
    void mappings();
    void sqlFunctions_data();
    void sqlFunctions();
    void nocase_data();
    void nocase();
    void collationOrder_data();
    void collationOrder();
    void noExtensionAfterUnregister();

private:
    QVariant scalar(const QString &sql, const QVariantList &values = {}, QString *error = nullptr);
    QSqlDatabase m_db;
};

void TestUnicodeExtension::initTestCase()
{
    // Has to precede open(): a connection opened while the extension is unregistered lacks its
    // functions, as noExtensionAfterUnregister() shows.
    QCOMPARE(registerUnicodeExtension(), 0);
    QSqlDatabase::registerSqlDriver(DBNames::driverName, new QSqlDriverCreator<CustomQSQLiteDriver>);
    m_db = QSqlDatabase::addDatabase(DBNames::driverName, QStringLiteral("unicode"));
    m_db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY2(m_db.open(), qPrintable(m_db.lastError().text()));
}

void TestUnicodeExtension::cleanupTestCase()
{
    m_db.close();
    // The member must let go of the connection before removeDatabase(), which expects it to be out
    // of use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("unicode"));
    unregisterUnicodeExtension();
}

// Returns the first column of the first row, with the values bound to the placeholders in order.
// The error text is written only on failure, so a caller that passes an empty string can take a
// string still empty as the sign that no database error occurred. A failure also returns a marker
// text, which is not NULL and so cannot pass for a NULL result.
QVariant TestUnicodeExtension::scalar(const QString &sql, const QVariantList &values, QString *error)
{
    QSqlQuery query(m_db);
    if (!query.prepare(sql)) {
        if (error)
            *error = query.lastError().databaseText();
        return QStringLiteral("<prepare failed>");
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    // A statement that runs but yields no row ends here too, and then the database may have no
    // error text to report.
    if (!query.exec() || !query.next()) {
        if (error)
            *error = query.lastError().databaseText();
        return QStringLiteral("<failed>");
    }
    return query.value(0);
}

void TestUnicodeExtension::like_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("escape"); // null: no ESCAPE clause
    QTest::addColumn<bool>("matches");

    // A null string, unlike an empty one, tells like() to leave out the ESCAPE clause.
    const QString noEscape;
    const QString bs = QStringLiteral("\\");
    QTest::newRow("% matches empty") << "%"
                                     << "" << noEscape << true;
    QTest::newRow("_ needs a character") << "_"
                                         << "" << noEscape << false;
    QTest::newRow("empty matches empty") << ""
                                         << "" << noEscape << true;
    QTest::newRow("empty pattern, value left") << ""
                                               << "a" << noEscape << false;
    QTest::newRow("accent and case") << "e%" << QStringLiteral("Évian") << noEscape << true;
    QTest::newRow("accented pattern") << QStringLiteral("%Ä%") << "bar" << noEscape << true;
    QTest::newRow("cafe in Le Café") << "%cafe%" << QStringLiteral("Le Café") << noEscape << true;
    QTest::newRow("a_c against abd") << "a_c"
                                     << "abd" << noEscape << false;
    // Characters are matched one to one, so a single sharp s cannot stand for two letters.
    QTest::newRow("sharp s is not ss") << "Strasse" << QStringLiteral("Straße") << noEscape << false;
    QTest::newRow("capital sharp s folds")
        << QStringLiteral("stra\u00DFe") << QStringLiteral("STRA\u1E9EE") << noEscape << true;
    QTest::newRow("final sigma") << QStringLiteral("ΣΑΣ") << QStringLiteral("σας") << noEscape << true;
    // A ligature is still one character in the value, compared by its first letter: "f", "n", "e"
    // match the three characters of the value, and the "i" inside the ligature is not seen.
    QTest::newRow("ligature keyed by first letter") << "fne" << QStringLiteral("\uFB01ne") << noEscape << true;
    QTest::newRow("AE keyed by A") << "asop" << QStringLiteral("Æsop") << noEscape << true;
    QTest::newRow("Hangul prefix") << QStringLiteral("가%") << QStringLiteral("가나") << noEscape << true;
    // Both syllables decompose to the same leading consonant. Reducing them to the first part, as
    // is done for accented letters, would make them equal.
    QTest::newRow("Hangul syllables differ") << QStringLiteral("가") << QStringLiteral("각") << noEscape << false;
    // Accents are dropped from precomposed letters only. A separate combining mark stays a
    // character of its own, which "e" leaves over and the "_" of the next row takes up.
    QTest::newRow("combining mark is a character") << "e" << QStringLiteral("e\u0301") << noEscape << false;
    QTest::newRow("combining mark under _") << "e_" << QStringLiteral("e\u0301") << noEscape << true;
    QTest::newRow("stroke letter") << "lodz" << QStringLiteral("Łódź") << noEscape << true;
    // Brackets form no character class here: "[a]" is three literal characters, though the letter
    // between them still ignores case.
    QTest::newRow("[ is literal") << "[a]"
                                  << "a" << noEscape << false;
    QTest::newRow("[ matches itself") << "[a]"
                                      << "[A]" << noEscape << true;
    QTest::newRow("escaped percent") << "a\\%"
                                     << "a%" << bs << true;
    QTest::newRow("escaped percent is literal") << "a\\%"
                                                << "ab" << bs << false;
    // Escaping takes away the special meaning of a character, not the case folding: the escaped
    // "A" still matches "a".
    QTest::newRow("escaped letter keyed") << "\\A"
                                          << "a" << bs << true;
    QTest::newRow("escaped underscore") << "a\\_c"
                                        << "a_c" << bs << true;
    QTest::newRow("escaped underscore is literal") << "a\\_c"
                                                   << "abc" << bs << false;
    // Read as wildcard, literal percent, wildcard. The value therefore needs a "%" somewhere,
    // which "50% off" has and "50 off" in the next row has not.
    QTest::newRow("escape after %") << "%\\%%"
                                    << "50% off" << bs << true;
    QTest::newRow("escape after %, no percent") << "%\\%%"
                                                << "50 off" << bs << false;
    QTest::newRow("escape at the end ignored") << "a\\"
                                               << "a" << bs << true;
    // Without an ESCAPE clause the backslash is an ordinary character and the "%" after it stays a
    // wildcard, which takes "bc".
    QTest::newRow("backslash without escape") << "a\\%"
                                              << "a\\bc" << noEscape << true;
    // The low 16 bits of U+10041 are 0x0041, the letter "A". Cutting the code point down to 16
    // bits would make this row match.
    QTest::newRow("above BMP not keyed as BMP") << "a" << u({0x10041}) << noEscape << false;
    QTest::newRow("above BMP equals itself") << u({0x1D400, 'x'}) << u({0x1D400, 'X'}) << noEscape << true;
    // The value is two UTF-16 units long, but "_" has to take the pair as one character.
    QTest::newRow("above BMP is one character") << "_" << u({0x1F600}) << noEscape << true;
    QTest::newRow("word in a title") << "%river%"
                                     << "The River Wild" << noEscape << true;
    QTest::newRow("accented first letter") << QStringLiteral("%élan%") << "Un ELAN vital" << noEscape << true;
    // The attempt at the first "a" fails on the third letter, "a" against "b". The search must go
    // on from the second "a", not from after the failed part, to find "aab".
    QTest::newRow("word found after a false start") << "%aab%"
                                                    << "aaab" << noEscape << true;
    QTest::newRow("value ends inside the word") << "%abc%"
                                                << "xab" << noEscape << false;
    QTest::newRow("several % around the word") << "%%ab%%"
                                               << "xaby" << noEscape << true;
    // The word is found, but no wildcard follows the escaped percent, so the value would have to
    // end there and the "y" is left over.
    QTest::newRow("escaped % ends the value") << "%ab\\%"
                                              << "xab%y" << bs << false;
    QTest::newRow("%a%b backtracks") << "%a%b"
                                     << "aaab" << noEscape << true;
    // A matcher that tried every way to share out the letters among the wildcards would need an
    // enormous number of steps before it could give up.
    QTest::newRow("many % fail") << "%a%a%a%a%a%a%a%a%a%a%b" << QString(60, QLatin1Char('a')) << noEscape << false;
}

void TestUnicodeExtension::like()
{
    QFETCH(QString, pattern);
    QFETCH(QString, value);
    QFETCH(QString, escape);
    QFETCH(bool, matches);

    QString error;
    // The value is bound first because it stands to the left of LIKE. The function form,
    // like(pattern, value), takes the two the other way round.
    const QVariant sql = escape.isNull()
                             ? scalar(QStringLiteral("SELECT ? LIKE ?"), {value, pattern}, &error)
                             : scalar(QStringLiteral("SELECT ? LIKE ? ESCAPE ?"), {value, pattern, escape}, &error);
    // Checked before the result, since the marker text from scalar() converts to 0 and would pass
    // as a correct "no match".
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(sql.toInt(), matches ? 1 : 0);
    // The in-memory matcher has to give the same answer as SQL; a null QChar stands for no escape
    // character.
    QCOMPARE(unicodeLikeMatch(pattern, value, escape.isNull() ? QChar() : escape.at(0)), matches);
}

// A statement's pattern serves every row; a pattern that changes from row to row is read anew.
void TestUnicodeExtension::likeOverRows_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::newRow("a word") << "%river%";
    QTest::newRow("an accented word") << QStringLiteral("%Élan%");
    QTest::newRow("a false start") << "%aab%";
    QTest::newRow("an escaped percent") << "%50\\%%";
    QTest::newRow("a word at the end") << "%ab\\%";
    QTest::newRow("one character") << "%_%";
    // A null pattern makes likeOverRows() take the pattern from column p of each row instead of
    // binding a single one.
    QTest::newRow("the pattern of each row") << QString();
}

void TestUnicodeExtension::likeOverRows()
{
    QFETCH(QString, pattern);
    const QStringList values{"The River",
                             "riv",
                             "",
                             "aaab",
                             "aab",
                             QStringLiteral("Un ELAN"),
                             "élan",
                             "50% off",
                             "50 off",
                             "xab%",
                             "xab%y",
                             "RIVERRIVER",
                             "ri ver",
                             QStringLiteral("Łódź river"),
                             u({0x1F600}) + "river"};
    const QStringList patterns{"%river%", "%aab%", "%50\\%%", "%ab\\%", "%_%", QStringLiteral("%ÉLAN%")};
    QStringList rows;
    QVariantList binds;
    // Patterns are dealt out in rotation, so neighbouring rows have different ones: row 0 gets
    // "%river%", row 1 "%aab%", and row 6 gets "%river%" again. A pattern wrongly kept from the
    // row before would then be used on the wrong value.
    for (int i = 0; i < values.size(); ++i) {
        rows << QStringLiteral("(?, ?)");
        binds << values.at(i) << patterns.at(i % patterns.size());
    }
    const QString sql = QStringLiteral("WITH t(v, p) AS (VALUES %1) SELECT v, p, v LIKE %2 ESCAPE '\\' FROM t")
                            .arg(rows.join(QLatin1String(", ")), pattern.isNull() ? "p" : "?");
    // The placeholder of the pattern comes after those of the rows in the statement, so its value
    // is bound last.
    if (!pattern.isNull())
        binds << pattern;
    QSqlQuery query(m_db);
    QVERIFY(query.prepare(sql));
    for (const QVariant &bind : qAsConst(binds))
        query.addBindValue(bind);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    int count = 0;
    while (query.next()) {
        const QString value = query.value(0).toString();
        const QString rowPattern = pattern.isNull() ? query.value(1).toString() : pattern;
        // The in-memory matcher is handed the pattern anew for each row and serves as the
        // reference: anything that SQL carries over wrongly between rows shows up as a difference.
        QCOMPARE(query.value(2).toBool(), unicodeLikeMatch(rowPattern, value, QLatin1Char('\\')));
        ++count;
    }
    // next() also returns false when a row fails, so the count proves that the loop did not stop
    // early.
    QCOMPARE(count, values.size());
}

void TestUnicodeExtension::likeErrors_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("error"); // empty: the result is NULL

    // One byte more than the longest pattern accepted; patternLimit_data() has the row with
    // exactly 50000.
    const QString tooLong = QString(50001, QLatin1Char('a'));
    QTest::newRow("empty escape") << "SELECT like('a', 'a', '')" << QVariantList()
                                  << "ESCAPE expression must be a single character";
    QTest::newRow("two-character escape")
        << "SELECT like('a', 'a', 'ab')" << QVariantList() << "ESCAPE expression must be a single character";
    QTest::newRow("pattern too long") << "SELECT like(?, ?)" << QVariantList{tooLong, tooLong}
                                      << "LIKE or GLOB pattern too complex";
    // A NULL escape makes the result NULL, whereas the empty escape above is an error.
    QTest::newRow("NULL escape") << "SELECT like('a', 'a', NULL)" << QVariantList() << "";
    QTest::newRow("NULL pattern") << "SELECT like(NULL, 'a')" << QVariantList() << "";
    QTest::newRow("NULL value") << "SELECT like('a', NULL)" << QVariantList() << "";
}

void TestUnicodeExtension::likeErrors()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QString, error);

    QString message;
    const QVariant result = scalar(sql, values, &message);
    if (error.isEmpty()) {
        QVERIFY2(message.isEmpty(), qPrintable(message));
        // Needed besides the empty message: a query that fails without an error text returns a
        // marker, which is not NULL.
        QVERIFY(result.isNull());
    } else {
        QCOMPARE(message, error);
    }
}

void TestUnicodeExtension::patternLimit_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<bool>("tooLong"); // SQL refuses the pattern; the in-memory matcher has no bound

    // Exactly at the bound, which is still allowed. The value is in capitals, so the long match
    // has to fold case as well.
    const QString as = QString(50000, QLatin1Char('a'));
    QTest::newRow("50000 bytes") << as << as.toUpper() << true << false;
    QTest::newRow("50001 bytes") << as + QLatin1Char('a') << as + QLatin1Char('a') << true << true;
    // The bound counts UTF-8 bytes, not characters.
    QTest::newRow("25001 two-byte characters")
        << QString(25001, QChar(0xE9)) << QString(25001, QChar(0xC9)) << true << true;
    // Each "%" is a place to retry from: the matcher must not need stack or time per "%".
    QTest::newRow("25000 %a") << QStringLiteral("%a").repeated(25000) << QString(25000, QLatin1Char('a')) << true
                              << false;
    // Each "%a" uses up one letter, so 25000 of them cannot be met by 24999. The matcher finds out
    // only at the very end and must not then try all the other ways to place the wildcards.
    QTest::newRow("25000 %a, one a short")
        << QStringLiteral("%a").repeated(25000) << QString(24999, QLatin1Char('a')) << false << false;
    QTest::newRow("100000 %a then b, in memory") << QStringLiteral("%a").repeated(100000) + QLatin1Char('b')
                                                 << QString(100000, QLatin1Char('a')) << false << true;
    // "ab" is first found at index 1, where "_" takes "y" and "d" meets "a". The retry finds "ab"
    // at index 4, "_" takes "c", "d" fits and the last "%" takes "z".
    QTest::newRow("% retried after a partial match")
        << QStringLiteral("%%ab_d%") << QStringLiteral("xabyabcdz") << true << false;
    // "bc" stays where it was first found, at index 1. Only the last "%" moves on: "bd" fails at
    // index 4, where "c" follows the "b", and fits at index 6. Going back to an earlier "%" is not
    // needed.
    QTest::newRow("last % retried, earlier kept")
        << QStringLiteral("a%bc%bd") << QStringLiteral("abcxbcbd") << true << false;
    // A lone escape at the end is ignored after a letter, as like_data() shows, but after "%" it
    // makes the match fail, although "a%" alone would match "abc".
    QTest::newRow("escape after % at the end") << QStringLiteral("a%\\") << QStringLiteral("abc") << false << false;
}

void TestUnicodeExtension::patternLimit()
{
    QFETCH(QString, pattern);
    QFETCH(QString, value);
    QFETCH(bool, matches);
    QFETCH(bool, tooLong);

    QString error;
    const QVariant sql = scalar(QStringLiteral("SELECT ? LIKE ? ESCAPE '\\'"), {value, pattern}, &error);
    if (tooLong) {
        QCOMPARE(error, QStringLiteral("LIKE or GLOB pattern too complex"));
    } else {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(sql.toInt(), matches ? 1 : 0);
    }
    // Also runs for patterns that SQL refuses, since the bound belongs to the SQL function alone.
    QCOMPARE(unicodeLikeMatch(pattern, value, QLatin1Char('\\')), matches);
}

void TestUnicodeExtension::mappings_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char *function, const QString &input, const QString &expected) {
        QTest::addRow("%s %s", function, qPrintable(input)) << function << input << expected;
    };
    row("fold", "A", "a");
    row("fold", QStringLiteral("\u03C2"), QStringLiteral("\u03C3"));
    // The capital sharp s folds to the small one, and the next row keeps the small one as it is.
    // Folding to "ss" would lengthen the text and break matching character by character.
    row("fold", QStringLiteral("\u1E9E"), QStringLiteral("\u00DF"));
    row("fold", QStringLiteral("\u00DF"), QStringLiteral("\u00DF"));
    row("fold", QStringLiteral("\u0130"), QStringLiteral("\u0130"));
    row("lower", QStringLiteral("\u0130"), "i");
    row("lower", QStringLiteral("ÀÉÎ"), QStringLiteral("àéî"));
    row("upper", QStringLiteral("\u0131"), "I");
    row("upper", QStringLiteral("\u03C2"), QStringLiteral("\u03A3"));
    // Upper case is mapped one character to one, so the sharp s stays instead of becoming "SS".
    row("upper", QStringLiteral("straße"), QStringLiteral("STRAßE"));
    row("upper", u({0x1F600, 'a'}), u({0x1F600, 'A'}));
    // The title form of this digraph is a character of its own, with only its first letter large,
    // and differs from the upper-case form.
    row("title", QStringLiteral("\u01C6"), QStringLiteral("\u01C5"));
    row("title", "a", "A");
    row("unaccent", QStringLiteral("\u00E9"), "e");
    row("unaccent", QStringLiteral("\u0130"), "I");
    row("unaccent", QStringLiteral("\u00C5\u212B"), "AA");
    row("unaccent", QStringLiteral("\u01C5"), "Dz");
    row("unaccent", QStringLiteral("\uFB01"), "fi");
    // One character may become several: the fraction turns into "1", the fraction slash U+2044 and
    // "2", so the output can be longer than the input.
    row("unaccent", QStringLiteral("\u00BD"), QStringLiteral("1\u20442"));
    row("unaccent", QStringLiteral("\u2460\u216B"), "1XII");
    row("unaccent", QStringLiteral("\u2122\u338F\u2116"), "TMkgNo");
    row("unaccent", QStringLiteral("\u00A0\u3000\u2026"), "  ...");
    row("unaccent", QStringLiteral("\u0149"), QStringLiteral("\u02BCn"));
    row("unaccent", QStringLiteral("\uFF21\u2126"), QStringLiteral("A\u03A9"));
    // These have to come through unchanged, among them a combining mark on its own and a Hangul
    // syllable. The eth U+00D0 looks like the stroked D U+0110 of the next row, but only the
    // latter becomes "D".
    row("unaccent", QStringLiteral("\u00DF\u00DE\u00D0\u0131\u1E9E\u0300\uAC00"),
        QStringLiteral("\u00DF\u00DE\u00D0\u0131\u1E9E\u0300\uAC00"));
    // Unicode gives the stroked letters no decomposition, so they need mappings beyond the
    // standard ones.
    row("unaccent", QStringLiteral("\u00D8\u0141\u0110\u0127\u0192"), "OLDhf");
    // Only the added part goes: the stroked dotless j keeps its lack of a dot, the crossed box
    // becomes an empty box and the hooked arrow a plain one.
    row("unaccent", QStringLiteral("\u025F\u2612\u21AA"), QStringLiteral("\u0237\u2610\u2192"));
    row("unaccent", QStringLiteral("Æsop Œuvre"), "AEsop OEuvre");
    row("unaccent", u({0x1F600, 0xE9}), u({0x1F600, 'e'}));
    row("unaccent", "", "");
}

void TestUnicodeExtension::mappings()
{
    QFETCH(QString, function);
    QFETCH(QString, input);
    QFETCH(QString, expected);

    QString error;
    // A function name cannot be bound as a value, so it is put into the statement text; only the
    // input is bound.
    QCOMPARE(scalar(QStringLiteral("SELECT %1(?)").arg(function), {input}, &error).toString(), expected);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestUnicodeExtension::sqlFunctions_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("version") << "SELECT unicode_version()" << QVariant(QStringLiteral("5.1.0.12"));
    QTest::newRow("fold sigma words") << "SELECT fold('ΣΑΣ') = fold('σας')" << QVariant(1);
    // hex() of 100 zero bytes gives 200 zeros, and replace() turns each "00" into one U+FDFA,
    // which makes 100 of them. Each expands to 18 characters, so the length is 1800; the result
    // far outgrows its input.
    QTest::newRow("unaccent of 100 U+FDFA")
        << "SELECT length(unaccent(replace(hex(zeroblob(100)), '00', 'ﷺ')))" << QVariant(1800);
    QTest::newRow("unaccent NULL") << "SELECT unaccent(NULL) IS NULL" << QVariant(1);
    QTest::newRow("fold NULL") << "SELECT fold(NULL) IS NULL" << QVariant(1);
    QTest::newRow("lower of a number") << "SELECT lower(12)" << QVariant(QStringLiteral("12"));
}

void TestUnicodeExtension::sqlFunctions()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, expected);

    QString error;
    const QVariant result = scalar(sql, {}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Compared as text, so that one column of expected values can hold both numbers and strings.
    QCOMPARE(result.toString(), expected.toString());
}

void TestUnicodeExtension::nocase_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("utf8");  // sign of the order in a UTF-8 database
    QTest::addColumn<int>("utf16"); // and in a UTF-16 one

    QTest::newRow("case") << "abc"
                          << "ABC" << 0 << 0;
    // The letters count as equal, and the length in bytes then decides. In UTF-8 the accented
    // letter has two bytes against one and sorts later; in UTF-16 both have two bytes and tie.
    QTest::newRow("accent longer in UTF-8") << QStringLiteral("é") << "e" << 1 << 0;
    QTest::newRow("accent against capital") << QStringLiteral("é") << "E" << 1 << 0;
    QTest::newRow("accented capital") << QStringLiteral("É") << QStringLiteral("é") << 0 << 0;
    QTest::newRow("empty first") << ""
                                 << "a" << -1 << -1;
    // In UTF-8 both texts are two bytes long, so their byte length cannot decide. The first
    // letters tie, and the text that runs out of characters first sorts first.
    QTest::newRow("shorter text first") << QStringLiteral("é") << "ex" << -1 << -1;
    QTest::newRow("then by character") << "ex"
                                       << "ey" << -1 << -1;
    QTest::newRow("above BMP by code point") << u({0x10041}) << "A" << 1 << 1;
    // In UTF-16 the first text begins with a surrogate, whose unit value is below 0xFFFD.
    // Comparing units would reverse the order, so pairs have to be joined into code points first.
    QTest::newRow("above BMP after every BMP character") << u({0x1F600}) << QStringLiteral("\uFFFD") << 1 << 1;
    QTest::newRow("final sigma") << QStringLiteral("ΣΑΣ") << QStringLiteral("σας") << 0 << 0;
}

void TestUnicodeExtension::nocase()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, utf8);
    QFETCH(int, utf16);

    // Only the sign of a comparison has a meaning; its size is free to vary.
    const auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
    const QByteArray a8 = a.toUtf8(), b8 = b.toUtf8();
    // The first argument tells the encoding of the texts, 1 for the UTF-8 bytes here and 4 for the
    // UTF-16 units below. Lengths are in bytes, hence size() * 2 for UTF-16.
    QCOMPARE(sign(unicodeNocaseCompare(reinterpret_cast<void *>(quintptr(1)), a8.size(), a8.constData(), b8.size(),
                                       b8.constData())),
             utf8);
    // Swapping the texts must reverse the sign, or sorting would depend on which text is passed
    // first.
    QCOMPARE(sign(unicodeNocaseCompare(reinterpret_cast<void *>(quintptr(1)), b8.size(), b8.constData(), a8.size(),
                                       a8.constData())),
             -utf8);
    QCOMPARE(sign(unicodeNocaseCompare(reinterpret_cast<void *>(quintptr(4)), a.size() * 2, a.utf16(), b.size() * 2,
                                       b.utf16())),
             utf16);
    QCOMPARE(sign(unicodeNocaseCompare(reinterpret_cast<void *>(quintptr(4)), b.size() * 2, b.utf16(), a.size() * 2,
                                       a.utf16())),
             -utf16);
    // The inner SELECT names the two bound values so that each can be used twice. The shared
    // connection keeps SQLite's default encoding, UTF-8, so the expected order is the one for that
    // encoding.
    const QString sql = QStringLiteral("SELECT CASE WHEN a < b COLLATE NOCASE THEN -1 WHEN a = b COLLATE NOCASE "
                                       "THEN 0 ELSE 1 END FROM (SELECT ? AS a, ? AS b)");
    QCOMPARE(scalar(sql, {a, b}).toInt(), utf8);
}

void TestUnicodeExtension::collationOrder_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::newRow("UTF-8") << "UTF-8";
    QTest::newRow("UTF-16") << "UTF-16";
}

// A consistent order is what keeps indexes and ORDER BY sound: the sorted texts must be in
// order pairwise, and an index lookup must return what a full scan returns.
void TestUnicodeExtension::collationOrder()
{
    QFETCH(QString, encoding);

    // Rich in characters that tie or nearly tie under the collation, such as the three sigmas or
    // "e" with and without accent, where an inconsistent order would show.
    const QStringList alphabet = {"a",
                                  "A",
                                  "e",
                                  "E",
                                  QStringLiteral("é"),
                                  QStringLiteral("É"),
                                  "x",
                                  "z",
                                  QStringLiteral("ß"),
                                  QStringLiteral("\u1E9E"),
                                  QStringLiteral("Σ"),
                                  QStringLiteral("σ"),
                                  QStringLiteral("ς"),
                                  QStringLiteral("가"),
                                  u({0x1F600}),
                                  u({0x10041}),
                                  QStringLiteral("\u0301"),
                                  QStringLiteral("\uFB01"),
                                  QStringLiteral("Æ"),
                                  "0"};
    // The fixed seed yields the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(20261216);
    QStringList texts;
    for (int i = 0; i < 400; ++i) {
        QString text;
        // bounded(5) gives 0 to 4. Such short texts often share their beginning or differ only in
        // case or accent.
        const int length = random.bounded(5);
        for (int j = 0; j < length; ++j)
            text += alphabet.at(random.bounded(alphabet.size()));
        texts << text;
    }

    const QString name = QStringLiteral("order-") + encoding;
    {
        // The connection and its query live in this block only, because removeDatabase() below
        // must find neither in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(DBNames::driverName, name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        // SQLite can set the encoding only while the database is still empty, so this must come
        // before CREATE TABLE.
        QVERIFY(query.exec(QStringLiteral("PRAGMA encoding = '%1'").arg(encoding)));
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (x TEXT)")));
        QVERIFY(query.prepare(QStringLiteral("INSERT INTO t VALUES (?)")));
        for (const QString &text : qAsConst(texts)) {
            query.addBindValue(text);
            QVERIFY(query.exec());
        }
        QVERIFY(query.exec(QStringLiteral("CREATE INDEX t_x ON t (x COLLATE NOCASE)")));

        QVERIFY(query.exec(QStringLiteral("SELECT x FROM t ORDER BY x COLLATE NOCASE")));
        QStringList sorted;
        while (query.next())
            sorted << query.value(0).toString();
        QCOMPARE(sorted.size(), texts.size());

        const bool utf16 = encoding == QLatin1String("UTF-16");
        // Compares in the encoding of the database, because the order depends on it: "é" and "e"
        // tie in UTF-16 but not in UTF-8.
        const auto compare = [utf16](const QString &a, const QString &b) {
            if (utf16)
                return unicodeNocaseCompare(reinterpret_cast<void *>(quintptr(4)), a.size() * 2, a.utf16(),
                                            b.size() * 2, b.utf16());
            const QByteArray a8 = a.toUtf8(), b8 = b.toUtf8();
            return unicodeNocaseCompare(reinterpret_cast<void *>(quintptr(1)), a8.size(), a8.constData(), b8.size(),
                                        b8.constData());
        };
        // Compares each text with all later ones, not just its neighbour. With an order that is
        // not transitive, neighbours could be right while texts further apart are not. Ties are
        // allowed, so only a result above 0 fails.
        for (int i = 0; i < sorted.size(); ++i) {
            for (int j = i + 1; j < sorted.size(); ++j) {
                if (compare(sorted.at(i), sorted.at(j)) > 0)
                    QFAIL(qPrintable(QStringLiteral("'%1' sorted before '%2'").arg(sorted.at(i), sorted.at(j))));
            }
        }

        for (const QString &probe : {QStringLiteral("e"), QStringLiteral("é"), QStringLiteral("σ"), QString()}) {
            // INDEXED BY makes the statement fail if the index cannot be used, and NOT INDEXED
            // below rules the index out, so the two lists really come from different paths.
            // Sorting by rowid as well gives texts that tie under NOCASE a fixed order; without it
            // the lists could differ for no fault of the collation.
            QStringList viaIndex, viaScan;
            QVERIFY(query.prepare(QStringLiteral("SELECT x FROM t INDEXED BY t_x WHERE x >= ? COLLATE NOCASE "
                                                 "ORDER BY x COLLATE NOCASE, rowid")));
            query.addBindValue(probe);
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
            while (query.next())
                viaIndex << query.value(0).toString();
            QVERIFY(query.prepare(QStringLiteral("SELECT x FROM t NOT INDEXED WHERE x >= ? COLLATE NOCASE "
                                                 "ORDER BY x COLLATE NOCASE, rowid")));
            query.addBindValue(probe);
            QVERIFY(query.exec());
            while (query.next())
                viaScan << query.value(0).toString();
            QCOMPARE(viaIndex, viaScan);
        }
        // Also checks that the index entries stand in the order of their collation and match the
        // rows of the table. A sound database gives the single row "ok".
        QVERIFY(query.exec(QStringLiteral("PRAGMA integrity_check")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("ok"));
    }
    // The false keeps database() from opening the connection when it is only fetched to be closed.
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

void TestUnicodeExtension::noExtensionAfterUnregister()
{
    // Takes effect for connections opened from here on, so the test opens a new one instead of
    // using the shared one.
    unregisterUnicodeExtension();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(DBNames::driverName, QStringLiteral("plain"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(!query.exec(QStringLiteral("SELECT unicode_version()")));
        // The error must name the missing function, which rules out that the statement failed for
        // some other reason.
        QVERIFY(query.lastError().databaseText().contains(QLatin1String("unicode_version")));
    }
    QSqlDatabase::database(QStringLiteral("plain"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    // Restores the state that initTestCase() set up and cleanupTestCase() undoes.
    QCOMPARE(registerUnicodeExtension(), 0);
}

QTEST_MAIN(TestUnicodeExtension)
#include "tst_unicodeextension.moc"
