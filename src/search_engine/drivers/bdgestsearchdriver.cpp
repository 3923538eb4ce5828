#include "bdgestsearchdriver.h"

#include "bdgestproperties.h"
#include "bdgestpropertieseditorwidget.h"
#include "searchdriverfactory.h"
#include "searchserviceconfiguration.h"
#include "serviceurl.h"
#include "thematicsfactory.h"

#include <QMetaEnum>

SEARCH_DRIVER_REGISTER(0, BDGestProperties, BDGestSearchDriver, BDGestPropertiesEditorWidget)

BDGestSearchDriver::BDGestSearchDriver(QObject *parent) : AbstractSearchDriver(parent)
{
    fillTables();
}

BDGestSearchDriver::~BDGestSearchDriver() = default;

void BDGestSearchDriver::fillTables()
{
    setEncoding("Windows-1252");
    // The text of the country is the language a search names.
    setCountryHosts({{QLocale::France, QStringLiteral("Francais")}});

    const QString comics = QStringLiteral("comics");
    const QString book = QStringLiteral("book");
    QHash<QString, QString> rows;
    auto set = [&rows](const char *field, int column) {
        rows.insert(QLatin1String(field), column < 0 ? QString() : fieldTypeName(column));
    };
    set("number", Number);
    set("title", Title);
    set("serie", Serie);
    set("buy_date", -1);
    set("buy_price", -1);
    set("editor", Editor);
    set("state", -1);
    set("format", Format);
    set("edition_type", Edition);
    set("dedicated", HS);
    set("collection", -1);
    set("cotation", Cost);
    set("eancode", ISBN);
    set("legal_printing_date", LegalDepot);
    set("pages_number", PagesNumber);
    set("rank", -1);
    set("printing_end", -1);
    set("wishlist", -1);
    set("illustrator", Illustrator);
    // The column of value 5 is the only one the site gives for both.
    set("story", Illustrator);
    set("drawing", Drawing);
    set("colors", Colors);
    FieldPaths paths;
    paths.insert(comics, rows);
    // The book's table is copied before the comics' comments tab is added: it has none.
    paths.insert(book, rows);
    paths[comics].insert(ThematicsFactory::textTabColumn(0), QString());
    paths[comics].insert(ThematicsFactory::textTabColumn(2), fieldTypeName(EditionInformations));
    paths[comics].insert(ThematicsFactory::textTabColumn(9), QString());
    paths[book].insert(ThematicsFactory::textTabColumn(9), QString());
    paths[book].insert(ThematicsFactory::textTabColumn(2), fieldTypeName(EditionInformations));
    setFieldPaths(paths);

    // Roles 42 and 43 are the result list's "#Serie" and "#Edition".
    setFilters({SearchResultFilter(42, -1, tr("Serie Filter")), SearchResultFilter(43, -1, tr("Edition Filter"))});
}

QString BDGestSearchDriver::fieldTypeName(int value)
{
    // The names of the columns a reply has, made once: a reply names every column of every row.
    static const QStringList names = [] {
        QStringList list;
        for (int column = 0; column < 64; ++column) {
            // Keys in declaration order: 5 is Illustrator's before it is Story's.
            const char *key = QMetaEnum::fromType<FieldType>().valueToKey(column);
            list << (key ? QString::fromLatin1(key) : QStringLiteral("Unknow%1").arg(column));
        }
        return list;
    }();
    if (value >= 0 && value < names.size())
        return names.at(value);
    return QStringLiteral("Unknow%1").arg(value);
}

QString BDGestSearchDriver::stripMarkers(const QString &text)
{
    QString stripped = text;
    stripped.remove(QStringLiteral("[DEBUT]"));
    stripped.remove(QStringLiteral("[FIN]"));
    return stripped.trimmed();
}

QString BDGestSearchDriver::siteAddress()
{
    return SearchServiceConfiguration::bdgestService().siteAddress;
}

namespace
{
// The service folder of the registration's kind.
QString variantPath(const QString &keyType, const QString &page)
{
    const bool seven = keyType.compare(QLatin1String("BDGest7"), Qt::CaseInsensitive) == 0;
    return QStringLiteral("/%1/%2").arg(seven ? QStringLiteral("bdgest7") : QStringLiteral("bdgest6proxy"), page);
}
} // namespace

QUrl BDGestSearchDriver::serviceUrl(const QString &page) const
{
    return ServiceUrl::make(siteAddress(), variantPath(values().value(QStringLiteral("KeyType")), page));
}

QUrl BDGestSearchDriver::searchPageUrl(const QString &thematic) const
{
    QString page = QStringLiteral("bel_album.php");
    if (thematic.compare(QLatin1String("pop_collectible"), Qt::CaseInsensitive) == 0)
        page = QStringLiteral("bel_parabd.php");
    else if (thematic.compare(QLatin1String("comics-magazine"), Qt::CaseInsensitive) == 0)
        page = QStringLiteral("bel_revue.php");
    return serviceUrl(page);
}

