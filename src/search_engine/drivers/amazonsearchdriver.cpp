#include "amazonsearchdriver.h"

#include "amazonproperties.h"
#include "amazonpropertieseditorwidget.h"
#include "currencyutil.h"
#include "searchdriverfactory.h"
#include "searchserviceconfiguration.h"
#include "soapmessage.h"
#include "thematicsfactory.h"

#include <QDateTime>
#include <QSet>
#include <QtCrypto>

SEARCH_DRIVER_REGISTER(1, AmazonProperties, AmazonSearchDriver, AmazonPropertiesEditorWidget)

namespace
{

const QString responseGroups = QStringLiteral("ItemAttributes,Images,Tracks,EditorialReview,BrowseNodes");

const QList<QLocale::Country> &countries()
{
    static const QList<QLocale::Country> list{QLocale::UnitedStates, QLocale::UnitedKingdom, QLocale::Germany,
                                              QLocale::Japan,        QLocale::France,        QLocale::Canada,
                                              QLocale::China,        QLocale::Italy};
    return list;
}

QHash<QString, QString> bookFieldPaths()
{
    QHash<QString, QString> paths{
        {QStringLiteral("actors"), QStringLiteral("ItemAttributes/Actor")},
        {QStringLiteral("artists"), QStringLiteral("ItemAttributes/Artist")},
        {QStringLiteral("author"), QStringLiteral("ItemAttributes/Brand")},
        {QStringLiteral("authors"), QStringLiteral("ItemAttributes/Author")},
        {QStringLiteral("builder"), QStringLiteral("ItemAttributes/Manufacturer")},
        {QStringLiteral("buy_price"), QStringLiteral("ItemAttributes/ListPrice/FormattedPrice")},
        {QStringLiteral("cd_number"), QStringLiteral("ItemAttributes/NumberOfItems")},
        {QStringLiteral("collection"), QStringLiteral("BrowseNodes/Serie")},
        {QStringLiteral("colors"), QStringLiteral("ItemAttributes/Author")},
        {QStringLiteral("country"), QStringLiteral("BrowseNodes/Regions")},
        {QStringLiteral("description"), QStringLiteral("ItemAttributes/Title")},
        {QStringLiteral("directors"), QStringLiteral("ItemAttributes/Director")},
        {QStringLiteral("drawing"), QStringLiteral("ItemAttributes/Creator/Dessins")},
        {QStringLiteral("duration"), QStringLiteral("ItemAttributes/RunningTime")},
        {QStringLiteral("eancode"), QStringLiteral("ItemAttributes/EAN")},
        {QStringLiteral("edition_type"), QStringLiteral("ItemAttributes/Edition")},
        {QStringLiteral("editor"), QStringLiteral("ItemAttributes/Publisher")},
        {QStringLiteral("label"), QStringLiteral("ItemAttributes/Label")},
        {QStringLiteral("languages"), QStringLiteral("ItemAttributes/Original Language")},
        {QStringLiteral("media_type"), QStringLiteral("ItemAttributes/Binding")},
        {QStringLiteral("reference"), QStringLiteral("ItemAttributes/EAN")},
        {QStringLiteral("pages_number"), QStringLiteral("ItemAttributes/NumberOfPages")},
        {QStringLiteral("platform"), QStringLiteral("ItemAttributes/Platform")},
        {QStringLiteral("ratio"), QStringLiteral("ItemAttributes/AspectRatio")},
        {QStringLiteral("serie"), QStringLiteral("BrowseNodes/Serie")},
        {QStringLiteral("sound_type"), QStringLiteral("ItemAttributes/AudioFormat")},
        {QStringLiteral("story"), QStringLiteral("ItemAttributes/Creator/Scenario")},
        {QStringLiteral("studio"), QStringLiteral("ItemAttributes/Studio")},
        {QStringLiteral("subtitles"), QStringLiteral("ItemAttributes/Subtitled")},
        {QStringLiteral("title"), QStringLiteral("ItemAttributes/Title")},
        {QStringLiteral("tracks"), QStringLiteral("Tracks")},
        {QStringLiteral("zone"), QStringLiteral("ItemAttributes/RegionCode")},
        {QStringLiteral("format"), QStringLiteral("ItemAttributes/Binding")},
        {QStringLiteral("genre"), QStringLiteral("BrowseNodes/Genres")},
        {QStringLiteral("language"), QStringLiteral("BrowseNodes/Language")},
        {QStringLiteral("publication_date"), QStringLiteral("ItemAttributes/PublicationDate")},
        {QStringLiteral("theater_issue"), QStringLiteral("ItemAttributes/ReleaseDate")},
        {QStringLiteral("dvd_number"), QStringLiteral("ItemAttributes/NumberOfItems")},
        {QStringLiteral("pegi_code"), QStringLiteral("ItemAttributes/PEGI")},
    };
    // Fields the service gives nothing for.
    static const char *const empty[] = {"buy_date",
                                        "buy_price___cotation_historic",
                                        "cotation",
                                        "cotation___cotation_historic",
                                        "dedicated",
                                        "id",
                                        "illustrator",
                                        "import",
                                        "legal_printing_date",
                                        "number",
                                        "number_players",
                                        "online_mode",
                                        "printer",
                                        "printing_end",
                                        "producer",
                                        "rank",
                                        "reserved_date_creation",
                                        "reserved_date_last_modification",
                                        "reserved_loan_borrower",
                                        "reserved_loan_date_end",
                                        "reserved_loan_date_start",
                                        "reserved_loan_enabled",
                                        "reserved_modified_id",
                                        "reserved_size_attached_files",
                                        "reserved_tag_0",
                                        "reserved_tag_1",
                                        "reserved_tag_2",
                                        "reserved_trash_tag",
                                        "reserved_web_import_id",
                                        "reserved_web_import_source",
                                        "state",
                                        "style",
                                        "wishlist"};
    for (const char *code : empty)
        paths.insert(QLatin1String(code), QString());
    return paths;
}

} // namespace

