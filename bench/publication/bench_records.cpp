// The record files of a site over generated records with covers: exportRecord's first run
// (every file written), its unchanged run (nothing written), beside a plain loop that scales
// the same covers and writes record files of the same size. Rounds interleaved, medians.
//   bench_publication_records [records]   (default 10,000)
#include "benchbookcollection.h"
#include "benchtiming.h"
#include "htmlfilterbuildercontext.h"
#include "masklayoutfactory.h"
#include "opencollectioninterface.h"
#include "testcollection.h"
#include "websynchrocontext.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>

namespace
{
using BenchBookCollection::Collection;

using BenchBookCollection::prepare;
using BenchBookCollection::table;

// One filter over every record; the number of files written.
int exportAll(Collection &c, const QString &output, bool unchanged)
{
    WebSynchroContext ctx;
    // Loading what an earlier run saved in the same folder is what makes a run an unchanged one.
    // Without it the context starts empty, as for a first run.
    if (unchanged)
        ctx.loadSynchronization(output);
    int written = 0;
    // The count is the number of log messages the context emits, so it holds as a number of files
    // as long as one message stands for one file.
    QObject::connect(&ctx, &WebSynchroContext::logMessage, [&written] { ++written; });
    HtmlFilterBuilderContext context;
    context.proxy = &c;
    context.outputFolder = output;
    context.tables = QStringList{table};
    auto *info = new HtmlFilterMaskInfo;
    info->tableName = table;
    info->firstImageField = QStringLiteral("cover");
    info->usedFields = QStringList{"title", "author"};
    // The numbers are positions in the SELECT below: id is 0, the constant 0 is 1, title 2, author
    // 3 and reserved_modified_id 4. A change to the order of the columns has to be made in both
    // places.
    info->fieldColumns = {{"title", 2}, {"author", 3}, {"reserved_modified_id", 4}};
    context.maskInfos.insert(0, info);
    // Receives the script text in memory, so none of it goes to disk from here. It is declared
    // before the stream, which keeps a pointer to it, and is therefore destroyed after it.
    QString script;
    QTextStream stream(&script);
    context.dataStream = &stream;
    QSqlQuery row(c.records.factory()->database());
    row.exec(QStringLiteral("SELECT id, 0, title, author, reserved_modified_id FROM books ORDER BY id"));
    qint64 n = 0;
    while (row.next())
        context.exportRecord(&ctx, n++, row);
    // Saved after the last record, so that the next call with unchanged set finds the state of all
    // of them.
    ctx.saveSynchronization(output);
    return written;
}

// The same covers scaled and the same amount of record text written, without bookkeeping.
void plainLoop(Collection &c, const QString &output)
{
    QDir().mkpath(output + QStringLiteral("db"));
    QSqlQuery row(c.records.factory()->database());
    row.exec(QStringLiteral("SELECT id, title, author FROM books ORDER BY id"));
    while (row.next()) {
        const qint64 id = row.value(0).toLongLong();
        const QString base = output + QStringLiteral("db/it_books_") + QString::number(id);
        // Decodes the cover at full size; the scaling is a separate step afterwards.
        const QImage cover(c.records.factory()->recordImagePath(table, id, QStringLiteral("cover")));
        // QSaveFile writes to a temporary file and puts it in place on commit(). Without the
        // commit no file would appear under the final name.
        QSaveFile thumbnail(base + QStringLiteral(".jpg"));
        thumbnail.open(QIODevice::WriteOnly);
        // The picture has to fit into 100x100 with its proportions kept. For a 200x300 cover the
        // height is the limit: 300 becomes 100, and the width shrinks to a third as well.
        cover.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&thumbnail, "JPG");
        thumbnail.commit();
        QSaveFile record(base + QStringLiteral(".js"));
        record.open(QIODevice::WriteOnly);
        // The two-string arg fills %1 and %2 in one pass, which leaves %3 for the id. The other
        // values are constants, there to give the file its usual size.
        record.write(QStringLiteral("{\"values\":[\"%1\",\"%2\"],\n\"id\":%3,\n\"modif_id\":1,\n"
                                    "\"image_size\":[67,100],\n\"images\":[],\n\"files\":[]\n}")
                         .arg(row.value(1).toString(), row.value(2).toString())
                         .arg(id)
                         .toUtf8());
        record.commit();
    }
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? atoi(argv[1]) : 10000;
    Collection collection;
    if (!prepare(collection, count)) {
        fprintf(stderr, "could not prepare the collection\n");
        return 1;
    }
    QTemporaryDir sites;
    // Numbers the folders of the first run and of the plain loop from one counter, so both write
    // into a folder no earlier round has used. In listed order these are site0, plain1, site2 and
    // plain3.
    int round = 0;
    // Set by the first function and reused by the second, which regenerates the folder just
    // written. The first run therefore has to precede the unchanged one in each round.
    QString current;
    int firstWritten = 0;
    // Starts at -1, since 0 is a real result here: an unchanged run that wrote nothing.
    int unchangedWritten = -1;
    const std::vector<double> medians =
        interleavedMediansReportedMs({[&] {
                                          current = sites.path() + QStringLiteral("/site%1/").arg(round++);
                                          QElapsedTimer timer;
                                          timer.start();
                                          firstWritten = exportAll(collection, current, false);
                                          return timer.nsecsElapsed() / 1e6;
                                      },
                                      [&] {
                                          QElapsedTimer timer;
                                          timer.start();
                                          unchangedWritten = exportAll(collection, current, true);
                                          return timer.nsecsElapsed() / 1e6;
                                      },
                                      [&] {
                                          const QString output =
                                              sites.path() + QStringLiteral("/plain%1/").arg(round++);
                                          QElapsedTimer timer;
                                          timer.start();
                                          plainLoop(collection, output);
                                          return timer.nsecsElapsed() / 1e6;
                                      }},
                                     2);
    printf("publication records: %d records with a 200x300 cover, medians of 2 interleaved runs\n", count);
    // Milliseconds times 1000 over the records gives microseconds each: 5,000 ms for 10,000
    // records is 500 us.
    printf("%-34s %10s %10s %12s\n", "way", "total ms", "us/record", "files written");
    printf("%-34s %10.0f %10.1f %12d\n", "exportRecord, first run", medians[0], medians[0] * 1000 / count,
           firstWritten);
    printf("%-34s %10.0f %10.1f %12d\n", "exportRecord, unchanged run", medians[1], medians[1] * 1000 / count,
           unchangedWritten);
    // The plain loop writes two files for each record, the .jpg and the .js, so its count is
    // computed: 20,000 for 10,000 records.
    printf("%-34s %10.0f %10.1f %12d\n", "plain scale-and-write loop", medians[2], medians[2] * 1000 / count,
           2 * count);
    printf("ratio first run / plain loop: %.2f; unchanged run / plain loop: %.2f\n", medians[0] / medians[2],
           medians[1] / medians[2]);
    return 0;
}
