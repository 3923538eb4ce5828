// The counters of the statistics page over a collection of 100,000 records (or the size given)
// in two tables: the time from updateCounters() to the last result on the table, beside the
// same statement stepped through the SQLite C API (every column read as text, a price parsed
// where the sum needs it), the ways alternating in rounds: (a) a default counter, (b) a price
// sum, (c) ten counters at once, with the longest GUI-thread gap while they run; then (d) the
// distribution of the authors of the books, from updateDistribution() to its table filled,
// beside its GROUP BY stepped the same way.
//   bench_statistics [records]
#include "benchcollection.h"
#include "benchdatabase.h"
#include "benchrow.h"
#include "benchtiming.h"
#include "currencyutil.h"
#include "dbfactory.h"
#include "statcompdata.h"
#include "statcontentwidget.h"
#include "statcountercompdata.h"
#include "statcounterlinedata.h"
#include "statcountertablewidget.h"
#include "testcontroller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QUndoStack>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{

// Not a constant, because main() replaces it with the size given on the command line before the
// database is opened.
int Records = 100000;
constexpr int Rounds = 5;

// An empty formula makes a plain counter and a non-empty one a sum. main() later uses the same
// test on sumFormula to decide whether the raw step must parse prices.
StatCounterLineData *line(const QString &label, const QString &formula, const QString &quantity = QString())
{
    auto *made = new StatCounterLineData;
    made->label.setText(label);
    made->filter.setTables({QStringLiteral("books"), QStringLiteral("films")});
    made->sumFormula = formula;
    made->fieldCustomCounting = quantity;
    return made;
}

// Two conditions are needed: no counter is still running, and no cell of column 1 holds the
// placeholder "sum". The second covers a row whose result hasn't been written to the table yet.
bool finished(const StatCounterTableWidget &table)
{
    if (table.runningCounterCount() != 0)
        return false;
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.item(row, 1)->text() == QLatin1String("sum"))
            return false;
    return true;
}

// From updateCounters() to the last result shown; the longest GUI-thread gap meanwhile.
double runTable(StatCounterTableWidget &table, double *gap)
{
    // Puts the placeholder in every row, so that results left from the previous round can't be
    // taken for those of this one.
    for (int row = 0; row < table.rowCount(); ++row)
        table.item(row, 1)->setText(QStringLiteral("sum"));
    GapMeter meter;
    meter.start();
    QElapsedTimer timer;
    timer.start();
    table.updateCounters();
    // WaitForMoreEvents sleeps until something arrives, so the loop doesn't spin, and finished()
    // is asked again after each batch of events.
    while (!finished(table))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Read before the meter is stopped, so that stopping it isn't part of the time.
    const double ms = timer.nsecsElapsed() / 1e6;
    const double longest = meter.stop();
    if (gap)
        *gap = longest;
    return ms;
}

// The statement stepped through the C API, every column read; with a sum, the first column
// parsed as the counter parses a price.
double runRaw(sqlite3 *db, const QByteArray &sql, bool parsePrice, qint64 *rows)
{
    QElapsedTimer timer;
    timer.start();
    // When the statement can't be prepared, the message goes to stderr, the time returned is 0 and
    // *rows keeps its old value.
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), sql.size(), &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 0;
    }
    const int columns = sqlite3_column_count(statement);
    qint64 count = 0;
    double sum = 0;
    size_t bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Asking for the byte count makes SQLite convert a numeric column to text, so each column
        // costs what reading it as text costs. A NULL counts as 0 bytes.
        for (int c = 0; c < columns; ++c)
            bytes += size_t(sqlite3_column_bytes(statement, c));
        if (parsePrice) {
            // SQLite owns this text and may drop it at the next step, so it is turned into a
            // QString at once. It is null for a NULL price, which then adds nothing.
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            double value = 0;
            QString code;
            // Prices are brought to euros before they are added: 10 in a currency whose rate is 2
            // adds 5. A text that doesn't parse is left out of the sum but its row is still
            // counted.
            if (text && CurrencyUtil::parsePrice(QString::fromUtf8(text), &value, &code))
                sum += value / CurrencyUtil::rateToEuro(code);
        }
        ++count;
    }
    sqlite3_finalize(statement);
    if (rows)
        *rows = count;
    // Both totals take part in the returned value, so the work of the loop can't be dropped as
    // unused. The extra millisecond needs no bytes read together with a negative sum.
    return timer.nsecsElapsed() / 1e6 + (bytes == 0 && sum < 0 ? 1 : 0);
}