AmazonSearchDriver::AmazonSearchDriver(QObject *parent) : AbstractSearchDriver(parent)
{
    setOperation(QNetworkAccessManager::PostOperation);
    setCountryHosts(configuredCountryHosts());
    setCriteria(defaultCriteria());
    setFieldPaths(defaultFieldPaths());
}

AbstractSearchDriver::CountryHosts AmazonSearchDriver::configuredCountryHosts()
{
    // The eight countries in their order, each that the installation gives a host for.
    const QMap<int, QString> hosts = SearchServiceConfiguration::amazonService().hosts;
    CountryHosts list;
    for (QLocale::Country country : countries()) {
        const QString host = hosts.value(int(country));
        if (!host.isEmpty())
            list << qMakePair(country, host);
    }
    return list;
}

const AbstractSearchDriver::Criteria &AmazonSearchDriver::defaultCriteria()
{
    static const Criteria criteria = [] {
        auto labelled = [](std::initializer_list<const char *> keys) {
            // Every label is its key.
            QHash<QString, QByteArray> table;
            for (const char *key : keys)
                table.insert(QLatin1String(key), QByteArray(key));
            return table;
        };
        return Criteria{
            {QStringLiteral("book"), labelled({"Title", "Author", "Publisher"})},
            {QStringLiteral("comics"), labelled({"Title", "Author", "Publisher"})},
            {QStringLiteral("video"), labelled({"Title", "Actor", "Director", "Publisher"})},
            {QStringLiteral("music"), labelled({"Title", "Artists", "MusicLabel"})},
            {QStringLiteral("videogame"), labelled({"Title", "Brand", "Manufacturer"})},
            {QStringLiteral("pop_collectible"), labelled({"Title"})},
        };
    }();
    return criteria;
}

