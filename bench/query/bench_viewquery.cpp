// The views' statement for a quick search of two words over a collection of 100,000 records in
// two tables, run with the program's Unicode LIKE beside the same SELECT with SQLite's built-in
// LIKE on a connection without the extension (both through the C API, and the program's through
// its Qt driver too), the ways alternating in rounds; and the time to build a view request's
// statement and column description for 10 masks of 40 fields, 3 selected filters and a search.
#include "benchcollection.h"
#include "benchtiming.h"
#include "dbatomiccondition.h"
#include "dbfactory.h"
#include "dbfilterdata.h"
#include "dbnames.h"
#include "dbrecordsnapshot.h"
#include "dbrequestinfo.h"
#include "dbsearchcontext.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "gui_actionfilterinterface.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutloanitemdata.h"
#include "unicodeextension.h"
#include "viewdisplayfactoryinterface.h"
#include "viewsplitterdisplaydata.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{

constexpr int Records = 100000;
// The first round is left out of the times, so the medians rest on 6 values.
constexpr int Rounds = 7;

// A filter element without any interface behind it: the caller fills the public filter directly.
// filterData returns the address of that member, and requests hold pointers to elements, so an
// element has to outlive the request it is added to.
class Element : public GUI_actionFilterInterface
{
public:
    explicit Element(const QString &id) : m_id(id) {}
    DBFilterData filter;
    const DBFilterData *filterData() const override { return &filter; }
    QString guiId() const override { return m_id; }
    QString labelText() const override { return m_id; }
    QIcon panelIcon(OpenCollectionInterface *, const QColor &, const QRect &) const override { return QIcon(); }

private:
    QString m_id;
};

// Answers every request with the same state, so whatever setColumns puts there is what the built
// statement shows.
class ViewStates : public ViewDisplayFactoryInterface
{
public:
    ViewSplitterDisplayData state;
    ViewSplitterDisplayData *viewSplitterDisplayDataForRequest(const DBSearchContext &) override { return &state; }
};

// The list and its count are separate fields and are set together here to keep them in agreement.
void setColumns(ViewSplitterDisplayData &state, const QStringList &columns)
{
    state.def_columns_table_view.columns = columns;
    state.def_columns_table_view.columnCount = columns.size();
}

// A statement that fails returns zero time and zero rows after printing the error. runDriver
// leaves bytes at 0.
struct Run {
    double ms = 0;
    int rows = 0;
    size_t bytes = 0; // read as the query thread reads them
};

// Steps through every row reading every column, as the query thread does.
Run runRaw(sqlite3 *db, const QByteArray &sql)
{
    Run run;
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt *statement = nullptr;
    // Compiling the statement is inside the measured time, as it is in runDriver, where exec does
    // it.
    if (sqlite3_prepare_v2(db, sql.constData(), sql.size(), &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return run;
    }
    const int columns = sqlite3_column_count(statement);
    size_t bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Asking for the byte length makes SQLite turn numbers into text, so number columns cost a
        // conversion here as well.
        for (int c = 0; c < columns; ++c)
            bytes += size_t(sqlite3_column_bytes(statement, c));
        ++run.rows;
    }
    sqlite3_finalize(statement);
    run.ms = timer.nsecsElapsed() / 1e6;
    run.bytes = bytes;
    return run;
}

Run runDriver(const QSqlDatabase &db, const QString &sql)
{
    Run run;
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query(db);
    // Set before exec, where it takes effect: a forward-only query need not keep the rows already
    // passed, which would add memory work that the C API run does not have.
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
        return run;
    }
    const int columns = query.record().count();
    while (query.next()) {
        for (int c = 0; c < columns; ++c)
            query.value(c);
        ++run.rows;
    }
    run.ms = timer.nsecsElapsed() / 1e6;
    return run;
}

// The caller closes the connection. SQLite applies automatic extensions while opening, so what is
// registered at the time of this call decides which LIKE the connection has for good.
sqlite3 *openRaw(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    return db;
}

