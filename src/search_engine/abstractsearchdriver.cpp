/*
 * Runs web searches as blocking calls: log in if needed, send the query, wait in a nested event
 * loop, follow redirects, decode the reply and pass it to parseReply(). Both get() and post() go
 * through waitForReply() and waitFor(), and can keep replies in a disk cache. m_waitEnd records
 * how the latest wait ended and decides between result, abort and error text. Events run during
 * waits and long reads, so the driver may be deleted in the middle of a call; the methods that
 * continue afterwards test a QPointer to themselves before touching a member.
 */
#include "abstractsearchdriver.h"

#include "cachednetworkreply.h"
#include "guilocalizedsring.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextCodec>
#include <QTextDocument>

#include <memory>

const QString AbstractSearchDriver::SearchTypeKey = QStringLiteral("SearchType");
const QString AbstractSearchDriver::KeywordKey = QStringLiteral("Keyword");
const QString AbstractSearchDriver::ThematicKey = QStringLiteral("Thematic");
const QString AbstractSearchDriver::CountryKey = QStringLiteral("Country");
const QString AbstractSearchDriver::PageKey = QStringLiteral("Page");
const QString AbstractSearchDriver::CriteriaKey = QStringLiteral("Criteria");
const QString AbstractSearchDriver::BackendIdKey = QStringLiteral("BackendId");
const char *const AbstractSearchDriver::noReplyText =
    "No reply received, possible cause are loggin failed, invalid search type...";

namespace
{

QPointer<QNetworkAccessManager> &defaultManager()
{
    // One manager is shared by the drivers that were given none. The QPointer turns null when that
    // manager is destroyed, and the next request for the default creates a new one.
    static QPointer<QNetworkAccessManager> manager;
    return manager;
}

// Error texts of Qt name the address; a query may carry keys, so it is left out.
QString withoutQuery(QString text, const QUrl &url)
{
    if (url.hasQuery() || !url.userInfo().isEmpty())
        text.replace(url.toString(), url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
    return text;
}

} // namespace

AbstractSearchDriver::AbstractSearchDriver(QObject *parent) : QObject(parent)
{
    setNetworkAccessManager(nullptr);
}

AbstractSearchDriver::~AbstractSearchDriver()
{
    // Ends a wait still running below this object on the stack; the wait sees it gone.
    if (m_currentReply && m_currentReply->isRunning()) {
        // The interrupted wait returns null to its callers once the driver is gone, so the reply
        // has to be scheduled for deletion here.
        QNetworkReply *reply = m_currentReply;
        m_waitEnd = WaitEnd::Aborted;
        reply->abort();
        reply->deleteLater();
    }
}

QNetworkAccessManager *AbstractSearchDriver::networkAccessManager() const
{
    return m_manager;
}

void AbstractSearchDriver::setDefaultNetworkAccessManager(QNetworkAccessManager *manager)
{
    // Affects later setNetworkAccessManager(nullptr) calls, including the one in the constructor;
    // existing drivers keep the manager they have.
    defaultManager() = manager;
}

void AbstractSearchDriver::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    if (!manager) {
        if (!defaultManager())
            defaultManager() = new QNetworkAccessManager(QCoreApplication::instance());
        manager = defaultManager();
    }
    // Without this the driver would go on receiving the signals of the manager it has left.
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = manager;
    connect(manager, &QNetworkAccessManager::authenticationRequired, this,
            &AbstractSearchDriver::authenticationRequired);
    connect(manager, &QNetworkAccessManager::finished, this, &AbstractSearchDriver::finished);
    connect(manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            &AbstractSearchDriver::proxyAuthenticationRequired);
    connect(manager, &QNetworkAccessManager::sslErrors, this, &AbstractSearchDriver::sslErrors);
}

QString AbstractSearchDriver::hostForCountry(QLocale::Country country) const
{
    // The first match wins. The order of this list is the preference order that setValues()
    // establishes.
    for (const auto &pair : m_countryHosts) {
        if (pair.first == country)
            return pair.second;
    }
    return QString();
}

QString AbstractSearchDriver::fieldPath(const QString &thematic, const QString &fieldCode) const
{
    return m_fieldPaths.value(thematic).value(fieldCode);
}