const AbstractSearchDriver::FieldPaths &AmazonSearchDriver::defaultFieldPaths()
{
    static const FieldPaths paths = [] {
        FieldPaths table;
        const QHash<QString, QString> bookRows = bookFieldPaths();
        const QString book = QStringLiteral("book");
        const QString comics = QStringLiteral("comics");
        const QString video = QStringLiteral("video");
        const QString music = QStringLiteral("music");
        const QString videogame = QStringLiteral("videogame");
        const QString pop = QStringLiteral("pop_collectible");
        table.insert(book, bookRows);
        // The copies first, then what differs by thematic, then the text tabs: the book's
        // text tab belongs to the book alone.
        for (const QString &thematic : {comics, video, music, videogame, pop})
            table.insert(thematic, bookRows);
        auto set = [&table](const QString &thematic, const char *field, const char *path) {
            table[thematic].insert(QLatin1String(field), QLatin1String(path));
        };
        for (const QString &thematic : {video, music, videogame, pop})
            set(thematic, "format", "ItemAttributes/Format");
        for (const QString &thematic : {videogame, pop})
            set(thematic, "genre", "ItemAttributes/Genre");
        for (const QString &thematic : {video, music, videogame, pop})
            set(thematic, "language", "ItemAttributes/Original Language");
        for (const QString &thematic : {music, video, videogame})
            set(thematic, "publication_date", "ItemAttributes/ReleaseDate");
        set(video, "theater_issue", "ItemAttributes/TheatricalReleaseDate");

        const QString review = QStringLiteral("EditorialReviews/EditorialReview/Content");
        const QList<QPair<QString, QPair<int, QString>>> textTabs{
            {comics, {0, review}},     {comics, {9, review}},    {book, {9, review}},  {video, {11, review}},
            {music, {13, QString()}},  {music, {14, QString()}}, {music, {4, review}}, {music, {10, QString()}},
            {videogame, {12, review}}, {pop, {2, review}},
        };
        for (const auto &row : textTabs)
            table[row.first].insert(ThematicsFactory::textTabColumn(row.second.first), row.second.second);
        return table;
    }();
    return paths;
}

QList<QLocale::Country> AmazonSearchDriver::supportedCountries() const
{
    return countries();
}

int AmazonSearchDriver::limitPageCount(int pageCount) const
{
    return qMin(pageCount, 10);
}

void AmazonSearchDriver::handleSearchError(const QString &text) const
{
    AbstractSearchDriver::handleSearchError(text);
}

QString AmazonSearchDriver::apiVersion()
{
    return QStringLiteral("2011-08-01");
}

QString AmazonSearchDriver::securityVersion()
{
    return QStringLiteral("2007-01-01");
}

QString AmazonSearchDriver::soapPath()
{
    return QStringLiteral("/onca/soap?Service=AWSECommerceService");
}

QString AmazonSearchDriver::messageNamespace(const QString &version)
{
    return SearchServiceConfiguration::amazonService().messageNamespaceBase + QStringLiteral("/AWSECommerceService/") +
           version;
}

QString AmazonSearchDriver::securityNamespace(const QString &version)
{
    return SearchServiceConfiguration::amazonService().securityNamespaceBase + QStringLiteral("/doc/") + version +
           QLatin1Char('/');
}

QString AmazonSearchDriver::soapAction(const QString &operation)
{
    return SearchServiceConfiguration::amazonService().soapActionBase + QLatin1Char('/') + operation;
}

QString AmazonSearchDriver::searchIndex(const QString &thematic)
{
    static const QList<QPair<QString, QString>> indexes{
        {QStringLiteral("book"), QStringLiteral("Books")},
        {QStringLiteral("comics"), QStringLiteral("Books")},
        {QStringLiteral("videogame"), QStringLiteral("VideoGames")},
        {QStringLiteral("video"), QStringLiteral("Video")},
        {QStringLiteral("music"), QStringLiteral("Music")},
        {QStringLiteral("pop_collectible"), QStringLiteral("Toys")},
    };
    for (const auto &index : indexes) {
        if (thematic.compare(index.first, Qt::CaseInsensitive) == 0)
            return index.second;
    }
    return QStringLiteral("All");
}

QString AmazonSearchDriver::associateTag(const Query &query)
{
    // Only these three countries have a tag of their own.
    const int country = query.value(CountryKey).toInt();
    if (country != QLocale::Germany && country != QLocale::UnitedKingdom && country != QLocale::France)
        return QString();
    return SearchServiceConfiguration::amazonService().associateTags.value(country);
}