QByteArray BDGestSearchDriver::userAgent() const
{
    QByteArray agent = values().value(QStringLiteral("KeyType")).toLatin1();
    // A line break would end the header and start another of the settings file's making.
    agent.replace('\r', QByteArray()).replace('\n', QByteArray());
    return agent;
}

QNetworkRequest BDGestSearchDriver::loginRequest() const
{
    QNetworkRequest request(ServiceUrl::withItems(serviceUrl(QStringLiteral("bel_droits.php")),
                                                  {{QStringLiteral("cle"), values().value(QStringLiteral("Key"))}}));
    request.setRawHeader("User-Agent", userAgent());
    return request;
}

bool BDGestSearchDriver::checkLogin(const QString &reply) const
{
    const QString answer = stripMarkers(reply);
    if (answer.startsWith(QLatin1Char('1')))
        return true;
    // The site's message follows its status character.
    reportFailure(answer.mid(1));
    return false;
}

void BDGestSearchDriver::reportFailure(const QString &text) const
{
    const_cast<BDGestSearchDriver *>(this)->reportError(text);
}

QNetworkRequest BDGestSearchDriver::queryRequest(const Query &query) const
{
    // Searches by barcode go the same way: the site has one kind of search and one page.
    const QString keywords = query.value(KeywordKey).toStringList().join(QLatin1Char(' '));
    const QString thematic = query.value(ThematicKey).toString();
    const auto country = QLocale::Country(query.value(CountryKey).toInt());
    QNetworkRequest request(
        ServiceUrl::withItems(searchPageUrl(thematic), {{QStringLiteral("recherche"), keywords},
                                                        {QStringLiteral("langue"), hostForCountry(country)}}));
    request.setRawHeader("User-Agent", userAgent());
    return request;
}

QUrl BDGestSearchDriver::pictureUrl(const QString &fileName, const QString &thematic)
{
    return pictureUrl(siteAddress(), fileName, thematic);
}

QUrl BDGestSearchDriver::pictureUrl(const QString &site, const QString &fileName, const QString &thematic)
{
    if (site.isEmpty())
        return QUrl();
    QString folder = QStringLiteral("Couvertures");
    if (thematic.compare(QLatin1String("pop_collectible"), Qt::CaseInsensitive) == 0)
        folder = QStringLiteral("ParaBD");
    else if (thematic.compare(QLatin1String("comics-magazine"), Qt::CaseInsensitive) == 0)
        folder = QStringLiteral("Revue");
    // One segment under the pictures' folder whatever the name holds: a name of "/" and ".."
    // would reach any path of the site.
    if (fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return QUrl();
    return ServiceUrl::make(site, QStringLiteral("/%1/%2").arg(folder, ServiceUrl::segment(fileName)));
}

QUrl BDGestSearchDriver::albumPageUrl(const QString &albumId, const QString &title)
{
    return albumPageUrl(siteAddress(), albumId, title);
}

QUrl BDGestSearchDriver::albumPageUrl(const QString &site, const QString &albumId, const QString &title)
{
    if (site.isEmpty())
        return QUrl();
    // The site's own spelling of a title in its addresses, then the rest percent-encoded so
    // that "?", "#", "/" or "%" in a title stay part of it.
    auto spelled = [](QString text) {
        text.replace(QLatin1Char('\''), QLatin1Char('-'));
        text.replace(QLatin1Char(' '), QLatin1Char('-'));
        text.replace(QChar(0x00E7), QLatin1Char('c'));
        text.replace(QChar(0x00E9), QLatin1Char('e'));
        text.replace(QChar(0x00E8), QLatin1Char('e'));
        text.replace(QChar(0x00E0), QLatin1Char('a'));
        return ServiceUrl::segment(text);
    };
    return ServiceUrl::make(site, QStringLiteral("/album-%1-BD-%2.html").arg(spelled(albumId), spelled(title)));
}

QUrl BDGestSearchDriver::pixmapUrl(const AbstractSearchResult &result) const
{
    const QUrl url = pictureUrl(result.variantTreeValue(fieldTypeName(Recto)).toString(), result.thematic());
    return isWebUrl(url) ? url : QUrl();
}

QStringList BDGestSearchDriver::resultThematics(const AbstractSearchResult &result) const
{
    if (result.data().value(QStringLiteral("#BackendType")).toInt() != type())
        return QStringList();
    return {QStringLiteral("comics"), QStringLiteral("book")};
}

QList<QLocale::Country> BDGestSearchDriver::supportedCountries() const
{
    return {QLocale::France};
}
