#include "applicationsettings.h"
#include "appversionmanager.h"
#include "dialoganswerer.h"
#include "loopbackhttpserver.h"
#include "modaldriver.h"
#include "testsupport.h"
#include "uiupdate.h"
#include "updatedownload.h"
#include "urlregistry.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The update check against a web server on loopback: what each answer shows, that one check
// runs at a time, and what a hostile or broken server gets.
class TestAppVersionManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void answers_data();
    void answers();
    void oneCheckAtATime();
    void addressStampedByTheHour();
    void transport_data();
    void transport();
    void notConfigured_data();
    void notConfigured();
    void injectedManagerCarriesEveryDownload();

private:
    struct Seen {
        QStringList dialogs;
        QString message;
        bool downloadEnabled = false;
    };
    // Runs one check, answering the update dialog as told; what it showed.
    Seen check(bool interactive, bool accept = false);
    void install(const QString &number);

    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<LoopbackHttpServer> m_server;
    QTemporaryDir m_versions;
    DialogAnswerer *m_answers = nullptr;
};

namespace
{
// Counts the requests made through it.
class CountingManager : public QNetworkAccessManager
{
public:
    QStringList paths;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        paths << request.url().path();
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

QByteArray entry(const QString &number, const QString &edition = QString(), const QString &os = QString())
{
    return QStringLiteral("<OBJECT><edition val=\"%1\"/><auto_notification val=\"false\"/><os val=\"%2\"/>"
                          "<number val=\"%3\"/><url val=\"https://127.0.0.1/get/%3\"/></OBJECT>")
        .arg(edition, os, number)
        .toUtf8();
}

QByteArray list(const QByteArray &entries, const QByteArray &root = "version")
{
    return "<?xml version=\"1.0\"?><" + root + "><version_list>" + entries + "</version_list></" + root + ">";
}

QByteArray entityBomb()
{
    QByteArray doctype = "<!DOCTYPE version [<!ENTITY a0 \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\">";
    for (int i = 1; i < 12; ++i)
        doctype += QStringLiteral("<!ENTITY a%1 \"&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;\">")
                       .arg(i)
                       .arg(i - 1)
                       .toLatin1();
    doctype += "]>";
    return "<?xml version=\"1.0\"?>" + doctype +
           "<version><version_list><OBJECT><number val=\"9.0.0\"/><url val=\"&a11;\"/></OBJECT></version_list>"
           "</version>";
}

const QString versionPath = QStringLiteral("/resources/version.xml");
const QString changesPath = QStringLiteral("/resources/changes_en.html");
} // namespace

void TestAppVersionManager::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    QVERIFY(m_versions.isValid());
    QVERIFY(LoopbackHttpServer::trustCertificate(QStringLiteral("loopback")));
    UpdateDownload::setTransferTimeout(1000);
}

void TestAppVersionManager::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    QSettings().clear();
    m_server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(m_server->listen());
    m_server->route(changesPath, LoopbackHttpServer::content("<p>changes marker</p>", "text/html"));
    UrlRegistry::setUrl(QStringLiteral("version_xml"), m_server->url(versionPath).toString());
    UrlRegistry::setUrl(QStringLiteral("change_log"), m_server->url(changesPath).toString());
    AppVersionManager::setVersionFolder(m_versions.path());
    install(QStringLiteral("1.2.7"));
    m_answers = new DialogAnswerer;
}

void TestAppVersionManager::cleanup()
{
    delete m_answers;
    m_answers = nullptr;
    m_server.reset();
    AppVersionManager::setVersionFolder(QString());
    UrlRegistry::setUrl(QStringLiteral("version_xml"), QString());
    UrlRegistry::setUrl(QStringLiteral("change_log"), QString());
}

void TestAppVersionManager::install(const QString &number)
{
    const QString path = m_versions.filePath(QStringLiteral("version.xml"));
    QFile::remove(path);
    AppVersionManager::setVersionFolder(m_versions.path());
    if (number.isEmpty())
        return;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(list(entry(number, QStringLiteral("premium_edition"), QStringLiteral("linux"))));
}