QStringList AmazonSearchDriver::criterionKeys(const Query &query) const
{
    const QVariant chosen = query.value(CriteriaKey);
    QStringList keys;
    if (chosen.userType() == qMetaTypeId<QSet<QString>>()) {
        keys = qvariant_cast<QSet<QString>>(chosen).values();
        // A set's order changes from one run to the next.
        keys.sort();
    } else if (chosen.userType() == QMetaType::QStringList || chosen.userType() == QMetaType::QVariantList) {
        keys = chosen.toStringList();
    } else if (chosen.userType() == QMetaType::QString) {
        keys << chosen.toString();
    }
    // Keys become element names: only those the thematic offers go on.
    const QString thematic = query.value(ThematicKey).toString();
    QHash<QString, QByteArray> offered;
    const Criteria table = criteria();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        if (it.key().compare(thematic, Qt::CaseInsensitive) == 0)
            offered = it.value();
    }
    QStringList kept;
    for (const QString &key : qAsConst(keys)) {
        if (offered.contains(key) && !kept.contains(key))
            kept << key;
    }
    return kept;
}

QByteArray AmazonSearchDriver::queryData(const Query &query) const
{
    switch (query.value(SearchTypeKey).toInt()) {
    case 0:
        return itemLookupData(query);
    case 1:
        return itemSearchData(query);
    default:
        return QByteArray();
    }
}

QByteArray AmazonSearchDriver::itemSearchData(const Query &query) const
{
    const QString keyword = query.value(KeywordKey).toStringList().join(QLatin1Char(' '));
    const QString thematic = query.value(ThematicKey).toString();
    const QStringList keys = criterionKeys(query);
    const int page = query.value(PageKey).toInt();

    const QString messageNs = messageNamespace(apiVersion());
    SoapMessage message;
    QDomElement operation = message.setMethod(messageNs, QStringLiteral("ItemSearch"));
    if (!signMessage(message, QStringLiteral("ItemSearch"))) {
        reportFailure(QStringLiteral("Can't search product with text: %1").arg(keyword));
        return QByteArray();
    }
    message.addText(operation, QStringLiteral("AWSAccessKeyId"), values().value(QStringLiteral("Key")));
    message.addText(operation, QStringLiteral("Service"), QStringLiteral("AWSECommerceService"));
    message.addText(operation, QStringLiteral("Operation"), QStringLiteral("ItemSearch"));
    QDomElement request = message.addStructure(operation, messageNs, QStringLiteral("Request"));
    message.addText(request, QStringLiteral("AssociateTag"), associateTag(query));
    message.addText(request, QStringLiteral("Version"), apiVersion());
    message.addText(request, QStringLiteral("Condition"), QStringLiteral("All"));
    message.addText(request, QStringLiteral("MerchantId"), QStringLiteral("All"));
    message.addText(request, QStringLiteral("SearchIndex"), searchIndex(thematic));
    message.addText(request, QStringLiteral("ItemPage"), QString::number(page == 0 ? 1 : page));
    message.addText(request, QStringLiteral("ResponseGroup"), responseGroups);
    for (const QString &key : keys)
        message.addText(request, key, keyword);
    if (keys.isEmpty())
        message.addText(request, QStringLiteral("Keywords"), keyword);
    return message.toXml(4);
}

