// The tables a saved filter reads and the statements it writes.
#include "conditionbuilders.h"
#include "dbatomiccondition.h"
#include "dbfilterdata.h"
#include "dbrecordsnapshot.h"
#include "dbsearchrequest.h"
#include "filtertables.h"
#include "masklayoutloanitemdata.h"

#include <QtTest>

class TestDBFilterData : public QObject
{
    Q_OBJECT

private slots:
    void validTables_data();
    void validTables();
    void initialized();
    void tableTests();
    void whereClause_data();
    void whereClause();
    void selectSql();
    void countSql_data();
    void countSql();
    void recordOfAnotherTable();

private:
    FilterTables m_tables;
};

void TestDBFilterData::validTables_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("valid");
    QTest::newRow("no list reads every table") << QStringList() << "" << QStringList{"books", "films"};
    QTest::newRow("no list, condition of one table") << QStringList() << "director" << QStringList{"books", "films"};
    QTest::newRow("listed") << QStringList{"films", "books"} << "" << QStringList{"films", "books"};
    QTest::newRow("spelled as listed") << QStringList{"Books"} << "title" << QStringList{"Books"};
    QTest::newRow("condition fits one") << QStringList{"books", "films"} << "director" << QStringList{"films"};
    // A filter whose tables are gone, or whose conditions fit none, reads nothing.
    QTest::newRow("tables gone") << QStringList{"livres"} << "" << QStringList();
    QTest::newRow("conditions fit none") << QStringList{"books"} << "director" << QStringList();
    QTest::newRow("list column fits all")
        << QStringList{"books", "films"} << "reserved_tag_2" << QStringList{"books", "films"};
}

void TestDBFilterData::validTables()
{
    QFETCH(QStringList, tables);
    QFETCH(QString, field);
    QFETCH(QStringList, valid);
    DBFilterData filter;
    filter.setTables(tables);
    if (!field.isEmpty())
        filter.addCondition(atom(field, 4, 1));
    QCOMPARE(filter.validTables(&m_tables.tables), valid);
    QCOMPARE(filter.validTableList(&m_tables.tables), valid);
}

void TestDBFilterData::initialized()
{
    DBFilterData filter;
    QVERIFY(!filter.isInitialized());
    filter.setTables(QStringList());
    QVERIFY(filter.isInitialized());
}

void TestDBFilterData::tableTests()
{
    DBFilterData filter;
    filter.setTables({"books", "films"});
    // Without conditions it depends on no table, while it reads each.
    QVERIFY(filter.usesTable("books", &m_tables.tables));
    QVERIFY(!filter.dependsOn(&m_tables.tables, "books"));
    QVERIFY(!filter.usesTable("Books", &m_tables.tables));
    filter.addCondition(atom("title", 0, "x"));
    QVERIFY(filter.dependsOn(&m_tables.tables, "books"));
    QVERIFY(filter.dependsOn(&m_tables.tables, "films"));
    filter.clearConditions();
    filter.addCondition(atom("reserved_tag_1", 4, 1));
    QVERIFY(filter.dependsOn(&m_tables.tables, "films"));
}

void TestDBFilterData::whereClause_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("sql");
    const QString list = QStringLiteral("(\"films\".\"reserved_tag_2\"  = 1)");
    const QString word = QStringLiteral(
        "( ( (\"films\".\"title\" LIKE '%x%' ESCAPE '\\' OR \"films\".\"director\" LIKE '%x%' ESCAPE '\\') ) )");
    QTest::newRow("conditions") << "reserved_tag_2"
                                << "" << list;
    QTest::newRow("conditions and search") << "reserved_tag_2"
                                           << "x" << list + " AND " + word;
    QTest::newRow("search alone") << ""
                                  << "x" << word;
    QTest::newRow("search narrowing nothing") << "reserved_tag_2"
                                              << "[films]" << list + " AND ( ( (1) ) )";
    QTest::newRow("empty search") << "reserved_tag_2"
                                  << " ,. " << list;
    QTest::newRow("nothing") << ""
                             << ""
                             << "";
}

void TestDBFilterData::whereClause()
{
    QFETCH(QString, field);
    QFETCH(QString, search);
    QFETCH(QString, sql);
    DBFilterData filter;
    if (!field.isEmpty())
        filter.addCondition(atom(field, 4, 1));
    DBSearchRequest request;
    request.parse(search);
    QCOMPARE(filter.whereClause(&m_tables.tables, "films", &request), sql);
}

void TestDBFilterData::selectSql()
{
    DBFilterData filter;
    filter.setTables({"books", "films", "livres"});
    QCOMPARE(filter.selectSql(&m_tables.tables),
             QStringLiteral("SELECT * from \"books\" UNION SELECT * from \"films\""));
    filter.addCondition(atom("read", 13));
    QCOMPARE(filter.selectSql(&m_tables.tables),
             QStringLiteral("SELECT * from \"books\" WHERE (\"books\".\"read\" = 1)"));
    // The search never reaches the identity of a filter.
    filter.setTables({"livres"});
    QVERIFY(filter.selectSql(&m_tables.tables).isEmpty());
}

void TestDBFilterData::countSql_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<bool>("condition");
    QTest::addColumn<QString>("sql");
    const QString loan = MaskLayoutLoanItemData::loanStateExpression();
    QTest::newRow("without loans") << QStringList{"films"} << false
                                   << "select count(id) from (SELECT id,NULL as \"reserved_loan_enabled\" from "
                                      "\"films\" WHERE reserved_trash_tag is NULL)";
    QTest::newRow("with loans and a condition")
        << QStringList{"books", "films"} << true
        << "select count(id) from (SELECT id," + loan +
               " from \"books\" WHERE reserved_trash_tag is NULL AND (\"books\".\"reserved_tag_2\"  = 1) UNION ALL "
               "SELECT id,NULL as \"reserved_loan_enabled\" from \"films\" WHERE reserved_trash_tag is NULL AND "
               "(\"films\".\"reserved_tag_2\"  = 1))";
    // Counting a filter whose tables are gone still runs, and counts nothing.
    QTest::newRow("tables gone") << QStringList{"livres"} << false << "select 0";
}

void TestDBFilterData::countSql()
{
    QFETCH(QStringList, tables);
    QFETCH(bool, condition);
    QFETCH(QString, sql);
    DBFilterData filter;
    filter.setTables(tables);
    if (condition)
        filter.addCondition(atom("reserved_tag_2", 4, 1));
    QCOMPARE(filter.countSql(&m_tables.tables), sql);
}

void TestDBFilterData::recordOfAnotherTable()
{
    DBFilterData filter;
    filter.setTables({"films"});
    DBRecordSnapshot book("books", 1);
    DBRecordSnapshot film("films", 1);
    QVERIFY(!filter.matches(&m_tables.tables, book, nullptr));
    QVERIFY(filter.matches(&m_tables.tables, film, nullptr));
    DBSearchRequest request;
    request.parse(QStringLiteral("[books]"));
    QVERIFY(!filter.matches(&m_tables.tables, film, &request));
}

QTEST_GUILESS_MAIN(TestDBFilterData)
#include "tst_dbfilterdata.moc"
