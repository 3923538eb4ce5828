// Whole-process start-up times of the program: from launch to its first window with nothing
// to open, to the start page of 200 collections, and to the first records of the last
// collection (100,000 books) on screen, beside
// a bare Qt program that shows an empty main window. The program tells its milestones on the
// "tarvisk.startup" logging category; each is timed here when its line arrives.
#include "applicationsettings.h"
#include "benchrecords.h"
#include "collectionspace.h"
#include "dbfactory.h"
#include "dbrecordsnapshot.h"
#include "dbschemaplan.h"
#include "dbtablefactory.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

// Prepares a private home folder with one large collection and many small ones, then launches the
// programs again and again and measures how long each takes to print a given line on stderr.
// main() redirects the environment first, because both this process and the launched ones find
// their settings and collections through it. writeCollection() and writeStartPageCollections()
// fill the folders once; writeSettings() chooses before each group of launches what the program
// opens, and timeToLine() does one launch. The medians are printed against the bare window's time.
const int recordCount = 100000;
const int runs = 5;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

bool copyTemplate(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below the template folder is kept: with from "/t/book", the file
        // "/t/book/img/a.png" gives "/img/a.png", which is appended to the target. So neither
        // argument may end with a slash.
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy() does not overwrite, so a file already at the target makes the whole copy
        // fail.
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// The shipped book template with the synthetic books written through the database object.
bool writeCollection(const QString &name)
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    if (!copyTemplate(settings->templatesFolderPath() + QStringLiteral("book"), settings->spacesFolderPath() + name))
        return false;
    CollectionSpace space;
    QString error;
    if (!space.loadCollection(name, nullptr, &error)) {
        fprintf(stderr, "The collection did not open: %s\n", qPrintable(error));
        return false;
    }
    // The tables, as the structure check makes them.
    DBFactory *db = space.dbFactory();
    // The tables are built from the mask factory of the space just loaded, so loadCollection() has
    // to come first, and the records can only be inserted after applySchema().
    db->reloadTables(space.maskFactory());
    DBSchemaPlan plan;
    if (!db->applySchema(db->database(), plan, QStringList(), &error)) {
        fprintf(stderr, "The tables were not made: %s\n", qPrintable(error));
        return false;
    }
    // The template's field, then the generated record's column that fills it.
    const QList<QPair<QString, QString>> kept{{QStringLiteral("title"), QStringLiteral("title")},
                                              {QStringLiteral("authors"), QStringLiteral("author")},
                                              {QStringLiteral("editor"), QStringLiteral("publisher")},
                                              {QStringLiteral("pages_number"), QStringLiteral("pages")}};
    // Written in batches of 5000, here 20 of them, so that only one batch of snapshots is in
    // memory. qMin() shortens the last one when the count is no multiple: 12,000 records would go
    // as 5000, 5000 and 2000.
    for (int start = 0; start < recordCount; start += 5000) {
        QVector<DBRecordSnapshot> books;
        for (int i = start; i < qMin(recordCount, start + 5000); ++i) {
            const DBRecordSnapshot generated = BenchRecords::book(i);
            // Only the four template fields listed in kept are set; for example "authors" takes
            // the generated "author". The other generated values are dropped.
            DBRecordSnapshot book(QStringLiteral("book"));
            for (const auto &field : kept)
                book.setValue(field.first, generated.value(field.second));
            books.append(book);
        }
        if (!space.dbFactory()->insertNewRecords(books, &error)) {
            fprintf(stderr, "The records were not written: %s\n", qPrintable(error));
            return false;
        }
    }
    // Closed before any launch, so that the timed program does not open a collection this process
    // still holds.
    space.close(nullptr);
    return true;
}

// The start page lists these beside "Big": each with a screenshot and the book template's
// "interface.xml", as collections made from templates have.
const int startPageCollections = 200;

bool writeStartPageCollections()
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    QFile source(settings->templatesFolderPath() + QStringLiteral("book/interface.xml"));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray interface = source.readAll();
    QImage screen(400, 300, QImage::Format_RGB32);
    for (int i = 0; i < startPageCollections; ++i) {
        const QString folder =
            settings->spacesFolderPath() + QStringLiteral("Shelf %1").arg(i, 3, 10, QLatin1Char('0'));
        QFile file(folder + QStringLiteral("/interface.xml"));
        screen.fill(QColor::fromHsv(i * 7 % 360, 120, 200));
        // The conditions run from left to right and the order counts: the folder must exist before
        // the file in it can be opened, and the file must be open before it is written.
        if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(interface) != interface.size() ||
            !screen.save(folder + QStringLiteral("/screen.png"))) {
            fprintf(stderr, "The start page's collections were not written.\n");
            return false;
        }
    }
    return true;
}

bool writeSettings(bool reopen, const QString &collection)
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    // Loaded first so that save() writes the other settings back as they were.
    settings->load();
    // With reopen false the program starts on its start page; with true it skips the page and goes
    // to the collection named below.
    settings->showWelcomeWidgetAtStartup = !reopen;
    settings->currentCollection = collection;
    QString error;
    if (!settings->save(&error)) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

