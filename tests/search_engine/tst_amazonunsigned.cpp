/*
 * Runs the driver where HMAC-SHA256 is unavailable and checks both ends of the failure.
 * nothingSigned() calls queryData() directly and looks at the body and the error text for each
 * kind of search; postedEmpty() makes a whole search against an encrypted loopback server and
 * looks at what arrived there. driver() supplies a key and a secret key, so that missing
 * credentials can't be the cause. initTestCase() first makes sure that the process really is in
 * this state.
 */
#include "amazonsearchdriver.h"
#include "loopbackhttpserver.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtCrypto>
#include <QtTest>

// The Amazon driver in a process that never set up the signing library (no QCA initializer):
// nothing is signed, the user is told which search could not be made, and the request the
// framework still posts carries an empty body, so no key leaves the program.
class TestAmazonUnsigned : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nothingSigned_data();
    void nothingSigned();
    void postedEmpty();

private:
    std::unique_ptr<AmazonSearchDriver> driver();
    QNetworkAccessManager m_manager;
};

using Query = AbstractSearchDriver::Query;

void TestAmazonUnsigned::initTestCase()
{
    // A QCA initializer anywhere in the process could make signing work, and the tests below would
    // then check nothing of the unsigned case.
    QVERIFY(!QCA::isSupported("hmac(sha256)"));
    QVERIFY(LoopbackHttpServer::trustCertificate(QStringLiteral("loopback")));
}

std::unique_ptr<AmazonSearchDriver> TestAmazonUnsigned::driver()
{
    auto made = std::make_unique<AmazonSearchDriver>();
    // The manager is a member of the test object and so outlives the drivers, which are local to
    // each test.
    made->setNetworkAccessManager(&m_manager);
    made->setTransferTimeout(20000);
    made->setValues({{QStringLiteral("Key"), QStringLiteral("AKIDEXAMPLE")},
                     {QStringLiteral("SecretKey"), QStringLiteral("secret")}});
    return made;
}

void TestAmazonUnsigned::nothingSigned_data()
{
    QTest::addColumn<int>("searchType");
    QTest::addColumn<QVariant>("keyword");
    QTest::addColumn<QString>("error");
    // Keywords are joined with a space for a text search and with a comma and a space for
    // barcodes.
    QTest::newRow("text search") << 1 << QVariant(QStringList{"Dune", "Messiah"})
                                 << "Can't search product with text: Dune Messiah";
    QTest::newRow("barcode lookup") << 0 << QVariant(QStringList{"9782266233200", "9782221252055"})
                                    << "Can't search product with EANs: 9782266233200, 9782221252055";
}

void TestAmazonUnsigned::nothingSigned()
{
    QFETCH(int, searchType);
    QFETCH(QVariant, keyword);
    QFETCH(QString, error);
    auto made = driver();
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    // Has to be announced before the call. An announced message that doesn't come fails the test,
    // so this also checks that the warning is given.
    QTest::ignoreMessage(QtWarningMsg, "hmac(sha256) not supported!");
    const QByteArray body = made->queryData({{AbstractSearchDriver::SearchTypeKey, searchType},
                                             {AbstractSearchDriver::KeywordKey, keyword},
                                             {AbstractSearchDriver::ThematicKey, QStringLiteral("book")}});
    QVERIFY(body.isEmpty());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(), error);
    QVERIFY(AmazonSearchDriver::hmacSha256("Jefe", "what do ya want for nothing?").isEmpty());
}

void TestAmazonUnsigned::postedEmpty()
{
    LoopbackHttpServer server;
    QVERIFY(server.listenEncrypted(QStringLiteral("loopback")));
    server.route(QStringLiteral("/onca/soap"),
                 LoopbackHttpServer::content(
                     TestSupport::readData(QStringLiteral("search_engine/amazon/reply-error.xml")), "text/xml"));
    auto made = driver();
    // Sends requests for France to the local server; the query below has to name that same country
    // to get there.
    made->setCountryHosts({{QLocale::France, server.hostAndPort()}});
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    QTest::ignoreMessage(QtWarningMsg, "hmac(sha256) not supported!");
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^virtual void AbstractSearchDriver::handleSearchError")));
    const AbstractSearchResult::List results = made->search({{AbstractSearchDriver::SearchTypeKey, 1},
                                                             {AbstractSearchDriver::KeywordKey, QStringLiteral("Dune")},
                                                             {AbstractSearchDriver::CountryKey, int(QLocale::France)}});
    QVERIFY(results.isEmpty());
    // One request does go out although signing failed; its empty body is what matters.
    QCOMPARE(server.received().size(), 1);
    QVERIFY(server.received().first().body.isEmpty());
    // The driver's own message, then the service's refusal of the empty request.
    QCOMPARE(errors.count(), 2);
    QCOMPARE(errors.at(0).first().toString(), QStringLiteral("Can't search product with text: Dune"));
    QCOMPARE(errors.at(1).first().toString(), QStringLiteral("The request signature does not match."));
}

QTEST_MAIN(TestAmazonUnsigned)
#include "tst_amazonunsigned.moc"
