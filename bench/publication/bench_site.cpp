// A whole site over generated records with covers in two published filters, generated on the
// builder's thread: the first generation (every file written), an unchanged regeneration
// (no image re-encoded, nothing registered), beside a plain loop that decodes the same covers
// to their thumbnails' size, writes the same record files, their scripts and the data scripts,
// and syncs them once. Rounds interleaved, medians.
//   bench_publication_site [records]   (default 10,000)
#include "benchbookcollection.h"
#include "benchrow.h"
#include "benchtiming.h"
#include "dbfilterdata.h"
#include "filesystemsync.h"
#include "gui_actionfilterinterface.h"
#include "htmlcollectionbuilder.h"
#include "htmlexportsettings.h"
#include "masklayoutfactory.h"
#include "opencollectioninterface.h"
#include "sitefiltersource.h"
#include "testcollection.h"
#include "websynchrocontext.h"

#include <QBuffer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>

namespace
{
using BenchBookCollection::Collection;

// Stands for a filter of the user interface with default-constructed data and an empty icon. main
// sets the id, which also serves as the label.
class Filter : public GUI_actionFilterInterface
{
public:
    DBFilterData data;
    QString id;
    const DBFilterData *filterData() const override { return &data; }
    QString guiId() const override { return id; }
    QString labelText() const override { return id; }
    QIcon panelIcon(OpenCollectionInterface *, const QColor &, const QRect &) const override { return QIcon(); }
};

// Answers the builder's lookups from two members held by value. It reports no category columns for
// either filter, and has to live until the generation has ended.
class Filters : public SiteFilterSource
{
public:
    Filter first;
    Filter second;
    const GUI_actionFilterInterface *findFilter(const QString &guiId) const override
    {
        return guiId == first.id ? &first : guiId == second.id ? &second : nullptr;
    }
    QStringList categoryColumns(const GUI_actionFilterInterface *, const QStringList &) const override { return {}; }
    bool categoriesAscendant(const GUI_actionFilterInterface *) const override { return true; }
};

using BenchBookCollection::prepare;
using BenchBookCollection::table;

// The site over both filters; the number of files registered (written).
int generate(Collection &c, const Filters &filters, const QString &output)
{
    // A new builder for each call, so an unchanged regeneration can recognise earlier files only
    // through what lies in the output folder.
    HtmlCollectionBuilder builder(nullptr, &c, &filters);
    builder.setSite(output, HtmlExportSettings::defaultTemplateFolder(), QStringLiteral("Bench"));
    int written = 0;
    // Connected without a context object, so the lambda runs directly in the thread that emits the
    // message. The counter is read after the builder's thread has finished.
    QObject::connect(&builder, &HtmlCollectionBuilder::logMessage, [&written] { ++written; });
    QEventLoop loop;
    // The loop belongs to this thread and finished comes from the builder's, so quit is queued and
    // isn't lost if the thread ends before exec() starts. The call blocks until then, which lets
    // callers time it as a whole.
    QObject::connect(&builder, &QThread::finished, &loop, &QEventLoop::quit);
    builder.generate({filters.first.id, filters.second.id});
    loop.exec();
    if (!builder.errorMessage().isEmpty())
        fprintf(stderr, "generation failed: %s\n", qPrintable(builder.errorMessage()));
    return written;
}

// Writes straight to the final name, without a temporary file or a sync of its own; plainLoop
// makes up for that with one sync at the end. True means that all bytes were accepted.
bool writePlainly(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The same covers decoded to their thumbnails' size and written, the same record files, each
// also as a script, and two data scripts of their pairs, then one sync of the folder's file
// system, as the builder makes its files durable once.
void plainLoop(Collection &c, const QString &output)
{
    QDir().mkpath(output + QStringLiteral("db"));
    // Created once the folder exists, and used after the last file has been written.
    FileSystemSync durable(output);
    QString pairs;
    QSqlQuery row(c.records.factory()->database());
    row.exec(QStringLiteral("SELECT id, title, author FROM books ORDER BY id"));
    while (row.next()) {
        const qint64 id = row.value(0).toLongLong();
        // Adds a pair of 0 and the id: records 1 and 2 give "0,1,0,2,". The last comma is harmless
        // in the scripts below, as JavaScript adds no element for a trailing comma in an array.
        pairs += QStringLiteral("0,%1,").arg(id);
        const QString base = output + QStringLiteral("db/it_books_") + QString::number(id);
        QImageReader cover(c.records.factory()->recordImagePath(table, id, QStringLiteral("cover")));
        // Has to be set before read(), as it lets a decoder that supports scaling, such as the
        // JPEG one, decode to the small size directly instead of decoding everything and shrinking
        // it. For 200x300 the height is the limit and becomes 100.
        cover.setScaledSize(cover.size().scaled(100, 100, Qt::KeepAspectRatio));
        QByteArray thumbnail;
        // The JPEG is encoded in memory and then written in one piece.
        QBuffer buffer(&thumbnail);
        buffer.open(QIODevice::WriteOnly);
        cover.read().save(&buffer, "JPG");
        writePlainly(base + QStringLiteral(".jpg"), thumbnail);
        const QByteArray record = QStringLiteral("{\"values\":[\"%1\",\"%2\"],\n\"id\":%3,\n\"modif_id\":1,\n"
                                                 "\"image_size\":[67,100],\n\"images\":[],\n\"files\":[]\n}")
                                      .arg(row.value(1).toString(), row.value(2).toString())
                                      .arg(id)
                                      .toUtf8();
        writePlainly(base + QStringLiteral(".js"), record);
        // The same record wrapped in a function call, so that a page can load it as a script. For
        // id 7 it starts with tarvisk_recordLoaded("books",7, and the record text follows.
        writePlainly(base + QStringLiteral(".jsonp.js"),
                     "tarvisk_recordLoaded(\"books\"," + QByteArray::number(id) + ",\n" + record + ");\n");
    }
    // One folder for each of the two filter ids that main sets. Both get the same pairs, since
    // both filters cover all the records.
    for (const QString &folder : {QStringLiteral("all/"), QStringLiteral("again/")}) {
        QDir().mkpath(output + folder);
        writePlainly(output + folder + QStringLiteral("tarvisk-db-search.js"),
                     "var CONST_TARVISK_ID_ARRAY = [" + pairs.toUtf8() + "];\n");
    }
    // Comes after the last write so that it covers all the files, and inside the function so that
    // its cost is part of the measured time.
    durable.sync();
}

// The newest modification time under the folder's "db/" pictures.
QDateTime newestPicture(const QString &output)
{
    // Stays invalid if the folder holds no picture.
    QDateTime newest;
    QDirIterator it(output + QStringLiteral("db"), {QStringLiteral("*.jpg")}, QDir::Files);
    while (it.hasNext()) {
        // The iterator starts before the first entry, so next() has to come before fileInfo().
        it.next();
        newest = qMax(newest, it.fileInfo().lastModified());
    }
    return newest;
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
    Filters filters;
    filters.first.id = QStringLiteral("all");
    filters.second.id = QStringLiteral("again");
    QTemporaryDir sites;
    const int rounds = benchRounds(2);
    // Shared by the generation and the plain loop, so that each gets a folder unused so far and
    // neither finds files of an earlier round.
    int round = 0;
    // Carries the folder of the first generation to the unchanged one, which has to follow it in
    // the same round.
    QString current;
    int firstWritten = 0;
    int unchangedWritten = -1;
    bool reencoded = false;
    const std::vector<double> medians =
        interleavedMediansReportedMs({[&] {
                                          current = sites.path() + QStringLiteral("/site%1/").arg(round++);
                                          QElapsedTimer timer;
                                          timer.start();
                                          firstWritten = generate(collection, filters, current);
                                          return timer.nsecsElapsed() / 1e6;
                                      },
                                      [&] {
                                          // The newest time is enough to notice re-encoding: a
                                          // picture written again gets a later time than all those
                                          // from the first generation. The scan stands before the
                                          // timer starts, and the second one after the time is
                                          // taken, so neither is measured.
                                          const QDateTime before = newestPicture(current);
                                          QElapsedTimer timer;
                                          timer.start();
                                          unchangedWritten = generate(collection, filters, current);
                                          const double ms = timer.nsecsElapsed() / 1e6;
                                          // Once true it stays true, so a single round that
                                          // rewrites a picture shows in the result.
                                          reencoded = reencoded || newestPicture(current) != before;
                                          return ms;
                                      },
                                      [&] {
                                          const QString output =
                                              sites.path() + QStringLiteral("/plain%1/").arg(round++);
                                          QElapsedTimer timer;
                                          timer.start();
                                          plainLoop(collection, output);
                                          return timer.nsecsElapsed() / 1e6;
                                      }},
                                     rounds);
    printf("publication site: %d records with a 200x300 cover in two filters, medians of %d interleaved runs\n", count,
           rounds);
    printf("%-34s %10s %10s %12s\n", "way", "total ms", "us/record", "files written");
    printf("%-34s %10.0f %10.1f %12d\n", "site builder, first generation", medians[0], medians[0] * 1000 / count,
           firstWritten);
    printf("%-34s %10.0f %10.1f %12d\n", "site builder, unchanged", medians[1], medians[1] * 1000 / count,
           unchangedWritten);
    // Three files for each record, the .jpg, the .js and the .jsonp.js, and one search script for
    // each of the two folders: 30,002 for 10,000 records.
    printf("%-34s %10.0f %10.1f %12d\n", "plain scale-and-write loop", medians[2], medians[2] * 1000 / count,
           3 * count + 2);
    printf("ratio first / plain loop: %.2f; unchanged / plain loop: %.2f; images re-encoded when unchanged: %s\n",
           medians[0] / medians[2], medians[1] / medians[2], reencoded ? "yes" : "no");
    // Both rows compare with the same plain loop, medians[2]. The first carries a limit as text,
    // the second none, and neither affects the exit status.
    benchRow(QStringLiteral("site build with covers, first generation"), count, medians[0], medians[2], "ms",
             "< 10000");
    benchRow(QStringLiteral("site build with covers, unchanged"), count, medians[1], medians[2], "ms");
    return 0;
}
