/*
 * Checks a generator of sample collections, both by calling CollectionGenerator in-process and by
 * running the tarvisk_generate program. The tests make collections in a temporary spaces folder,
 * then read them back through plain SQL, through CollectionSpace or as files on disk. That folder
 * is kept for the whole run, so each collection needs a name of its own. The database driver is
 * registered once before the first test, and a test also fails when any dialog message was
 * recorded while it ran.
 */
#include "collectiongenerator.h"
#include "collectionspace.h"
#include "dbfactory.h"
#include "dbtablefactory.h"
#include "dialoganswerer.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutloanitemdata.h"
#include "maskreadability.h"
#include "testsupport.h"

#include <QDirIterator>
#include <QImageReader>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace
{

// A file that can't be opened gives an empty array, which a caller can't tell from an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below the folder by relative path, with its bytes.
QMap<QString, QByteArray> files(const QString &folder)
{
    // The map sorts by key, so the order in which the iterator meets the files has no effect on a
    // comparison.
    QMap<QString, QByteArray> found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative to the folder, so that two collections in different places compare
        // equal when their contents do.
        found.insert(QDir(folder).relativeFilePath(path), fileBytes(path));
    }
    return found;
}

// Unlike files(), this lists folders too, so an empty folder left behind shows up. QDirIterator
// promises no order, hence the sort before two listings are compared.
QStringList entries(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    found.sort();
    return found;
}

} // namespace

// Qt Test runs the private slots in the order declared here, with init() and cleanup() around each
// test and around each row of a data-driven one. State that must survive from row to row therefore
// sits in members that init() leaves alone.
class TestCollectionGenerator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sameSeedSameRows();
    void opensWithItsMasks();
    void valuesCoverEveryKind_data();
    void valuesCoverEveryKind();
    void coverShare_data();
    void coverShare();
    void toolMakesCollection();
    void badArguments_data();
    void badArguments();

private:
    // A collection made in-process; its error fails the test.
    bool make(const QString &name, const QString &templateName, int records, quint32 seed, double covers);
    // Each table's rows in id order, every value with its type, as one text.
    QByteArray rows(const QString &name);
    QString toolPath() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/tarvisk_generate"); }

    // Made by the first init() and then kept, so collections stay on disk until the test object is
    // destroyed.
    std::unique_ptr<TestSupport::TempHome> m_home;
    // Replaced for each test, so that a message from one can't be counted against the next.
    std::unique_ptr<DialogAnswerer> m_answers;
    // Collection paths are built by appending the name directly, so this has to end with a slash.
    QString m_spaces;
    // The book collection the value checks look at, made once.
    bool m_bookMade = false;
};

void TestCollectionGenerator::initTestCase()
{
    // QSettings and QStandardPaths build their locations from these two names, so they are set
    // before any test runs.
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_collectiongenerator"));
    DBFactory::registerDriver();
}

void TestCollectionGenerator::init()
{
    // init() also runs before each data row. Making a new home there would drop the collection
    // that m_bookMade says is present.
    if (!m_home) {
        m_home = std::make_unique<TestSupport::TempHome>();
        // The program's own spaces folder, where CollectionSpace looks.
        m_spaces = m_home->spacesPath();
    }
    m_answers = std::make_unique<DialogAnswerer>();
}

void TestCollectionGenerator::cleanup()
{
    // No generation may have said anything to the user.
    QStringList said;
    for (const DialogSeam::MessageRequest &request : m_answers->messages())
        said << request.text;
    // The texts are joined into the failure message, so the log shows what the user would have
    // been told.
    QVERIFY2(said.isEmpty(), qPrintable(said.join('\n')));
    m_answers.reset();
}

bool TestCollectionGenerator::make(const QString &name, const QString &templateName, int records, quint32 seed,
                                   double covers)
{
    CollectionGenerator::Options options;
    options.spacesFolder = m_spaces;
    options.name = name;
    options.templateName = templateName;
    options.records = records;
    options.seed = seed;
    options.coverShare = covers;
    CollectionGenerator generator(options);
    QString error;
    const bool made = generator.generate(&error);
    // The caller's QVERIFY reports only that make() was false, so the generator's own reason is
    // printed here.
    if (!made)
        qWarning("%s", qPrintable(error));
    return made;
}

