/*
 * Pins the text of the DBNames constants, so that a changed table, column, connection or driver
 * name fails here. names_data() supplies pairs of a built name and the text it must equal, and
 * names() runs once for each pair.
 */
#include "dbnames.h"

#include <QtTest>

class TestDBNames : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
};

void TestDBNames::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("trash column") << DBNames::trashTagColumn << "reserved_trash_tag";
    // Together with the row above, this fixes reservedPrefix itself: only "reserved_" before
    // "trash_tag" gives "reserved_trash_tag".
    QTest::newRow("trash column from its prefix")
        << DBNames::reservedPrefix + QStringLiteral("trash_tag") << DBNames::trashTagColumn;
    QTest::newRow("filter counter table")
        << DBNames::systemTablePrefix + QStringLiteral("filter_counter") << "quelv_system_filter_counter";
    // With "reserved_" fixed by the trash rows, tagColumnPrefix has to be "tag_": "reserved_" +
    // "tag_" + "3".
    QTest::newRow("simple-list column") << DBNames::reservedPrefix + DBNames::tagColumnPrefix + QStringLiteral("3")
                                        << "reserved_tag_3";
    QTest::newRow("text-tab column") << DBNames::reservedPrefix + DBNames::textTabColumnPrefix + QStringLiteral("2")
                                     << "reserved_text_tab_2";
    QTest::newRow("connection") << DBNames::connectionName << "balwenstock_quelvarium";
    QTest::newRow("driver") << DBNames::driverName << "CUSTOM_QSQLITE";
}

void TestDBNames::names()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(name, expected);
}

QTEST_MAIN(TestDBNames)
#include "tst_dbnames.moc"
