#ifndef BDGESTSEARCHDRIVER_H
#define BDGESTSEARCHDRIVER_H

#include "abstractsearchdriver.h"

#include <QStringList>

// The driver of the BDGest comics database (type 0, "BDGest"): it logs in with the user's
// registration ("KeyType", "Key") at the site's service for its client programs, sends the
// keywords to the search page of the thematic and reads the plain-text reply, one row per
// album, its columns named by FieldType. Serves "comics" and "book" in France.
//
// The site's address is the installation's (SearchServiceConfiguration); without it nothing
// is sent. The login's cookies stay in the network access manager's jar and go with the
// searches.
class BDGestSearchDriver : public AbstractSearchDriver
{
    Q_OBJECT
public:
    // The columns of a reply row: the value is the column's index, the key its name in a
    // result's data. Story shares Illustrator's column and never names it.
    enum FieldType {
        AlbumId = 0,
        Serie = 1,
        Number = 2,
        Edition = 3,
        Title = 4,
        Illustrator = 5,
        Drawing = 6,
        Colors = 7,
        Editor = 8,
        Unknow2 = 9,
        LegalDepot = 10,
        ISBN = 11,
        Cost = 12,
        Format = 13,
        HS = 14,
        Integral = 15,
        LimitedEdition = 16,
        Stitched = 17,
        PagesNumber = 18,
        Recto = 19,
        SerieId = 31,
        EO = 35,
        EditionInformations = 36,
        Image = 37,
        Cycle = 38,
        Verso = 40,
        Story = 5
    };
    Q_ENUM(FieldType)

    Q_INVOKABLE explicit BDGestSearchDriver(QObject *parent = nullptr);
    ~BDGestSearchDriver() override;

    QUrl pixmapUrl(const AbstractSearchResult &result) const override;
    QNetworkRequest loginRequest() const override;
    bool checkLogin(const QString &reply) const override;
    QStringList resultThematics(const AbstractSearchResult &result) const override;
    QVariant fieldValue(const QString &thematic, const MaskLayoutItemData *item, const QString &fieldCode,
                        const AbstractSearchResult &result) const override;
    QList<QLocale::Country> supportedCountries() const override;
    QString name() const override { return QStringLiteral("BDGest"); }
    int type() const override { return 0; }
    QNetworkRequest queryRequest(const Query &query) const override;
    AbstractSearchResult::List parseReply(const QString &reply, const Query &query) override;

    // The FieldType key of the value, the first declared; "Unknow<number>" for none.
    static QString fieldTypeName(int value);
    // The text without its "[DEBUT]" and "[FIN]" markers, trimmed.
    static QString stripMarkers(const QString &text);
    // The reply's rows: without markers, split at "##", empty rows dropped.
    static QStringList splitRows(const QString &text);
    // A page of the service for the user's kind of registration ("BDGest7" in any case:
    // "bdgest7", else "bdgest6proxy").
    QUrl serviceUrl(const QString &page) const;
    QUrl searchPageUrl(const QString &thematic) const;
    // The "User-Agent" the site knows its client programs by: the "KeyType" text.
    QByteArray userAgent() const;
    static QUrl pictureUrl(const QString &fileName, const QString &thematic);
    // The album's public page; the id and the title are path text, whatever they hold.
    static QUrl albumPageUrl(const QString &albumId, const QString &title);
    // The configured site address; empty when the installation gives none.
    static QString siteAddress();

private:
    // The tables of the constructor.
    void fillTables();
    // The same on a site address read once.
    static QUrl pictureUrl(const QString &site, const QString &fileName, const QString &thematic);
    static QUrl albumPageUrl(const QString &site, const QString &albumId, const QString &title);
    // checkLogin is const in the framework, yet tells the user the site's refusal.
    void reportFailure(const QString &text) const;
};

#endif // BDGESTSEARCHDRIVER_H