// A mask of 40 fields of every kind the views tell apart, a loan item in every other one.
MaskLayoutData *syntheticMask(int index)
{
    auto *mask = new MaskLayoutData;
    mask->setName(QStringLiteral("mask%1").arg(index));
    for (int i = 0; i < 40; ++i) {
        MaskLayoutItemData *item = nullptr;
        // The pattern repeats five times over 40 fields: 15 texts and 5 each of numbers, dates,
        // cotations and images, with 5 shared between checks and ranks.
        switch (i % 8) {
        case 0:
        case 1:
        case 2:
            item = new MaskLayoutFieldStringData;
            break;
        case 3:
            item = new MaskLayoutFieldNumberData;
            break;
        case 4:
            item = new MaskLayoutFieldDateData;
            break;
        case 5:
            // Fields 5, 21 and 37 become checks, 13 and 29 ranks. The cast gives both branches of
            // the choice a common type.
            item = i % 16 == 5 ? static_cast<MaskLayoutItemData *>(new MaskLayoutFieldCheckData)
                               : new MaskLayoutFieldRankData;
            break;
        case 6:
            item = new MaskLayoutFieldCotationData;
            break;
        default:
            item = new MaskLayoutFieldImageData;
            break;
        }
        item->setFieldCode(QStringLiteral("field%1").arg(i));
        item->setPlacement(0);
        item->setRelevance(i);
        mask->appendItem(item);
    }
    // Masks 0, 2, 4, 6 and 8 get the loan item, the same ones that requestBuild picks for its
    // filter on lent records.
    if (index % 2 == 0) {
        auto *loan = new MaskLayoutLoanItemData;
        loan->setPlacement(0);
        mask->appendItem(loan);
    }
    // Field 2 is one of the text fields in the pattern above.
    mask->setDescriptionField(QStringLiteral("field2"));
    return mask;
}

