#include "searchserviceconfiguration.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// What the installation's "search_services.ini" gives the BDGest site, the movie and the music
// database and the mobile scanning service: addresses of scheme, host and port that are https
// (http only on a loopback host, as keys travel in them), a partner code of its form, an https
// registration page; every other value left out, and a service configured only with all of its
// values. The file the program ships names no account and no address of an interface gone.
class TestServiceConfiguration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void values_data();
    void values();
    void shipped();

private:
    QTemporaryDir m_dir;
};

void TestServiceConfiguration::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestServiceConfiguration::cleanupTestCase()
{
    SearchServiceConfiguration::setFilePath(QString());
}

void TestServiceConfiguration::values_data()
{
    QTest::addColumn<QByteArray>("file");
    // What is read: "BDGest", "AlloCine", "AlloCine code", "Discogs", "Discogs page".
    QTest::addColumn<QStringList>("read");
    // The services configured, of the three.
    QTest::addColumn<QStringList>("configured");
    auto site = [](const QByteArray &address) { return "[BDGest]\nSiteAddress=" + address + "\n"; };
    const QStringList bdgest{"BDGest"};
    QTest::newRow("https") << site("https://www.comics.test") << QStringList{"BDGest=https://www.comics.test"}
                           << bdgest;
    QTest::newRow("a trailing slash") << site("https://www.comics.test/")
                                      << QStringList{"BDGest=https://www.comics.test"} << bdgest;
    QTest::newRow("a port") << site("https://www.comics.test:8443")
                            << QStringList{"BDGest=https://www.comics.test:8443"} << bdgest;
    QTest::newRow("white space around") << site("  https://www.comics.test  ")
                                        << QStringList{"BDGest=https://www.comics.test"} << bdgest;
    QTest::newRow("http: keys in clear") << site("http://www.comics.test") << QStringList() << QStringList();
    QTest::newRow("http on 127.0.0.1") << site("http://127.0.0.1:8080") << QStringList{"BDGest=http://127.0.0.1:8080"}
                                       << bdgest;
    QTest::newRow("http on 127.4.5.6") << site("http://127.4.5.6") << QStringList{"BDGest=http://127.4.5.6"} << bdgest;
    QTest::newRow("http on localhost") << site("http://localhost:8080") << QStringList{"BDGest=http://localhost:8080"}
                                       << bdgest;
    QTest::newRow("http on ::1") << site("http://[::1]:8080") << QStringList{"BDGest=http://[::1]:8080"} << bdgest;
    QTest::newRow("http on 128.0.0.1") << site("http://128.0.0.1") << QStringList() << QStringList();
    QTest::newRow("http on a name beginning 127.")
        << site("http://127.0.0.1.example.test") << QStringList() << QStringList();
    QTest::newRow("a path") << site("https://www.comics.test/bdgest7") << QStringList() << QStringList();
    QTest::newRow("a query") << site("https://www.comics.test?cle=1") << QStringList() << QStringList();
    QTest::newRow("a fragment") << site("https://www.comics.test#x") << QStringList() << QStringList();
    QTest::newRow("a user") << site("https://user:secret@www.comics.test") << QStringList() << QStringList();
    QTest::newRow("another scheme") << site("ftp://www.comics.test") << QStringList() << QStringList();
    QTest::newRow("a file") << site("file:///etc") << QStringList() << QStringList();
    QTest::newRow("no scheme") << site("www.comics.test") << QStringList() << QStringList();

    auto movies = [](const QByteArray &address, const QByteArray &code) {
        return "[AlloCine]\nApiAddress=" + address + "\nPartnerCode=" + code + "\n";
    };
    QTest::newRow("movies") << movies("https://api.movies.test", "TestPartner0001")
                            << QStringList{"AlloCine=https://api.movies.test", "AlloCine code=TestPartner0001"}
                            << QStringList{"AlloCine"};
    QTest::newRow("a code too short") << movies("https://api.movies.test", "TestPartner01")
                                      << QStringList{"AlloCine=https://api.movies.test"} << QStringList();
    QTest::newRow("a code too long") << movies("https://api.movies.test", "TestPartner00001")
                                     << QStringList{"AlloCine=https://api.movies.test"} << QStringList();
    QTest::newRow("a code of other signs") << movies("https://api.movies.test", "Test-Partner-01")
                                           << QStringList{"AlloCine=https://api.movies.test"} << QStringList();
    QTest::newRow("a code without address") << movies("http://api.movies.test", "TestPartner0001")
                                            << QStringList{"AlloCine code=TestPartner0001"} << QStringList();

    auto music = [](const QByteArray &address, const QByteArray &page) {
        return "[Discogs]\nServiceAddress=" + address + "\nRegistrationUrl=" + page + "\n";
    };
    QTest::newRow("music") << music("https://api.music.test", "https://www.music.test/users/create?from=app")
                           << QStringList{"Discogs=https://api.music.test",
                                          "Discogs page=https://www.music.test/users/create?from=app"}
                           << QStringList{"Discogs"};
    QTest::newRow("a registration page in clear")
        << music("https://api.music.test", "http://www.music.test/users/create")
        << QStringList{"Discogs=https://api.music.test"} << QStringList();
    QTest::newRow("a registration page that is a script")
        << music("https://api.music.test", "javascript:alert(1)") << QStringList{"Discogs=https://api.music.test"}
        << QStringList();
    QTest::newRow("no registration page")
        << music("https://api.music.test", "") << QStringList{"Discogs=https://api.music.test"} << QStringList();
    QTest::newRow("all three") << site("https://www.comics.test") +
                                      movies("https://api.movies.test", "TestPartner0001") +
                                      music("https://api.music.test", "https://www.music.test/users/create")
                               << QStringList{"BDGest=https://www.comics.test", "AlloCine=https://api.movies.test",
                                              "AlloCine code=TestPartner0001", "Discogs=https://api.music.test",
                                              "Discogs page=https://www.music.test/users/create"}
                               << QStringList{"BDGest", "AlloCine", "Discogs"};
    auto scanner = [](const QByteArray &address) { return "[MobileScanner]\nServiceAddress=" + address + "\n"; };
    QTest::newRow("mobile scanner") << scanner("https://scan.service.test")
                                    << QStringList{"MobileScanner=https://scan.service.test"}
                                    << QStringList{"MobileScanner"};
    QTest::newRow("mobile scanner on loopback")
        << scanner("http://127.0.0.1:8080") << QStringList{"MobileScanner=http://127.0.0.1:8080"}
        << QStringList{"MobileScanner"};
    QTest::newRow("mobile scanner in clear") << scanner("http://scan.service.test") << QStringList() << QStringList();
    QTest::newRow("mobile scanner with a path")
        << scanner("https://scan.service.test/app/") << QStringList() << QStringList();
    QTest::newRow("no file") << QByteArray() << QStringList() << QStringList();
}