// The name must begin with a tag of four characters such as "(a) ", because the result rows skip
// that many: "(a) default counter" is reported as "default counter".
struct Case {
    const char *name;
    QList<StatCounterLineData *> lines;
};

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plugin when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // toInt() gives 0 for text that isn't a number, so such an argument, like a negative one,
    // leaves the default size.
    if (argc > 1 && QByteArray(argv[1]).toInt() > 0)
        Records = QByteArray(argv[1]).toInt();
    const int rounds = benchRounds(Rounds);
    BenchDatabase database;
    BenchCollection collection;
    QString error;
    if (!database.open(collection, Records, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    DBFactory &factory = database.factory();
    QUndoStack undo;
    TestController proxy(&factory, &undo);
    // A second, read-only connection to the same file, so the raw way runs without the program's
    // own database layer.
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(factory.databasePath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);

    std::vector<Case> cases;
    cases.push_back({"(a) default counter", {line(QStringLiteral("All"), QString())}});
    cases.push_back({"(b) price sum", {line(QStringLiteral("Value"), QStringLiteral("price"))}});
    // Even numbers are plain counters and odd ones price sums, five of each.
    QList<StatCounterLineData *> ten;
    for (int i = 0; i < 10; ++i)
        ten << line(QStringLiteral("Counter %1").arg(i), i % 2 ? QStringLiteral("price") : QString());
    cases.push_back({"(c) 10 counters at once", ten});

    std::printf("Statistics counters over %d records in two tables (books, films), medians of %d rounds, ms\n", Records,
                rounds);
    std::printf("%-24s %10s %16s %18s %12s %10s\n", "case", "rows", "last result ms", "raw C API step ms", "ratio",
                "GUI gap ms");
    for (Case &c : cases) {
        // Declared before the table, which is given its address: locals are destroyed in reverse
        // order, so the data outlives the table.
        StatCounterCompData data;
        for (StatCounterLineData *added : qAsConst(c.lines))
            data.appendLine(added);
        StatCounterTableWidget table(nullptr, &proxy);
        table.resize(400, 300);
        table.loadCounters(&data);
        // Lets the counters settle after loading, so that none of that work runs into the first
        // timed round.
        while (!finished(table))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The SQL comes from the table itself, so both ways run the same statements. sums[i] tells
        // whether statements[i] needs its first column parsed.
        std::vector<QByteArray> statements;
        std::vector<bool> sums;
        for (StatCounterLineData *counted : data.lines()) {
            statements.push_back(table.buildCounterSql(counted).toUtf8());
            sums.push_back(!counted->sumFormula.isEmpty());
        }
        qint64 rows = 0;
        std::vector<double> gaps;
        // The medians come back in the order of the two functions: [0] is the table, [1] the raw
        // step. The gaps are collected on the side, one for each run of the table.
        const std::vector<double> medians =
            interleavedMediansReportedMs({[&] {
                                              double gap = 0;
                                              const double ms = runTable(table, &gap);
                                              gaps.push_back(gap);
                                              return ms;
                                          },
                                          [&] {
                                              double ms = 0;
                                              // The statements run one after another and their
                                              // times are added up, while the table has its
                                              // counters under way together. Each call overwrites
                                              // rows, so the number printed is that of the last
                                              // statement.
                                              for (size_t i = 0; i < statements.size(); ++i)
                                                  ms += runRaw(raw, statements[i], sums[i], &rows);
                                              return ms;
                                          }},
                                         rounds);
        // The ratio is printed as 0 when the raw median is 0, as it is when the statements can't
        // be prepared.
        std::printf("%-24s %10lld %16.1f %18.1f %11.2fx %10.1f\n", c.name, static_cast<long long>(rows), medians[0],
                    medians[1], medians[1] > 0 ? medians[0] / medians[1] : 0.0, median(gaps));
        std::printf("    result: %s\n", qPrintable(table.item(0, 1)->text()));
        benchRow(QStringLiteral("statistics: %1").arg(QLatin1String(c.name + 4)), Records, medians[0], medians[1],
                 "ms");
        benchRow(QStringLiteral("statistics: %1, longest GUI stall").arg(QLatin1String(c.name + 4)), Records,
                 median(gaps), 0, "ms", "< 50");
    }

    // (d) A distribution, as the page shows it beside its counters.
    StatCompData distribution;
    distribution.rect = QRect(0, 0, 600, 300);
    distribution.field = QStringLiteral("author");
    distribution.tables = QStringList{QStringLiteral("books")};
    StatContentWidget component(nullptr, &proxy, &proxy);
    component.resize(600, 300);
    // The widget must be visible, since the repaint() in the timed part does nothing on a hidden
    // one.
    component.show();
    // Connected before loadData(), so that the signal of the first fill can't slip by. The wait
    // below gives up after ten minutes.
    QSignalSpy updated(&component, &StatContentWidget::distributionUpdated);
    component.loadData(&distribution);
    if (!updated.wait(600000)) {
        std::fprintf(stderr, "no distribution\n");
        return 1;
    }
    const QByteArray countSql = component.countSql().toUtf8();
    qint64 values = 0;
    std::vector<double> gaps;
    const std::vector<double> medians =
        interleavedMediansReportedMs({[&] {
                                          // Drops the signals of earlier rounds; otherwise the
                                          // loop below would end at once.
                                          updated.clear();
                                          GapMeter meter;
                                          meter.start();
                                          QElapsedTimer timer;
                                          timer.start();
                                          component.updateDistribution();
                                          while (updated.isEmpty())
                                              QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                                          // Paints immediately instead of queueing a paint event,
                                          // so the drawing belongs to both the time and the
                                          // longest gap.
                                          component.repaint();
                                          const double ms = timer.nsecsElapsed() / 1e6;
                                          gaps.push_back(meter.stop());
                                          return ms;
                                      },
                                      [&] { return runRaw(raw, countSql, false, &values); }},
                                     rounds);
    std::printf("%-24s %10lld %16.1f %18.1f %11.2fx %10.1f\n", "(d) distribution", static_cast<long long>(values),
                medians[0], medians[1], medians[1] > 0 ? medians[0] / medians[1] : 0.0, median(gaps));
    benchRow(QStringLiteral("statistics: distribution of authors"), Records, medians[0], medians[1], "ms");
    // A stall of 50 ms is one the user feels, as everywhere in the table.
    benchRow(QStringLiteral("statistics: distribution, longest GUI stall"), Records, median(gaps), 0, "ms", "< 50");
    std::printf("targets: (a) within 2x and (b) within 5x the raw step; GUI-thread gap under 50 ms in (c)\n");
    sqlite3_close(raw);
    factory.closeDatabase();
    return 0;
}