QStringList AbstractSearchDriver::supportedThematics() const
{
    // Thematics with search criteria come first, then those known only through their field paths,
    // without repeats.
    QStringList thematics = m_criteria.keys();
    for (auto it = m_fieldPaths.constBegin(); it != m_fieldPaths.constEnd(); ++it) {
        if (!thematics.contains(it.key()))
            thematics << it.key();
    }
    return thematics;
}

QString AbstractSearchDriver::criterionLabel(const QString &thematic, const QString &key) const
{
    if (key.isEmpty())
        return tr("All");
    // The label is stored as untranslated source text and translated on each call, so it follows
    // the language in use. An unknown thematic or key gives an empty string.
    const QByteArray label = m_criteria.value(thematic).value(key);
    return label.isEmpty() ? QString() : QCoreApplication::translate("AbstractSearchDriver", label.constData());
}

QString AbstractSearchDriver::imageFieldName()
{
    return QStringLiteral("image");
}

void AbstractSearchDriver::setValues(const QHash<QString, QString> &values)
{
    // Changed values may mean another account, so the cookies of the old login are removed and the
    // next search has to log in again.
    if (values != m_values) {
        m_values = values;
        m_values.insert(QStringLiteral("Backend"), name());
        clearCookies();
        m_logged = false;
    }
    // Entries that are not numbers and repeats are skipped: "225;x;225;77" gives 225 and 77, in
    // that order.
    QList<int> active;
    const QStringList parts =
        values.value(QStringLiteral("ActiveCountries")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int country = part.toInt(&ok);
        if (ok && !active.contains(country))
            active << country;
    }
    // An explicit choice decides both which hosts remain and their order. The language preference
    // further down is then not applied.
    if (!active.isEmpty()) {
        CountryHosts ordered;
        for (int country : qAsConst(active)) {
            for (const auto &pair : qAsConst(m_countryHosts)) {
                if (int(pair.first) == country) {
                    ordered << pair;
                    break;
                }
            }
        }
        m_countryHosts = ordered;
        return;
    }
    const QLocale::Country language = QLocale(GuiLocalizedSring::guiLanguage.value()).country();
    auto moveToFront = [this](QLocale::Country country) {
        for (int i = 0; i < m_countryHosts.size(); ++i) {
            if (m_countryHosts.at(i).first == country) {
                m_countryHosts.move(i, 0);
                return true;
            }
        }
        return false;
    };
    // With no host for the interface language's country, the United Kingdom and the United States
    // stand in for each other. For a British interface and the hosts France, United States,
    // Germany, the first call finds nothing and the second gives United States, France, Germany.
    if (moveToFront(language))
        return;
    if (language == QLocale::UnitedKingdom)
        moveToFront(QLocale::UnitedStates);
    else if (language == QLocale::UnitedStates)
        moveToFront(QLocale::UnitedKingdom);
}

void AbstractSearchDriver::clearCookies()
{
    // Only the cookies remembered from this driver's login are removed, because other drivers may
    // use the same jar.
    if (m_manager && m_manager->cookieJar()) {
        for (const QNetworkCookie &cookie : qAsConst(m_cookies))
            m_manager->cookieJar()->deleteCookie(cookie);
    }
    m_cookies.clear();
}

bool AbstractSearchDriver::ensureLogged()
{
    if (isLogged())
        return true;
    m_logged = false;
    clearCookies();
    // login() waits in an event loop, and a slot of error() may run foreign code as well; either
    // can delete the driver. After that only locals may be used.
    const QPointer<AbstractSearchDriver> alive(this);
    QNetworkReply *reply = login();
    if (!alive)
        return false;
    if (!reply)
        return false;
    if (succeeded(reply)) {
        m_logged = checkLogin(decodeReply(reply->readAll()));
        if (m_logged && m_manager && m_manager->cookieJar()) {
            // The cookies the jar stored from this reply, so that they can be taken out again.
            const QList<QNetworkCookie> set =
                reply->header(QNetworkRequest::SetCookieHeader).value<QList<QNetworkCookie>>();
            const QList<QNetworkCookie> stored = m_manager->cookieJar()->cookiesForUrl(reply->url());
            for (const QNetworkCookie &cookie : stored) {
                for (const QNetworkCookie &given : set) {
                    // The jar's copy is remembered, not the one from the header: the jar has
                    // filled in the domain and path, which deleteCookie() compares along with the
                    // name.
                    if (given.name() == cookie.name())
                        m_cookies << cookie;
                }
            }
        }
    } else {
        emit error(failureText(reply));
    }
    reply->deleteLater();
    // alive is tested first, as m_logged no longer exists when the driver has been deleted.
    return alive && m_logged;
}

