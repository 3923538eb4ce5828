// The replies of the BDGest site and of the music service, medians of interleaved rounds in the
// same run:
// (a) a BDGest reply of 200 rows of 41 columns turned into result rows, beside its two
//     QString::split passes alone (rows, then each row's columns). Target: at most 5 times.
// (b) a music page of 10 releases searched on a loopback server, its releases fetched whole:
//     with an empty reply cache, then with the releases cached. Target: warm at most 0.5 times cold.
#include "bdgestsearchdriver.h"
#include "benchtiming.h"
#include "discogsbackend.h"
#include "loopbackhttpserver.h"
#include "searchserviceconfiguration.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>

namespace
{

// Joins columns with a bar and rows with a double hash, then puts the start and end markers around
// the whole. No column holds either separator, so splitting gives back exactly the 200 rows of 41.
QString bdgestReply()
{
    QStringList rows;
    for (int row = 0; row < 200; ++row) {
        QStringList columns;
        // Columns 4, 9 and so on up to 39 are left empty, 8 of the 41. They come out as two bars
        // in a row, so a reader has to keep empty parts or the later columns shift.
        for (int column = 0; column < 41; ++column)
            columns << (column % 5 == 4 ? QString() : QStringLiteral("Album %1 colonne %2 é").arg(row).arg(column));
        rows << columns.join(QLatin1Char('|'));
    }
    return QStringLiteral("[DEBUT]") + rows.join(QStringLiteral("##")) + QStringLiteral("[FIN]");
}

// The page claims 48 results but carries ten. The last part of each address, 1 to 10, is the
// number under which main() routes the matching release.
QByteArray musicPage()
{
    QByteArray page = "<resp stat=\"ok\"><searchresults start=\"1\" end=\"10\" numResults=\"48\">";
    for (int i = 1; i <= 10; ++i)
        page += "<result><uri>https://www.music.test/release/" + QByteArray::number(i) + "</uri></result>";
    return page + "</searchresults></resp>";
}

QByteArray release(int id)
{
    QByteArray tracks;
    // Adding 10 to the track number keeps the seconds at two digits: the durations run from 3:11
    // to 3:22.
    for (int track = 1; track <= 12; ++track)
        tracks += "<track><position>" + QByteArray::number(track) + "</position><title>Track " +
                  QByteArray::number(track) + "</title><duration>3:" + QByteArray::number(10 + track) +
                  "</duration></track>";
    return "<resp stat=\"ok\"><release id=\"" + QByteArray::number(id) +
           "\"><images><image type=\"primary\" uri=\"https://img.music.test/" + QByteArray::number(id) +
           ".jpg\" uri150=\"https://img.music.test/150-" + QByteArray::number(id) +
           ".jpg\"/></images><artists><artist><name>Artist</name></artist></artists><title>Release " +
           QByteArray::number(id) +
           "</title><labels><label name=\"Label\" catno=\"LB-1\"/></labels><formats><format name=\"CD\" qty=\"1\"/>"
           "</formats><genres><genre>Rock</genre></genres><released>1991-09-24</released><tracklist>" +
           tracks + "</tracklist></release></resp>";
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Holds the configuration file that (b) writes, so it has to outlive the searches.
    TestSupport::TempHome home;

    // (a)
    BDGestSearchDriver bdgest;
    const QString text = bdgestReply();
    const AbstractSearchDriver::Query comics{{AbstractSearchDriver::ThematicKey, QStringLiteral("comics")}};
    int albums = 0;
    int columns = 0;
    // The column count is zeroed in each round, or it would add up over all of them. It ends at
    // 200 * 41 = 8200, and the division by 200 below prints 41. Only the split into rows drops
    // empty parts; the split into columns keeps them, so the empty columns are counted.
    const std::vector<double> parse = interleavedMediansMs({[&] { albums = bdgest.parseReply(text, comics).size(); },
                                                            [&] {
                                                                columns = 0;
                                                                const QStringList rows =
                                                                    BDGestSearchDriver::stripMarkers(text).split(
                                                                        QStringLiteral("##"), Qt::SkipEmptyParts);
                                                                for (const QString &row : rows)
                                                                    columns += row.split(QLatin1Char('|')).size();
                                                            }},
                                                           20);
    printf("A BDGest reply of %d characters, %d rows of %d columns\n", int(text.size()), albums, columns / 200);
    printf("  %-44s %10s %8s\n", "", "ms", "ratio");
    printf("  %-44s %10.3f %8.2f   (target <= 5)\n", "BDGestSearchDriver::parseReply", parse[0], parse[0] / parse[1]);
    printf("  %-44s %10.3f %8.2f   (baseline)\n", "the two QString::split passes", parse[1], 1.0);

    // (b)
    LoopbackHttpServer server;
    // The server must be listening before its host and port are written into the configuration
    // below.
    if (!server.listen())
        return 1;
    const QString configuration = home.writeFile(QStringLiteral("search_services.ini"),
                                                 "[Discogs]\nServiceAddress=http://" + server.hostAndPort().toLatin1() +
                                                     "\nRegistrationUrl=https://www.music.test/users/create\n");
    // Set before the driver is created and searched, so that the service address in use is the
    // loopback server's.
    SearchServiceConfiguration::setFilePath(configuration);
    server.route(QStringLiteral("/search"), LoopbackHttpServer::content(musicPage(), "text/xml"));
    // One route for each address that musicPage() lists; the numbers in both have to agree for the
    // releases to be found.
    for (int id = 1; id <= 10; ++id)
        server.route(QStringLiteral("/release/%1").arg(id), LoopbackHttpServer::content(release(id), "text/xml"));
    // Created without a parent, so the unique_ptr is the sole owner.
    std::unique_ptr<AbstractSearchDriver> music(discogsSetup(501, QStringLiteral("Discogs"), nullptr));
    music->setValues(
        {{QStringLiteral("Backend"), QStringLiteral("Discogs")}, {QStringLiteral("Key"), QStringLiteral("k")}});
    const AbstractSearchDriver::Query query{{AbstractSearchDriver::SearchTypeKey, 1},
                                            {AbstractSearchDriver::KeywordKey, QStringLiteral("release")},
                                            {AbstractSearchDriver::ThematicKey, QStringLiteral("music")}};
    // Asked for once the driver has its values; the cold callable below deletes this folder.
    const QString cache = music->cacheFolder();
    int rows = 0;
    // Gives back its own measurement in milliseconds, so that a callable can prepare the cache
    // first without the preparation being counted.
    auto timedSearch = [&] {
        QElapsedTimer timer;
        timer.start();
        rows = music->search(query).size();
        return timer.nsecsElapsed() / 1e6;
    };
    // The two callables differ only in the state they leave the cache in before the timed search:
    // the folder deleted, or filled.
    const std::vector<double> searches = interleavedMediansReportedMs({[&] {
                                                                           // Not timed: the cache emptied.
                                                                           QDir(cache).removeRecursively();
                                                                           return timedSearch();
                                                                       },
                                                                       [&] {
                                                                           // An untimed search first, so that the cache is
                                                                           // filled whatever ran before this callable.
                                                                           music->search(query);
                                                                           return timedSearch();
                                                                       }},
                                                                      20);
    // Cold, the page and each release are requested: 10 rows make 11 requests. Warm, the page
    // alone is asked for again.
    printf("\nA music page of %d releases on loopback (%d requests cold, 1 warm)\n", rows, rows + 1);
    printf("  %-44s %10s %8s\n", "", "ms", "ratio");
    printf("  %-44s %10.3f %8.2f   (baseline)\n", "cold cache", searches[0], 1.0);
    // The ratio is the other way round from (a): here the first median is the baseline and the
    // second is measured against it.
    printf("  %-44s %10.3f %8.2f   (target <= 0.5)\n", "warm cache", searches[1], searches[1] / searches[0]);
    // The path is a global setting and names a file inside the temporary home, so it is reset
    // before that goes away.
    SearchServiceConfiguration::setFilePath(QString());
    // Success means the expected 200 albums and 10 releases came out; missed targets do not change
    // the exit code.
    return albums == 200 && rows == 10 ? 0 : 1;
}
