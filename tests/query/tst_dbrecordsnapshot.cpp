#include "dbrecordsnapshot.h"
#include "dbschemaindex.h"
#include "dbschematable.h"
#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "testdatabase.h"

#include <QImage>
#include <QSqlField>
#include <QtTest>

namespace
{

DBTableData *booksTable(bool withLoan)
{
    auto *table = new DBTableData("books");
    table->addField(DBTableFieldData("title", 2));
    DBTableFieldData cover("cover", 6);
    table->addField(cover);
    DBTableFieldData unplaced("back", 6);
    unplaced.setRelevance(-1);
    table->addField(unplaced);
    table->addField(DBTableFieldData("spine", 6));
    if (withLoan) {
        table->addField(DBTableFieldData(reservedLoanEnabledName(), 0));
        table->addField(DBTableFieldData(reservedLoanDateEndName(), 3));
    }
    return table;
}

// Whether prepareForInsert can be called without naming its image folders.
template <typename T, typename = void> struct CallableWithoutFolders : std::false_type {
};
template <typename T>
struct CallableWithoutFolders<T, std::void_t<decltype(std::declval<T &>().prepareForInsert(nullptr, nullptr))>>
    : std::true_type {
};
// A default would let a caller forget its folders and lose its records' picture paths.
static_assert(!CallableWithoutFolders<DBRecordSnapshot>::value, "prepareForInsert needs its image folders");

QString writeImage(const QString &path)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image.save(path, "PNG") ? path : QString();
}

} // namespace

// One record's values: typed setters, the stamps of a new record, its pictures and its INSERT.
class TestDBRecordSnapshot : public QObject
{
    Q_OBJECT
private slots:
    void settersStoreTheirTypes();
    void setValueReplacesWithoutRegardToCase();
    void removeColumnsCountsWhatItRemoved();
    void stampCreationAddsLoanEndForLoanTables();
    void prepareForInsertTurnsImagesIntoFlags_data();
    void prepareForInsertTurnsImagesIntoFlags();
    void valueLiterals_data();
    void valueLiterals();
    void insertSql_data();
    void insertSql();
    void modifiedIdExpression();
    void insertRoundTripsEveryColumnType();
};

void TestDBRecordSnapshot::settersStoreTheirTypes()
{
    DBRecordSnapshot record("books");
    record.setBoolValue("owned", true);
    record.setIntValue("pages", 412);
    record.setInt64Value("big", Q_INT64_C(1) << 40);
    const QDateTime after2038(QDate(2100, 3, 1), QTime(12, 0), Qt::UTC);
    record.setDateTimeValue("seen", after2038);
    record.setDateTimeValue("never", QDateTime());
    record.setDateValue("released", QDate(1965, 8, 1));
    record.setDateValue("unknown", QDate());

    QCOMPARE(record.value("owned"), QVariant(1));
    QCOMPARE(record.value("pages"), QVariant(412));
    QCOMPARE(record.value("big"), QVariant(qlonglong(1) << 40));
    QCOMPARE(record.value("seen").toLongLong(), after2038.toSecsSinceEpoch());
    QVERIFY(record.value("seen").toLongLong() > Q_INT64_C(2147483647));
    QVERIFY(record.value("never").isNull());
    QCOMPARE(record.value("released"), QVariant(int(QDate(1965, 8, 1).toJulianDay())));
    QVERIFY(record.value("unknown").isNull());
    QCOMPARE(DBSqlUtil::sqlValueLiteral(record.value("unknown")), QString("NULL"));
    QVERIFY(!record.value("missing").isValid());
    QCOMPARE(record.value(1), QVariant(412));

    const DBRecordSnapshot empty;
    QCOMPARE(empty.id(), qint64(-1));
    QVERIFY(empty.tableName().isEmpty());
    QVERIFY(!empty.index().isValid());
    QVERIFY(!empty.matchesView && !empty.imageChanged);
    QVERIFY(QMetaType::type("QVector<DBRecordSnapshot>") != QMetaType::UnknownType);
}