// Writes the collection, opens three connections to it, builds one statement and runs it on each
// in turn. The table definitions must be loaded before the statement is built, because it is made
// from them.
void searchRows(const QString &folder)
{
    const QString path = folder + QLatin1String("/db.sqlite3");
    BenchCollection collection;
    QString error;
    if (!collection.write(path, Records, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return;
    }
    DBTableFactory tables;
    tables.loadTableFields(collection.booksTable());
    tables.loadTableFields(collection.filmsTable());
    tables.loadTables();

    // The baseline connection is opened while no automatic extension is registered.
    unregisterUnicodeExtension();
    sqlite3 *builtin = openRaw(path);
    // This has to stay between the two raw connections: the baseline must be open already, while
    // the program's raw connection and the Qt driver name used below depend on it.
    DBFactory::registerDriver();
    sqlite3 *program = openRaw(path);
    QSqlDatabase driver = QSqlDatabase::addDatabase(DBNames::driverName, QStringLiteral("bench"));
    driver.setDatabaseName(path);
    driver.open();

    Element everything(QStringLiteral("all"));
    everything.filter.setTables({});
    DBSearchContext request;
    request.elements() << &everything;
    request.request().parse(QStringLiteral("river, Night"));
    ViewStates views;
    // Each entry names the field of one table and, after the bar, its counterpart in the other.
    // The summary is given for books alone.
    setColumns(views.state, {"books/title|films/title", "books/author|films/director", "books/pages|films/length",
                             "books/price|films/price", "books/released|films/released", "books/rating|films/rating",
                             "books/summary"});
    const ViewRequestSources sources{&tables, nullptr, nullptr, nullptr};
    DBRequestInfo info;
    // Built once, outside the measured time, and given unchanged to all three ways, so that only
    // the connection and the reading differ.
    const QString sql = buildViewQuery(request, sources, &views, info, &request.request());
    const QByteArray utf8 = sql.toUtf8();

    std::vector<double> times[3];
    int rows[3] = {0, 0, 0};
    for (int round = 0; round < Rounds; ++round) {
        for (int k = 0; k < 3; ++k) {
            // The starting way moves on by one each round: 0, 1, 2, then 1, 2, 0, then 2, 0, 1.
            // Over three rounds each way takes each place once.
            const int way = (round + k) % 3;
            const Run run = way == 0   ? runRaw(builtin, utf8)
                            : way == 1 ? runRaw(program, utf8)
                                       : runDriver(driver, sql);
            if (round > 0) // the first round warms the page cache
                times[way].push_back(run.ms);
            // Overwritten in every round; the counts printed below are those of the last one. They
            // tell whether the two LIKEs matched equally many rows.
            rows[way] = run.rows;
        }
    }
    const double base = median(times[0]);
    std::printf("Quick search \"river, Night\" through the view statement, %d records, %d rounds, medians\n\n", Records,
                Rounds - 1);
    std::printf("%-46s %10s %8s %8s   %s\n", "", "ms", "rows", "ratio", "target");
    const char *names[3] = {"SQLite's built-in LIKE (C API, no extension)", "program's LIKE (C API)",
                            "program's LIKE (program's Qt driver)"};
    for (int way = 0; way < 3; ++way)
        std::printf("%-46s %10.1f %8d %8.2f   %s\n", names[way], median(times[way]), rows[way],
                    base > 0 ? median(times[way]) / base : 0.0, way == 0 ? "baseline" : "<= 1.50");
    std::printf("\nThe built-in LIKE folds ASCII letters only, the program's case and accents of every\n"
                "script: %s\n\n",
                rows[0] == rows[1] ? "the same rows for these words." : "more rows where the words appear accented.");

    sqlite3_close(builtin);
    sqlite3_close(program);
    driver.close();
}

// Measures the making of the statement only; no database is opened here. The masks are written to
// a folder and loaded back through the factory, so the request works on masks read from files, and
// the tables are derived from those.
void requestBuild(const QString &folder)
{
    std::vector<std::unique_ptr<MaskLayoutData>> made;
    for (int i = 0; i < 10; ++i) {
        made.emplace_back(syntheticMask(i));
        made.back()->saveToFolder(folder + QLatin1String("/mask"));
    }
    MaskLayoutFactory masks;
    masks.loadMasks(folder + QLatin1String("/mask"));
    DBTableFactory tables;
    for (MaskLayoutData *mask : masks.masks())
        tables.loadTableFields(mask->tableDefinition());
    tables.loadTables();

    // Three filters over the masks: every table, half of them with conditions, a simple list.
    Element all(QStringLiteral("a")), half(QStringLiteral("b")), list(QStringLiteral("c"));
    QStringList halfTables;
    // Picks the even masks, the ones that syntheticMask gave a loan item, so the lent condition
    // below applies to tables that have one.
    for (int i = 0; i < 10; i += 2)
        halfTables << QStringLiteral("mask%1").arg(i);
    half.filter.setTables(halfTables);
    auto *contains = new DBAtomicCondition;
    contains->field = QStringLiteral("field0");
    contains->comparator = DBAtomicCondition::Contains;
    contains->value = QStringLiteral("river");
    half.filter.addCondition(contains);
    auto *lent = new DBAtomicCondition;
    lent->field = reservedLoanEnabledName();
    lent->comparator = DBAtomicCondition::Lent;
    half.filter.addCondition(lent);
    auto *tagged = new DBAtomicCondition;
    tagged->field = QStringLiteral("reserved_tag_3");
    tagged->comparator = DBAtomicCondition::Equals;
    tagged->value = 1;
    list.filter.setTables(masks.maskNames());
    list.filter.addCondition(tagged);
    DBSearchContext request;
    request.elements() << &all << &half << &list;
    request.request().parse(QStringLiteral("[mask1,mask2.field1,mask4] river night"));

    ViewStates views;
    QStringList columns;
    // Column c takes field (c * 3 + m) % 40 of mask m. Column 0 thus joins field0 of mask0 to
    // field9 of mask9, and column 11 starts at field33 and wraps to field0 at mask7. The shift
    // makes one column combine fields of different kinds.
    for (int c = 0; c < 12; ++c) {
        QStringList alternatives;
        for (int m = 0; m < 10; ++m)
            alternatives << QStringLiteral("mask%1/field%2").arg(m).arg((c * 3 + m) % 40);
        columns << alternatives.join(QLatin1Char('|'));
    }
    setColumns(views.state, columns);
    // Sorting by categories adds a text field, a number field and a creation date to what the
    // statement has to handle.
    views.state.categorySortingData()->setCategories({"field0", "field3", "reserved_date_creation"});
    const ViewRequestSources sources{&tables, &masks, nullptr, nullptr};

    // Shared by both measurements and filled again on each call; the column count printed below
    // comes from the last one.
    DBRequestInfo info;
    QString sql;
    // An odd number of runs has a single middle value. The description is timed alone first, so
    // its share of the whole can be seen.
    const double describe = medianMs([&] { buildViewColumns(request, sources, &views, info); }, 51);
    const double whole =
        medianMs([&] { sql = buildViewQuery(request, sources, &views, info, &request.request()); }, 51);
    std::printf("View request of 10 masks of 40 fields (%d columns), 3 filters, a search; medians of 51\n\n",
                info.columnCount());
    // The last figure is the part of a 5 ms budget that was used: 2.5 ms prints as 0.50.
    std::printf("%-46s %10s %8s   %s\n", "", "ms", "of 5 ms", "");
    std::printf("%-46s %10.3f %8.2f\n", "column description (buildViewColumns)", describe, describe / 5.0);
    std::printf("%-46s %10.3f %8.2f   statement of %d characters\n", "statement and description (buildViewQuery)",
                whole, whole / 5.0, int(sql.size()));
}

} // namespace

// Both parts share one temporary folder without colliding, as the database is a file in it and the
// masks have their own subfolder. The folder is removed when main returns, after both parts have
// finished with it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    // "search" or "build" runs that part alone (for a profiler).
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (only != QLatin1String("build"))
        searchRows(folder.path());
    if (only != QLatin1String("search"))
        requestBuild(folder.path());
    return 0;
}
