// Incremental publication over a local pyftpdlib server: the site of 10,000 records with covers
// in two filters is generated and published in full, then 1% of the records are edited, the
// site regenerated and published again, three times (or TARVISK_BENCH_ROUNDS). Each publish is
// timed beside a plain libcurl loop uploading the same files, the incremental ones over the files
// of its own full upload as the publisher's replace its own; the STOR commands the server logged
// are counted against the keys the regeneration changed.
//   bench_publication_publish [records]   (default 10,000)
#include "benchbookcollection.h"
#include "benchrow.h"
#include "benchtiming.h"
#include "dbfilterdata.h"
#include "ftptestserver.h"
#include "gui_actionfilterinterface.h"
#include "htmlcollectionbuilder.h"
#include "htmlcollectionpublisher.h"
#include "htmlexportsettings.h"
#include "sitefiltersource.h"
#include "websynchrolist.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include <curl/curl.h>
#include <sched.h>

#include <cstdio>

namespace
{
using BenchBookCollection::Collection;

// Highest accepted ratio of the incremental publish to the curl loop, the limit included. It
// decides the exit status; the ratio of the full publish is printed without being tested.
constexpr double TargetRatio = 2;

// Filter with default-constructed data: nothing here narrows it, and only its id is set by main.
// The id doubles as the label.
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

// Hands the builder two filters by id. It holds them by value, so the pointers from findFilter are
// valid as long as this object lives, and it has to outlive any builder using it.
class Filters : public SiteFilterSource
{
public:
    Filter first;
    Filter second;
    const GUI_actionFilterInterface *findFilter(const QString &guiId) const override
    {
        // An unknown id gives null. If both ids were equal the first filter would answer for both,
        // so main gives them different ones.
        return guiId == first.id ? &first : guiId == second.id ? &second : nullptr;
    }
    QStringList categoryColumns(const GUI_actionFilterInterface *, const QStringList &) const override { return {}; }
    bool categoriesAscendant(const GUI_actionFilterInterface *) const override { return true; }
};

// Runs the builder's thread to its end and returns whether it left no error message. The builder
// is new in each call, so what a regeneration knows about the earlier one comes from the output
// folder and not from memory.
bool generate(Collection &c, const Filters &filters, const QString &output)
{
    HtmlCollectionBuilder builder(nullptr, &c, &filters);
    builder.setSite(output, HtmlExportSettings::defaultTemplateFolder(), QStringLiteral("Bench"));
    QEventLoop loop;
    // finished is emitted in the builder's thread while the loop belongs to this one, so quit is
    // queued. A thread that ends before exec() is reached still ends the loop, as the queued call
    // is delivered once the loop runs.
    QObject::connect(&builder, &QThread::finished, &loop, &QEventLoop::quit);
    builder.generate({filters.first.id, filters.second.id});
    loop.exec();
    if (!builder.errorMessage().isEmpty())
        fprintf(stderr, "generation failed: %s\n", qPrintable(builder.errorMessage()));
    return builder.errorMessage().isEmpty();
}

// Publishes with the same remote settings in every call, so a later publish meets what the earlier
// ones left on the server; the incremental rounds depend on that. Filling the settings is not
// timed; the time runs from publish() to the delivery of finished.
double publish(const FtpTestServer &server, const QString &site, bool *ok)
{
    HtmlExportSettings settings;
    settings.type_publication = HtmlExportSettings::Ftp;
    settings.sub_folder = QStringLiteral("bench");
    FtpSettings *ftp = settings.ftpSettings();
    ftp->host = QStringLiteral("127.0.0.1");
    ftp->port = server.port();
    ftp->login = QStringLiteral("user");
    ftp->setPassword(QStringLiteral("secret"));
    // These remote folder names differ from the curl-full folder of the plain loop, which keeps
    // the two ways from replacing each other's files.
    ftp->folder = QStringLiteral("site");
    HtmlCollectionPublisher publisher;
    QEventLoop loop;
    QObject::connect(&publisher, &QThread::finished, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    publisher.publish(settings, site);
    loop.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!publisher.errorMessage().isEmpty()) {
        fprintf(stderr, "publication failed: %s\n", qPrintable(publisher.errorMessage()));
        *ok = false;
    }
    return ms;
}

size_t readFile(char *buffer, size_t size, size_t count, void *user)
{
    return fread(buffer, size, count, static_cast<FILE *>(user));
}

// The same files of the site uploaded by one easy handle, folders made on demand.
double uploadThroughCurl(const FtpTestServer &server, const QString &site, const QStringList &keys,
                         const QString &remote, bool *ok)
{
    QElapsedTimer timer;
    timer.start();
    CURL *curl = curl_easy_init();
    const QByteArray base = "ftp://127.0.0.1:" + QByteArray::number(server.port()) + '/' + remote.toUtf8() + '/';
    for (const QString &key : keys) {
        // Joined without a separator, so site has to end with a slash and the keys are relative to
        // it.
        const QString path = site + key;
        FILE *in = fopen(QFile::encodeName(path).constData(), "rb");
        // A listed file that can't be opened ends the loop with ok set to false, before curl is
        // asked to send anything for it.
        if (!in) {
            *ok = false;
            break;
        }
        // Keys are file names, and a character such as # or a space would change the meaning of
        // the URL. The slash is left alone so the folders survive: "a b/c.jpg" becomes
        // "a%20b/c.jpg".
        curl_easy_setopt(curl, CURLOPT_URL, (base + QUrl::toPercentEncoding(key, "/")).constData());
        curl_easy_setopt(curl, CURLOPT_USERNAME, "user");
        curl_easy_setopt(curl, CURLOPT_PASSWORD, "secret");
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &readFile);
        // The FILE stays in use until curl_easy_perform returns, so it is closed after that call,
        // whether the upload worked or not.
        curl_easy_setopt(curl, CURLOPT_READDATA, in);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(QFileInfo(path).size()));
        curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
        const CURLcode result = curl_easy_perform(curl);
        fclose(in);
        if (result != CURLE_OK) {
            fprintf(stderr, "curl: %s on %s\n", curl_easy_strerror(result), qPrintable(key));
            *ok = false;
            break;
        }
    }
    curl_easy_cleanup(curl);
    return timer.nsecsElapsed() / 1e6;
}

