// The Excel import of 20,000 rows by 10 columns into a collection of the "book" template, timed
// from ExcelImportThread::startImport to finished(bool) and the views holding and selecting every
// record, with the longest stall of the GUI thread meanwhile; beside it, in the same run, the
// floor the import cannot beat: FreeXL's own read of the same cells, DBFactory::insertNewRecords
// of the same records and their hand-over to the views, timed the same way. And the opening
// of the preview (the workbook read and the first sheet shown). Medians of 5.
// Targets: within 2x the floor, no stall of 50 ms, the preview open under 1 s.
#include "benchrow.h"
#include "benchtiming.h"
#include "controllerfixture.h"
#include "dbtabledata.h"
#include "excelimportthread.h"
#include "excelmodel.h"
#include "exceltableview.h"
#include "importfixtures.h"
#include "importhandover.h"
#include "masklayoutfieldstringdata.h"
#include "syntheticvalues.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <freexl.h>

#include <algorithm>
#include <cstdio>

namespace
{

int Rows = 20000;
constexpr int Runs = 5;
constexpr double TargetRatio = 2.0;
constexpr double TargetGapMs = 50;
constexpr double TargetPreviewMs = 1000;

QByteArray quoted(const QString &text)
{
    QByteArray out = "\"";
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            out += "\\n";
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += '\\';
        out += QString(c).toUtf8();
    }
    return out + "\"";
}

QString writeWorkbook(const QString &folder)
{
    QRandomGenerator random(20241219);
    QByteArray rows;
    rows.reserve(Rows * 160);
    for (int i = 0; i < Rows; ++i) {
        rows += i ? ",[" : "[";
        rows += quoted(SyntheticValues::title(random)) + ",";
        rows += quoted(SyntheticValues::person(random) + QLatin1Char('\n') + SyntheticValues::person(random)) + ",";
        rows += quoted(SyntheticValues::category(random, QStringLiteral("publisher"))) + ",";
        rows += "{\"v\": " + QByteArray::number(SyntheticValues::date(random).toJulianDay() - 2415019) +
                ", \"fmt\": \"D-MMM-YY\"},";
        rows += QByteArray::number(random.bounded(40, 900)) + ",";
        rows += quoted(SyntheticValues::ean(random)) + ",";
        rows += QByteArray::number(random.bounded(0, 6)) + ",";
        rows += quoted(SyntheticValues::phrase(random, 3, 20)) + ",";
        rows += QByteArray::number(random.bounded(500, 5000) / 100.0) + ",";
        rows += QByteArray::number(random.bounded(10, 3000) / 100.0);
        rows += "]";
    }
    const QString path = folder + QStringLiteral("/books.xls");
    QString error;
    if (!ImportFixtures::writeXls(path, "{\"sheets\": [{\"name\": \"Books\", \"rows\": [" + rows + "]}]}", &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return QString();
    }
    return path;
}

// Every cell through FreeXL, as a reader that knew nothing of the program would read it.
double rawRead(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const void *workbook = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &workbook) != FREEXL_OK)
        return -1;
    freexl_select_active_worksheet(workbook, 0);
    unsigned int rows = 0;
    unsigned short columns = 0;
    freexl_worksheet_dimensions(workbook, &rows, &columns);
    qint64 sink = 0;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            freexl_get_cell_value(workbook, r, c, &cell);
            sink += cell.type;
        }
    }
    freexl_close(workbook);
    return sink > 0 ? timer.nsecsElapsed() / 1e6 : -1;
}

struct Run {
    double importMs = -1;
    double gapMs = 0;
    double insertMs = -1;
    double readMs = -1;
    double previewMs = -1;
    double handOverMs = -1;
    int records = 0;
};

