// The record card moving to the next record of a collection of 100,000 records, on a mask
// of 50 items over two pages: the card reads the row again and fills every editor (and,
// in a second way, paints), beside the read of the same row through the SQLite C API.
// The ways run in turn, one record each, over rounds; medians are reported.
#include "benchcollection.h"
#include "benchdatabase.h"
#include "benchtiming.h"
#include "cardcollectionproxy.h"
#include "cardcollectionwidget.h"
#include "dbfactory.h"
#include "dbrecordsnapshot.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutloanitemdata.h"
#include "testcontroller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <sqlite3.h>

#include <cstdio>

namespace
{

// The default; a first argument gives another count (a quick check of the benchmark itself).
constexpr int DefaultRecords = 100000;
constexpr int Items = 50;
constexpr int Rounds = 201;
// The mask's own fields of the books table; the rest are its extra text columns.
constexpr int OwnItems = 9;

MaskLayoutItemData *item(MaskLayoutItemData *data, const QString &code, int index)
{
    // Two pages of two columns, 25 items each.
    const int page = index < Items / 2 ? 0 : 1;
    const int slot = index % (Items / 2);
    data->setFieldCode(code);
    data->setPlacement(page);
    data->geometry().pos = QPoint(10 + (slot % 2) * 390, 10 + (slot / 2) * 46);
    data->geometry().size = QSize(380, 42);
    return data;
}

// A mask "books" of 50 items: the table's fields, a loan item and extra text fields.
bool writeMask(const QString &folder, QString *errorText)
{
    MaskLayoutData mask;
    mask.setName(QStringLiteral("books"));
    mask.setSize(QSize(790, 600));
    int index = 0;
    mask.appendItem(item(new MaskLayoutFieldStringData, QStringLiteral("title"), index++));
    mask.appendItem(item(new MaskLayoutFieldStringData, QStringLiteral("author"), index++));
    mask.appendItem(item(new MaskLayoutFieldNumberData, QStringLiteral("pages"), index++));
    mask.appendItem(item(new MaskLayoutFieldCotationData, QStringLiteral("price"), index++));
    mask.appendItem(item(new MaskLayoutFieldDateData, QStringLiteral("released"), index++));
    mask.appendItem(item(new MaskLayoutFieldNumberData, QStringLiteral("rating"), index++));
    mask.appendItem(item(new MaskLayoutFieldStringData, QStringLiteral("summary"), index++));
    mask.appendItem(item(new MaskLayoutFieldImageData, QStringLiteral("cover"), index++));
    mask.appendItem(item(new MaskLayoutLoanItemData, QString(), index++));
    for (int i = 1; index < Items; ++i)
        mask.appendItem(item(new MaskLayoutFieldStringData, BenchCollection::extraColumnName(i), index++));
    return mask.saveToFolder(folder, errorText);
}

// The row as SQLite hands it over: every column read by its type.
double rawRowMs(sqlite3_stmt *statement, qint64 id)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_bind_int64(statement, 1, id);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(statement);
        qint64 bytes = 0;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                bytes += sqlite3_column_int64(statement, c) & 1;
                break;
            case SQLITE_FLOAT:
                bytes += sqlite3_column_double(statement, c) > 0;
                break;
            case SQLITE_TEXT:
                bytes += sqlite3_column_bytes(statement, c) + (sqlite3_column_text(statement, c) != nullptr);
                break;
            default:
                break;
            }
        }
        Q_UNUSED(bytes)
    }
    sqlite3_reset(statement);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int Records = argc > 1 ? qMax(10, QString::fromLocal8Bit(argv[1]).toInt()) : DefaultRecords;
    BenchDatabase database;
    BenchCollection collection;
    collection.setExtraTextColumns(Items - OwnItems);
    QString error;
    if (!database.open(collection, Records, &error) ||
        collection.writeCovers(database.databasePath(), database.datasPath(), 48, &error) < 0 ||
        !writeMask(database.folder() + QStringLiteral("/mask/"), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    DBFactory &factory = database.factory();
    MaskLayoutFactory masks;
    masks.setCollectionPath(database.folder() + QLatin1Char('/'));
    masks.loadMasks(database.folder() + QStringLiteral("/mask/"));
    if (!masks.mask(QStringLiteral("books")) || masks.mask(QStringLiteral("books"))->items().size() != Items) {
        std::fprintf(stderr, "the mask did not load: %s\n", qPrintable(masks.loadErrors().join(QLatin1Char(' '))));
        return 1;
    }
    QWidget central;
    central.resize(1000, 800);
    central.show();
    TestController controller(&factory);
    controller.masks = &masks;
    controller.central = &central;
    CardCollectionProxy proxy(&controller);

    sqlite3 *raw = nullptr;
    sqlite3_open_v2(factory.databasePath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *row = nullptr;
    sqlite3_prepare_v2(raw, "SELECT * FROM books WHERE id = ?", -1, &row, nullptr);

    // Three records in five are books, numbered from 1.
    const int books = Records * 3 / 5;
    QRandomGenerator random(7);
    const auto nextId = [&random, books] { return qint64(random.bounded(1, books + 1)); };
    proxy.showCard(DBRecordSnapshot(QStringLiteral("books"), 1));
    QApplication::processEvents();
    CardCollectionWidget *card = proxy.cardWidget();
    if (!card || card->fieldWidgets().size() != Items) {
        std::fprintf(stderr, "the card shows %d editors\n", card ? int(card->fieldWidgets().size()) : 0);
        return 1;
    }

    const std::vector<std::function<double()>> ways{
        [&] {
            const qint64 id = nextId();
            QElapsedTimer timer;
            timer.start();
            proxy.showCard(DBRecordSnapshot(QStringLiteral("books"), id));
            return timer.nsecsElapsed() / 1e6;
        },
        [&] {
            const qint64 id = nextId();
            QElapsedTimer timer;
            timer.start();
            proxy.showCard(DBRecordSnapshot(QStringLiteral("books"), id));
            card->repaint();
            return timer.nsecsElapsed() / 1e6;
        },
        [&] { return rawRowMs(row, nextId()); },
    };
    const std::vector<double> medians = interleavedMediansReportedMs(ways, Rounds);
    std::printf("Record card, next record: %d records, a mask of %d items on 2 pages, median of %d rounds\n", Records,
                Items, Rounds);
    std::printf("%-40s %12s %14s\n", "way", "median ms", "ratio to raw");
    const char *names[] = {"card: read the row again, fill editors", "card: read, fill and paint",
                           "raw row read (SQLite C API)"};
    for (size_t i = 0; i < medians.size(); ++i)
        std::printf("%-40s %12.3f %13.1fx\n", names[i], medians[i], medians[2] > 0 ? medians[i] / medians[2] : 0.0);
    std::printf("target: next record under 30 ms\n");
    sqlite3_finalize(row);
    sqlite3_close(raw);
    proxy.destroyCardWidget();
    factory.closeDatabase();
    return 0;
}