void TestDBRecordSnapshot::setValueReplacesWithoutRegardToCase()
{
    DBRecordSnapshot record("books");
    record.setValue("title", QString("Dune"));
    record.setValue("pages", 412);
    record.setValue("Title", 7);
    QCOMPARE(record.record().count(), 2);
    QCOMPARE(record.record().fieldName(0), QString("Title"));
    QCOMPARE(record.value("title"), QVariant(7));
    QCOMPARE(record.record().field(0).type(), QVariant::Int);

    // Beyond ASCII, letters are matched exactly, as SQLite matches column names: the long s
    // is its own lower case, and another column than s.
    record.setValue("s", 1);
    record.setValue("ſ", 2);
    record.setValue("é", 3);
    record.setValue("É", 4);
    QCOMPARE(record.record().count(), 6);
    QCOMPARE(record.value("s"), QVariant(1));
    QCOMPARE(record.value("S"), QVariant(1));
    QCOMPARE(record.value("ſ"), QVariant(2));
    QCOMPARE(record.value("é"), QVariant(3));
    QCOMPARE(record.removeColumns({"ſ", "É"}), 2);
    QCOMPARE(record.value("s"), QVariant(1));
    QCOMPARE(record.value("é"), QVariant(3));
}

void TestDBRecordSnapshot::removeColumnsCountsWhatItRemoved()
{
    DBRecordSnapshot record("books");
    record.setValue("title", QString("Dune"));
    record.setValue("isbn", QString("x"));
    QCOMPARE(record.removeColumns({"pages", "other"}), 0);
    QCOMPARE(record.record().count(), 2);
    QCOMPARE(record.removeColumns({"ISBN", "pages", "isbn"}), 1);
    QCOMPARE(record.record().count(), 1);
}

void TestDBRecordSnapshot::stampCreationAddsLoanEndForLoanTables()
{
    DBTableFactory tables;
    tables.loadTableFields(booksTable(false));
    auto *loans = new DBTableData("loans");
    loans->addField(DBTableFieldData(reservedLoanDateEndName(), 3));
    tables.loadTableFields(loans);

    DBRecordSnapshot plain("Books");
    plain.stampCreation(&tables);
    QCOMPARE(plain.record().count(), 3);
    QCOMPARE(plain.record().fieldName(0), reservedDateCreationName());
    QCOMPARE(plain.record().fieldName(1), reservedModifiedIdName());
    QCOMPARE(plain.record().fieldName(2), reservedDateLastModificationName());
    QCOMPARE(plain.value(reservedModifiedIdName()), QVariant(0));
    QCOMPARE(plain.value(reservedDateCreationName()), plain.value(reservedDateLastModificationName()));
    QVERIFY(qAbs(plain.value(reservedDateCreationName()).toLongLong() - QDateTime::currentSecsSinceEpoch()) < 60);

    DBRecordSnapshot lent("loans");
    lent.setIntValue(reservedLoanDateEndName(), 2460000);
    lent.stampCreation(&tables);
    QCOMPARE(lent.record().count(), 4);
    QCOMPARE(lent.value(reservedLoanDateEndName()), QVariant(0));
}

void TestDBRecordSnapshot::prepareForInsertTurnsImagesIntoFlags_data()
{
    // What the cover column holds, what it holds afterwards and what goes to the pictures list.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("column");
    QTest::addColumn<QString>("picture");

    QTest::newRow("image") << "image" << QVariant(1) << "image";
    QTest::newRow("empty image") << "empty image" << QVariant() << "";
    QTest::newRow("image bytes") << "bytes" << QVariant(1) << "image";
    QTest::newRow("bytes that are no image") << "junk bytes" << QVariant() << "";
    QTest::newRow("picture in the import folder") << "import file" << QVariant(1) << "image of the file";
    QTest::newRow("picture elsewhere") << "outside file" << QVariant() << "";
    QTest::newRow("link out of the import folder") << "link" << QVariant() << "";
    QTest::newRow("escaping the folder with ..") << "dotdot" << QVariant() << "";
    QTest::newRow("no picture in the import folder") << "text file" << QVariant() << "";
    QTest::newRow("missing file") << "missing" << QVariant() << "";
    QTest::newRow("relative path") << "relative" << QVariant() << "";
    QTest::newRow("flag of a copied record") << "flag" << QVariant(qlonglong(1)) << "";
    QTest::newRow("empty text") << "empty" << QVariant(QString()) << "";
}