void TestServiceConfiguration::values()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, read);
    QFETCH(QStringList, configured);
    const QString path = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentDataTag()));
    if (!file.isEmpty()) {
        QFile ini(path);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(file);
    }
    SearchServiceConfiguration::setFilePath(path);
    QStringList found;
    auto add = [&found](const char *name, const QString &value) {
        if (!value.isEmpty())
            found << QLatin1String(name) + QLatin1Char('=') + value;
    };
    add("BDGest", SearchServiceConfiguration::bdgestService().siteAddress);
    add("AlloCine", SearchServiceConfiguration::alloCineService().apiAddress);
    add("AlloCine code", SearchServiceConfiguration::alloCineService().partnerCode);
    add("Discogs", SearchServiceConfiguration::discogsService().serviceAddress);
    add("Discogs page", SearchServiceConfiguration::discogsService().registrationUrl);
    add("MobileScanner", SearchServiceConfiguration::mobileScannerService().serviceAddress);
    QCOMPARE(found, read);
    QStringList services;
    for (const char *name : {"BDGest", "AlloCine", "Discogs", "MobileScanner"}) {
        if (SearchServiceConfiguration::isConfigured(QLatin1String(name)))
            services << QLatin1String(name);
    }
    QCOMPARE(services, configured);
}

void TestServiceConfiguration::shipped()
{
    SearchServiceConfiguration::setFilePath(QString());
    QVERIFY2(QFileInfo::exists(SearchServiceConfiguration::filePath()),
             qPrintable(SearchServiceConfiguration::filePath()));
    QStringList configured;
    QStringList retired;
    for (const char *name : {"Amazon", "BDGest", "AlloCine", "Discogs", "MobileScanner"}) {
        if (SearchServiceConfiguration::isConfigured(QLatin1String(name)))
            configured << QLatin1String(name);
        if (SearchServiceConfiguration::isRetired(QLatin1String(name)))
            retired << QLatin1String(name);
    }
    QCOMPARE(configured, QStringList());
    QCOMPARE(retired, (QStringList{"Amazon", "AlloCine", "Discogs"}));
    // Keys are the user's.
    QVERIFY(!SearchServiceConfiguration::amazonAccount().isValid());
    QSettings file(SearchServiceConfiguration::filePath(), QSettings::IniFormat);
    for (const QString &key : file.allKeys()) {
        const QString name = key.section(QLatin1Char('/'), 1);
        QVERIFY2(!QStringList({"Key", "SecretKey", "AccountId", "PartnerCode"}).contains(name), qPrintable(key));
        QVERIFY2(!name.startsWith(QLatin1String("AssociateTags")), qPrintable(key));
    }
}

QTEST_MAIN(TestServiceConfiguration)
#include "tst_serviceconfiguration.moc"