TestAppVersionManager::Seen TestAppVersionManager::check(bool interactive, bool accept)
{
    Seen seen;
    ModalDriver modals(10000);
    modals.queue([&seen, accept](QWidget *dialog) {
        auto *update = qobject_cast<UIUpdate *>(dialog);
        if (update) {
            seen.message = update->form().lMessage->text();
            seen.downloadEnabled = update->form().dbbButtons->button(QDialogButtonBox::Ok)->isEnabled();
        }
        if (accept && update)
            ModalDriver::clickOk(dialog);
        else
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    AppVersionManager manager;
    QSignalSpy finished(&manager, &AppVersionManager::checkFinished);
    manager.checkForUpdates(interactive);
    if (finished.isEmpty())
        finished.wait(10000);
    seen.dialogs = modals.seen();
    return seen;
}

void TestAppVersionManager::answers_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("remote");
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<QString>("dialogMessage");
    QTest::addColumn<bool>("downloadEnabled");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("checkupStored");

    const QString newer = QStringLiteral("A new version is available (%1).");
    const QString same = QStringLiteral("You own the last version of the application!");
    const QString unreachable = QStringLiteral("Can't contact update server !");
    const QString incomparable = QStringLiteral("The versions could not be compared.");
    const QByteArray remote130 = list(entry("1.3.0"));

    QTest::newRow("newer, silent") << "1.2.7" << 200 << remote130 << false << newer.arg("1.3.0") << true << QString()
                                   << true;
    QTest::newRow("newer, asked") << "1.2.7" << 200 << remote130 << true << newer.arg("1.3.0") << true << QString()
                                  << true;
    QTest::newRow("same, silent") << "1.2.7" << 200 << list(entry("1.2.7")) << false << QString() << false << QString()
                                  << true;
    QTest::newRow("same, asked") << "1.2.7" << 200 << list(entry("1.2.7")) << true << same << false << QString()
                                 << true;
    QTest::newRow("older remote, asked") << "1.2.7" << 200 << list(entry("1.2.6")) << true << same << false << QString()
                                         << true;
    QTest::newRow("numbers, not text") << "1.9.5" << 200 << list(entry("1.10.0")) << false << newer.arg("1.10.0")
                                       << true << QString() << true;
    QTest::newRow("other edition skipped")
        << "1.2.7" << 200 << list(entry("9.0.0", "free_edition") + entry("1.4.0", "premium_edition")) << false
        << newer.arg("1.4.0") << true << QString() << true;
    QTest::newRow("other system skipped") << "1.2.7" << 200 << list(entry("9.0.0", QString(), "win") + entry("1.5.0"))
                                          << false << newer.arg("1.5.0") << true << QString() << true;
    QTest::newRow("four parts, silent") << "1.2.7" << 200 << list(entry("1.2.7.1")) << false << QString() << false
                                        << QString() << false;
    QTest::newRow("four parts, asked") << "1.2.7" << 200 << list(entry("1.2.7.1")) << true << QString() << false
                                       << incomparable << false;
    QTest::newRow("nothing installed, asked")
        << QString() << 200 << remote130 << true << QString() << false << incomparable << false;
    QTest::newRow("another root, silent")
        << "1.2.7" << 200 << list(entry("1.3.0"), "versions") << false << QString() << false << QString() << false;
    QTest::newRow("another root, asked") << "1.2.7" << 200 << list(entry("1.3.0"), "versions") << true << QString()
                                         << false << unreachable << false;
    QTest::newRow("empty body, asked") << "1.2.7" << 200 << QByteArray() << true << QString() << false << unreachable
                                       << false;
    QTest::newRow("error status, asked") << "1.2.7" << 500 << remote130 << true << QString() << false << unreachable
                                         << false;
    QTest::newRow("entity bomb, asked") << "1.2.7" << 200 << entityBomb() << true << QString() << false << unreachable
                                        << false;
    QTest::newRow("entity opening elements, asked")
        << "1.2.7" << 200 << TestSupport::readData(QStringLiteral("xmlmapping/doctype-entity-nesting.xml")) << true
        << QString() << false << unreachable << false;
    const QByteArray large(list(entry("1.3.0")) + QByteArray(5 * 1024 * 1024, ' '));
    QTest::newRow("5 MiB body, asked") << "1.2.7" << 200 << large << true << QString() << false
                                       << "The update server's version list is larger than 1 MiB and was not read."
                                       << false;
    QTest::newRow("5 MiB body, silent") << "1.2.7" << 200 << large << false << QString() << false << QString() << false;
}

void TestAppVersionManager::answers()
{
    QFETCH(QString, installed);
    QFETCH(int, status);
    QFETCH(QByteArray, remote);
    QFETCH(bool, interactive);
    QFETCH(QString, dialogMessage);
    QFETCH(bool, downloadEnabled);
    QFETCH(QString, told);
    QFETCH(bool, checkupStored);
    install(installed);
    LoopbackHttpServer::Reply reply = LoopbackHttpServer::content(remote, "text/xml");
    reply.status = status;
    m_server->route(versionPath, reply);

    QElapsedTimer clock;
    clock.start();
    const Seen seen = check(interactive);
    QCOMPARE(m_server->requestCount(versionPath), 1);
    QCOMPARE(seen.dialogs, dialogMessage.isEmpty() ? QStringList() : QStringList{"UIUpdate"});
    QCOMPARE(seen.message, dialogMessage);
    QCOMPARE(seen.downloadEnabled, downloadEnabled);
    QCOMPARE(m_answers->messageTexts(), told.isEmpty() ? QStringList() : QStringList{told});
    const QDateTime checkup = ApplicationSettings::instance()->lastVersionCheckup();
    QCOMPARE(checkup.isValid(), checkupStored);
    if (checkupStored)
        QVERIFY(qAbs(checkup.secsTo(QDateTime::currentDateTime())) < 60);
}

void TestAppVersionManager::oneCheckAtATime()
{
    LoopbackHttpServer::Reply never = LoopbackHttpServer::content(list(entry("1.3.0")), "text/xml");
    never.delivery = LoopbackHttpServer::Reply::Delivery::NeverFinishes;
    m_server->route(versionPath, never);
    AppVersionManager manager;
    QSignalSpy finished(&manager, &AppVersionManager::checkFinished);
    manager.checkForUpdates(true);
    manager.checkForUpdates(true);
    QVERIFY(manager.isChecking());
    // A reply that never ends is ended by the time bound, and told as an unreachable server.
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(m_server->requestCount(versionPath), 1);
    QVERIFY(!manager.isChecking());
    QCOMPARE(m_answers->messageTexts(), QStringList{"Can't contact update server !"});

    // Once it ended, the next check asks again.
    m_server->route(versionPath, LoopbackHttpServer::content(list(entry("1.2.7")), "text/xml"));
    manager.checkForUpdates(false);
    QVERIFY(finished.wait(10000));
    QCOMPARE(m_server->requestCount(versionPath), 2);
}

void TestAppVersionManager::addressStampedByTheHour()
{
    const QDateTime moment(QDate(2026, 3, 5), QTime(9, 41, 7));
    QCOMPARE(UpdateDownload::stampedUrl(QStringLiteral("https://example.org/resources/version.xml"), moment),
             QUrl(QStringLiteral("https://example.org/resources/version.xml?t=05.03.2026_09")));

    m_server->route(versionPath, LoopbackHttpServer::content(list(entry("1.2.7")), "text/xml"));
    check(false);
    QCOMPARE(m_server->requests().size(), 1);
    const QRegularExpression stamp(QStringLiteral("^/resources/version\\.xml\\?t=\\d\\d\\.\\d\\d\\.\\d{4}_\\d\\d$"));
    QVERIFY2(stamp.match(m_server->requests().first()).hasMatch(), qPrintable(m_server->requests().first()));
}

void TestAppVersionManager::transport_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("reached");

    QTest::newRow("redirect on the same scheme") << "redirect" << true;
    QTest::newRow("redirect from https to http") << "downgrade" << false;
    QTest::newRow("trusted certificate") << "trusted" << true;
    QTest::newRow("untrusted certificate") << "untrusted" << false;
}