// Milliseconds from launch to the line holding the milestone; -1 when it never came.
double timeToLine(const QString &program, const QString &milestone)
{
    QProcess process;
    // Taken from this process, so it carries the home and XDG folders set in main(); the program
    // thus reads the settings and collections written here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Turns on the category whose lines are waited for, and replaces any logging rules inherited
    // from the caller.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tarvisk.startup.info=true"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // Started before the process, so that the cost of creating it is counted.
    QElapsedTimer timer;
    timer.start();
    process.start(program, QStringList());
    double elapsed = -1;
    QByteArray pending;
    // Gives up after 60 seconds, or as soon as the program ends or fails to start; elapsed then
    // stays -1. Each wait lasts at most 20 ms, so a time can be late by about that much.
    while (timer.elapsed() < 60000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(20);
        // Output is gathered rather than searched piece by piece, since a milestone may arrive
        // split over two reads.
        pending += process.readAllStandardError();
        if (pending.contains(milestone.toUtf8())) {
            elapsed = timer.nsecsElapsed() / 1e6;
            break;
        }
    }
    if (elapsed < 0)
        fprintf(stderr, "No \"%s\" from %s:\n%s\n", qPrintable(milestone), qPrintable(program), pending.constData());
    // The program keeps running after its milestone. It is ended and waited for, so that it does
    // not compete with the next launch.
    process.kill();
    process.waitForFinished(10000);
    // A killed program leaves its lock, which the next start takes over as stale.
    return elapsed;
}

// Works on its own copy, which must not be empty. Of 310, 295, 305, 420 and 300 it returns 305,
// the third in order. A failed launch counts as -1 and sorts first, so three failures in five make
// the median -1.
double medianOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char *folder : {"config", "data", "cache", "runtime", "Documents"})
        QDir(home.path()).mkpath(QString::fromLatin1(folder));
    // The XDG rules want the runtime folder open to its owner alone, and Qt warns about other
    // permissions.
    QFile(home.path() + QStringLiteral("/runtime"))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // All of this must be set before QApplication and ApplicationSettings are used; otherwise
    // paths of the user's real home could be picked up.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + QStringLiteral("/runtime")).toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Documents")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Qt derives settings and data locations from these names, so they must stay those the
    // launched program uses.
    QCoreApplication::setOrganizationName(QStringLiteral("Balwenstock"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));

    QElapsedTimer generation;
    generation.start();
    if (!writeCollection(QStringLiteral("Big")))
        return 1;
    out() << "Generated " << recordCount << " books in " << generation.elapsed() << " ms" << Qt::endl;

    if (!writeStartPageCollections())
        return 1;

    std::vector<double> emptyTimes, bareTimes, recordTimes, pageTimes;
    // Each round launches every case once, so a slow change in the machine's load falls on all of
    // them alike.
    for (int run = 0; run < runs; ++run) {
        if (!writeSettings(false, QStringLiteral("Big")))
            return 1;
        // This launch and the next are the same start, stopped at two different milestones.
        emptyTimes.push_back(timeToLine(QStringLiteral(TARVISK_PROGRAM), QStringLiteral("window shown")));
        pageTimes.push_back(timeToLine(QStringLiteral(TARVISK_PROGRAM), QStringLiteral("start page shown")));
        bareTimes.push_back(timeToLine(QStringLiteral(BARE_QT_PROGRAM), QStringLiteral("window shown")));
        // Switches to reopening the collection; the next round's first writeSettings() switches
        // back.
        if (!writeSettings(true, QStringLiteral("Big")))
            return 1;
        recordTimes.push_back(timeToLine(QStringLiteral(TARVISK_PROGRAM), QStringLiteral("records shown")));
    }
    const double bare = medianOf(bareTimes);
    const double empty = medianOf(emptyTimes);
    const double records = medianOf(recordTimes);
    const double page = medianOf(pageTimes);
    out() << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(QStringLiteral("milestone (median of 5)"), -44)
                 .arg(QStringLiteral("tarvisk ms"), 11)
                 .arg(QStringLiteral("bare Qt ms"), 11)
                 .arg(QStringLiteral("ratio"), 7)
                 .arg(QStringLiteral("target ms"), 10)
          << Qt::endl;
    // The ratio divides by the bare window's median: 450 ms against 150 ms shows 3.00. It shows 0
    // when the bare program gave no valid time. The column widths must match the heading above.
    const auto row = [bare](const QString &name, double value, int target) {
        out() << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(name, -44)
                     .arg(value, 11, 'f', 1)
                     .arg(bare, 11, 'f', 1)
                     .arg(bare > 0 ? value / bare : 0, 7, 'f', 2)
                     .arg(target, 10)
              << Qt::endl;
    };
    row(QStringLiteral("(a) first window, nothing to open"), empty, 500);
    row(QStringLiteral("(b) first of 100,000 records shown"), records, 1000);
    row(QStringLiteral("(c) start page of %1 collections shown").arg(startPageCollections), page, 500);
    // The exit code tells whether the program's three milestones were measured. The targets are
    // only printed, so a slow result still returns 0.
    return empty > 0 && records > 0 && page > 0 ? 0 : 1;
}