QNetworkReply *AbstractSearchDriver::login()
{
    // Returns a finished reply that the caller must release, or null for an empty address, a
    // deleted driver or an operation other than GET and POST.
    if (m_operation == QNetworkAccessManager::GetOperation)
        return get(loginRequest(), false);
    if (m_operation == QNetworkAccessManager::PostOperation)
        return post(loginRequest(), loginData(), false);
    return nullptr;
}

QNetworkReply *AbstractSearchDriver::sendQuery(const Query &query)
{
    if (m_operation == QNetworkAccessManager::GetOperation)
        return get(queryRequest(query), false);
    if (m_operation == QNetworkAccessManager::PostOperation)
        return post(queryRequest(query), queryData(query), false);
    return nullptr;
}

AbstractSearchResult::List AbstractSearchDriver::search(const Query &query)
{
    m_aborted = false;
    const QPointer<AbstractSearchDriver> alive(this);
    // A failed login ends the search here with an empty list; ensureLogged() has already reported
    // the failure if there was a reply to describe.
    if (!isLogged() && !ensureLogged())
        return AbstractSearchResult::List();
    if (!alive)
        return AbstractSearchResult::List();
    QNetworkReply *reply = sendQuery(query);
    if (!alive)
        return AbstractSearchResult::List();
    if (!reply) {
        emit error(QString::fromLatin1(noReplyText));
        return AbstractSearchResult::List();
    }
    AbstractSearchResult::List results;
    // An abort by the user is no failure: the list is empty and error() is not emitted.
    if (reply->error() == QNetworkReply::OperationCanceledError && m_waitEnd == WaitEnd::Aborted) {
        m_aborted = true;
    } else if (succeeded(reply)) {
        // Read whole, a slice at a time: its buffer goes before the parsing, which may take a while.
        m_parsing = true;
        m_slice.start();
        QByteArray bytes = readInSlices(reply);
        reply->deleteLater();
        reply = nullptr;
        if (!alive)
            return AbstractSearchResult::List();
        // After an abort during the read, bytes is empty. The m_aborted test below then keeps the
        // parser from seeing it.
        const QString text = decodeReplyInSlices(bytes);
        if (!alive)
            return AbstractSearchResult::List();
        // Gone before the parsing: the bytes and the text of a large reply both freed on return
        // would hold the event loop.
        bytes = QByteArray();
        if (!m_aborted)
            results = parseReply(text, query);
        if (!alive)
            return AbstractSearchResult::List();
        m_parsing = false;
        // Stopped while it read: no rows of half a reply.
        if (m_aborted)
            results.clear();
        return results;
    } else {
        emit error(failureText(reply));
        // Only a page the server answered with can say more; a reply that never came, came
        // cut or too large would have a parser report a malformed text over what happened.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (alive && m_waitEnd == WaitEnd::Normal && status >= 400)
            handleSearchError(decodeReply(reply->readAll()));
    }
    reply->deleteLater();
    return results;
}

void AbstractSearchDriver::abortQuery()
{
    if (m_currentReply && m_currentReply->isRunning()) {
        // Set before abort(): waitFor() takes a cancelled reply whose m_waitEnd is still Normal
        // for a time-out.
        m_waitEnd = WaitEnd::Aborted;
        // Also during a parser's fetch of full data, which stops on it: the search is over.
        m_aborted = true;
        m_currentReply->abort();
    } else if (m_parsing) {
        // Nothing is left to cancel on the network. The flag is noticed at the next giveWay()
        // call, which returns false.
        m_aborted = true;
    }
}

bool AbstractSearchDriver::giveWay()
{
    // Called often from long loops: until sliceMs has passed it just reports whether to go on, so
    // events are handled at most once per slice. False means stop, either because of an abort or
    // because the driver is gone, so a caller must not touch members before it knows which.
    if (m_slice.isValid() && m_slice.elapsed() < sliceMs)
        return !m_aborted;
    const QPointer<AbstractSearchDriver> alive(this);
    // Handled events may call abortQuery() or delete the driver.
    QCoreApplication::processEvents();
    if (!alive)
        return false;
    m_slice.start();
    return !m_aborted;
}

