/*
 * Checks that DBData turns its settings into XML, reads them back, and keeps its defaults for
 * settings that the XML leaves out. Each test builds its own records and passes the XML along as
 * text, so no state is shared and no test relies on another.
 */
#include "dbdata.h"

#include <QDomDocument>
#include <QtTest>

// The database settings record as it is kept in "interface.xml".
class TestDBData : public QObject
{
    Q_OBJECT
private slots:
    void freshRecordWritesDefaults();
    void readsWhatItWrote();
    void missingKeysKeepDefaults_data();
    void missingKeysKeepDefaults();
};

void TestDBData::freshRecordWritesDefaults()
{
    QObject owner;
    DBData data(&owner);
    QCOMPARE(data.parent(), &owner);
    QDomDocument document;
    QVERIFY(document.setContent(data.toXml("database", true, true)));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.attribute("class"), QString("DBData"));
    QStringList fields;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        fields << e.tagName() + "=" + e.attribute("val");
    // The list is compared in order, so a renamed, added or moved element fails here as well as a
    // changed default.
    QCOMPARE(fields,
             (QStringList{"sql_request_limit=-1", "display_dialog_when_sql_result_out_limit=true", "max_tag_id=0"}));
}

void TestDBData::readsWhatItWrote()
{
    DBData written;
    // All three values differ from the defaults -1, true and 0, so a field that fromXml() skipped
    // would show.
    written.sqlRequestLimit = 500;
    written.displayDialogWhenSqlResultOutLimit = false;
    written.maxTagId = 12;
    DBData read;
    QString error;
    QVERIFY2(read.fromXml(written.toXml("database", true, true), "database", &error), qPrintable(error));
    QCOMPARE(read.sqlRequestLimit, 500);
    QCOMPARE(read.displayDialogWhenSqlResultOutLimit, false);
    QCOMPARE(read.maxTagId, 12);
}

void TestDBData::missingKeysKeepDefaults_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("notice");
    QTest::addColumn<int>("maxTagId");

    QTest::newRow("empty") << "<database class=\"DBData\"/>" << -1 << true << 0;
    // The root has no class attribute here, and reading must succeed all the same.
    QTest::newRow("only tags") << "<database><max_tag_id val=\"3\"/></database>" << -1 << true << 3;
    // A stored limit of 0 must stay apart from the default -1.
    QTest::newRow("only limit") << "<database><sql_request_limit val=\"0\"/></database>" << 0 << true << 0;
}

void TestDBData::missingKeysKeepDefaults()
{
    QFETCH(QString, xml);
    DBData data;
    QString error;
    QVERIFY2(data.fromXml(xml, "database", &error), qPrintable(error));
    QTEST(data.sqlRequestLimit, "limit");
    QTEST(data.displayDialogWhenSqlResultOutLimit, "notice");
    QTEST(data.maxTagId, "maxTagId");
}

QTEST_MAIN(TestDBData)
#include "tst_dbdata.moc"
