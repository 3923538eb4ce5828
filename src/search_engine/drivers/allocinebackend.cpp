#include "allocinebackend.h"

#include "searchdriverfactory.h"
#include "searchserviceconfiguration.h"
#include "serviceurl.h"
#include "thematicsfactory.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <climits>
#include <cmath>

SEARCH_GENERIC_BACKEND_REGISTER(502, "AlloCine", alloCineSetup)

namespace
{

AbstractSearchDriver::FieldPaths alloCineFieldPaths()
{
    QHash<QString, QString> video{
        {QStringLiteral("title"), QStringLiteral("title")},
        {QStringLiteral("directors"), QStringLiteral("castingShort/directors")},
        {QStringLiteral("genre"), QStringLiteral("genre/$")},
        {QStringLiteral("duration"), QStringLiteral("runtime")},
        {QStringLiteral("publication_date"), QStringLiteral("release/releaseDate")},
        {QStringLiteral("actors"), QStringLiteral("castingShort/actors")},
        {QStringLiteral("rank"), QStringLiteral("statistics/pressRating")},
        {QStringLiteral("studio"), QStringLiteral("release/distributor/name")},
        {QStringLiteral("country"), QStringLiteral("release/country/$")},
        {QStringLiteral("sound_type"), QStringLiteral("soundFormat/$")},
        {QStringLiteral("ratio"), QStringLiteral("projectionFormat/$")},
        {QStringLiteral("languages"), QStringLiteral("language/$")},
        {QStringLiteral("format"), QStringLiteral("color/$")},
        {AbstractSearchDriver::imageFieldName(), QStringLiteral("poster/href")},
        {ThematicsFactory::textTabColumn(11), QStringLiteral("synopsis")},
        {ThematicsFactory::textTabColumn(4), QStringLiteral("trailer/href")},
    };
    // Fields the service gives nothing for ("whishlist" as the table has always spelt it).
    for (const char *code : {"buy_date", "zone", "pegi_code", "dvd_number", "buy_price", "media_type", "state",
                             "cotation", "theater_issue", "subtitles", "eancode", "producer", "whishlist"})
        video.insert(QLatin1String(code), QString());
    video.insert(ThematicsFactory::textTabColumn(0), QString());
    return {{QStringLiteral("video"), video}};
}

// The JSON object of a reply; false for one that is no JSON or whose root is no object.
bool parseObject(const QByteArray &bytes, QJsonObject *object)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    *object = document.object();
    return true;
}

// ceil(total / count), within an int; with no count of its own, one page when films are listed.
int pageCount(const QJsonObject &feed, bool listed)
{
    const double count = feed.value(QStringLiteral("count")).toDouble();
    const double pages = std::ceil(feed.value(QStringLiteral("totalResults")).toDouble() / count);
    if (!(count > 0) || !std::isfinite(pages))
        return listed ? 1 : 0;
    return pages <= 0 ? 0 : pages >= double(INT_MAX) ? INT_MAX : int(pages);
}

QString textAt(const AbstractSearchResult &result, const QString &path)
{
    return result.variantTreeValue(path).toString();
}

} // namespace

AbstractSearchDriver *alloCineSetup(int type, const QString &name, QObject *parent)
{
    const AbstractSearchDriver::FieldPaths paths = alloCineFieldPaths();
    const QHash<QString, QString> values{{QStringLiteral("Backend"), name}};
    auto *driver = new GenericSearchDriver(GenericSearchDriver::JsonContent, name, type, parent);
    driver->setQueryRequestFunction(&alloCineSearchRequest);
    driver->setParseReplyFunction(&alloCineParseReply);
    driver->setFieldValueFunction(&alloCineFieldValue);
    driver->setCountryHosts(AbstractSearchDriver::CountryHosts());
    driver->setCriteria(AbstractSearchDriver::Criteria());
    driver->setFieldPaths(paths);
    driver->setValues(values);
    driver->setFilters(QList<SearchResultFilter>());
    return driver;
}

QNetworkRequest alloCineSearchRequest(const AbstractSearchDriver::Query &query, const GenericSearchDriver *)
{
    const SearchServiceConfiguration::AlloCineService service = SearchServiceConfiguration::alloCineService();
    if (query.value(AbstractSearchDriver::SearchTypeKey).toInt() != 1 || !service.isValid())
        return QNetworkRequest(QUrl());
    const int page = query.value(AbstractSearchDriver::PageKey).toInt();
    return QNetworkRequest(ServiceUrl::make(
        service.apiAddress, QStringLiteral("/rest/v3/search"),
        {{QStringLiteral("partner"), service.partnerCode},
         {QStringLiteral("q"), query.value(AbstractSearchDriver::KeywordKey).toStringList().join(QLatin1Char(' '))},
         {QStringLiteral("format"), QStringLiteral("json")},
         {QStringLiteral("filter"), QStringLiteral("movie")},
         {QStringLiteral("count"), QString::number(alloCinePageSize)},
         {QStringLiteral("page"), QString::number(page == 0 ? 1 : page)}}));
}