void TestAppVersionManager::transport()
{
    QFETCH(QString, kind);
    QFETCH(bool, reached);
    const LoopbackHttpServer::Reply newer = LoopbackHttpServer::content(list(entry("1.3.0")), "text/xml");
    LoopbackHttpServer secure;
    if (kind == QLatin1String("redirect")) {
        m_server->route(versionPath, LoopbackHttpServer::redirect(m_server->url("/moved/version.xml").toString()));
        m_server->route(QStringLiteral("/moved/version.xml"), newer);
    } else {
        QVERIFY(secure.listenEncrypted(kind == QLatin1String("untrusted") ? QStringLiteral("untrusted")
                                                                          : QStringLiteral("loopback")));
        UrlRegistry::setUrl(QStringLiteral("version_xml"), secure.url(versionPath).toString());
        if (kind == QLatin1String("downgrade")) {
            secure.route(versionPath, LoopbackHttpServer::redirect(m_server->url(versionPath).toString()));
            m_server->route(versionPath, newer);
        } else {
            secure.route(versionPath, newer);
        }
    }
    const Seen seen = check(true);
    QCOMPARE(seen.message, reached ? QStringLiteral("A new version is available (1.3.0).") : QString());
    QCOMPARE(m_answers->messageTexts(),
             reached ? QStringList() : QStringList{QStringLiteral("Can't contact update server !")});
    if (kind == QLatin1String("downgrade"))
        QCOMPARE(m_server->requestCount(versionPath), 0);
}

