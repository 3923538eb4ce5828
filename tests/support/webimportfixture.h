#ifndef WEBIMPORTFIXTURE_H
#define WEBIMPORTFIXTURE_H

#include "controllerfixture.h"
#include "loopbackhttpserver.h"
#include "webimportwidget.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtCrypto>

#include <functional>

// The web import window on the shipped "multimedia" collection (book, cd, video and video game
// masks), its four drivers answering from loopback servers: Amazon over TLS, the BDGest site,
// the music and the movie services and their pictures in clear on another server, the mobile
// scanning service there too. The drivers' settings records are the application's, with keys.
class WebImportFixture
{
public:
    enum Driver { BDGest = 0, Amazon = 1, Discogs = 501, AlloCine = 502 };

    // On the shipped template of that name ("multimedia" unless told).
    explicit WebImportFixture(const QString &templateName = QStringLiteral("multimedia"));
    ~WebImportFixture();
    WebImportFixture(const WebImportFixture &) = delete;
    WebImportFixture &operator=(const WebImportFixture &) = delete;

    // Servers, services and settings records of the drivers (all four by default), then the
    // collection opened, unless another window opens it ("Web" in the spaces folder). False
    // when something is not in place.
    bool setUp(const QList<int> &drivers = {BDGest, Amazon, Discogs, AlloCine}, bool open = true);
    static QString collectionName() { return QStringLiteral("Web"); }
    // The settings records of the drivers, with their keys, in that order.
    static void useDrivers(const QList<int> &drivers);
    // The controller's window (made when needed), shown.
    WebImportWidget *window(const QString &thematic = QString());

    // The service's replies from the fixtures of tests/data/search_engine, their pictures
    // served by the site at the places the replies name.
    void routeAmazon(const QString &reply, const QByteArray &totalPages = QByteArray());
    void routeBDGest();
    void routeDiscogs();
    void routeAlloCine();
    // The fixture's hosts of pictures made the site's.
    QByteArray sitePictures(QByteArray text) const;
    // A picture the site serves at the path: a JPEG of that size and colour.
    void routePicture(const QString &path, const QSize &size = QSize(60, 90), const QColor &colour = Qt::darkCyan);
    static QByteArray jpeg(const QSize &size, const QColor &colour);
    static QString allocinePartner() { return QStringLiteral("TestPartner0001"); }
    QString filmTarget(const QString &code) const;

    // Runs the action once the server received more requests for the path than given, from
    // the event loop that waits meanwhile (a driver's, during a search).
    static void whenRequested(LoopbackHttpServer *server, const QString &path, int after,
                              const std::function<void()> &action);
    // Searches the words on the driver (its type), as a user does: choose, type, click.
    bool search(WebImportWidget *window, int driver, const QString &words, const QString &thematic = QString());

    // Runs on the collection's folder before it opens (a mask changed, for instance).
    std::function<bool(const QString &folder)> prepare;

    ControllerFixture collection;
    LoopbackHttpServer amazon;
    LoopbackHttpServer site;
    QCA::Initializer signing;
    QTemporaryDir dir;
};

#endif // WEBIMPORTFIXTURE_H