void AbstractSearchDriver::reportError(const QString &text)
{
    emit error(text);
}

namespace
{
// The headers announced more bytes than came, or the connection closed midway.
bool wasCut(QNetworkReply *reply)
{
    // The length test only makes sense for an HTTP answer.
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    if (reply->error() == QNetworkReply::RemoteHostClosedError)
        return true;
    // Valid only while the body is unread, since bytesAvailable() shrinks with every read. With
    // 1000 bytes announced and 600 available, the reply counts as cut.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    return reply->error() == QNetworkReply::NoError && announced.isValid() &&
           reply->bytesAvailable() < announced.toLongLong();
}
} // namespace

bool AbstractSearchDriver::succeeded(QNetworkReply *reply) const
{
    // Must be asked before the body is read, because wasCut() compares the unread bytes with the
    // announced length.
    if (reply->error() != QNetworkReply::NoError || m_waitEnd != WaitEnd::Normal || wasCut(reply))
        return false;
    // A reply without a status is none of http's (the reply cache's have 200).
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status needs its own test: redirects are handled manually, so a 3xx answer that was not
    // followed carries no network error. 204 / 100 is 2 and passes, 304 / 100 is 3 and fails.
    return !status.isValid() || status.toInt() / 100 == 2;
}

QString AbstractSearchDriver::failureText(QNetworkReply *reply) const
{
    // The recorded end of the wait comes first. After a time-out or an oversized reply, Qt reports
    // just a cancelled operation, which would hide the cause.
    switch (m_waitEnd) {
    case WaitEnd::TimedOut:
        return tr("The server did not answer within %1 seconds.").arg(m_transferTimeout / 1000.0);
    case WaitEnd::TooLarge:
        return tr("The reply is larger than %1 MiB and was not read.").arg(m_maxReplySize / (1024.0 * 1024.0));
    case WaitEnd::RedirectRefused:
        return tr("The server sent the request on to %1, which is not followed: redirects stay on the server "
                  "asked and never leave https.")
            .arg(m_refusedAddress);
    case WaitEnd::TooManyRedirects:
        return tr("The server redirected the request more than %1 times.").arg(maximumRedirects);
    default:
        break;
    }
    if (wasCut(reply))
        return tr("The reply was cut off before its end.");
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // When the server did answer, its status says more than Qt's error text. The reason phrase
    // comes from the server, so it is cut to 200 characters and reduced to one line.
    if (status > 0 && status / 100 != 2) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return tr("The server answered %1 %2.").arg(status).arg(reason.left(200).simplified());
    }
    return withoutQuery(reply->errorString(), reply->url());
}

QString AbstractSearchDriver::decodeReply(const QByteArray &bytes) const
{
    // The driver's own encoding takes precedence, then the one the page declares, then the
    // system's. decodeReplyInSlices() makes the same choice and has to stay in step with this.
    QTextCodec *codec = QTextCodec::codecForName(m_encoding);
    if (!codec)
        codec = QTextCodec::codecForHtml(bytes, nullptr);
    if (!codec)
        codec = QTextCodec::codecForLocale();
    return codec->toUnicode(bytes);
}

QByteArray AbstractSearchDriver::readInSlices(QIODevice *device)
{
    constexpr qint64 slice = 1024 * 1024;
    QByteArray bytes;
    // Reserved once, up to the reply limit, so that appending the slices does not keep moving the
    // data.
    bytes.reserve(int(qMin<qint64>(device->bytesAvailable(), m_maxReplySize)));
    while (device->bytesAvailable() > 0) {
        bytes += device->read(slice);
        // Only locals are used after a false answer, as the driver may no longer exist. The caller
        // tells an abort from an empty reply by m_aborted.
        if (!giveWay())
            return QByteArray();
    }
    return bytes;
}

