#include "discogsbackend.h"

#include "searchdriverfactory.h"
#include "searchserviceconfiguration.h"
#include "serviceurl.h"
#include "slicedxmlreader.h"
#include "thematicsfactory.h"
#include "varianttree.h"

#include <QDomDocument>
#include <QPointer>

#include <climits>
#include <cmath>

SEARCH_GENERIC_BACKEND_REGISTER(501, "Discogs", discogsSetup)

namespace
{

AbstractSearchDriver::FieldPaths discogsFieldPaths()
{
    QHash<QString, QString> music{
        {QStringLiteral("artists"), QStringLiteral("artists/artist/name")},
        {QStringLiteral("title"), QStringLiteral("title")},
        {QStringLiteral("publication_date"), QStringLiteral("released")},
        {QStringLiteral("label"), QStringLiteral("labels/label/name")},
        {QStringLiteral("genre"), QStringLiteral("genres/genre")},
        {QStringLiteral("tracks"), QStringLiteral("tracklist/track/title")},
        {QStringLiteral("cd_number"), QStringLiteral("formats/format/qty")},
        {QStringLiteral("country"), QStringLiteral("country")},
        {AbstractSearchDriver::imageFieldName(), QStringLiteral("images/image/uri")},
        {ThematicsFactory::textTabColumn(4), QStringLiteral("notes")},
        {ThematicsFactory::textTabColumn(2), QStringLiteral("notes")},
    };
    // Fields the service gives nothing for.
    for (const char *code : {"buy_date", "rank", "state", "duration", "eancode", "wishlist", "buy_price", "cotation",
                             "import", "dedicated"})
        music.insert(QLatin1String(code), QString());
    for (int tab : {13, 14, 15, 10})
        music.insert(ThematicsFactory::textTabColumn(tab), QString());
    return {{QStringLiteral("music"), music}};
}

QNetworkRequest identified(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", discogsUserAgent());
    return request;
}

// The data of the element's first child when that is text; empty otherwise.
QString textOf(const QDomElement &element)
{
    const QDomNode first = element.firstChild();
    return first.isText() ? first.nodeValue() : QString();
}

// The service's page of a release, on the service's address.
QString releasePage(const QString &id)
{
    if (id == QLatin1String(".") || id == QLatin1String(".."))
        return QString();
    return ServiceUrl::make(SearchServiceConfiguration::discogsService().serviceAddress,
                            QStringLiteral("/release/") + ServiceUrl::segment(id))
        .toString(QUrl::FullyEncoded);
}

} // namespace

QByteArray discogsUserAgent()
{
    return QStringLiteral("%1/%2").arg(QStringLiteral("Tarvisk"), QStringLiteral("1.2.7")).toLatin1();
}

AbstractSearchDriver *discogsSetup(int type, const QString &name, QObject *parent)
{
    const AbstractSearchDriver::FieldPaths paths = discogsFieldPaths();
    const QHash<QString, QString> values{
        {QStringLiteral("Backend"), name},
        {QStringLiteral("Key"), QString()},
        {QStringLiteral("reg-url"), SearchServiceConfiguration::discogsService().registrationUrl}};
    auto *driver = new GenericSearchDriver(GenericSearchDriver::XmlContent, name, type, parent);
    driver->setQueryRequestFunction(&discogsSearchRequest);
    driver->setParseReplyFunction(&discogsParseReply);
    driver->setFieldValueFunction(&discogsFieldValue);
    driver->setSearchErrorFunction(&reportFailedStatus);
    driver->setCountryHosts(AbstractSearchDriver::CountryHosts());
    driver->setCriteria(AbstractSearchDriver::Criteria());
    driver->setFieldPaths(paths);
    // After the country list, which it filters.
    driver->setValues(values);
    driver->setParameterDescriptions(GenericSearchDriver::ParameterDescriptions());
    driver->setFilters(QList<SearchResultFilter>());
    return driver;
}

