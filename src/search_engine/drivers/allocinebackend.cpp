#include "allocinebackend.h"

#include "searchdriverfactory.h"
#include "searchserviceconfiguration.h"
#include "serviceurl.h"
#include "slicedjsonreader.h"
#include "thematicsfactory.h"

#include <QDate>
#include <QPointer>

#include <climits>
#include <cmath>
#include <functional>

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

// The object at the root of a reply, read a slice at a time when large; false for a reply
// that is no JSON, whose root is no object, or that was stopped.
template <typename Text> bool parseObject(const Text &text, QVariantMap *object, const std::function<bool()> &giveWay)
{
    QVariant root;
    if (!SlicedJsonReader::read(text, &root, nullptr, giveWay) || root.userType() != QMetaType::QVariantMap)
        return false;
    *object = root.toMap();
    return true;
}

// A member of a JSON object as a number, 0 for any other value (as QJsonValue::toDouble).
double jsonNumber(const QVariant &value)
{
    return value.userType() == QMetaType::LongLong || value.userType() == QMetaType::Double ? value.toDouble() : 0;
}

// ceil(total / count), within an int; with no count of its own, one page when films are listed.
int pageCount(const QVariantMap &feed, bool listed)
{
    const double count = jsonNumber(feed.value(QStringLiteral("count")));
    const double pages = std::ceil(jsonNumber(feed.value(QStringLiteral("totalResults"))) / count);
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
    // Each fetch waits in an event loop, and a large reply is read a slice at a time: the user
    // may stop the search, or close what owns the driver.
    const QPointer<GenericSearchDriver> alive(driver);
    const auto turn = [&alive] { return alive && alive->giveWay(); };
    QVariantMap root;
    const bool parsed = parseObject(reply, &root, turn);
    if (!alive || driver->wasAborted())
        return AbstractSearchResult::List();
    QVariantMap feed = root.value(QStringLiteral("feed")).userType() == QMetaType::QVariantMap
                           ? root.value(QStringLiteral("feed")).toMap()
                           : QVariantMap();
    if (!parsed || feed.isEmpty()) {
        driver->reportError(QStringLiteral("An error occurred during parsing"));
        return AbstractSearchResult::List();
    }
    QVariantList movies = feed.value(QStringLiteral("movie")).userType() == QMetaType::QVariantList
                              ? feed.value(QStringLiteral("movie")).toList()
                              : QVariantList();
    driver->setPageCount(pageCount(feed, !movies.isEmpty()));
    // The films list is the tree's one part of any size: held alone, it is freed a slice at a
    // time however the parse ends.
    feed.clear();
    root.clear();
    struct Release {
        QVariantList &list;
        const std::function<bool()> turn;
        ~Release()
        {
            while (!list.isEmpty()) {
                list.erase(list.end() - qMin(1024, list.size()), list.end());
                turn();
            }
        }
    } release{movies, turn};

    AbstractSearchResult::List results;
    // The films of the page asked for: a reply may list any number.
    int fetched = 0;
    for (const QVariant &value : qAsConst(movies)) {
        if (!turn())
            return AbstractSearchResult::List();
        const QVariantMap entry = value.userType() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
        const QString code = entry.value(QStringLiteral("code")).toString();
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
        const QByteArray bytes = driver->readInSlices(movieReply);
        movieReply->deleteLater();
        if (!alive)
            return AbstractSearchResult::List();
        QVariantMap movieRoot;
        const bool movieParsed = !failed && parseObject(bytes, &movieRoot, turn);
        if (!alive || driver->wasAborted())
            return AbstractSearchResult::List();
        const QVariant movieValue = movieRoot.value(QStringLiteral("movie"));
        const QVariantMap movie = movieValue.userType() == QMetaType::QVariantMap ? movieValue.toMap() : QVariantMap();
        // A film without data of its own would be a row of nothing.
        if (failed || !movieParsed || movie.isEmpty()) {
            driver->reportError(QStringLiteral("An error occurred during '%1' movie parsing")
                                    .arg(entry.value(QStringLiteral("originalTitle")).toString()));
            continue;
        }
        AbstractSearchResult result(thematic, movie);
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
