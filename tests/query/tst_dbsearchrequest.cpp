// Parsing the quick-search text and the condition tree it yields per table.
#include "dbconditionset.h"
#include "dbsearchrequest.h"
#include "filtertables.h"

#include <QtTest>

#include <memory>

// Takes typed search text apart into words and bracketed table entries, turns these into SQL
// conditions, and checks the outcome of both stages. A text goes through DBSearchRequest::parse(),
// and its two lists are compared directly or feed quickSearchCondition(), whose tree sqlWhere()
// renders for one table. The tests that need tables share one set of definitions, while each test
// builds its own requests, so nothing parsed in one row reaches the next. The last test follows
// pointers instead of SQL, to pin down which request a cached condition belongs to after a copy,
// an assignment and a new parse.
class TestDBSearchRequest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void equality_data();
    void equality();
    void searchFields();
    void conditionSql_data();
    void conditionSql();
    void copiesHaveTheirOwnCache();

private:
    // Passed by pointer to the look-ups and to sqlWhere(). The expected values rely on it knowing
    // "books" and "films" and not knowing "livres".
    FilterTables m_tables;
};

void TestDBSearchRequest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("empty") << "" << QStringList() << QStringList();
    QTest::newRow("punctuation only") << " \"',;. " << QStringList() << QStringList();
    // Punctuation separates words instead of vanishing: "it's" gives "it" and "s", not "its", and
    // "3.5" below gives two words.
    QTest::newRow("apostrophe") << "it's" << QStringList{"it", "s"} << QStringList();
    QTest::newRow("period") << "3.5" << QStringList{"3", "5"} << QStringList();
    QTest::newRow("spacing") << "  dune \t lynch  " << QStringList{"dune", "lynch"} << QStringList();
    QTest::newRow("table alone") << "[books]" << QStringList() << QStringList{"books"};
    // A bracket around a single letter is no table entry. It stays in the words with its brackets
    // on, so the text is still searched for.
    QTest::newRow("one letter stays a word") << "[a]" << QStringList{"[a]"} << QStringList();
    QTest::newRow("fields and words") << "[books.title,films] 'Lord' of the rings."
                                      << QStringList{"Lord", "of", "the", "rings"}
                                      << QStringList{"books.title", "films"};
    QTest::newRow("accented names") << QString::fromUtf8("[livres_é.titre_ü] dune") << QStringList{"dune"}
                                    << QStringList{QString::fromUtf8("livres_é.titre_ü")};
    // Empty parts between commas are skipped, so four commas around two names still give two
    // entries.
    QTest::newRow("empty parts dropped") << "[,books,,films,] x" << QStringList{"x"} << QStringList{"books", "films"};
    QTest::newRow("two brackets") << "[books] dune [films]" << QStringList{"dune"} << QStringList{"books", "films"};
    // An entry is listed once however often it is typed; the words around the brackets are kept.
    QTest::newRow("repeated bracket") << "[books] a [books]" << QStringList{"a"} << QStringList{"books"};
    QTest::newRow("one letter then a table") << "[a] [books] x" << QStringList{"[a]", "x"} << QStringList{"books"};
    // A bracket that is never closed is ordinary text, and its "[" stays part of the word.
    QTest::newRow("unbalanced") << "[books dune" << QStringList{"[books", "dune"} << QStringList();
    QTest::newRow("empty brackets") << "[] dune" << QStringList{"[]", "dune"} << QStringList();
    QTest::newRow("bar allowed") << "[books|films]" << QStringList() << QStringList{"books|films"};
    // A blank ends the bracket as it ends a word, so neither half is an entry and both remain
    // words, the first without its comma.
    QTest::newRow("blank inside") << "[books, films] x" << QStringList{"[books", "films]", "x"} << QStringList();
}

void TestDBSearchRequest::parse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QFETCH(QStringList, entries);
    DBSearchRequest request;
    // Parsing another text first leaves four words and the entry "films" in the request. The
    // second parse has to replace them all: if it only appended, even the "empty" row would fail.
    request.parse(QStringLiteral("left over [films] from before"));
    request.parse(text);
    QCOMPARE(request.words(), words);
    QCOMPARE(request.tableFieldEntries(), entries);
}

void TestDBSearchRequest::equality_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("equal");
    QTest::newRow("spacing") << "dune  lynch"
                             << " dune lynch " << true;
    QTest::newRow("punctuation") << "dune, lynch."
                                 << "dune lynch" << true;
    // Letters are compared as typed, so requests that differ in case alone are different requests.
    QTest::newRow("case") << "Dune"
                          << "dune" << false;
    QTest::newRow("order") << "dune lynch"
                           << "lynch dune" << false;
    // The words are the same on both sides; the table entry alone makes the requests differ.
    QTest::newRow("entries") << "[books] dune"
                             << "dune" << false;
}

void TestDBSearchRequest::equality()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, equal);
    DBSearchRequest a;
    DBSearchRequest b;
    a.parse(first);
    b.parse(second);
    // Both operators are checked on every row, so that neither can drift away from the other.
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
}