QString AbstractSearchDriver::decodeReplyInSlices(const QByteArray &bytes)
{
    // Each slice writes to pages of memory new to the process: a quarter of a MiB at a time.
    constexpr int slice = 256 * 1024;
    if (bytes.size() <= slice)
        return decodeReply(bytes);
    QTextCodec *codec = QTextCodec::codecForName(m_encoding);
    if (!codec)
        codec = QTextCodec::codecForHtml(bytes, nullptr);
    if (!codec)
        codec = QTextCodec::codecForLocale();
    // Stateful: a character cut between two slices is read whole.
    const std::unique_ptr<QTextDecoder> decoder(codec->makeDecoder());
    // A byte gives one character at most: the text never moves as it grows.
    QString text;
    text.reserve(bytes.size());
    // Example: 600 KiB are decoded as 256, 256 and 88 KiB, with a chance to handle events after
    // each part.
    for (int at = 0; at < bytes.size(); at += slice) {
        text += decoder->toUnicode(bytes.constData() + at, qMin(slice, bytes.size() - at));
        if (!giveWay())
            return QString();
    }
    return text;
}

QString AbstractSearchDriver::htmlToText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().trimmed();
}

QNetworkRequest AbstractSearchDriver::prepared(const QNetworkRequest &request) const
{
    QNetworkRequest copy(request);
    // When this time runs out, Qt cancels the reply, and waitFor() turns that into
    // WaitEnd::TimedOut.
    copy.setTransferTimeout(m_transferTimeout);
    // Redirects are followed by waitForReply, which checks each.
    copy.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return copy;
}

QNetworkReply *AbstractSearchDriver::get(const QNetworkRequest &request, bool useCache)
{
    // Reset here as well as in waitForReply(), because a reply from the cache never gets there and
    // succeeded() would judge it by the previous wait.
    m_waitEnd = WaitEnd::Normal;
    if (request.url().toString().isEmpty())
        return nullptr;
    if (useCache) {
        if (CachedNetworkReply *cached = readCache(request, QNetworkAccessManager::GetOperation, QByteArray()))
            return cached;
    }
    // Blocks until the reply has finished, while events go on being handled. The result is null
    // when the driver was deleted meanwhile, so callers test that before they use a member.
    return waitForReply(m_manager->get(prepared(request)), useCache, QByteArray());
}

QNetworkReply *AbstractSearchDriver::post(const QNetworkRequest &request, const QByteArray &body, bool useCache)
{
    m_waitEnd = WaitEnd::Normal;
    if (request.url().toString().isEmpty())
        return nullptr;
    if (useCache) {
        // The body is part of the cache key: two posts to one address with different bodies are
        // separate entries.
        if (CachedNetworkReply *cached = readCache(request, QNetworkAccessManager::PostOperation, body))
            return cached;
    }
    return waitForReply(m_manager->post(prepared(request), body), useCache, body);
}

QNetworkReply *AbstractSearchDriver::post(const QNetworkRequest &request, QIODevice *body, bool useCache)
{
    m_waitEnd = WaitEnd::Normal;
    if (request.url().toString().isEmpty())
        return nullptr;
    QByteArray bytes;
    if (body) {
        // The body is read ahead because the cache key and a repeated post after a redirect need
        // its bytes. The device is then set back so that the manager sends it from the same
        // position, which requires a device that can seek.
        const qint64 position = body->pos();
        bytes = body->readAll();
        body->seek(position);
    }
    if (useCache) {
        if (CachedNetworkReply *cached = readCache(request, QNetworkAccessManager::PostOperation, bytes))
            return cached;
    }
    return waitForReply(m_manager->post(prepared(request), body), useCache, bytes);
}

namespace
{
// The address a redirect answer sends the request on to; empty for any other answer.
QUrl redirectTarget(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
        return QUrl();
    // Raw: Qt's known header leaves out relative addresses.
    const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location").trimmed());
    // A relative target such as /login is resolved against the address that sent it. A missing or
    // malformed one gives an empty URL, and the caller then treats the answer as final.
    return location.isEmpty() || !location.isValid() ? QUrl() : reply->url().resolved(location);
}

// What the message names of a refused redirect: another web server by its host; an address
// that leaves the web or https, or has no host (file:, data:), whole, without the user, query
// and fragment that may carry keys.
QString refusedAddress(const QUrl &from, const QUrl &to)
{
    if (AbstractSearchDriver::isWebUrl(to) && !to.host().isEmpty() &&
        to.host().compare(from.host(), Qt::CaseInsensitive) != 0)
        return to.host();
    constexpr int shown = 200;
    const QString address = to.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    // An address of 250 characters is shown as its first 200 and an ellipsis.
    return address.size() > shown ? address.left(shown) + QChar(0x2026) : address;
}
} // namespace

