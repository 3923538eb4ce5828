#ifndef MOBILEBARCODESCANNER_H
#define MOBILEBARCODESCANNER_H

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QNetworkReply;

// The mobile scanning service: the user scans codes with a phone's web application, and the
// program fetches them from the service while its scan button is on. The service knows this
// installation by userId(), and answers only requests that carry requestKey() as "crc".
//
// While running, one request at a time goes to "<service>/barcodes.php?user=<id>&crc=<key>",
// then the next one an interval after its answer; every line of an answer that is a code comes
// out once through barcodesReceived. The request's address holds the key: it is never logged,
// and the error texts never name it.
class MobileBarcodeScanner : public QObject
{
    Q_OBJECT
public:
    explicit MobileBarcodeScanner(QObject *parent = nullptr);
    ~MobileBarcodeScanner() override;

    // The installation's identifier, made once and kept in the platform settings store.
    static QString userId();
    // The request key, made once at random and kept in the keyring; empty while the keyring
    // has not given it back yet (requestKeyKnown() then says so when it has).
    static QString requestKey();
    // The address of the phone's web application: the service's followed by "index.php";
    // empty when the installation names no service.
    static QString webAppUrl();
    static bool isConfigured();
    // The platform settings keys of the identifier and of the key's keyring reference.
    static QString userIdKey();
    static QString requestKeyReferenceKey();

    // Requests go through this manager; without one nothing is polled.
    void setNetworkAccessManager(QNetworkAccessManager *manager) { m_manager = manager; }
    // Milliseconds between an answer and the next request (2000 by default).
    void setInterval(int milliseconds) { m_timer.setInterval(milliseconds); }
    int interval() const { return m_timer.interval(); }

    bool isRunning() const { return m_running; }
    // False, and nothing runs, when the service is not configured.
    bool start();
    void stop();

    // The service's answer as codes: one per line, each normalised; other lines dropped.
    static QStringList codesOf(const QByteArray &answer);

signals:
    void barcodesReceived(const QStringList &codes);
    // A request failed; the scanner goes on polling.
    void error(const QString &text);
    // The keyring gave the request key back.
    void requestKeyKnown();

private:
    void poll();
    void onFinished(QNetworkReply *reply);

    QPointer<QNetworkAccessManager> m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    bool m_running = false;
    QString m_lastError;
};

#endif // MOBILEBARCODESCANNER_H
