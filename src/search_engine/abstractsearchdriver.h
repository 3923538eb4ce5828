#ifndef ABSTRACTSEARCHDRIVER_H
#define ABSTRACTSEARCHDRIVER_H

#include "abstractsearchresult.h"
#include "searchresultfilter.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslError>
#include <QStringList>
#include <QVariant>

class CachedNetworkReply;
class MaskLayoutItemData;
class QAuthenticator;
class QIODevice;
class QNetworkProxy;

// The base of every online search driver: the tables that describe the service (hosts per
// country, criteria, field paths, filters), the settings values and login state, the query run
// (log in, send, wait in a local event loop, decode, parse) and the mapping of results onto
// collection fields. Requests go through one network access manager the program shares
// (injected; its cookie jar keeps the login), each with a transfer time-out and a size bound.
//
// Owners release a driver with abortQuery() then deleteLater(), never inside one of its waits.
// Deleting it during a wait still ends the wait: the destructor aborts the reply.
class AbstractSearchDriver : public QObject
{
    Q_OBJECT
public:
    using CountryHosts = QList<QPair<QLocale::Country, QString>>;
    using Criteria = QHash<QString, QHash<QString, QByteArray>>;
    using FieldPaths = QHash<QString, QHash<QString, QString>>;
    using Query = QMap<QString, QVariant>;

    // Keys of the query map the web import window builds.
    static const QString SearchTypeKey;
    static const QString KeywordKey;
    static const QString ThematicKey;
    static const QString CountryKey;
    static const QString PageKey;
    static const QString CriteriaKey;
    static const QString BackendIdKey;

    // The untranslated text of a query step that got no reply.
    static const char *const noReplyText;

    explicit AbstractSearchDriver(QObject *parent = nullptr);
    ~AbstractSearchDriver() override;

    // The manager requests go through; the program's unless one is set (tests set theirs).
    QNetworkAccessManager *networkAccessManager() const;
    void setNetworkAccessManager(QNetworkAccessManager *manager);
    static void setDefaultNetworkAccessManager(QNetworkAccessManager *manager);
    // Redirects are followed on the host asked, never from https to http, at most this many.
    static constexpr int maximumRedirects = 10;
    // Milliseconds without a byte before a request fails (0: none); 30 s by default.
    int transferTimeout() const { return m_transferTimeout; }
    void setTransferTimeout(int milliseconds) { m_transferTimeout = milliseconds; }
    // Replies larger than this are aborted (32 MiB by default).
    qint64 maxReplySize() const { return m_maxReplySize; }
    void setMaxReplySize(qint64 bytes) { m_maxReplySize = bytes; }

    CountryHosts countryHosts() const { return m_countryHosts; }
    void setCountryHosts(const CountryHosts &hosts) { m_countryHosts = hosts; }
    Criteria criteria() const { return m_criteria; }
    void setCriteria(const Criteria &criteria) { m_criteria = criteria; }
    FieldPaths fieldPaths() const { return m_fieldPaths; }
    void setFieldPaths(const FieldPaths &paths) { m_fieldPaths = paths; }
    QList<SearchResultFilter> filters() const { return m_filters; }
    void setFilters(const QList<SearchResultFilter> &filters) { m_filters = filters; }
    QHash<QString, QString> values() const { return m_values; }
    QByteArray encoding() const { return m_encoding; }
    void setEncoding(const QByteArray &encoding) { m_encoding = encoding; }
    bool exclusiveCriteria() const { return m_exclusiveCriteria; }
    void setExclusiveCriteria(bool exclusive) { m_exclusiveCriteria = exclusive; }
    int pageCount() const { return m_pageCount; }
    void setPageCount(int count) { m_pageCount = count; }
    bool wasAborted() const { return m_aborted; }
    QNetworkAccessManager::Operation operation() const { return m_operation; }
    void setOperation(QNetworkAccessManager::Operation operation) { m_operation = operation; }
    QNetworkReply *currentReply() const { return m_currentReply; }

    QString hostForCountry(QLocale::Country country) const;
    QString fieldPath(const QString &thematic, const QString &fieldCode) const;
    QStringList supportedThematics() const;
    QString criterionLabel(const QString &thematic, const QString &key) const;
    static QString imageFieldName();

    void setValues(const QHash<QString, QString> &values);
    bool ensureLogged();
    AbstractSearchResult::List search(const Query &query);
    // Stops the reply being waited for, the query's or a full-data fetch's of the parser, or
    // the parsing under way; the search then counts as aborted (wasAborted), gives no rows, and
    // a parser stops fetching and reading on it.
    void abortQuery();
    // Parsers call it as they go: once the work since the event loop last ran has lasted a
    // slice (a few milliseconds), the loop runs its pending events, so that no reply freezes
    // the window. False once the search is stopped, or when the driver was deleted meanwhile
    // (the caller then touches nothing of it): the parser stops there.
    bool giveWay();
    // The milliseconds of work between two turns of the event loop.
    static constexpr int sliceMs = 4;
    // A search's reply is being read and parsed (full-data fetches of the parser included).
    bool isReading() const { return m_parsing; }
    void reportError(const QString &text);