QByteArray TestCollectionGenerator::rows(const QString &name)
{
    QByteArray dump;
    {
        // The inner block makes the connection and its queries go out of scope before
        // removeDatabase(), which otherwise warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(DBNames::driverName, QStringLiteral("dump"));
        db.setDatabaseName(m_spaces + name + QStringLiteral("/datas/db.sqlite3"));
        if (!db.open())
            return QByteArray();
        QStringList tables = db.tables();
        // Neither the list of tables nor a SELECT without ORDER BY has a promised order, so both
        // are sorted. Otherwise equal databases could give different dumps.
        tables.sort();
        for (const QString &table : tables) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY id").arg(table));
            dump += table.toUtf8() + '\n';
            while (query.next()) {
                // The type name goes in front of each value, so a number 1 and a text "1" don't
                // look alike. Each row ends with a line break, which sameSeedSameRows() counts.
                for (int i = 0; i < query.record().count(); ++i)
                    dump += QByteArray(query.value(i).typeName()) + ':' + query.value(i).toString().toUtf8() + '|';
                dump += '\n';
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dump"));
    return dump;
}

void TestCollectionGenerator::sameSeedSameRows()
{
    // Several tables: records are dealt between them from the same stream.
    QVERIFY(make(QStringLiteral("First"), QStringLiteral("multimedia"), 300, 7, 0.3));
    QVERIFY(make(QStringLiteral("Second"), QStringLiteral("multimedia"), 300, 7, 0.3));
    // Only the seed differs from the first two collections, so a difference in the rows must come
    // from it.
    QVERIFY(make(QStringLiteral("Other seed"), QStringLiteral("multimedia"), 300, 8, 0.3));
    const QByteArray first = rows(QStringLiteral("First"));
    // rows() gives an empty text when the database can't be opened, and two empty texts would
    // compare equal. 300 records give at least 300 lines, and the table names add more, so the
    // count must exceed 300.
    QVERIFY(first.count('\n') > 300);
    QCOMPARE(rows(QStringLiteral("Second")), first);
    QVERIFY(rows(QStringLiteral("Other seed")) != first);

    const QMap<QString, QByteArray> pictures = files(m_spaces + QStringLiteral("First/datas/datas_files"));
    // Guards the next comparison in the same way: two missing picture folders would also be equal.
    QVERIFY(!pictures.isEmpty());
    QCOMPARE(files(m_spaces + QStringLiteral("Second/datas/datas_files")), pictures);
}

void TestCollectionGenerator::opensWithItsMasks()
{
    QVERIFY(make(QStringLiteral("Opened"), QStringLiteral("cd"), 200, 3, 0.2));
    CollectionSpace space;
    QString error;
    QVERIFY2(space.loadCollection(QStringLiteral("Opened"), nullptr, &error), qPrintable(error));
    space.maskFactory()->reload();
    QVERIFY(space.maskFactory()->loadErrors().isEmpty());
    QCOMPARE(space.maskFactory()->maskNames(), QStringList{QStringLiteral("cd")});

    // The template's fields, then the price and the loan the generator adds.
    MaskLayoutData *mask = space.maskFactory()->mask(QStringLiteral("cd"));
    QVERIFY(mask);
    // The template is read from the folder beside the test program, so the expected fields follow
    // it when it changes.
    MaskLayoutData shipped;
    QVERIFY(shipped.load(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/datas/collections/templates/cd/mask/cd.xml")));
    QStringList expected;
    for (MaskLayoutItemData *item : shipped.items())
        expected << item->fieldCode();
    QStringList codes;
    for (MaskLayoutItemData *item : mask->items())
        codes << item->fieldCode();
    QCOMPARE(codes.mid(0, expected.size()), expected);
    // With n fields in the template, the price must be at index n and the loan at n + 1, which is
    // also the last. The casts below give null for an item of another type.
    QCOMPARE(codes.size(), expected.size() + 2);
    QVERIFY(qobject_cast<MaskLayoutFieldCotationData *>(mask->items().at(expected.size())));
    QVERIFY(qobject_cast<MaskLayoutLoanItemData *>(mask->items().last()));
    const QStringList cramped = TestSupport::crampedFields(*mask);
    QVERIFY2(cramped.isEmpty(), qPrintable(cramped.join(", ")));
    // QRect::contains() is true only when the whole item lies inside the mask, so an added item
    // that sticks out at the bottom fails here under its field code.
    for (MaskLayoutItemData *item : mask->items())
        QVERIFY2(QRect(QPoint(0, 0), mask->size()).contains(item->itemRect()), qPrintable(item->fieldCode()));

    // The stored schema is what the masks ask for: nothing to change.
    DBFactory *db = space.dbFactory();
    // The order matters: the factory is cleared, given this mask's definition and only then told
    // to load its tables, so that the plan compares the database with this mask alone.
    db->clearTables();
    db->tableFactory()->loadTableFields(mask->tableDefinition());
    db->tableFactory()->loadTables();
    DBSchemaPlan plan;
    QVERIFY(db->synchronizeSchema(db->database(), plan));
    QVERIFY(plan.isEmpty());

    QSqlQuery query(db->database());
    QVERIFY(query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("ok"));
    QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM cd WHERE reserved_trash_tag IS NULL")) && query.next());
    // The count must be exact: a missing record, an extra one or one with a trash tag changes it.
    QCOMPARE(query.value(0).toInt(), 200);
    // Ends the SELECT that is still active, so it holds nothing open when the space closes.
    query.finish();
    space.close(nullptr);
}

// Each row holds a query that returns one count and the least value accepted. The minimums belong
// to the 600 records and the seed set in valuesCoverEveryKind(); changing either means checking
// them again.
void TestCollectionGenerator::valuesCoverEveryKind_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("minimum");
    // The date columns are compared as Julian day numbers: 1 January 1970 is 2440588. The two
    // limits pick dates that a count of seconds from 1970 in 32 signed bits can't hold.
    const QString before1970 = QString::number(QDate(1970, 1, 1).toJulianDay());
    const QString after2038 = QString::number(QDate(2039, 1, 1).toJulianDay());
    // A fixed day instead of today keeps the result of the late loan row from changing as time
    // passes.
    const QString loanDay = QString::number(QDate(2025, 1, 1).toJulianDay());
    QTest::newRow("date before 1970") << "SELECT count(*) FROM book WHERE publication_date < " + before1970 << 10;
    QTest::newRow("date after 2038") << "SELECT count(*) FROM book WHERE publication_date >= " + after2038 << 10;
    QTest::newRow("no date") << "SELECT count(*) FROM book WHERE publication_date IS NULL" << 1;
    // unicode() gives the code point of the first character. Latin letters, accented ones
    // included, lie up to 0x24f in the basic blocks, so Greek or Cyrillic text counts and "É"
    // doesn't.
    QTest::newRow("title in another script")
        << "SELECT count(*) FROM book WHERE unicode(substr(title, 1, 1)) > 0x24f" << 5;
    QTest::newRow("accented name") << "SELECT count(*) FROM book WHERE instr(authors, 'é') > 0" << 5;
    QTest::newRow("name in another script")
        << "SELECT count(*) FROM book WHERE unicode(substr(authors, 1, 1)) > 0x24f" << 2;
    QTest::newRow("title with a number") << "SELECT count(*) FROM book WHERE title GLOB '*[0-9]'" << 5;
    // A price ends with its three-letter currency, so "12.50 EUR" counts as "EUR".
    QTest::newRow("currencies") << "SELECT count(DISTINCT substr(buy_price, -3)) FROM book WHERE buy_price <> ''" << 6;
    QTest::newRow("yen without cents") << "SELECT count(*) FROM book WHERE buy_price LIKE '%.00 JPY'" << 1;
    // coalesce() counts a NULL and an empty text alike.
    QTest::newRow("empty category") << "SELECT count(*) FROM book WHERE coalesce(editor, '') = ''" << 5;
    QTest::newRow("long tail of categories") << "SELECT count(DISTINCT editor) FROM book" << 60;
    QTest::newRow("head of categories") << "SELECT max(c) FROM (SELECT count(*) AS c FROM book GROUP BY editor)" << 40;
    // The row above may find its largest group among records with an empty editor. This one leaves
    // them out, so a real name must reach 40 by itself.
    QTest::newRow("head of named categories")
        << "SELECT max(c) FROM (SELECT count(*) AS c FROM book WHERE editor <> '' GROUP BY editor)" << 40;
    // The minimum equals the number of records made, so here and for the weights not one value may
    // be missing or out of range.
    QTest::newRow("pages") << "SELECT count(*) FROM book WHERE pages_number BETWEEN 40 AND 1400" << 600;
    QTest::newRow("weights in kg") << "SELECT count(*) FROM book WHERE weight BETWEEN 0.05 AND 3" << 600;
    QTest::newRow("EAN codes") << "SELECT count(*) FROM book WHERE length(eancode) = 13 AND eancode GLOB '978*'" << 400;
    // Eleven different multiples of ten are wanted, as 0, 10 and so on up to 100 give.
    QTest::newRow("ratings") << "SELECT count(DISTINCT rank) FROM book WHERE rank % 10 = 0" << 11;
    QTest::newRow("checked") << "SELECT count(*) FROM book WHERE read = 1" << 100;
    QTest::newRow("unchecked") << "SELECT count(*) FROM book WHERE read = 0" << 100;
    QTest::newRow("lent") << "SELECT count(*) FROM book WHERE reserved_loan_date_end > 0 AND "
                             "reserved_loan_borrower <> ''"
                          << 30;
    // An end date of 0 marks a book that isn't lent, so the range starts at 1 to keep those out.
    QTest::newRow("late loan") << "SELECT count(*) FROM book WHERE reserved_loan_date_end BETWEEN 1 AND " + loanDay
                               << 5;
    QTest::newRow("not lent") << "SELECT count(*) FROM book WHERE reserved_loan_date_end = 0" << 400;
    // Dividing by 86400 turns seconds into whole days, so two records made on the same day count
    // once. A record modified before its creation isn't counted at all.
    QTest::newRow("creation dates spread")
        << "SELECT count(DISTINCT reserved_date_creation / 86400) FROM book WHERE reserved_date_creation > 1104537600 "
           "AND reserved_date_last_modification >= reserved_date_creation"
        << 500;
    QTest::newRow("summaries") << "SELECT count(*) FROM book WHERE length(summary) > 30" << 400;
}

void TestCollectionGenerator::valuesCoverEveryKind()
{
    QFETCH(QString, sql);
    QFETCH(int, minimum);
    // This runs once for each query, but the 600 records are made only the first time. The flag is
    // set after the QVERIFY, so a failed attempt isn't taken for a finished one.
    if (!m_bookMade)
        QVERIFY(make(QStringLiteral("Books"), QStringLiteral("book"), 600, 11, 0.3));
    m_bookMade = true;
    int found = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(DBNames::driverName, QStringLiteral("kinds"));
        db.setDatabaseName(m_spaces + QStringLiteral("Books/datas/db.sqlite3"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec(sql) && query.next(), qPrintable(sql));
        // The number is copied out because the query and its connection must be gone before
        // removeDatabase() below.
        found = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kinds"));
    QVERIFY2(found >= minimum, qPrintable(QStringLiteral("%1 found, at least %2 wanted").arg(found).arg(minimum)));
}

void TestCollectionGenerator::coverShare_data()
{
    QTest::addColumn<double>("share");
    QTest::newRow("none") << 0.0;
    QTest::newRow("a quarter") << 0.25;
    QTest::newRow("all") << 1.0;
}

void TestCollectionGenerator::coverShare()
{
    QFETCH(double, share);
    // The share becomes part of the name, as 0.25 gives "Covers 25", so the three rows don't
    // collide in the shared folder.
    const QString name = QStringLiteral("Covers %1").arg(int(share * 100));
    const int records = 800;
    QVERIFY(make(name, QStringLiteral("video"), records, 5, share));
    CollectionSpace space;
    QVERIFY(space.loadCollection(name, nullptr));
    space.maskFactory()->reload();
    DBFactory *db = space.dbFactory();
    db->tableFactory()->loadTableFields(space.maskFactory()->mask(QStringLiteral("video"))->tableDefinition());
    db->tableFactory()->loadTables();
    int covered = 0;
    QSet<QPair<int, int>> sizes;
    {
        QSqlQuery query(db->database());
        QVERIFY(query.exec(QStringLiteral("SELECT id, image FROM video")));
        while (query.next()) {
            const QString path = db->recordImagePath(QStringLiteral("video"), query.value(0).toLongLong());
            const bool flagged = query.value(1).toString() == QLatin1String("1");
            // Checked in both directions: a flagged record without a picture fails, and so does a
            // picture whose record isn't flagged.
            QCOMPARE(QFileInfo::exists(path), flagged);
            if (!flagged)
                continue;
            ++covered;
            // The reader gives the format and the size without decoding the whole picture.
            QImageReader reader(path);
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            sizes.insert({reader.size().width(), reader.size().height()});
        }
    }
    space.close(nullptr);
    // About 800 * share * (1 - share) of variance: within five standard deviations.
    QVERIFY2(qAbs(covered - share * records) <= 5 * std::sqrt(records * share * (1 - share)) + 0.5,
             qPrintable(QString::number(covered)));
    if (share > 0)
        QVERIFY(sizes.size() >= 10);
}

void TestCollectionGenerator::toolMakesCollection()
{
    QProcess tool;
    // The options come first, then the spaces folder, the collection name and the template.
    tool.start(toolPath(), {QStringLiteral("--records"), QStringLiteral("150"), QStringLiteral("--seed"),
                            QStringLiteral("4"), QStringLiteral("--covers"), QStringLiteral("0.5"), m_spaces,
                            QStringLiteral("From the tool"), QStringLiteral("videogame")});
    // This is also false when the program couldn't be started, so a missing tool fails here rather
    // than at the exit code.
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitCode(), 0);
    QVERIFY2(tool.readAllStandardOutput().contains("150 records"), qPrintable(tool.readAllStandardError()));
    // size() is 0 for a missing file, so this checks that the database exists and that it isn't
    // empty.
    QVERIFY(QFileInfo(m_spaces + QStringLiteral("From the tool/datas/db.sqlite3")).size() > 0);
    QVERIFY(QFileInfo::exists(m_spaces + QStringLiteral("From the tool/mask/videogame.xml")));
}

void TestCollectionGenerator::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // "@" stands for the spaces folder.
    QTest::newRow("unknown option") << QStringList{"--rows", "10", "@", "A"} << "Unknown option \"--rows\"";
    QTest::newRow("option without value") << QStringList{"@", "A", "--seed"} << "needs a value";
    QTest::newRow("records not a number") << QStringList{"--records", "many", "@", "A"} << "no record count";
    QTest::newRow("no records") << QStringList{"--records", "0", "@", "A"} << "no record count";
    // "-1" follows an option that takes a value, so the complaint must be about the seed and not
    // about an unknown option.
    QTest::newRow("negative seed") << QStringList{"--seed", "-1", "@", "A"} << "no seed";
    QTest::newRow("share above one") << QStringList{"--covers", "1.5", "@", "A"} << "no share of covers";
    // Qt reads "nan" as a valid number, and comparing it with 0 or 1 is false each time. A check
    // that only looks for values below 0 or above 1 would let it pass.
    QTest::newRow("share not a number") << QStringList{"--covers", "nan", "@", "A"} << "no share of covers";
    QTest::newRow("no name") << QStringList{"@"} << "are missing";
    QTest::newRow("too many") << QStringList{"@", "A", "book", "extra"} << "Too many arguments";
    QTest::newRow("unknown template") << QStringList{"@", "A", "atlas"} << "is not a template";
    // From the templates folder this path leads back to a real template, so it must be refused for
    // its form, not because nothing is there.
    QTest::newRow("template out of its folder") << QStringList{"@", "A", "../templates/book"} << "is not a template";
    QTest::newRow("template without mask") << QStringList{"@", "A", "empty"} << "has no mask";
    QTest::newRow("name with a slash") << QStringList{"@", "a/b"} << "can't name a collection";
    QTest::newRow("name of a removed collection") << QStringList{"@", "~Old"} << "can't name a collection";
    QTest::newRow("existing collection") << QStringList{"@", "Taken"} << "exists already";
    // Differs from the folder "Taken" only in case, which some file systems treat as the same
    // name. The message differs from the one for an exact match.
    QTest::newRow("existing collection in other case") << QStringList{"@", "TAKEN"} << "can't name a collection";
    // plain.txt is a file, so no folder can be made below it.
    QTest::newRow("spaces under a file") << QStringList{"@/plain.txt/spaces", "A"} << "can't be made or written";
}

void TestCollectionGenerator::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QString spaces = m_home->makeDir(QStringLiteral("bad"));
    m_home->writeFile(QStringLiteral("bad/plain.txt"), "text");
    m_home->writeFile(QStringLiteral("bad/Taken/interface.xml"), "<collection/>");
    // Taken after the fixture is written, so that the comparison at the end sees only what the
    // tool did.
    const QStringList before = entries(spaces);
    // cleanPath() drops a closing slash, so "@/plain.txt/spaces" doesn't get a double one.
    for (QString &argument : arguments)
        argument.replace(QLatin1Char('@'), QDir::cleanPath(spaces));

    QProcess tool;
    tool.start(toolPath(), arguments);
    QVERIFY(tool.waitForFinished(60000));
    const QString error = QString::fromUtf8(tool.readAllStandardError());
    QCOMPARE(tool.exitCode(), 2);
    QVERIFY2(error.contains(message), qPrintable(error));
    // A refused call must leave no trace, not even an empty folder. Only the paths are compared,
    // not the contents of the files.
    QCOMPARE(entries(spaces), before);
}

// Supplies main(). The class with Q_OBJECT is defined in a source file, so its moc output has to
// be included below it.
QTEST_MAIN(TestCollectionGenerator)
#include "tst_collectiongenerator.moc"