// Counts over the whole log of the server, so callers take the difference of two calls. The anchor
// and the space keep out commands that merely contain the word in an argument.
int storCount(const FtpTestServer &server)
{
    return server.commands().filter(QRegularExpression(QStringLiteral("^STOR "))).size();
}

// Reads the list the last generation left in the site folder. Each generation into that folder can
// change it, so a state to be compared later has to be loaded before generating again.
WebSynchroList generatedList(const QString &site)
{
    WebSynchroList list;
    list.loadFrom(site, WebSynchroList::synchronizationFileName());
    return list;
}

QStringList keysOf(const WebSynchroList &list)
{
    QStringList keys;
    for (const WebSynchroListItem &item : list.items())
        keys << item.key;
    return keys;
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? atoi(argv[1]) : 10000;
    Collection collection;
    if (!BenchBookCollection::prepare(collection, count)) {
        fprintf(stderr, "could not prepare the collection\n");
        return 1;
    }
    Filters filters;
    filters.first.id = QStringLiteral("all");
    filters.second.id = QStringLiteral("again");
    QTemporaryDir sites;
    // The trailing slash is needed by uploadThroughCurl, which appends keys to it directly.
    const QString site = sites.path() + QStringLiteral("/site/");
    FtpTestServer server;
    if (!server.isRunning()) {
        fprintf(stderr, "no FTP server\n");
        return 1;
    }
    // Runs before the process is tied to one processor. The regenerations of the rounds run after
    // that, but they are outside the measured times too.
    if (!generate(collection, filters, site))
        return 1;
    // The client on one processor, the one it runs on among those it was started with (the
    // server keeps them all), as taskset would.
    if (const int cpu = sched_getcpu(); cpu >= 0) {
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        CPU_SET(cpu, &cpus);
        sched_setaffinity(0, sizeof cpus, &cpus);
    }

    bool ok = true;
    const QStringList allKeys = keysOf(generatedList(site));
    int before = storCount(server);
    const double fullPublish = publish(server, site, &ok);
    const int fullStor = storCount(server) - before;
    // Goes to a folder of its own, so this upload makes new files just as the first publish does.
    // The rounds later replace the files made here.
    const double fullCurl = uploadThroughCurl(server, site, allKeys, QStringLiteral("curl-full"), &ok);
    if (!ok)
        return 1;

    // Each round edits another 1% of the records; the publish uploads what that changed.
    int round = 0;
    // Shared by the two functions below: the first fills it and the second uploads the same keys,
    // so the publisher has to come before the curl loop in each round.
    QStringList changed;
    int changedKeys = 0;
    int uploads = 0;
    bool matched = true;
    const int rounds = benchRounds(3);
    const std::vector<double> medians = interleavedMediansReportedMs(
        {[&] {
             // Loaded before generate runs, because the regeneration works in the same folder and
             // the old state is needed for the comparison.
             const WebSynchroList previous = generatedList(site);
             QSqlQuery edit(collection.records.factory()->database());
             // Selects the ids with one remainder by 100. With ids 1 to 10,000, round 0 edits 100,
             // 200 and so on up to 10,000, which is 100 records, and round 1 edits 1, 101, 201 and
             // so on. The rounds edit disjoint records until the remainder wraps after 100 rounds.
             edit.prepare(QStringLiteral("UPDATE books SET title = title || ' (edited)', "
                                         "reserved_modified_id = reserved_modified_id + 1 WHERE id % 100 = ?"));
             edit.addBindValue(round++ % 100);
             // If the update fails the site is not regenerated. ok stays false from then on, so
             // the program exits before printing any result.
             if (!edit.exec() || !generate(collection, filters, site))
                 ok = false;
             QStringList removed;
             changed.clear();
             generatedList(site).compare(previous, changed, removed);
             // Taken right before the publish, so the difference afterwards holds the STOR
             // commands of this publish and none of the curl loop's.
             const int stor = storCount(server);
             // The function returns this time and not its own duration, which keeps the edit, the
             // regeneration and the comparison out of the median.
             const double ms = publish(server, site, &ok);
             changedKeys = changed.size();
             uploads = storCount(server) - stor;
             // One round with a different count makes this false for good. changedKeys and
             // uploads, in contrast, are those of the last round.
             matched = matched && uploads == changedKeys;
             return ms;
         },
         // Over the files of its full upload, as the publisher replaces its own: a server
         // replacing a file does more than one making a new file.
         [&] { return uploadThroughCurl(server, site, changed, QStringLiteral("curl-full"), &ok); }},
        rounds);
    if (!ok)
        return 1;

    printf("publication publish: %d records with a 200x300 cover in two filters, local pyftpdlib,\n"
           "full publish once, then 1%% of the records edited and republished (medians of %d interleaved runs)\n",
           count, rounds);
    printf("%-40s %10s %8s %8s\n", "way", "total ms", "files", "STOR");
    printf("%-40s %10.0f %8lld %8d\n", "full publish (publisher)", fullPublish, static_cast<long long>(allKeys.size()),
           fullStor);
    printf("%-40s %10.0f %8lld %8s\n", "full upload (plain libcurl loop)", fullCurl,
           static_cast<long long>(allKeys.size()), "-");
    // The times are medians, the counts are from the last round. The label is an argument and not
    // the format, so its percent sign stands single, while the format above doubles it.
    printf("%-40s %10.0f %8d %8d\n", "1% edited, publish (publisher)", medians[0], changedKeys, uploads);
    printf("%-40s %10.0f %8d %8s\n", "1% edited, same files (plain libcurl)", medians[1], changedKeys, "-");
    const bool met = medians[0] / medians[1] <= TargetRatio;
    printf("ratio full publish / libcurl: %.2f; incremental publish / libcurl: %.2f (target: within %.0f): %s\n",
           fullPublish / fullCurl, medians[0] / medians[1], TargetRatio, met ? "met" : "MISSED");
    printf("uploads equal the changed keys in every round: %s\n", matched ? "yes" : "no");
    benchRow(QStringLiteral("incremental publish of 1% of the records"), count, medians[0], medians[1], "ms", "<= 2x");
    benchRow(QStringLiteral("full publish of the site"), count, fullPublish, fullCurl, "ms");
    // Success needs both the ratio within the target and equal counts in every round, so a script
    // can rely on the exit status.
    return met && matched ? 0 : 1;
}