QNetworkReply *alloCineMovieReply(const QString &code, GenericSearchDriver *driver)
{
    const SearchServiceConfiguration::AlloCineService service = SearchServiceConfiguration::alloCineService();
    if (!service.isValid())
        return nullptr;
    const QUrl url = ServiceUrl::make(service.apiAddress, QStringLiteral("/rest/v3/movie"),
                                      {{QStringLiteral("partner"), service.partnerCode},
                                       {QStringLiteral("code"), code},
                                       {QStringLiteral("profile"), QStringLiteral("large")},
                                       {QStringLiteral("mediafmt"), QStringLiteral("mp4-hip")},
                                       {QStringLiteral("format"), QStringLiteral("json")}});
    return driver->get(QNetworkRequest(url), true);
}

AbstractSearchResult::List alloCineParseReply(const QString &reply, const AbstractSearchDriver::Query &query,
                                              GenericSearchDriver *driver)
{
    QString thematic = query.value(AbstractSearchDriver::ThematicKey).toString();
    if (thematic.isEmpty())
        thematic = QStringLiteral("movie");
    QJsonObject root;
    const bool parsed = parseObject(reply.toUtf8(), &root);
    const QJsonObject feed = root.value(QStringLiteral("feed")).toObject();
    if (!parsed || feed.isEmpty()) {
        driver->reportError(QStringLiteral("An error occurred during parsing"));
        return AbstractSearchResult::List();
    }
    const QJsonArray movies = feed.value(QStringLiteral("movie")).toArray();
    driver->setPageCount(pageCount(feed, !movies.isEmpty()));

    // Each fetch waits in an event loop: the user may stop the search, or close what owns the driver.
    const QPointer<GenericSearchDriver> alive(driver);
    AbstractSearchResult::List results;
    // The films of the page asked for: a reply may list any number.
    int fetched = 0;
    for (const QJsonValue &value : movies) {
        const QJsonObject entry = value.toObject();
        const QString code = entry.value(QStringLiteral("code")).toVariant().toString();
        if (code.isEmpty())
            continue;
        if (fetched++ == alloCinePageSize)
            break;
        QNetworkReply *movieReply = alloCineMovieReply(code, driver);
        if (!alive)
            return AbstractSearchResult::List();
        if (!movieReply)
            continue;
        if (driver->wasAborted()) {
            movieReply->deleteLater();
            return AbstractSearchResult::List();
        }
        const bool failed = movieReply->error() != QNetworkReply::NoError;
        QJsonObject movieRoot;
        const bool movieParsed = parseObject(movieReply->readAll(), &movieRoot);
        movieReply->deleteLater();
        const QJsonObject movie = movieRoot.value(QStringLiteral("movie")).toObject();
        // A film without data of its own would be a row of nothing.
        if (failed || !movieParsed || movie.isEmpty()) {
            driver->reportError(QStringLiteral("An error occurred during '%1' movie parsing")
                                    .arg(entry.value(QStringLiteral("originalTitle")).toVariant().toString()));
            continue;
        }
        AbstractSearchResult result(thematic, movie.toVariantMap());
        QVariantMap &data = result.data();
        data.insert(QStringLiteral("#BackendType"), QString::number(driver->type()));
        data.insert(QStringLiteral("#Group"), thematic);
        data.insert(QStringLiteral("#Id"), textAt(result, QStringLiteral("code")));
        data.insert(QStringLiteral("#Title"),
                    QStringLiteral("%1 (%2)").arg(textAt(result, QStringLiteral("title")),
                                                  textAt(result, QStringLiteral("originalTitle"))));
        data.insert(QStringLiteral("#PixmapURL"), result.variantTreeValue(QStringLiteral("poster/href")));
        data.insert(QStringLiteral("#From"), result.variantTreeValue(QStringLiteral("release/distributor/name")));
        data.insert(QStringLiteral("#Date"), QDate::fromString(textAt(result, QStringLiteral("release/releaseDate")),
                                                               QStringLiteral("yyyy-MM-dd")));
        data.insert(QStringLiteral("#MoreInfosURL"), textAt(result, QStringLiteral("link/href")));
        data.insert(QStringLiteral("#FullData"), true);
        if (data.value(QStringLiteral("#From")).toString().isEmpty()) {
            QStringList from;
            for (const QString &path : {QStringLiteral("nationality/$"), QStringLiteral("castingShort/directors")}) {
                const QString text = textAt(result, path);
                if (!text.isEmpty())
                    from << text;
            }
            data.insert(QStringLiteral("#From"), from.join(QStringLiteral(" - ")));
        }
        if (!data.value(QStringLiteral("#Date")).toDate().isValid())
            data.insert(QStringLiteral("#Date"),
                        QDate::fromString(textAt(result, QStringLiteral("productionYear")), QStringLiteral("yyyy")));
        results << result;
    }
    return results;
}