    QString decodeReply(const QByteArray &bytes) const;
    // The same for a large reply, a slice at a time (giveWay); empty once the search is stopped.
    QString decodeReplyInSlices(const QByteArray &bytes);
    // All the bytes of a finished reply, a slice at a time; empty once the search is stopped.
    QByteArray readInSlices(QIODevice *device);
    static QString htmlToText(const QString &html);

    // Network operations: each waits for its reply, which the caller owns (null for none).
    QNetworkReply *get(const QNetworkRequest &request, bool useCache);
    QNetworkReply *post(const QNetworkRequest &request, const QByteArray &body, bool useCache);
    QNetworkReply *post(const QNetworkRequest &request, QIODevice *body, bool useCache);
    // The folder of this driver's reply cache (made when missing); empty when the name may not
    // be a folder name or the folder cannot be made.
    QString cacheFolder() const;
    CachedNetworkReply *readCache(const QNetworkRequest &request, QNetworkAccessManager::Operation operation,
                                  const QByteArray &body);
    // Keeps a good reply under the address asked (before any redirect).
    bool writeCache(QNetworkReply *reply, const QNetworkRequest &asked, const QByteArray &body);
    QNetworkReply *waitForReply(QNetworkReply *reply, bool useCache, const QByteArray &body);
    // The fixed 32-bit hash naming cache files (FNV-1a): the same in every run and version.
    static quint32 cacheHash(const QByteArray &bytes);

    virtual bool isLogged() const;
    virtual QUrl pixmapUrl(const AbstractSearchResult &result) const;
    virtual QNetworkRequest loginRequest() const;
    virtual QByteArray loginData() const;
    virtual QNetworkReply *login();
    virtual bool checkLogin(const QString &reply) const;
    virtual QByteArray queryData(const Query &query) const;
    virtual QNetworkReply *sendQuery(const Query &query);
    virtual void handleSearchError(const QString &reply) const;
    virtual QStringList resultThematics(const AbstractSearchResult &result) const;
    virtual QList<QPair<AbstractSearchResult, bool>> fullDataFlags(const AbstractSearchResult::List &results) const;
    virtual QVariant fieldValue(const QString &thematic, const MaskLayoutItemData *item, const QString &fieldCode,
                                const AbstractSearchResult &result) const;
    virtual int limitPageCount(int count) const;
    virtual QList<QLocale::Country> supportedCountries() const = 0;
    virtual QString name() const = 0;
    virtual int type() const = 0;
    virtual QNetworkRequest queryRequest(const Query &query) const = 0;
    virtual AbstractSearchResult::List parseReply(const QString &reply, const Query &query) = 0;

    // Only http and https addresses are fetched or opened: a reply could name file: or data:.
    static bool isWebUrl(const QUrl &url);
    // A redirect that may be followed: to an http or https address on the same host, and from
    // https only to https.
    static bool isAllowedRedirect(const QUrl &from, const QUrl &to);

signals:
    void error(const QString &text);

public slots:
    void authenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator);
    void finished(QNetworkReply *reply);
    void proxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);
    void sslErrors(QNetworkReply *reply, const QList<QSslError> &errors);

private:
    // How the last wait ended besides the reply's own error.
    enum class WaitEnd { Normal, Aborted, TimedOut, TooLarge, RedirectRefused, TooManyRedirects };

    QString cacheFileName(const QUrl &url, const QByteArray &body) const;
    QNetworkRequest prepared(const QNetworkRequest &request) const;
    // Waits for the reply to finish; false when this driver was deleted meanwhile.
    bool waitFor(QNetworkReply *reply);
    // Whether a finished reply brought its content: no error, no bound hit, a 2xx status.
    bool succeeded(QNetworkReply *reply) const;
    // What happened on the network to a reply that did not succeed: no answer in time, a reply
    // too large or cut, redirects refused or too many, the server's status, Qt's own text.
    QString failureText(QNetworkReply *reply) const;
    void clearCookies();

    CountryHosts m_countryHosts;
    Criteria m_criteria;
    FieldPaths m_fieldPaths;
    QHash<QString, QString> m_values;
    QList<SearchResultFilter> m_filters;
    bool m_exclusiveCriteria = true;
    QList<QNetworkCookie> m_cookies;
    QByteArray m_encoding = "UTF-8";
    int m_pageCount = 0;
    bool m_logged = false;
    bool m_aborted = false;
    bool m_parsing = false;
    QElapsedTimer m_slice;
    QNetworkAccessManager::Operation m_operation = QNetworkAccessManager::GetOperation;
    QPointer<QNetworkReply> m_currentReply;
    QPointer<QNetworkAccessManager> m_manager;
    int m_transferTimeout = 30000;
    qint64 m_maxReplySize = 32 * 1024 * 1024;
    WaitEnd m_waitEnd = WaitEnd::Normal;
    QString m_refusedAddress;
};

#endif // ABSTRACTSEARCHDRIVER_H