Run importOnce(const QString &workbook)
{
    Run run;
    ControllerFixture fixture(QStringLiteral("book"), QStringLiteral("Bench"));
    if (!fixture.open())
        return run;
    if (auto *authors = qobject_cast<MaskLayoutFieldStringData *>(
            fixture.db()->tableFactory()->table("book")->field("authors").maskItem()))
        authors->setFieldType(MaskLayoutFieldStringData::Multivalued);
    ExcelImportParameters parameters;
    parameters.fileName = workbook;
    parameters.mask = QStringLiteral("book");
    parameters.sheetIndex = 0;
    parameters.fields = {
        {0, {"title", ""}},        {1, {"authors", "\\n"}}, {2, {"editor", ""}}, {3, {"publication_date", ""}},
        {4, {"pages_number", ""}}, {5, {"eancode", ""}},    {6, {"rank", ""}},   {7, {"summary", ""}},
        {8, {"buy_price", ""}},    {9, {"weight", ""}}};
    ExcelImportThread thread;
    QSignalSpy finished(&thread, &ExcelImportThread::finished);
    // The thread queues the records' hand-over before its end: the import is over once the
    // views hold them.
    const HandOver imported = timeHandOver(fixture, Rows, Rows, [&] {
        if (!thread.startImport(parameters, fixture.proxy) || !finished.wait(600000))
            finished.clear();
    });
    if (finished.isEmpty() || !finished.first().first().toBool() || imported.ms < 0)
        return run;
    run.importMs = imported.ms;
    run.gapMs = imported.gapMs;
    run.records = fixture.scalar("SELECT COUNT(*) FROM book").toInt();

    // The same records once more, inserted by the database object on this thread.
    QVector<DBRecordSnapshot> again;
    QSqlQuery query(fixture.db()->database());
    query.exec(QStringLiteral("SELECT title, authors, editor, publication_date, pages_number, eancode, rank, "
                              "summary, buy_price, weight FROM book"));
    while (query.next()) {
        DBRecordSnapshot snapshot(QStringLiteral("book"), -1);
        snapshot.stampCreation(fixture.db()->tableFactory());
        for (int i = 0; i < 10; ++i)
            snapshot.setValue(query.record().fieldName(i), query.value(i));
        snapshot.matchesView = true;
        again.append(snapshot);
    }
    QElapsedTimer timer;
    timer.start();
    if (fixture.db()->insertNewRecords(again))
        run.insertMs = timer.nsecsElapsed() / 1e6;
    // The hand-over the import queues to the GUI thread (the creation command and the views),
    // timed the same way on the records just inserted.
    run.handOverMs = timeHandOver(fixture, 2 * Rows, Rows, [&] { fixture.proxy->updateNewRecords(again, true); }).ms;
    run.readMs = rawRead(workbook);

    // The preview as the wizard opens it: the workbook read, the first sheet shown and painted.
    ExcelTableView view;
    view.resize(760, 400);
    view.show();
    timer.restart();
    view.excelModel()->open(workbook, QStringLiteral("windows-1254"));
    view.viewport()->repaint();
    run.previewMs = timer.nsecsElapsed() / 1e6;
    return run;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    if (argc > 1 && QByteArray(argv[1]).toInt() > 0)
        Rows = QByteArray(argv[1]).toInt();
    QStandardPaths::setTestModeEnabled(true);

    QTemporaryDir folder;
    const QString workbook = writeWorkbook(folder.path());
    if (workbook.isEmpty())
        return 1;
    QVector<double> imports, gaps, inserts, reads, previews, handOvers;
    int records = 0;
    const int runs = benchRounds(Runs);
    for (int i = 0; i < runs; ++i) {
        const Run run = importOnce(workbook);
        if (run.importMs < 0 || run.insertMs < 0 || run.readMs < 0) {
            std::printf("run %d failed\n", i + 1);
            return 1;
        }
        imports << run.importMs;
        gaps << run.gapMs;
        inserts << run.insertMs;
        reads << run.readMs;
        previews << run.previewMs;
        handOvers << run.handOverMs;
        records = run.records;
    }
    const double importMs = median(imports);
    const double floorMs = median(reads) + median(inserts) + median(handOvers);
    const double gapMs = *std::max_element(gaps.begin(), gaps.end());
    const double previewMs = median(previews);
    const double ratio = importMs / floorMs;
    std::printf("Excel import of %d rows by 10 columns (%d records), medians of %d; the floor is FreeXL's read of "
                "the cells, DBFactory::insertNewRecords of the same records and their hand-over\n",
                Rows, records, runs);
    std::printf("  %10s %12s %10s %10s %7s %12s %13s %11s   %s\n", "import ms", "FreeXL read", "insert ms", "floor ms",
                "ratio", "longest gap", "hand-over ms", "preview ms", "targets");
    const bool met = records == Rows && ratio <= TargetRatio && gapMs < TargetGapMs && previewMs < TargetPreviewMs;
    std::printf("  %10.0f %12.0f %10.0f %10.0f %7.2f %9.1f ms %13.0f %11.0f   %s (ratio <= %.0f, gap < %.0f ms, "
                "preview < %.0f ms)\n",
                importMs, median(reads), median(inserts), floorMs, ratio, gapMs, median(handOvers), previewMs,
                met ? "met" : "MISSED", TargetRatio, TargetGapMs, TargetPreviewMs);
    benchRow(QStringLiteral("import, Excel reader (records/s)"), records, records / (importMs / 1000.0),
             records / (median(inserts) / 1000.0), "rec/s", ">= 2000");
    benchRow(QStringLiteral("import, Excel reader: longest GUI stall"), records, gapMs, 0, "ms", "< 50");
    return met ? 0 : 1;
}