void TestAppVersionManager::notConfigured_data()
{
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("silent") << false << QStringList();
    QTest::newRow("asked") << true << QStringList{"The update check is not configured in this installation."};
}

void TestAppVersionManager::notConfigured()
{
    QFETCH(bool, interactive);
    QFETCH(QStringList, told);
    UrlRegistry::setUrl(QStringLiteral("version_xml"), QString());
    const Seen seen = check(interactive);
    QVERIFY(seen.dialogs.isEmpty());
    QCOMPARE(m_answers->messageTexts(), told);
    QCOMPARE(m_server->requestCount(), 0);
}

void TestAppVersionManager::injectedManagerCarriesEveryDownload()
{
    m_server->route(versionPath, LoopbackHttpServer::content(list(entry("1.3.0")), "text/xml"));
    ModalDriver modals(10000);
    UIUpdate *shown = nullptr;
    QString details;
    modals.queue([&](QWidget *dialog) {
        shown = qobject_cast<UIUpdate *>(dialog);
        // The change log the dialog asked for is shown before it is answered.
        QTRY_VERIFY(shown && !shown->isLoading());
        details = shown->form().teDetails->toPlainText();
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    AppVersionManager manager;
    auto *counting = new CountingManager;
    manager.setNetworkAccessManager(counting);
    QSignalSpy finished(&manager, &AppVersionManager::checkFinished);
    manager.checkForUpdates(false);
    QVERIFY(finished.wait(10000));
    QVERIFY(shown);
    QCOMPARE(details, QStringLiteral("changes marker"));
    // The list, then the change log (asked for by the dialog as it is made, then again by the
    // check, which drops the first): the dialog's fetches go through the same manager.
    QCOMPARE(counting->paths, (QStringList{versionPath, changesPath, changesPath}));

    // Once the injected manager is gone, the check makes one of its own.
    delete counting;
    m_server->route(versionPath, LoopbackHttpServer::content(list(entry("1.2.7")), "text/xml"));
    manager.checkForUpdates(false);
    QVERIFY(finished.wait(10000));
    QCOMPARE(m_server->requestCount(versionPath), 2);
}

QTEST_MAIN(TestAppVersionManager)
#include "tst_appversionmanager.moc"