QNetworkRequest discogsSearchRequest(const AbstractSearchDriver::Query &query, const GenericSearchDriver *driver)
{
    if (query.value(AbstractSearchDriver::SearchTypeKey).toInt() != 1)
        return identified(QUrl());
    const int page = query.value(AbstractSearchDriver::PageKey).toInt();
    return identified(ServiceUrl::make(
        SearchServiceConfiguration::discogsService().serviceAddress, QStringLiteral("/search"),
        {{QStringLiteral("type"), QStringLiteral("releases")},
         {QStringLiteral("f"), QStringLiteral("xml")},
         {QStringLiteral("api_key"), driver->values().value(QStringLiteral("Key"))},
         {QStringLiteral("q"), query.value(AbstractSearchDriver::KeywordKey).toStringList().join(QLatin1Char(' '))},
         {QStringLiteral("page"), QString::number(page == 0 ? 1 : page)}}));
}

QNetworkReply *discogsReleaseReply(const QString &id, GenericSearchDriver *driver)
{
    if (!ServiceUrl::isSegment(id))
        return nullptr;
    // The identifier comes from the search reply: one path segment, whatever it holds.
    const QUrl url = ServiceUrl::make(SearchServiceConfiguration::discogsService().serviceAddress,
                                      QStringLiteral("/release/") + ServiceUrl::segment(id),
                                      {{QStringLiteral("f"), QStringLiteral("xml")},
                                       {QStringLiteral("api_key"), driver->values().value(QStringLiteral("Key"))}});
    return driver->get(identified(url), true);
}

int discogsPageCount(int start, int end, int numResults, int page)
{
    double size = double(end) - double(start) + 1;
    // The last page may be short: the pages before it hold start - 1 results.
    if (end == numResults && page > 1 && start > 1)
        size = (double(start) - 1) / (double(page) - 1);
    if (numResults <= 0 || !(size > 0))
        return 0;
    const double pages = std::ceil(double(numResults) / size);
    return pages >= double(INT_MAX) ? INT_MAX : int(pages);
}