void TestDBRecordSnapshot::prepareForInsertTurnsImagesIntoFlags()
{
    QFETCH(QString, kind);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    QDir(base.path()).mkpath("import");
    QDir(base.path()).mkpath("elsewhere");
    const QString importFolder = base.filePath("import");
    const QString inside = writeImage(base.filePath("import/cover.png"));
    const QString outside = writeImage(base.filePath("elsewhere/secret.png"));
    QVERIFY(!inside.isEmpty() && !outside.isEmpty());
    QFile text(base.filePath("import/notes.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QVERIFY(QFile::link(outside, base.filePath("import/link.png")));

    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    const QMap<QString, QVariant> values{{"image", image},
                                         {"empty image", QImage()},
                                         {"bytes", png},
                                         {"junk bytes", QByteArray("junk")},
                                         {"import file", inside},
                                         {"outside file", outside},
                                         {"link", base.filePath("import/link.png")},
                                         {"dotdot", importFolder + "/../elsewhere/secret.png"},
                                         {"text file", base.filePath("import/notes.png")},
                                         {"missing", base.filePath("import/gone.png")},
                                         {"relative", QString("import/cover.png")},
                                         {"flag", qlonglong(1)},
                                         {"empty", QString()}};

    DBTableFactory tables;
    tables.loadTableFields(booksTable(false));
    DBRecordSnapshot record("books");
    record.setValue("cover", values.value(kind));
    QList<QVariant> pictures{QString("kept")};
    record.prepareForInsert(&tables, &pictures, {importFolder});

    // One entry per placed image field: cover, then spine (which the record lacks).
    QCOMPARE(pictures.size(), 3);
    QCOMPARE(pictures.at(0), QVariant(QString("kept")));
    QCOMPARE(pictures.at(2), QVariant(QString()));
    QVERIFY(!record.value("spine").isValid());
    QVERIFY(!record.value("back").isValid());
    QFETCH(QVariant, column);
    QCOMPARE(record.value("cover").isNull(), column.isNull());
    if (!column.isNull())
        QCOMPARE(record.value("cover").toString(), column.toString());

    QFETCH(QString, picture);
    const QVariant given = pictures.at(1);
    if (picture == "image")
        QCOMPARE(given.userType(), int(QMetaType::QImage));
    else if (picture == "image of the file")
        QCOMPARE(given.value<QImage>(), QImage(inside));
    else
        QCOMPARE(given, QVariant(QString()));
}

void TestDBRecordSnapshot::valueLiterals_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("literal");

    QTest::newRow("invalid") << QVariant() << "NULL";
    QTest::newRow("null text") << QVariant(QString()) << "NULL";
    QTest::newRow("empty text") << QVariant(QString("")) << "''";
    QTest::newRow("quotes doubled") << QVariant(QString("It's 'x'")) << "'It''s ''x'''";
    QTest::newRow("bool") << QVariant(true) << "1";
    QTest::newRow("int") << QVariant(1) << "1";
    QTest::newRow("negative") << QVariant(-42) << "-42";
    QTest::newRow("64-bit") << QVariant(qlonglong(9007199254740993LL)) << "9007199254740993";
    QTest::newRow("unsigned 64-bit") << QVariant(qulonglong(18446744073709551615ULL)) << "18446744073709551615";
    QTest::newRow("real") << QVariant(12.5) << "12.5";
    QTest::newRow("real full precision") << QVariant(0.1 + 0.2) << "0.30000000000000004";
    QTest::newRow("large real") << QVariant(1234567.0) << "1234567";
    QTest::newRow("not a number") << QVariant(qQNaN()) << "NULL";
    QTest::newRow("infinity") << QVariant(qInf()) << "NULL";
    QTest::newRow("date before 1970") << QVariant(QDate(1900, 1, 1))
                                      << QString::number(QDate(1900, 1, 1).toJulianDay());
    QTest::newRow("date-time after 2038")
        << QVariant(QDateTime(QDate(2106, 2, 8), QTime(0, 0), Qt::UTC))
        << QString::number(QDateTime(QDate(2106, 2, 8), QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
    QTest::newRow("date-time before 1970") << QVariant(QDateTime(QDate(1969, 12, 31), QTime(23, 59), Qt::UTC)) << "-60";
    QTest::newRow("invalid date") << QVariant(QDate()) << "NULL";
    QTest::newRow("bytes") << QVariant(QByteArray("\x01\xff'", 3)) << "X'01ff27'";
}

void TestDBRecordSnapshot::valueLiterals()
{
    QFETCH(QVariant, value);
    QTEST(DBSqlUtil::sqlValueLiteral(value), "literal");
}

void TestDBRecordSnapshot::insertSql_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("sql");

    const QString stamps = ",\"reserved_date_creation\",\"reserved_modified_id\"";
    QTest::newRow("every carried column") << "books" << qint64(-1) << QStringList{}
                                          << "INSERT INTO \"books\" (\"id\", \"title\",\"price\",\"owned\"" + stamps +
                                                 ") VALUES(NULL,'It''s',12.5,1,100,0);";
    QTest::newRow("explicit columns trimmed, missing ones NULL")
        << "books" << qint64(-1) << QStringList{" title ", "isbn"}
        << "INSERT INTO \"books\" (\"id\", \"title\",\"isbn\"" + stamps + ") VALUES(NULL,'It''s',NULL,100,0);";
    QTest::newRow("explicit id left to the database")
        << "books" << qint64(-1) << QStringList{"id", " ID ", "title"}
        << "INSERT INTO \"books\" (\"id\", \"title\"" + stamps + ") VALUES(NULL,'It''s',100,0);";
    QTest::newRow("stamps in place") << "books" << qint64(-1) << QStringList{"reserved_modified_id", "title"}
                                     << "INSERT INTO \"books\" (\"id\", \"reserved_modified_id\",\"title\","
                                        "\"reserved_date_creation\") VALUES(NULL,0,'It''s',100);";
    QTest::newRow("stored record") << "books" << qint64(5) << QStringList{} << "";
    QTest::newRow("no table") << "" << qint64(-1) << QStringList{} << "";
}

void TestDBRecordSnapshot::insertSql()
{
    QFETCH(QString, table);
    QFETCH(qint64, id);
    QFETCH(QStringList, columns);
    DBRecordSnapshot record(table, id);
    record.setValue("id", qlonglong(77));
    record.setValue("title", QString("It's"));
    record.setValue("ID", qlonglong(78));
    record.setValue("price", 12.5);
    record.setValue(reservedLoanEnabledName(), 2000001);
    record.setBoolValue("owned", true);
    record.setValue(reservedDateCreationName(), qlonglong(100));
    record.setIntValue(reservedModifiedIdName(), 0);
    QTEST(record.insertSql(columns), "sql");
}

void TestDBRecordSnapshot::modifiedIdExpression()
{
    QCOMPARE(modifiedIdIncrementExpression(),
             QString("(case when reserved_modified_id is null then 1 else reserved_modified_id+ 1  end)"));
}

void TestDBRecordSnapshot::insertRoundTripsEveryColumnType()
{
    TestDatabase database;
    QVERIFY(database.isOpen());
    const QSqlDriver *driver = database.db().driver();

    auto *definition = new DBTableData("records");
    const QList<DBTableFieldData> fields{{"count", 0}, {"price", 1},  {"title", 2}, {"released", 3},
                                         {"seen", 4},  {"code", 5},   {"cover", 6}, {"reserved_text_tab_notes", 7},
                                         {"code8", 8}, {"payload", 2}};
    for (const DBTableFieldData &field : fields)
        definition->addField(field);
    definition->addField(reservedDateCreationField());
    definition->addField(reservedDateLastModificationField());
    definition->addField(DBTableFieldData(reservedModifiedIdName(), 0));
    DBTableFactory tables;
    tables.loadTableFields(definition);
    tables.loadTables();
    QCOMPARE(database.run({definition->toSchemaTable(0).createSql(false, driver)}), QString());

    // The next id the database hands out is above 32 bits.
    const qint64 bigId = Q_INT64_C(1) << 40;
    QCOMPARE(database.run({"INSERT INTO records (id) VALUES (" + QString::number(bigId) + ")"}), QString());

    QTemporaryDir importFolder;
    const QString picture = writeImage(importFolder.filePath("cover.png"));
    const QDate before1970(1901, 12, 13);
    const QDateTime after2038(QDate(2040, 1, 19), QTime(3, 14, 8), Qt::UTC);
    const qint64 hugeCount = Q_INT64_C(9007199254740993);

    DBRecordSnapshot record("Records");
    record.setInt64Value("count", hugeCount);
    record.setValue("price", 0.1 + 0.2);
    record.setValue("title", QString("It's \"quoted\""));
    record.setDateValue("released", before1970);
    record.setDateTimeValue("seen", after2038);
    record.setIntValue("code", -5);
    record.setValue("cover", picture);
    record.setValue("reserved_text_tab_notes", QString("line 1\nline 2"));
    record.setValue("code8", QVariant(QVariant::Int));
    record.setValue("payload", QByteArray("\x00\x01\x02", 3));
    QList<QVariant> pictures;
    record.prepareForInsert(&tables, &pictures, {importFolder.path()});
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures.first().value<QImage>(), QImage(picture));

    const QString sql = record.insertSql({}, driver);
    QCOMPARE(database.run({sql}), QString());
    const qint64 newId = database.scalar("SELECT max(id) FROM records").toLongLong();
    QCOMPARE(newId, bigId + 1);
    record.setId(newId);

    QSqlQuery query(database.db());
    QVERIFY(query.exec("SELECT count, price, title, released, seen, code, cover, reserved_text_tab_notes, code8, "
                       "payload, reserved_date_creation, reserved_modified_id FROM records WHERE id = " +
                       QString::number(newId)));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toLongLong(), hugeCount);
    QCOMPARE(query.value(1).toDouble(), 0.1 + 0.2);
    QCOMPARE(query.value(2).toString(), QString("It's \"quoted\""));
    QCOMPARE(QDate::fromJulianDay(query.value(3).toLongLong()), before1970);
    QCOMPARE(QDateTime::fromSecsSinceEpoch(query.value(4).toLongLong(), Qt::UTC), after2038);
    QCOMPARE(query.value(5).toInt(), -5);
    QCOMPARE(query.value(6).toInt(), 1);
    QCOMPARE(query.value(7).toString(), QString("line 1\nline 2"));
    QVERIFY(query.value(8).isNull());
    QCOMPARE(query.value(9).toByteArray(), QByteArray("\x00\x01\x02", 3));
    QCOMPARE(query.value(10).toLongLong(), record.value(reservedDateCreationName()).toLongLong());
    QCOMPARE(query.value(11).toInt(), 0);

    // Once stored, the snapshot yields no second row.
    QVERIFY(record.insertSql({}, driver).isEmpty());
    QCOMPARE(database.scalar("SELECT count(*) FROM records").toInt(), 2);
}

QTEST_MAIN(TestDBRecordSnapshot)
#include "tst_dbrecordsnapshot.moc"
