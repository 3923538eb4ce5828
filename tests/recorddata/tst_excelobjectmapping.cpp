#include "excelobjectmapping.h"
#include "testsupport.h"

#include <QtTest>

using Fields = QMap<int, QPair<QString, QString>>;

class TestExcelObjectMapping : public QObject
{
    Q_OBJECT
private slots:
    void neverWritten();
    void roundTrip_data();
    void roundTrip();
    void writingTwiceGivesTheSameDocument();
    void fixture();
};

void TestExcelObjectMapping::neverWritten()
{
    ExcelObjectMapping written;
    ExcelObjectMapping read;
    QString error;
    QVERIFY2(
        read.fromXml(written.toXml(QStringLiteral("excel_import"), true, true), QStringLiteral("excel_import"), &error),
        qPrintable(error));
    for (const ExcelObjectMapping *record : {&written, &read}) {
        const ExcelImportParameters &p = record->parameters();
        QCOMPARE(p.fileName, QString());
        QCOMPARE(p.mask, QString());
        QCOMPARE(p.sheetIndex, -1);
        QCOMPARE(p.startingRow, -1);
        QCOMPARE(p.endingRow, -1);
        QCOMPARE(p.textCodec, QStringLiteral("windows-1254"));
        QVERIFY(p.fields.isEmpty());
    }
}

void TestExcelObjectMapping::roundTrip_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::newRow("none") << Fields();
    QTest::newRow("columns 0 and 3") << Fields{{0, {"title", ""}}, {3, {"authors", ";"}}};
    QTest::newRow("empty name, escaped separator")
        << Fields{{1, {"", "\\n"}}, {12, {"tags", " & "}}, {250, {"reserved_date_creation", "\\t"}}};
}

void TestExcelObjectMapping::roundTrip()
{
    QFETCH(Fields, fields);
    ExcelImportParameters parameters;
    parameters.fileName = QStringLiteral("/home/me/Wine <list>.xls");
    parameters.mask = QStringLiteral("wines");
    parameters.sheetIndex = 2;
    parameters.startingRow = 1;
    parameters.endingRow = 40;
    parameters.textCodec = QStringLiteral("UTF-8");
    parameters.fields = fields;
    ExcelObjectMapping written;
    written.setParameters(parameters);

    ExcelObjectMapping read;
    // What was read before goes, mapping included.
    ExcelImportParameters stale;
    stale.fields = Fields{{7, {"old", ""}}};
    read.setParameters(stale);
    QString error;
    const QString xml = written.toXml(QStringLiteral("excel_import"), true, true);
    QVERIFY2(read.fromXml(xml, QStringLiteral("excel_import"), &error), qPrintable(error));
    const ExcelImportParameters &p = read.parameters();
    QCOMPARE(p.fileName, parameters.fileName);
    QCOMPARE(p.mask, parameters.mask);
    QCOMPARE(p.sheetIndex, 2);
    QCOMPARE(p.startingRow, 1);
    QCOMPARE(p.endingRow, 40);
    QCOMPARE(p.textCodec, parameters.textCodec);
    QCOMPARE(p.fields, fields);
}

void TestExcelObjectMapping::writingTwiceGivesTheSameDocument()
{
    ExcelImportParameters parameters;
    parameters.fields = Fields{{0, {"title", ""}}, {3, {"authors", ";"}}};
    ExcelObjectMapping record;
    record.setParameters(parameters);
    const QString first = record.toXml(QStringLiteral("excel_import"), true, true);
    QCOMPARE(record.toXml(QStringLiteral("excel_import"), true, true), first);
    // Fewer columns after another import: the entries are replaced, not added to.
    parameters.fields.remove(3);
    record.setParameters(parameters);
    const QString fewer = record.toXml(QStringLiteral("excel_import"), true, true);
    QVERIFY(!fewer.contains(QLatin1String("authors")));
    ExcelObjectMapping read;
    QString error;
    QVERIFY2(read.fromXml(fewer, QStringLiteral("excel_import"), &error), qPrintable(error));
    QCOMPARE(read.parameters().fields, (Fields{{0, {"title", ""}}}));
}

// A file as the program writes it, with a key that is no number and an entry of another class.
void TestExcelObjectMapping::fixture()
{
    ExcelObjectMapping record;
    QString error;
    QVERIFY2(record.loadFromFile(TestSupport::dataPath(QStringLiteral("recorddata/excel-import.xml")),
                                 QStringLiteral("excel_import"), &error),
             qPrintable(error));
    const ExcelImportParameters &p = record.parameters();
    QCOMPARE(p.fileName, QStringLiteral("/home/me/Documents/cellar.xls"));
    QCOMPARE(p.mask, QStringLiteral("wines"));
    QCOMPARE(p.sheetIndex, 1);
    QCOMPARE(p.startingRow, 2);
    QCOMPARE(p.endingRow, -1);
    QCOMPARE(p.textCodec, QStringLiteral("ISO-8859-1"));
    QCOMPARE(p.fields, (Fields{{0, {"name", ""}}, {2, {"grapes", "\\n"}}, {5, {"year", ""}}}));
}

QTEST_GUILESS_MAIN(TestExcelObjectMapping)
#include "tst_excelobjectmapping.moc"
