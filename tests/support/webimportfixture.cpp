#include "webimportfixture.h"

#include "amazonproperties.h"
#include "bdgestproperties.h"
#include "genericproperties.h"
#include "searchdriverfactory.h"
#include "searchserviceconfiguration.h"
#include "testsupport.h"

#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

WebImportFixture::WebImportFixture(const QString &templateName) : collection(templateName, collectionName())
{
    SearchDriverFactory::registerDrivers();
}

WebImportFixture::~WebImportFixture()
{
    if (collection.proxy)
        collection.proxy->closeWebImportAndCard();
    ApplicationSettings::instance()->backendsProperties.clear();
    SearchServiceConfiguration::setFilePath(QString());
}

bool WebImportFixture::setUp(const QList<int> &drivers, bool open)
{
    if (!dir.isValid() || !LoopbackHttpServer::trustCertificate(QStringLiteral("loopback")) ||
        !amazon.listenEncrypted(QStringLiteral("loopback")) || !site.listen())
        return false;
    const QByteArray siteAddress = "http://" + site.hostAndPort().toLatin1();
    const QByteArray configuration = "[Amazon]\n"
                                     "MessageNamespaceBase=https://ecs.service.test\n"
                                     "SecurityNamespaceBase=https://security.service.test/\n"
                                     "SoapActionBase=https://soap.service.test\n"
                                     "Hosts\\225=" +
                                     amazon.hostAndPort().toLatin1() +
                                     "\n"
                                     "Hosts\\74=" +
                                     amazon.hostAndPort().toLatin1() +
                                     "\n"
                                     "[BDGest]\nSiteAddress=" +
                                     siteAddress + "\n[Discogs]\nServiceAddress=" + siteAddress +
                                     "\nRegistrationUrl=https://www.music.test/users/create\n"
                                     "[AlloCine]\nApiAddress=" +
                                     siteAddress + "\nPartnerCode=" + allocinePartner().toLatin1() +
                                     "\n[MobileScanner]\nServiceAddress=" + siteAddress + "\n";
    const QString path = dir.filePath(QStringLiteral("search_services.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration) != configuration.size())
        return false;
    file.close();
    SearchServiceConfiguration::setFilePath(path);
    useDrivers(drivers);
    WebImportWidget::install(collection.proxy);
    if (prepare && !prepare(collection.home.spacesPath() + collectionName() + QLatin1Char('/')))
        return false;
    return !open || collection.open();
}

void WebImportFixture::useDrivers(const QList<int> &drivers)
{
    ApplicationSettings *settings = ApplicationSettings::instance();
    settings->backendsProperties.clear();
    for (int type : drivers) {
        SearchDriverProperties *record = SearchDriverFactory::createProperties(type);
        if (auto *amazonRecord = qobject_cast<AmazonProperties *>(record)) {
            amazonRecord->setKey(QStringLiteral("AKIDEXAMPLE"));
            amazonRecord->setSecretKey(QStringLiteral("secret"));
            amazonRecord->setAccountId(QStringLiteral("1234-5678-9012"));
        } else if (auto *bdgestRecord = qobject_cast<BDGestProperties *>(record)) {
            bdgestRecord->setKeyType(QStringLiteral("BDGest7"));
            bdgestRecord->setKey(QStringLiteral("K3Y-2024"));
        } else if (auto *generic = qobject_cast<GenericProperties *>(record)) {
            if (type == Discogs)
                generic->setValue(QStringLiteral("Key"), QStringLiteral("user-key"));
        }
        if (record)
            settings->backendsProperties.append(record);
    }
}

WebImportWidget *WebImportFixture::window(const QString &thematic)
{
    collection.proxy->showWebImportWidget(thematic);
    WebImportWindowInterface *made = collection.proxy->webImportWindow();
    auto *widget = made ? qobject_cast<WebImportWidget *>(made->widget()) : nullptr;
    if (widget && !QTest::qWaitForWindowExposed(widget))
        return nullptr;
    // Larger than the offscreen screen, as on a desktop.
    if (widget)
        widget->resize(1100, 680);
    return widget;
}

QByteArray WebImportFixture::sitePictures(QByteArray text) const
{
    const QByteArray address = "http://" + site.hostAndPort().toLatin1();
    for (const char *host : {"https://images.service.test", "https://img.music.test", "https://images.movies.test"})
        text.replace(host, address);
    return text;
}

QByteArray WebImportFixture::jpeg(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

void WebImportFixture::routePicture(const QString &path, const QSize &size, const QColor &colour)
{
    site.route(path, LoopbackHttpServer::content(jpeg(size, colour), "image/jpeg"));
}

void WebImportFixture::routeAmazon(const QString &reply, const QByteArray &totalPages)
{
    QByteArray body = sitePictures(TestSupport::readData(QStringLiteral("search_engine/amazon/") + reply));
    if (!totalPages.isEmpty()) {
        const int start = body.indexOf("<TotalPages>");
        const int end = body.indexOf("</TotalPages>");
        if (start >= 0 && end > start)
            body.replace(start, end - start, "<TotalPages>" + totalPages);
    }
    amazon.route(QStringLiteral("/onca/soap"), LoopbackHttpServer::content(body, "text/xml"));
    routePicture(QStringLiteral("/I/51dune+.jpg"), QSize(60, 90), Qt::darkYellow);
    routePicture(QStringLiteral("/I/metropolis.jpg"), QSize(64, 90), Qt::darkGray);
}

void WebImportFixture::routeBDGest()
{
    const QByteArray cookie = "BDGSESSID=4f2a";
    site.route(QStringLiteral("/bdgest7/bel_droits.php"),
               LoopbackHttpServer::settingCookie(LoopbackHttpServer::content("[DEBUT]1[FIN]", "text/plain"), cookie));
    site.route(QStringLiteral("/bdgest7/bel_album.php"),
               LoopbackHttpServer::content(
                   TestSupport::readData(QStringLiteral("search_engine/bdgest/reply-albums.txt")), "text/plain"));
    routePicture(QStringLiteral("/Couvertures/Couv_12345.jpg"), QSize(70, 90), Qt::darkRed);
    routePicture(QStringLiteral("/Couvertures/Couv_67890.jpg"), QSize(70, 90), Qt::darkBlue);
}

void WebImportFixture::routeDiscogs()
{
    site.route(
        QStringLiteral("/search"),
        LoopbackHttpServer::content(
            sitePictures(TestSupport::readData(QStringLiteral("search_engine/discogs/search-page.xml"))), "text/xml"));
    for (const char *id : {"367084", "999", "4242"})
        site.route(QStringLiteral("/release/") + QLatin1String(id),
                   LoopbackHttpServer::content(sitePictures(TestSupport::readData(
                                                   QStringLiteral("search_engine/discogs/release-%1.xml").arg(id))),
                                               "text/xml"));
    routePicture(QStringLiteral("/R-367084-1.jpg"), QSize(90, 90), Qt::darkGreen);
}

QString WebImportFixture::filmTarget(const QString &code) const
{
    return QStringLiteral("/rest/v3/movie?partner=%1&code=%2&profile=large&mediafmt=mp4-hip&format=json")
        .arg(allocinePartner(), code);
}

void WebImportFixture::routeAlloCine()
{
    site.route(
        QStringLiteral("/rest/v3/search"),
        LoopbackHttpServer::content(TestSupport::readData(QStringLiteral("search_engine/allocine/search-page.json")),
                                    "application/json"));
    for (const char *code : {"1234", "9012"})
        site.route(filmTarget(QLatin1String(code)),
                   LoopbackHttpServer::content(sitePictures(TestSupport::readData(
                                                   QStringLiteral("search_engine/allocine/movie-%1.json").arg(code))),
                                               "application/json"));
    site.route(filmTarget(QStringLiteral("5678")),
               LoopbackHttpServer::content(
                   TestSupport::readData(QStringLiteral("search_engine/allocine/movie-5678.html")), "text/html"));
    routePicture(QStringLiteral("/p/1234.jpg"), QSize(60, 90), Qt::black);
}

void WebImportFixture::whenRequested(LoopbackHttpServer *server, const QString &path, int after,
                                     const std::function<void()> &action)
{
    auto *poll = new QTimer(server);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, server, [server, path, after, action, poll] {
        if (server->requestCount(path) <= after)
            return;
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start();
}

bool WebImportFixture::search(WebImportWidget *window, int driver, const QString &words, const QString &thematic)
{
    const int index = window->backendCombo()->findData(driver);
    if (index < 0)
        return false;
    window->backendCombo()->setCurrentIndex(index);
    if (!thematic.isEmpty()) {
        const int category = window->categoryCombo()->findData(thematic);
        if (category < 0)
            return false;
        window->categoryCombo()->setCurrentIndex(category);
    }
    window->keywordEdit()->clear();
    QTest::keyClicks(window->keywordEdit(), words);
    QTest::mouseClick(window->searchButton(), Qt::LeftButton);
    return true;
}
