#include "mobilebarcodescanner.h"

#include "barcodeutil.h"
#include "searchserviceconfiguration.h"
#include "secretstore.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSettings>
#include <QUrlQuery>

namespace
{
// Typed into a phone: letters and digits that cannot be taken one for another.
QString randomText(int length)
{
    static const QString signs = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(signs.at(int(QRandomGenerator::system()->bounded(signs.size()))));
    return text;
}

// The answer of a poll is a handful of codes: anything longer is not the service's.
constexpr qint64 maximumAnswerSize = 64 * 1024;
constexpr int transferTimeoutMs = 30000;
} // namespace

MobileBarcodeScanner::MobileBarcodeScanner(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(2000);
    connect(&m_timer, &QTimer::timeout, this, &MobileBarcodeScanner::poll);
    connect(SecretStore::instance(), &SecretStore::fetched, this, [this](const QString &reference) {
        if (reference == QSettings().value(requestKeyReferenceKey()).toString())
            emit requestKeyKnown();
    });
}

MobileBarcodeScanner::~MobileBarcodeScanner()
{
    if (m_reply)
        m_reply->abort();
}

QString MobileBarcodeScanner::userIdKey()
{
    return QStringLiteral("mobile_scanner_user_id");
}

QString MobileBarcodeScanner::requestKeyReferenceKey()
{
    return QStringLiteral("mobile_scanner_request_key");
}

QString MobileBarcodeScanner::userId()
{
    QSettings settings;
    QString id = settings.value(userIdKey()).toString();
    if (id.isEmpty()) {
        id = randomText(8);
        settings.setValue(userIdKey(), id);
    }
    return id;
}

QString MobileBarcodeScanner::requestKey()
{
    QSettings settings;
    SecretStore *store = SecretStore::instance();
    const QString reference = settings.value(requestKeyReferenceKey()).toString();
    if (SecretStore::isReference(reference))
        return store->secret(reference);
    const QString key = randomText(6);
    settings.setValue(requestKeyReferenceKey(), store->store(key));
    return key;
}

QString MobileBarcodeScanner::webAppUrl()
{
    const QString address = SearchServiceConfiguration::mobileScannerService().serviceAddress;
    return address.isEmpty() ? QString() : address + QStringLiteral("/index.php");
}

bool MobileBarcodeScanner::isConfigured()
{
    return SearchServiceConfiguration::mobileScannerService().isValid();
}

bool MobileBarcodeScanner::start()
{
    if (!isConfigured())
        return false;
    if (m_running)
        return true;
    m_running = true;
    m_lastError.clear();
    poll();
    return true;
}

void MobileBarcodeScanner::stop()
{
    m_running = false;
    m_timer.stop();
    if (m_reply)
        m_reply->abort();
}

QStringList MobileBarcodeScanner::codesOf(const QByteArray &answer)
{
    QStringList codes;
    const QList<QByteArray> lines = answer.split('\n');
    for (const QByteArray &line : lines) {
        const QString code = BarcodeUtil::normalizedCode(QString::fromLatin1(line));
        if (!code.isEmpty())
            codes.append(code);
    }
    return codes;
}

void MobileBarcodeScanner::poll()
{
    if (!m_running || m_reply)
        return;
    const QString address = SearchServiceConfiguration::mobileScannerService().serviceAddress;
    const QString key = requestKey();
    QNetworkAccessManager *manager = m_manager;
    if (address.isEmpty() || !manager) {
        stop();
        return;
    }
    if (key.isEmpty()) {
        // The keyring has not answered yet: ask again later.
        m_timer.start();
        return;
    }
    QUrl url(address + QStringLiteral("/barcodes.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("user"), QString::fromLatin1(QUrl::toPercentEncoding(userId())));
    query.addQueryItem(QStringLiteral("crc"), QString::fromLatin1(QUrl::toPercentEncoding(key)));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        if (received > maximumAnswerSize)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
}

void MobileBarcodeScanner::onFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (m_reply == reply)
        m_reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool stopped = !m_running && reply->error() == QNetworkReply::OperationCanceledError;
    if (stopped)
        return;
    if (reply->error() == QNetworkReply::NoError && status / 100 == 2 && reply->bytesAvailable() <= maximumAnswerSize) {
        m_lastError.clear();
        const QStringList codes = codesOf(reply->readAll());
        if (!codes.isEmpty())
            emit barcodesReceived(codes);
    } else {
        // Told once until a poll succeeds again; the reply's own text would name the address.
        const QString text = status > 0 ? tr("The mobile scanning service answered with the error %1.").arg(status)
                                        : tr("The mobile scanning service can't be reached.");
        if (text != m_lastError) {
            m_lastError = text;
            emit error(text);
        }
    }
    if (m_running)
        m_timer.start();
}