AbstractSearchResult::List discogsParseReply(const QString &reply, const AbstractSearchDriver::Query &query,
                                             GenericSearchDriver *driver)
{
    QString thematic = query.value(AbstractSearchDriver::ThematicKey).toString();
    if (thematic.isEmpty())
        thematic = QStringLiteral("music");
    // Each fetch waits in an event loop, and a large reply is read a slice at a time: the user
    // may stop the search, or close what owns the driver.
    const QPointer<GenericSearchDriver> alive(driver);
    const auto turn = [&alive] { return alive && alive->giveWay(); };
    // Bounded: the reply comes from outside. Not XML: a null element, no results. The results
    // are the children of the root's first "searchresults": their releases' ids taken as they
    // end, so that a long reply is never held whole.
    QStringList ids;
    bool listSeen = false;
    bool listClosed = false;
    const auto isResult = [&listSeen, &listClosed](const QStringList &path) {
        if (path.size() == 2 && path.last() == QLatin1String("searchresults")) {
            listClosed = listSeen;
            listSeen = true;
        } else if (path.size() < 2 && listSeen) {
            listClosed = true;
        }
        return listSeen && !listClosed && path.size() == 3 && path.at(1) == QLatin1String("searchresults");
    };
    const auto onResult = [&ids, &turn](const QDomElement &result) {
        ids << textOf(result.firstChildElement(QStringLiteral("uri"))).section(QLatin1Char('/'), -1);
        return turn();
    };
    VariantTree::ReleasedDocument held(turn);
    QDomDocument &document = held.document;
    const bool parsed = SlicedXmlReader::readItems(reply, &document, nullptr, isResult, onResult, turn);
    if (!alive || driver->wasAborted())
        return AbstractSearchResult::List();
    // The service says the search failed: its own words, rather than no results.
    if (parsed && document.documentElement().attribute(QStringLiteral("stat")).toLower() == QLatin1String("fail")) {
        driver->setPageCount(0);
        checkReplyStatus(document, parsed, driver, true);
        return AbstractSearchResult::List();
    }
    const QDomElement results = document.documentElement().firstChildElement(QStringLiteral("searchresults"));
    auto number = [&results](const char *name) { return results.attribute(QLatin1String(name)).toInt(nullptr, 10); };
    driver->setPageCount(discogsPageCount(number("start"), number("end"), number("numResults"),
                                          query.value(AbstractSearchDriver::PageKey).toInt()));

    // A reply may list any number of results, and each fetch carries the user's key: the
    // releases of one page at most, as many as the service's pages hold.
    const int start = number("start");
    const int end = number("end");
    const int fetches = start > 0 && end >= start ? qMin(end - start + 1, discogsPageSize) : discogsPageSize;
    int fetched = 0;
    AbstractSearchResult::List rows;
    for (int next = 0; next < ids.size() && fetched < fetches; ++next) {
        const QString &id = ids.at(next);
        // "." and ".." would leave "/release/", with the key.
        if (!ServiceUrl::isSegment(id))
            continue;
        ++fetched;
        QNetworkReply *releaseReply = discogsReleaseReply(id, driver);
        if (!alive)
            return AbstractSearchResult::List();
        if (!releaseReply)
            continue;
        if (driver->wasAborted()) {
            releaseReply->deleteLater();
            return AbstractSearchResult::List();
        }
        const bool failed = releaseReply->error() != QNetworkReply::NoError;
        const QByteArray bytes = driver->readInSlices(releaseReply);
        releaseReply->deleteLater();
        if (!alive)
            return AbstractSearchResult::List();
        if (failed)
            continue;
        const QString text = driver->decodeReplyInSlices(bytes);
        VariantTree::ReleasedDocument heldRelease(turn);
        QDomDocument &release = heldRelease.document;
        const bool releaseParsed = alive && SlicedXmlReader::read(text, &release, nullptr, turn);
        if (!alive || driver->wasAborted())
            return AbstractSearchResult::List();
        // The release's own status: a failed one is no release.
        if (!releaseParsed || release.isNull() || !checkReplyStatus(release, releaseParsed, driver, false))
            continue;
        QVariantMap releaseData;
        if (!VariantTree::elementToVariantMap(release.documentElement().firstChildElement(QStringLiteral("release")),
                                              &releaseData, turn))
            return AbstractSearchResult::List();
        AbstractSearchResult result(thematic, releaseData);
        QVariantMap &data = result.data();
        auto textAt = [&result](const char *path) { return result.variantTreeValue(QLatin1String(path)).toString(); };
        data.insert(QStringLiteral("#BackendType"), QString::number(driver->type()));
        data.insert(QStringLiteral("#Group"), thematic);
        data.insert(QStringLiteral("#Id"), result.variantTreeValue(QStringLiteral("id")));
        data.insert(QStringLiteral("#Title"),
                    QStringLiteral("%1 - %2 (%3)")
                        .arg(textAt("artists/artist/name"), textAt("title"), textAt("formats/format/name")));
        data.insert(QStringLiteral("#PixmapURL"), result.variantTreeValue(QStringLiteral("images/image/uri150")));
        data.insert(QStringLiteral("#From"), result.variantTreeValue(QStringLiteral("labels/label/name")));
        data.insert(QStringLiteral("#Date"), result.variantTreeValue(QStringLiteral("released")));
        data.insert(QStringLiteral("#MoreInfosURL"), releasePage(textAt("id")));
        data.insert(QStringLiteral("#FullData"), true);
        if (data.value(QStringLiteral("#PixmapURL")).toString().isEmpty())
            data.insert(QStringLiteral("#PixmapURL"), result.variantTreeValue(QStringLiteral("images/image/uri")));
        rows << result;
    }
    return rows;
}