void TestDBSearchRequest::searchFields()
{
    DBSearchRequest request;
    // No text has been parsed: the fields depend on the table alone and come in the order the SQL
    // rows below expect them. An unknown table gives an empty list.
    QCOMPARE(request.searchFieldNames(&m_tables.tables, "films"), (QStringList{"title", "director"}));
    QVERIFY(request.searchFieldNames(&m_tables.tables, "livres").isEmpty());
}

void TestDBSearchRequest::conditionSql_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("sql");
    // The C++ literal '\\' is one backslash in the SQL, the escape character of the LIKE pattern.
    // The rows on "books" share this piece.
    const QString title = QStringLiteral("\"books\".\"title\" LIKE '%dune%' ESCAPE '\\'");
    QTest::newRow("nothing") << ""
                             << "books"
                             << "";
    // The unplaced author and the borrower (no text item) drop out: the title alone is searched.
    QTest::newRow("word") << "dune"
                          << "books"
                          << "( ( (" + title + ") ) )";
    // The fields of one word are joined by OR and the words by AND, so "dune" may match the title
    // while "lynch" matches the director.
    QTest::newRow("two words") << "dune lynch"
                               << "films"
                               << "( ( (\"films\".\"title\" LIKE '%dune%' ESCAPE '\\' OR \"films\".\"director\" LIKE "
                                  "'%dune%' ESCAPE '\\') )  AND  ( (\"films\".\"title\" LIKE '%lynch%' ESCAPE '\\' OR "
                                  "\"films\".\"director\" LIKE '%lynch%' ESCAPE '\\') ) )";
    // A table entry becomes a constant in front of the word group: 1 for the table being asked
    // about, 0 for another. In the next row that 0 makes the whole AND false, so no film is
    // returned.
    QTest::newRow("table named") << "[books] dune"
                                 << "books"
                                 << "( ( (1) )  AND  ( (" + title + ") ) )";
    QTest::newRow("other table") << "[books] dune"
                                 << "films"
                                 << "( ( (0) )  AND  ( (\"films\".\"title\" LIKE '%dune%' ESCAPE '\\' OR "
                                    "\"films\".\"director\" LIKE '%dune%' ESCAPE '\\') ) )";
    // With two entries the first group holds a constant for each, 1 for books and 0 for films. The
    // word group then repeats them: the books entry allows its named field, 1 AND title, and the
    // films entry adds 0.
    QTest::newRow("fields") << "[books.title,films.name] dune"
                            << "books"
                            << "( ( (1 OR 0) )  AND  ( ( ( (1 AND " + title + ") )  OR  ( (0) ) ) ) )";
    // A table without known fields yields an empty condition although the text holds a word.
    QTest::newRow("unknown table") << "dune"
                                   << "livres"
                                   << "";
}

void TestDBSearchRequest::conditionSql()
{
    QFETCH(QString, text);
    QFETCH(QString, table);
    QFETCH(QString, sql);
    DBSearchRequest request;
    request.parse(text);
    // The caller owns the tree returned here, hence the unique_ptr. The one from cachedCondition()
    // below stays with the request and must not be deleted.
    std::unique_ptr<DBConditionSet> condition(request.quickSearchCondition(&m_tables.tables, table));
    QCOMPARE(condition->sqlWhere(table, nullptr, &m_tables.tables, nullptr), sql);
    // The cached tree must give the same SQL as the freshly built one.
    QCOMPARE(request.cachedCondition(&m_tables.tables, table)->sqlWhere(table, nullptr, &m_tables.tables, nullptr),
             sql);
}

void TestDBSearchRequest::copiesHaveTheirOwnCache()
{
    // Held on the heap so that the test can destroy it while its copies live on.
    auto request = std::make_unique<DBSearchRequest>();
    request->parse(QStringLiteral("[books] dune"));
    const DBCondition *cached = request->cachedCondition(&m_tables.tables, "books");
    // The same pointer comes back: a second call for the same table does not build a new tree.
    QCOMPARE(request->cachedCondition(&m_tables.tables, "books"), cached);
    DBSearchRequest copy(*request);
    QVERIFY(copy == *request);
    const DBCondition *own = copy.cachedCondition(&m_tables.tables, "books");
    // Both trees are alive here, so two addresses mean two objects. A copy that shared the pointer
    // would fail.
    QVERIFY(own != cached);
    DBSearchRequest assigned;
    // Gives the target a cached condition of its own before the assignment, so that the assignment
    // has something to replace.
    assigned.cachedCondition(&m_tables.tables, "films");
    assigned = copy;
    QVERIFY(assigned.cachedCondition(&m_tables.tables, "books") != own);
    // Destroying one leaves the others' conditions whole (the sanitizer sees a use after free).
    request.reset();
    QVERIFY(!copy.cachedCondition(&m_tables.tables, "books")
                 ->sqlWhere("books", nullptr, &m_tables.tables, nullptr)
                 .isEmpty());
    // A new parse changes the text and condition of this copy alone; the assigned request still
    // answers for "[books] dune".
    copy.parse(QStringLiteral("other"));
    QVERIFY(assigned.cachedCondition(&m_tables.tables, "books")->refersToTable(&m_tables.tables, "books"));
}

QTEST_GUILESS_MAIN(TestDBSearchRequest)
#include "tst_dbsearchrequest.moc"
