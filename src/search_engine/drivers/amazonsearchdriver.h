#ifndef AMAZONSEARCHDRIVER_H
#define AMAZONSEARCHDRIVER_H

#include "abstractsearchdriver.h"

#include <QDate>
#include <QDomNode>
#include <QMultiMap>

class SoapMessage;

// The driver of Amazon's product advertising service (type 1, "Amazon"): a text search or a
// barcode lookup becomes a SOAP message signed with HMAC-SHA-256 and posted to the endpoint of
// the query's country; the reply's items become result rows holding each item's whole data,
// and a chosen row becomes the value each mask item expects.
//
// The service's addresses (endpoint hosts, namespace and action bases) and the associate tags
// are the installation's (SearchServiceConfiguration), never built in. The signature needs the
// QCA library initialised by the program (an initializer alive) with a provider of
// "hmac(sha256)"; without one nothing is signed and the body stays empty.
class AmazonSearchDriver : public AbstractSearchDriver
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit AmazonSearchDriver(QObject *parent = nullptr);

    bool isLogged() const override { return true; }
    QUrl pixmapUrl(const AbstractSearchResult &result) const override;
    QByteArray queryData(const Query &query) const override;
    void handleSearchError(const QString &text) const override;
    QVariant fieldValue(const QString &thematic, const MaskLayoutItemData *item, const QString &fieldCode,
                        const AbstractSearchResult &result) const override;
    int limitPageCount(int pageCount) const override;
    QList<QLocale::Country> supportedCountries() const override;
    QString name() const override { return QStringLiteral("Amazon"); }
    int type() const override { return 1; }
    QNetworkRequest queryRequest(const Query &query) const override;
    AbstractSearchResult::List parseReply(const QString &reply, const Query &query) override;

    QByteArray itemSearchData(const Query &query) const;
    QByteArray itemLookupData(const Query &query) const;
    // Adds the signature header to a message whose operation element is set; false, the
    // message untouched, when no provider computes the signature.
    bool signMessage(SoapMessage &message, const QString &operation) const;
    // HMAC-SHA-256 through QCA; empty when QCA offers none.
    static QByteArray hmacSha256(const QByteArray &key, const QByteArray &message);
    static QString searchIndex(const QString &thematic);
    static QString associateTag(const Query &query);
    // The criterion keys of a query that the thematic offers: a set's sorted, a list's in order.
    QStringList criterionKeys(const Query &query) const;

    // Fills the map from the children of an item element (see the source for the shape).
    void parseItemNode(QVariantMap &data, const QDomNode &node) const;
    static QString categoryThematic(const QString &category);
    // One browse-node name after the renaming rules.
    static QString browseNodeName(const QString &name);

    static QDate parseDate(const QString &text);
    static QString normalizePrice(const QString &text);

    static QString apiVersion();
    static QString securityVersion();
    static QString soapPath();
    static QString messageNamespace(const QString &version);
    static QString securityNamespace(const QString &version);
    static QString soapAction(const QString &operation);

    // The tables the constructor gives every driver.
    static CountryHosts configuredCountryHosts();
    static const Criteria &defaultCriteria();
    static const FieldPaths &defaultFieldPaths();

private:
    using MultiMap = QMultiMap<QString, QVariant>;
    void parseNode(MultiMap &data, const QDomNode &node) const;
    void parseBrowseNodes(MultiMap &data, const QDomNode &element) const;
    // queryData is const in the framework, yet its failures are told through the signal.
    void reportFailure(const QString &text) const;
    // The walk of an item's elements lets the event loop run now and then: false once the
    // search is stopped, and the walk then ends at every level.
    bool walkGoesOn() const;

    mutable int m_walked = 0;
    mutable bool m_walkStopped = false;
};

#endif // AMAZONSEARCHDRIVER_H