bool AbstractSearchDriver::waitFor(QNetworkReply *reply)
{
    // Returns true once the reply has ended, whatever the outcome, and false if the driver was
    // deleted during the wait.
    m_currentReply = reply;
    const QPointer<AbstractSearchDriver> alive(this);
    auto tooLarge = [this, reply](qint64 size) {
        // abort() makes the reply finish, so isRunning() keeps a further signal from marking or
        // aborting it again.
        if (size > m_maxReplySize && reply->isRunning()) {
            m_waitEnd = WaitEnd::TooLarge;
            reply->abort();
        }
    };
    // Two signals guard the limit. The headers stop a reply that announces too much before its
    // body is loaded; the progress signal catches one that announces no length, which reads as 0
    // here and passes.
    const QMetaObject::Connection announced = connect(reply, &QNetworkReply::metaDataChanged, this, [reply, tooLarge] {
        tooLarge(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    const QMetaObject::Connection progress = connect(reply, &QNetworkReply::downloadProgress, this,
                                                     [tooLarge](qint64 received, qint64) { tooLarge(received); });
    // A reply that has already finished will not emit finished() again, and the loop would never
    // end.
    if (!reply->isFinished()) {
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Deleted by an event handled during the wait: nothing of it may be touched.
    if (!alive)
        return false;
    // The outcome is settled, so later signals of this reply must not change m_waitEnd.
    disconnect(announced);
    disconnect(progress);
    // A cancel nobody asked for is the transfer time-out.
    if (reply->error() == QNetworkReply::OperationCanceledError && m_waitEnd == WaitEnd::Normal)
        m_waitEnd = WaitEnd::TimedOut;
    return true;
}

QNetworkReply *AbstractSearchDriver::waitForReply(QNetworkReply *reply, bool useCache, const QByteArray &body)
{
    if (!reply)
        return nullptr;
    m_waitEnd = WaitEnd::Normal;
    // Kept because reply is replaced at each redirect: the first request remains the cache key and
    // the reference for the host check.
    const QNetworkRequest asked = reply->request();
    // Redirects are followed here, each checked: keys and logins go to no other host.
    for (int hops = 0;; ++hops) {
        if (!waitFor(reply))
            return nullptr;
        // Only a reply that ended normally is searched for a redirect; any other ends the loop as
        // it is.
        const QUrl target =
            m_waitEnd == WaitEnd::Normal && reply->error() == QNetworkReply::NoError ? redirectTarget(reply) : QUrl();
        if (target.isEmpty())
            break;
        // Both ends are compared. The first request keeps an https start on https throughout; the
        // latest address prevents a chain that began with http and moved up to https from dropping
        // back.
        if (!isAllowedRedirect(asked.url(), target) || !isAllowedRedirect(reply->url(), target)) {
            m_waitEnd = WaitEnd::RedirectRefused;
            m_refusedAddress = refusedAddress(reply->url(), target);
            break;
        }
        // hops is 0 for the first answer, so exactly maximumRedirects redirects are followed and
        // the next one is refused.
        if (hops >= maximumRedirects) {
            m_waitEnd = WaitEnd::TooManyRedirects;
            break;
        }
        // Copying the request carries over its headers, the time limit and the manual redirect
        // policy.
        QNetworkRequest next(reply->request());
        next.setUrl(target);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // As browsers do: only 307 and 308 post the body again.
        QNetworkReply *following =
            reply->operation() == QNetworkAccessManager::PostOperation && (status == 307 || status == 308)
                ? m_manager->post(next, body)
                : m_manager->get(next);
        reply->deleteLater();
        reply = following;
    }
    if (!useCache || !writeCache(reply, asked, body))
        return reply;
    // writeCache() has drained the network reply, so the caller gets a new reply that reads the
    // stored bytes from the start.
    CachedNetworkReply *answer = readCache(asked, reply->operation(), body);
    reply->deleteLater();
    return answer;
}

QString AbstractSearchDriver::cacheFolder() const
{
    // Each driver has a folder of its own, created on first use. An empty result turns caching
    // off: readCache() misses and writeCache() stores nothing.
    const QString driver = name();
    // The name becomes a folder: nothing that could leave the cache folder.
    if (driver.isEmpty() || driver == QLatin1String(".") || driver == QLatin1String("..") ||
        driver.contains(QLatin1Char('/')) || driver.contains(QLatin1Char('\\')))
        return QString();
    const QString folder =
        QStringLiteral("%1/%2").arg(QStandardPaths::writableLocation(QStandardPaths::CacheLocation), driver);
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return QString();
    return folder;
}

quint32 AbstractSearchDriver::cacheHash(const QByteArray &bytes)
{
    // This is the 32-bit FNV-1a hash, with unsigned arithmetic wrapping around. Empty input
    // returns the start value 2166136261. The result names cache files, so a change here would
    // leave the existing entries unfound.
    quint32 hash = 2166136261u;
    for (const char c : bytes) {
        // The cast matters where char is signed: a byte of 0x80 or above would otherwise be
        // sign-extended and alter the upper 24 bits too.
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    return hash;
}

QString AbstractSearchDriver::cacheFileName(const QUrl &url, const QByteArray &body) const
{
    const QString folder = cacheFolder();
    if (folder.isEmpty())
        return QString();
    // The name is the address hash followed by the body hash, both decimal. A GET has an empty
    // body, so its file name ends in 2166136261.
    return QStringLiteral("%1/%2%3").arg(folder).arg(cacheHash(url.toString().toUtf8())).arg(cacheHash(body));
}

CachedNetworkReply *AbstractSearchDriver::readCache(const QNetworkRequest &request,
                                                    QNetworkAccessManager::Operation operation, const QByteArray &body)
{
    const QString path = cacheFileName(request.url(), body);
    if (path.isEmpty())
        return nullptr;
    QFile file(path);
    // A file above the reply limit counts as a miss, as does an empty one below. No age is
    // checked, so an entry is served for as long as its file exists.
    if (!file.open(QIODevice::ReadOnly) || file.size() > m_maxReplySize)
        return nullptr;
    const QByteArray content = file.readAll();
    if (content.isEmpty())
        return nullptr;
    // The driver is the parent, so a reply the caller does not release goes with the driver at the
    // latest.
    return new CachedNetworkReply(request, operation, content, this);
}

bool AbstractSearchDriver::writeCache(QNetworkReply *reply, const QNetworkRequest &asked, const QByteArray &body)
{
    // Only a good reply is kept: an error page would be served as the item's data for good.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || m_waitEnd != WaitEnd::Normal || status < 200 || status > 299)
        return false;
    const QString path = cacheFileName(asked.url(), body);
    if (path.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and puts it in place on commit(), so an interrupted
    // write leaves no partial entry for readCache().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(reply->readAll());
    return file.commit();
}

bool AbstractSearchDriver::isLogged() const
{
    return m_logged;
}

bool AbstractSearchDriver::isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool AbstractSearchDriver::isAllowedRedirect(const QUrl &from, const QUrl &to)
{
    // The host must be the same apart from case; even a subdomain of it is refused. On the same
    // host http to http, http to https and https to https pass, while https to http does not.
    if (!isWebUrl(to) || to.host().compare(from.host(), Qt::CaseInsensitive) != 0)
        return false;
    return from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
           to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

QUrl AbstractSearchDriver::pixmapUrl(const AbstractSearchResult &result) const
{
    // The thematic's own image path comes first, then the "#PixmapURL" entry. The values come from
    // the search result, so an address with another scheme, such as file:, ends as an empty URL.
    const QString path = fieldPath(result.thematic(), imageFieldName());
    QUrl url(result.variantTreeValue(path).toString());
    if (url.toString().isEmpty() || !isWebUrl(url))
        url = result.variantTreeValue(QStringLiteral("#PixmapURL")).toUrl();
    return isWebUrl(url) ? url : QUrl();
}

QNetworkRequest AbstractSearchDriver::loginRequest() const
{
    // With an empty address get() and post() return null, so login() yields no reply and
    // ensureLogged() returns false.
    return QNetworkRequest(QUrl());
}

QByteArray AbstractSearchDriver::loginData() const
{
    return QByteArray();
}

bool AbstractSearchDriver::checkLogin(const QString &) const
{
    // Accepts any page, so the login then depends on succeeded() alone.
    return true;
}

QByteArray AbstractSearchDriver::queryData(const Query &) const
{
    return QByteArray();
}

void AbstractSearchDriver::handleSearchError(const QString &reply) const
{
    // The page may hold tokens and feeds an HTML log: cut and escaped.
    qWarning("virtual void AbstractSearchDriver::handleSearchError(const QString&) const \"%s\"",
             qPrintable(reply.left(2000).toHtmlEscaped()));
}

QStringList AbstractSearchDriver::resultThematics(const AbstractSearchResult &result) const
{
    // The group stands in when a result names no thematic. A result of "Book" gives "Book",
    // followed by "comics" if the driver supports that thematic; the comparison ignores case but
    // the original spelling is kept.
    const QString thematic = result.thematic().isEmpty() ? result.group() : result.thematic();
    QStringList thematics;
    if (!thematic.isEmpty())
        thematics << thematic;
    if (thematic.compare(QLatin1String("book"), Qt::CaseInsensitive) == 0 &&
        supportedThematics().contains(QStringLiteral("comics")))
        thematics << QStringLiteral("comics");
    return thematics;
}

QList<QPair<AbstractSearchResult, bool>>
AbstractSearchDriver::fullDataFlags(const AbstractSearchResult::List &results) const
{
    QList<QPair<AbstractSearchResult, bool>> flags;
    for (const AbstractSearchResult &result : results)
        flags << qMakePair(result, result.data().value(QStringLiteral("#FullData")).toBool());
    return flags;
}

QVariant AbstractSearchDriver::fieldValue(const QString &thematic, const MaskLayoutItemData *, const QString &fieldCode,
                                          const AbstractSearchResult &result) const
{
    QStringList kept;
    auto keep = [&kept](const QString &text) {
        if (text.isEmpty())
            return;
        // Repeats are found without regard to case, and the first spelling stays. The values
        // "Drama" and a list of "drama" and "Comedy" give Drama and Comedy on two lines.
        for (const QString &already : qAsConst(kept)) {
            if (already.compare(text, Qt::CaseInsensitive) == 0)
                return;
        }
        kept << text;
    };
    const QList<QVariant> found = result.variantTreeValues(fieldPath(thematic, fieldCode));
    for (const QVariant &value : found) {
        // Strings and lists are taken, and list items are converted to text. A value of another
        // type adds nothing, and with no value at all the result is empty.
        if (value.userType() == QMetaType::QString) {
            keep(value.toString());
        } else if (value.userType() == QMetaType::QVariantList) {
            const QList<QVariant> items = value.toList();
            for (const QVariant &item : items)
                keep(item.toString());
        }
    }
    return kept.join(QLatin1Char('\n'));
}

int AbstractSearchDriver::limitPageCount(int count) const
{
    // Leaves the number of pages as it is.
    return count;
}

// The manager may serve several drivers and signals for all of its replies, hence the comparison
// with the current one.
void AbstractSearchDriver::authenticationRequired(QNetworkReply *reply, QAuthenticator *)
{
    // No credentials are given: the reply ends with its authentication error.
    if (reply == m_currentReply)
        qWarning("void AbstractSearchDriver::authenticationRequired(QNetworkReply*, QAuthenticator*)");
}

// Nothing to do here: waitFor() listens to the finished() signal of its own reply.
void AbstractSearchDriver::finished(QNetworkReply *) {}

void AbstractSearchDriver::proxyAuthenticationRequired(const QNetworkProxy &, QAuthenticator *)
{
    // This signal names a proxy but no reply, so the test is whether this driver has a request
    // running.
    if (m_currentReply && m_currentReply->isRunning())
        qWarning("void AbstractSearchDriver::proxyAuthenticationRequired(const QNetworkProxy&, QAuthenticator*)");
}

void AbstractSearchDriver::sslErrors(QNetworkReply *reply, const QList<QSslError> &)
{
    // Never ignored: the reply ends with its SSL error.
    if (reply == m_currentReply)
        qWarning("void AbstractSearchDriver::sslErrors(QNetworkReply*, const QList<QSslError>&)");
}