QByteArray AmazonSearchDriver::itemLookupData(const Query &query) const
{
    const QStringList barcodes = query.value(KeywordKey).toStringList();
    if (barcodes.isEmpty() || barcodes.size() > 10)
        return QByteArray();
    const QString thematic = query.value(ThematicKey).toString();

    const QString messageNs = messageNamespace(apiVersion());
    SoapMessage message;
    QDomElement operation = message.setMethod(messageNs, QStringLiteral("ItemLookup"));
    if (!signMessage(message, QStringLiteral("ItemLookup"))) {
        reportFailure(QStringLiteral("Can't search product with EANs: %1").arg(barcodes.join(QStringLiteral(", "))));
        return QByteArray();
    }
    message.addText(operation, QStringLiteral("AWSAccessKeyId"), values().value(QStringLiteral("Key")));
    message.addText(operation, QStringLiteral("Service"), QStringLiteral("AWSECommerceService"));
    message.addText(operation, QStringLiteral("Operation"), QStringLiteral("ItemLookup"));
    const QString index = searchIndex(thematic);
    QDomElement request = message.addStructure(operation, messageNs, QStringLiteral("Request"));
    message.addText(request, QStringLiteral("AssociateTag"), associateTag(query));
    message.addText(request, QStringLiteral("Version"), apiVersion());
    message.addText(request, QStringLiteral("Condition"), QStringLiteral("All"));
    message.addText(request, QStringLiteral("MerchantId"), QStringLiteral("All"));
    message.addText(request, QStringLiteral("IdType"),
                    index.compare(QLatin1String("Books"), Qt::CaseInsensitive) == 0 ? QStringLiteral("ISBN")
                                                                                    : QStringLiteral("EAN"));
    message.addText(request, QStringLiteral("SearchIndex"), index);
    message.addText(request, QStringLiteral("ItemId"), barcodes.join(QLatin1Char(',')));
    message.addText(request, QStringLiteral("ResponseGroup"), responseGroups);
    return message.toXml(4);
}

QByteArray AmazonSearchDriver::hmacSha256(const QByteArray &key, const QByteArray &message)
{
    if (!QCA::isSupported("hmac(sha256)"))
        return QByteArray();
    // QCA's OpenSSL provider hands an empty key on as no key at all, which OpenSSL refuses
    // (the code then comes out as zeros). HMAC pads a key with zeros to its block, so one
    // zero byte is the same key as none.
    QCA::MessageAuthenticationCode code(QStringLiteral("hmac(sha256)"),
                                        QCA::SymmetricKey(key.isEmpty() ? QByteArray(1, '\0') : key));
    code.update(QCA::MemoryRegion(message));
    return code.final().toByteArray();
}

bool AmazonSearchDriver::signMessage(SoapMessage &message, const QString &operation) const
{
    if (!QCA::isSupported("hmac(sha256)")) {
        qWarning("hmac(sha256) not supported!");
        return false;
    }
    // One time stamp, signed and sent.
    const QString timestamp = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    // UTF-8 whatever the locale: the key and the text sign the same everywhere.
    const QByteArray signature =
        hmacSha256(values().value(QStringLiteral("SecretKey")).toUtf8(), (operation + timestamp).toUtf8()).toBase64();
    const QString securityNs = securityNamespace(securityVersion());
    message.addHeaderItem(securityNs, QStringLiteral("AWSAccessKeyId"), values().value(QStringLiteral("Key")));
    message.addHeaderItem(securityNs, QStringLiteral("Timestamp"), timestamp);
    message.addHeaderItem(securityNs, QStringLiteral("Signature"), QString::fromLatin1(signature));
    return true;
}

void AmazonSearchDriver::reportFailure(const QString &text) const
{
    const_cast<AmazonSearchDriver *>(this)->reportError(text);
}

QNetworkRequest AmazonSearchDriver::queryRequest(const Query &query) const
{
    const int searchType = query.value(SearchTypeKey).toInt();
    const QString host = hostForCountry(QLocale::Country(query.value(CountryKey).toInt()));
    QNetworkRequest request(QUrl(QStringLiteral("https://%1%2").arg(host, soapPath())));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/xml"));
    if (searchType == 0)
        request.setRawHeader("Soapaction", soapAction(QStringLiteral("ItemLookup")).toUtf8());
    else if (searchType == 1)
        request.setRawHeader("Soapaction", soapAction(QStringLiteral("ItemSearch")).toUtf8());
    return request;
}

QUrl AmazonSearchDriver::pixmapUrl(const AbstractSearchResult &result) const
{
    const QString text =
        QUrl::fromPercentEncoding(result.variantTreeValue(QStringLiteral("LargeImage/URL")).toString().toUtf8());
    const QUrl url(text);
    // The reply names the address: only a web one is fetched.
    return isWebUrl(url) ? url : QUrl();
}

QDate AmazonSearchDriver::parseDate(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

QString AmazonSearchDriver::normalizePrice(const QString &text)
{
    return CurrencyUtil::normalizePrice(text);
}
