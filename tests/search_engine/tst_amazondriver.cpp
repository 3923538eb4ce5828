/*
 * Checks the Amazon driver by building queries, letting it make their SOAP messages and HTTP
 * requests, and comparing these with expected lists. Slots ending in _data fill rows, and QtTest
 * then runs the slot of the same name once per row. The helpers in the unnamed namespace work in
 * pairs: query() makes the input, searchRequest() and lookupRequest() make the expected
 * parameters, and readMessage() turns the driver's bytes back into comparable strings. The slots
 * share the service configuration file that initTestCase() writes and selects, so a slot that
 * selects another must put it back before it can fail. The last two slots send searches to a local
 * TLS server.
 */
#include "amazonsearchdriver.h"
#include "loopbackhttpserver.h"
#include "searchserviceconfiguration.h"
#include "soapmessage.h"
#include "testsupport.h"

#include <QDomDocument>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtCrypto>
#include <QtTest>

using Query = AbstractSearchDriver::Query;

// The Amazon driver's requests: the signed SOAP message of a text search or a barcode lookup,
// read back element by element, its signature recomputed, the request's address and headers,
// the tables of the constructor and the installation's addresses; then whole searches over
// TLS to a loopback server the test trusts, and to one it does not.
class TestAmazonDriver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void messages_data();
    void messages();
    void signature_data();
    void signature();
    void rfc4231();
    void tables();
    void fieldPaths_data();
    void fieldPaths();
    void fixedAnswers();
    void pixmapUrl_data();
    void pixmapUrl();
    void configuration_data();
    void configuration();
    void wire_data();
    void wire();
    void untrustedCertificate();

private:
    // messages() looks for the default key's text in the body to show that the key never travels,
    // so a new default here needs the same change there.
    std::unique_ptr<AmazonSearchDriver> driver(const QString &secretKey = QStringLiteral("secret"));

    // QCA needs an Initializer alive for as long as it is used. As a member it outlives the
    // drivers, which are local to the slots.
    QCA::Initializer m_signing;
    // Holds the .ini files of the tests and deletes them when the test object is destroyed.
    QTemporaryDir m_dir;
    // Path of the file written by initTestCase(), kept so that configuration() can select it again
    // after each row.
    QString m_configuration;
    // Lent to the drivers by address. They are destroyed at the end of their slot, before this
    // member.
    QNetworkAccessManager m_manager;
};

namespace
{

// The configured base plus a path ending in the API version. The base for this one is configured
// without a final slash and the one for securityNs with it, so the two constants together check
// that joining gives exactly one slash either way.
const QString messageNs = QStringLiteral("https://ecs.service.test/AWSECommerceService/2011-08-01");
const QString securityNs = QStringLiteral("https://security.service.test/doc/2007-01-01/");
const QString responseGroups = QStringLiteral("ItemAttributes,Images,Tracks,EditorialReview,BrowseNodes");

// The doubled backslash puts a single one in the file, as in Hosts\225. The numbers are
// QLocale::Country values: fixedAnswers() and configuration() show 225 as the United States, 82 as
// Germany and 74 as France. 225 has the tag tag-us here, although the United States row of
// messages_data() expects an empty AssociateTag.
const QByteArray testConfiguration = "[Amazon]\n"
                                     "MessageNamespaceBase=https://ecs.service.test\n"
                                     "SecurityNamespaceBase=https://security.service.test/\n"
                                     "SoapActionBase=https://soap.service.test\n"
                                     "Hosts\\225=us.service.test\n"
                                     "Hosts\\224=uk.service.test\n"
                                     "Hosts\\82=de.service.test\n"
                                     "Hosts\\108=jp.service.test\n"
                                     "Hosts\\74=fr.service.test\n"
                                     "Hosts\\38=ca.service.test\n"
                                     "Hosts\\44=cn.service.test\n"
                                     "Hosts\\106=it.service.test\n"
                                     "AssociateTags\\82=tag-de\n"
                                     "AssociateTags\\224=tag-uk\n"
                                     "AssociateTags\\74=tag-fr\n"
                                     "AssociateTags\\225=tag-us\n";

// Builds a driver query, by default for France, which has both a host and a tag in
// testConfiguration.
Query query(int searchType, const QVariant &keyword, const QString &thematic, const QVariant &criteria = QVariant(),
            const QVariant &page = QVariant(), int country = QLocale::France)
{
    Query q{{AbstractSearchDriver::SearchTypeKey, searchType},
            {AbstractSearchDriver::ThematicKey, thematic},
            {AbstractSearchDriver::CountryKey, country}};
    // An invalid QVariant leaves its key out of the map, which lets rows tell "not given" from
    // "given but empty". QVariant() as criteria adds no key, while an empty QSet is a valid value
    // and does add one.
    if (keyword.isValid())
        q.insert(AbstractSearchDriver::KeywordKey, keyword);
    if (criteria.isValid())
        q.insert(AbstractSearchDriver::CriteriaKey, criteria);
    if (page.isValid())
        q.insert(AbstractSearchDriver::PageKey, page);
    return q;
}

// Names the child elements in document order, with "?" before those outside namespaceUri. One list
// comparison thus checks names, order and namespace together: a Service element without a
// namespace comes out as "?Service". Text and comments between the elements are skipped.
QStringList children(const QDomElement &parent, const QString &namespaceUri)
{
    QStringList names;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << (e.namespaceURI() == namespaceUri ? e.localName() : QStringLiteral("?") + e.tagName());
    return names;
}

// "Name=text" of each child, all of no namespace.
QStringList parameters(const QDomElement &parent)
{
    QStringList list;
    // A child that does have a namespace comes out as "{uri}Name=text", so it can't equal an
    // expected "Name=text" entry and the comparison fails showing the stray namespace.
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        list << (e.namespaceURI().isEmpty() ? QString() : QStringLiteral("{%1}").arg(e.namespaceURI())) +
                    e.localName() + QLatin1Char('=') + e.text();
    return list;
}

// The parts of a request that the tests compare. The direct parameters of the operation go into
// arguments, those inside its Request element into request; headerKey, timestamp and signature
// come from the SOAP header.
struct Message {
    QString operation;
    QStringList arguments;
    QStringList request;
    QString headerKey;
    QString timestamp;
    QString signature;
};

// The message read back with namespaces; the failures of its frame are QtTest's.
bool readMessage(const QByteArray &body, Message *message)
{
    // Fills message step by step and returns false at the first part of the frame that doesn't
    // fit, so its content counts only when the result is true.
    QDomDocument document;
    QString error;
    // The true turns on namespace processing. Without it namespaceURI() and localName() would give
    // nothing to compare.
    if (!document.setContent(body, true, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    const QString soap = SoapMessage::envelopeNamespace();
    const QDomElement envelope = document.documentElement();
    // Body is expected before Header. The steps below rely on that order: they take the body as
    // the first child and the header as its next sibling.
    if (envelope.namespaceURI() != soap || envelope.localName() != QLatin1String("Envelope") ||
        children(envelope, soap) != QStringList{"Body", "Header"})
        return false;
    const QDomElement bodyElement = envelope.firstChildElement();
    // Only the number of operations is settled here. The name is handed back in message->operation
    // for the caller to compare.
    if (children(bodyElement, messageNs).size() != 1)
        return false;
    QDomElement operation = bodyElement.firstChildElement();
    message->operation = operation.localName();
    // The first three have no namespace and Request is in messageNs. This also guarantees that
    // lastChildElement() below is the Request element.
    if (children(operation, messageNs) != QStringList{"?AWSAccessKeyId", "?Service", "?Operation", "Request"})
        return false;
    const QDomElement request = operation.lastChildElement();
    // Taken out so that parameters(operation) lists just the three direct ones; otherwise a fourth
    // entry would hold the whole text of Request. The request handle stays usable, since
    // QDomElement refers to a shared node that removal doesn't destroy.
    operation.removeChild(request);
    message->arguments = parameters(operation);
    message->request = parameters(request);
    const QDomElement header = bodyElement.nextSiblingElement();
    // The order matters again, because the three values are then picked by position: first, second
    // and last.
    if (children(header, securityNs) != QStringList{"AWSAccessKeyId", "Timestamp", "Signature"})
        return false;
    message->headerKey = header.firstChildElement().text();
    message->timestamp = header.firstChildElement().nextSiblingElement().text();
    message->signature = header.lastChildElement().text();
    return true;
}

// Expected parameters of a text search, in the order of the message. The keyword or criteria
// entries passed in rest come after ResponseGroup, so a driver that wrote them earlier would fail.
QStringList searchRequest(const QString &tag, const QString &index, int page, const QStringList &rest)
{
    return QStringList{"AssociateTag=" + tag,
                       "Version=2011-08-01",
                       "Condition=All",
                       "MerchantId=All",
                       "SearchIndex=" + index,
                       "ItemPage=" + QString::number(page),
                       "ResponseGroup=" + responseGroups} +
           rest;
}

// Expected parameters of a barcode lookup. Unlike a search it has no ItemPage, and IdType and
// ItemId take the place of the keyword entries.
QStringList lookupRequest(const QString &tag, const QString &idType, const QString &index, const QString &ids)
{
    return QStringList{
        "AssociateTag=" + tag, "Version=2011-08-01",   "Condition=All", "MerchantId=All",
        "IdType=" + idType,    "SearchIndex=" + index, "ItemId=" + ids, "ResponseGroup=" + responseGroups};
}

// Makes distinct 13-digit numbers by filling the last two places: 0 gives 9782000000000 and 9
// gives 9782000000009. The width of two holds for up to 100 entries. No check digit is worked out,
// so the numbers serve for counting and joining, not as real ISBNs.
QStringList barcodes(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("97820000000%1").arg(i, 2, 10, QLatin1Char('0'));
    return list;
}

} // namespace

void TestAmazonDriver::initTestCase()
{
    // HMAC support comes from a QCA provider plugin that may be absent at run time. When a check
    // in initTestCase() fails, QtTest doesn't run the test slots, so a missing plugin shows up
    // here once and not as many wrong signatures.
    QVERIFY(QCA::isSupported("hmac(sha256)"));
    QVERIFY(m_dir.isValid());
    m_configuration = m_dir.filePath(QStringLiteral("search_services.ini"));
    QFile file(m_configuration);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(testConfiguration);
    // Closing writes out what QFile still buffers, so the file is complete before it is selected
    // as the configuration.
    file.close();
    SearchServiceConfiguration::setFilePath(m_configuration);
    // wire() needs this certificate to be trusted. The one named "untrusted" is left out, which is
    // what untrustedCertificate() depends on.
    QVERIFY(LoopbackHttpServer::trustCertificate(QStringLiteral("loopback")));
}

void TestAmazonDriver::cleanupTestCase()
{
    // The selected path lies in m_dir, which is deleted along with the test object.
    SearchServiceConfiguration::setFilePath(QString());
}

std::unique_ptr<AmazonSearchDriver> TestAmazonDriver::driver(const QString &secretKey)
{
    // A new driver per call keeps the country hosts and page count set by one slot from reaching
    // the next.
    auto made = std::make_unique<AmazonSearchDriver>();
    made->setNetworkAccessManager(&m_manager);
    made->setTransferTimeout(20000);
    // Key comes back as AWSAccessKeyId in both the body and the header of the message. SecretKey
    // shows only through the signature, and AccountId is in none of the lists readMessage()
    // returns.
    made->setValues({{QStringLiteral("Key"), QStringLiteral("AKIDEXAMPLE")},
                     {QStringLiteral("SecretKey"), secretKey},
                     {QStringLiteral("AccountId"), QStringLiteral("1234-5678-9012")}});
    return made;
}

void TestAmazonDriver::messages_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<QString>("operation");
    // Empty: no body.
    QTest::addColumn<QStringList>("request");
    QTest::addColumn<QString>("host");

    const QString search = QStringLiteral("ItemSearch");
    const QString lookup = QStringLiteral("ItemLookup");
    // Page 0 is sent as ItemPage 1, the same as when no page is given in the next row. A later row
    // shows that -2 is passed on as it is, so this is a default and not a lower limit.
    QTest::newRow("text, book, page 0, France")
        << query(1, "Dune", "book", QVariant(), 0) << search << searchRequest("tag-fr", "Books", 1, {"Keywords=Dune"})
        << "fr.service.test";
    QTest::newRow("no page") << query(1, "Dune", "book") << search
                             << searchRequest("tag-fr", "Books", 1, {"Keywords=Dune"}) << "fr.service.test";
    // A QSet has no fixed order, so sorting is what makes the message repeatable. With a
    // QStringList, as in the next row, the caller's order is kept.
    QTest::newRow("a set of criteria goes sorted")
        << query(1, "Dune", "book", QVariant::fromValue(QSet<QString>{"Title", "Author"})) << search
        << searchRequest("tag-fr", "Books", 1, {"Author=Dune", "Title=Dune"}) << "fr.service.test";
    QTest::newRow("a list of criteria keeps its order")
        << query(1, "Dune", "book", QStringList{"Title", "Author"}) << search
        << searchRequest("tag-fr", "Books", 1, {"Title=Dune", "Author=Dune"}) << "fr.service.test";
    QTest::newRow("one criterion as a text")
        << query(1, "Dune", "comics", QStringLiteral("Publisher")) << search
        << searchRequest("tag-fr", "Books", 1, {"Publisher=Dune"}) << "fr.service.test";
    // Artists is a key of music and not of book, as tables() lists them, so Title is left alone in
    // the request.
    QTest::newRow("a criterion of another thematic is dropped")
        << query(1, "Dune", "book", QVariant::fromValue(QSet<QString>{"Title", "Artists"})) << search
        << searchRequest("tag-fr", "Books", 1, {"Title=Dune"}) << "fr.service.test";
    // None of the four is a criterion of book. The lower-case title shows that keys are matched by
    // exact case. With nothing left the driver falls back to one Keywords entry, just as it does
    // for the empty set below.
    QTest::newRow("keys that are no criterion: keywords")
        << query(1, "Dune", "book", QStringList{"<Evil/>", "Keywords", "", "title"}) << search
        << searchRequest("tag-fr", "Books", 1, {"Keywords=Dune"}) << "fr.service.test";
    QTest::newRow("an empty set: keywords")
        << query(1, "Dune", "book", QVariant::fromValue(QSet<QString>())) << search
        << searchRequest("tag-fr", "Books", 1, {"Keywords=Dune"}) << "fr.service.test";
    // The words of a list are joined by a space into one value.
    QTest::newRow("two words, page 3") << query(1, QStringList{"A", "B"}, "book", QVariant(), 3) << search
                                       << searchRequest("tag-fr", "Books", 3, {"Keywords=A B"}) << "fr.service.test";
    QTest::newRow("a negative page stays")
        << query(1, "Dune", "book", QVariant(), -2) << search << searchRequest("tag-fr", "Books", -2, {"Keywords=Dune"})
        << "fr.service.test";
    // The thematic, unlike the criterion keys, is matched without regard to case, both for the
    // index and for the criteria it allows.
    QTest::newRow("BOOK in capitals") << query(1, "Dune", "BOOK", QStringList{"Author"}) << search
                                      << searchRequest("tag-fr", "Books", 1, {"Author=Dune"}) << "fr.service.test";
    // The text contains quotes, an entity and the end mark of a CDATA section. Since the message
    // is parsed before comparing, the row passes only if the driver escaped it so that the same
    // characters come back and no element is added.
    QTest::newRow("markup in the keyword is text")
        << query(1, QStringLiteral("<a href=\"x\">&amp;</a> ]]>"), "video", QStringList{"Director"}) << search
        << searchRequest("tag-fr", "Video", 1, {"Director=<a href=\"x\">&amp;</a> ]]>"}) << "fr.service.test";
    // The country selects the tag and the host together, here tag-de and de.service.test.
    QTest::newRow("music, Germany") << query(1, "Nevermind", "music", QStringList{"MusicLabel"}, 2, QLocale::Germany)
                                    << search << searchRequest("tag-de", "Music", 2, {"MusicLabel=Nevermind"})
                                    << "de.service.test";
    QTest::newRow("video game, United Kingdom")
        << query(1, "Odyssey", "videogame", QStringList{"Brand"}, 1, QLocale::UnitedKingdom) << search
        << searchRequest("tag-uk", "VideoGames", 1, {"Brand=Odyssey"}) << "uk.service.test";
    QTest::newRow("the United States: no tag of its own")
        << query(1, "Toy", "pop_collectible", QVariant(), 1, QLocale::UnitedStates) << search
        << searchRequest("", "Toys", 1, {"Keywords=Toy"}) << "us.service.test";
    // Spain has no entry in testConfiguration, and wine, which has no criteria of its own, is
    // searched in the index All. The message is still built, with an empty tag and an address
    // without a host.
    QTest::newRow("Spain: neither tag nor host") << query(1, "Dune", "wine", QVariant(), 1, QLocale::Spain) << search
                                                 << searchRequest("", "All", 1, {"Keywords=Dune"}) << "";
    // With neither country, thematic nor keyword the request still has its full shape, including
    // an empty Keywords entry.
    QTest::newRow("no country") << Query{{AbstractSearchDriver::SearchTypeKey, 1}} << search
                                << searchRequest("", "All", 1, {"Keywords="}) << "";
    // Comics are looked up among Books by ISBN, while music and wine in the next rows use EAN. The
    // thematic and not the number decides: this barcode has 13 digits like theirs.
    QTest::newRow("lookup, comics: an ISBN among books")
        << query(0, "9782203001190", "comics", QVariant(), QVariant(), QLocale::UnitedStates) << lookup
        << lookupRequest("", "ISBN", "Books", "9782203001190") << "us.service.test";
    QTest::newRow("lookup, music: an EAN")
        << query(0, "0720642442524", "music") << lookup << lookupRequest("tag-fr", "EAN", "Music", "0720642442524")
        << "fr.service.test";
    QTest::newRow("lookup, wine: an EAN in all")
        << query(0, "3760000000000", "wine") << lookup << lookupRequest("tag-fr", "EAN", "All", "3760000000000")
        << "fr.service.test";
    // Ten is the most that one lookup takes. The numbers go comma-separated into a single ItemId;
    // with eleven, in the next row, the body is empty while address and action remain those of a
    // lookup.
    QTest::newRow("ten barcodes") << query(0, barcodes(10), "book") << lookup
                                  << lookupRequest("tag-fr", "ISBN", "Books", barcodes(10).join(','))
                                  << "fr.service.test";
    QTest::newRow("eleven barcodes: no body")
        << query(0, barcodes(11), "book") << lookup << QStringList() << "fr.service.test";
    QTest::newRow("no barcode: no body") << query(0, QVariant(), "book") << lookup << QStringList()
                                         << "fr.service.test";
    // The empty operation tells messages() to expect no Soapaction header.
    QTest::newRow("another search type: no body, no action")
        << query(2, "Dune", "book") << "" << QStringList() << "fr.service.test";
}

void TestAmazonDriver::messages()
{
    QFETCH(Query, query);
    QFETCH(QString, operation);
    QFETCH(QStringList, request);
    QFETCH(QString, host);
    // Body and request are asked for separately with the same query, and both must agree with the
    // row.
    auto made = driver();
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    const QByteArray body = made->queryData(query);
    const QNetworkRequest networkRequest = made->queryRequest(query);
    // Also holds for the rows without a body: a refused query gives an empty message here, not an
    // error signal.
    QCOMPARE(errors.count(), 0);

    QCOMPARE(networkRequest.url(), QUrl(QStringLiteral("https://%1/onca/soap?Service=AWSECommerceService").arg(host)));
    QCOMPARE(networkRequest.header(QNetworkRequest::ContentTypeHeader).toByteArray(), QByteArray("text/xml"));
    // Comparing the whole list of names also shows that no further header is set.
    const QList<QByteArray> headers = networkRequest.rawHeaderList();
    if (operation.isEmpty()) {
        QCOMPARE(headers, QList<QByteArray>{"Content-Type"});
    } else {
        QCOMPARE(headers, (QList<QByteArray>{"Content-Type", "Soapaction"}));
        QCOMPARE(networkRequest.rawHeader("Soapaction"), ("https://soap.service.test/" + operation).toUtf8());
    }

    // There is no message to read in these rows, so the checks on the frame are skipped.
    if (request.isEmpty()) {
        QVERIFY(body.isEmpty());
        return;
    }
    // Checked on the bytes, because readMessage() looks at elements and would accept a body
    // without this declaration.
    QVERIFY(body.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    Message message;
    QVERIFY2(readMessage(body, &message), body.constData());
    QCOMPARE(message.operation, operation);
    // Operation is sent twice, as the element's name and as a parameter, and the two must match.
    QCOMPARE(message.arguments,
             (QStringList{"AWSAccessKeyId=AKIDEXAMPLE", "Service=AWSECommerceService", "Operation=" + operation}));
    QCOMPARE(message.request, request);
    QCOMPARE(message.headerKey, QStringLiteral("AKIDEXAMPLE"));
    QVERIFY(!body.contains("secret"));
}

void TestAmazonDriver::signature_data()
{
    QTest::addColumn<QString>("secretKey");
    QTest::addColumn<int>("searchType");
    QTest::addColumn<QString>("operation");
    // The name of the operation is part of the signed text, so a search and a lookup are both
    // needed.
    QTest::newRow("search") << "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY" << 1 << "ItemSearch";
    QTest::newRow("lookup") << "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY" << 0 << "ItemLookup";
    // Signed as UTF-8, whatever the locale.
    QTest::newRow("a key beyond ASCII") << QStringLiteral("clé secrète") << 1 << "ItemSearch";
    // Not refused: signed with the empty key, not with the zeros QCA gives for one.
    QTest::newRow("no secret key") << "" << 0 << "ItemLookup";
}

void TestAmazonDriver::signature()
{
    QFETCH(QString, secretKey);
    QFETCH(int, searchType);
    QFETCH(QString, operation);
    auto made = driver(secretKey);
    // The timestamp has whole seconds. A message made at 12:00:00.700 says 12:00:00, which is
    // earlier than the clock read just before it; the second taken off here allows for that.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    // The keyword works for both rows: as plain text in the search and as a barcode in the lookup,
    // which would have no body without one.
    const QByteArray body = made->queryData(query(searchType, "9782266233200", "book"));
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
    Message message;
    QVERIFY(readMessage(body, &message));

    // The form is checked before parsing: no fraction of a second, and a final Z for UTC.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"))
                 .match(message.timestamp)
                 .hasMatch(),
             qPrintable(message.timestamp));
    const QDateTime stamp = QDateTime::fromString(message.timestamp, Qt::ISODate);
    QVERIFY(stamp >= before && stamp <= after);
    // A SHA-256 digest has 32 bytes. Base64 turns them into 11 groups of 4 characters, 44 in all,
    // and as the last group holds just 2 bytes it ends in one "=".
    QCOMPARE(message.signature.size(), 44);
    QVERIFY(message.signature.endsWith(QLatin1Char('=')));
    // Recomputed with Qt's own HMAC class. The signed text is the operation followed directly by
    // the timestamp, for example ItemSearch2011-08-01T12:00:00Z. The timestamp has to be read from
    // the message, since it is known only after the driver has made it.
    const QByteArray expected = QMessageAuthenticationCode::hash((operation + message.timestamp).toUtf8(),
                                                                 secretKey.toUtf8(), QCryptographicHash::Sha256)
                                    .toBase64();
    QCOMPARE(message.signature.toLatin1(), expected);
}

// RFC 4231, test case 2.
void TestAmazonDriver::rfc4231()
{
    // The arguments are key, then data; swapped, they would give another digest. This fixed value
    // checks the function without relying on a second implementation, as signature() does.
    QCOMPARE(AmazonSearchDriver::hmacSha256("Jefe", "what do ya want for nothing?").toHex(),
             QByteArray("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
}

void TestAmazonDriver::tables()
{
    auto made = driver();
    QCOMPARE(made->operation(), QNetworkAccessManager::PostOperation);
    QVERIFY(made->filters().isEmpty());
    QCOMPARE(made->encoding(), QByteArray("UTF-8"));
    // Numbers of rows, including those whose path is empty: of the 73 rows of book, 40 have a
    // path, as counted below.
    const QMap<QString, int> rows{{"book", 73},  {"comics", 74},    {"video", 73},
                                  {"music", 76}, {"videogame", 73}, {"pop_collectible", 73}};
    const AbstractSearchDriver::FieldPaths paths = made->fieldPaths();
    QCOMPARE(paths.size(), rows.size());
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it)
        QVERIFY2(paths.value(it.key()).size() == it.value(), qPrintable(it.key()));
    int withPath = 0;
    for (const QString &path : paths.value(QStringLiteral("book")))
        withPath += path.isEmpty() ? 0 : 1;
    QCOMPARE(withPath, 40);
    // fieldPath() answers with an empty string both for a missing row and for a row without path,
    // so the absence of a row can only be seen in the table itself.
    QVERIFY(!paths.value(QStringLiteral("book")).contains(QStringLiteral("image")));

    const AbstractSearchDriver::Criteria criteria = made->criteria();
    QMap<QString, QStringList> keys;
    int entries = 0;
    for (auto it = criteria.constBegin(); it != criteria.constEnd(); ++it) {
        QStringList own = it.value().keys();
        // Sorted so that the comparisons below don't depend on the container's order.
        own.sort();
        keys.insert(it.key(), own);
        entries += own.size();
        // The label of a criterion is its key, unchanged.
        for (auto label = it.value().constBegin(); label != it.value().constEnd(); ++label)
            QCOMPARE(QString::fromLatin1(label.value()), label.key());
    }
    // The sum of the six lists below: 3 + 3 + 4 + 3 + 3 + 1. As keys.value() looks only at the
    // names it is given, this total is what would reveal entries under a seventh thematic.
    QCOMPARE(entries, 17);
    QCOMPARE(keys.value("book"), (QStringList{"Author", "Publisher", "Title"}));
    QCOMPARE(keys.value("comics"), (QStringList{"Author", "Publisher", "Title"}));
    QCOMPARE(keys.value("video"), (QStringList{"Actor", "Director", "Publisher", "Title"}));
    QCOMPARE(keys.value("music"), (QStringList{"Artists", "MusicLabel", "Title"}));
    QCOMPARE(keys.value("videogame"), (QStringList{"Brand", "Manufacturer", "Title"}));
    QCOMPARE(keys.value("pop_collectible"), QStringList{"Title"});
    QStringList thematics = made->supportedThematics();
    thematics.sort();
    QCOMPARE(thematics, (QStringList{"book", "comics", "music", "pop_collectible", "video", "videogame"}));
    QVERIFY(!thematics.contains(QStringLiteral("numismatic-coin")));
    // A result found for book may also be used for comics; both are searched in the same index,
    // Books.
    QCOMPARE(made->resultThematics(AbstractSearchResult(QStringLiteral("book"), QVariantMap())),
             (QStringList{"book", "comics"}));
}

void TestAmazonDriver::fieldPaths_data()
{
    QTest::addColumn<QString>("thematic");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("path");
    // Three kinds of row expect an empty path: a field listed without one, as here, a field that
    // isn't listed, and a thematic the driver doesn't know. fieldPath() answers them alike.
    QTest::newRow("buy_date: a row without path") << "book"
                                                  << "buy_date"
                                                  << "";
    QTest::newRow("image: no row") << "book"
                                   << "image"
                                   << "";
    // The same field can lie in different elements depending on the thematic: format is Binding
    // for comics but Format for video.
    QTest::newRow("format of comics") << "comics"
                                      << "format"
                                      << "ItemAttributes/Binding";
    QTest::newRow("format of video") << "video"
                                     << "format"
                                     << "ItemAttributes/Format";
    QTest::newRow("genre of videogame") << "videogame"
                                        << "genre"
                                        << "ItemAttributes/Genre";
    QTest::newRow("genre of music") << "music"
                                    << "genre"
                                    << "BrowseNodes/Genres";
    QTest::newRow("language of book") << "book"
                                      << "language"
                                      << "BrowseNodes/Language";
    QTest::newRow("language of pop_collectible") << "pop_collectible"
                                                 << "language"
                                                 << "ItemAttributes/Original Language";
    QTest::newRow("publication_date of pop_collectible") << "pop_collectible"
                                                         << "publication_date"
                                                         << "ItemAttributes/PublicationDate";
    QTest::newRow("publication_date of music") << "music"
                                               << "publication_date"
                                               << "ItemAttributes/ReleaseDate";
    QTest::newRow("theater_issue of video") << "video"
                                            << "theater_issue"
                                            << "ItemAttributes/TheatricalReleaseDate";
    QTest::newRow("theater_issue of videogame") << "videogame"
                                                << "theater_issue"
                                                << "ItemAttributes/ReleaseDate";
    // One element, the editorial review, fills a different text field per thematic: summary for
    // book, synopsis for video, story for videogame. For that reason video has no path for summary
    // further down.
    QTest::newRow("summary of book") << "book"
                                     << "reserved_text_tab_summary"
                                     << "EditorialReviews/EditorialReview/Content";
    QTest::newRow("summary of comics") << "comics"
                                       << "reserved_text_tab_summary"
                                       << "EditorialReviews/EditorialReview/Content";
    QTest::newRow("comments of comics") << "comics"
                                        << "reserved_text_tab_comments"
                                        << "EditorialReviews/EditorialReview/Content";
    QTest::newRow("no summary for video") << "video"
                                          << "reserved_text_tab_summary"
                                          << "";
    QTest::newRow("synopsis of video") << "video"
                                       << "reserved_text_tab_synopsis"
                                       << "EditorialReviews/EditorialReview/Content";
    QTest::newRow("others_details of music") << "music"
                                             << "reserved_text_tab_others_details"
                                             << "EditorialReviews/EditorialReview/Content";
    QTest::newRow("lyrics of music: a row without path") << "music"
                                                         << "reserved_text_tab_lyrics"
                                                         << "";
    QTest::newRow("story of videogame") << "videogame"
                                        << "reserved_text_tab_story"
                                        << "EditorialReviews/EditorialReview/Content";
    QTest::newRow("personal_notes of pop_collectible") << "pop_collectible"
                                                       << "reserved_text_tab_personal_notes"
                                                       << "EditorialReviews/EditorialReview/Content";
    // eancode and reference take the same element, as collection and serie do below.
    QTest::newRow("eancode") << "music"
                             << "eancode"
                             << "ItemAttributes/EAN";
    QTest::newRow("reference") << "music"
                               << "reference"
                               << "ItemAttributes/EAN";
    QTest::newRow("collection") << "comics"
                                << "collection"
                                << "BrowseNodes/Serie";
    QTest::newRow("serie") << "comics"
                           << "serie"
                           << "BrowseNodes/Serie";
    QTest::newRow("author (kept as written)") << "book"
                                              << "author"
                                              << "ItemAttributes/Brand";
    QTest::newRow("colors (kept as written)") << "comics"
                                              << "colors"
                                              << "ItemAttributes/Author";
    QTest::newRow("description (kept as written)") << "video"
                                                   << "description"
                                                   << "ItemAttributes/Title";
    QTest::newRow("a thematic outside the six") << "numismatic-coin"
                                                << "title"
                                                << "";
}

void TestAmazonDriver::fieldPaths()
{
    QFETCH(QString, thematic);
    QFETCH(QString, field);
    QFETCH(QString, path);
    QCOMPARE(driver()->fieldPath(thematic, field), path);
}

void TestAmazonDriver::fixedAnswers()
{
    auto made = driver();
    QCOMPARE(made->name(), QStringLiteral("Amazon"));
    QCOMPARE(made->type(), 1);
    QVERIFY(made->isLogged());
    QCOMPARE(made->values().value(QStringLiteral("Backend")), QStringLiteral("Amazon"));
    // The order is part of the check. It is the driver's own and not numerical, and
    // configuration_data() expects hosts in this same order.
    const QList<QLocale::Country> countries{QLocale::UnitedStates, QLocale::UnitedKingdom, QLocale::Germany,
                                            QLocale::Japan,        QLocale::France,        QLocale::Canada,
                                            QLocale::China,        QLocale::Italy};
    QCOMPARE(made->supportedCountries(), countries);
    // Limits the count to 10 from above and leaves smaller values alone, 0 included.
    QCOMPARE(made->limitPageCount(25), 10);
    QCOMPARE(made->limitPageCount(3), 3);
    QCOMPARE(made->limitPageCount(0), 0);
    // Only the ISO form is read in these examples; a date written with slashes gives a null QDate.
    QCOMPARE(AmazonSearchDriver::parseDate(QStringLiteral("2011-08-01")), QDate(2011, 8, 1));
    QVERIFY(AmazonSearchDriver::parseDate(QStringLiteral("01/08/2011")).isNull());
    // The amount moves before the currency and the decimal comma becomes a point. A text without
    // an amount gives an empty string.
    QCOMPARE(AmazonSearchDriver::normalizePrice(QStringLiteral("EUR 9,90")), QStringLiteral("9.90 EUR"));
    QVERIFY(AmazonSearchDriver::normalizePrice(QStringLiteral("épuisé")).isEmpty());
    // These tie the constants used by readMessage() to what the driver builds from the configured
    // bases.
    QCOMPARE(AmazonSearchDriver::messageNamespace(AmazonSearchDriver::apiVersion()), messageNs);
    QCOMPARE(AmazonSearchDriver::securityNamespace(AmazonSearchDriver::securityVersion()), securityNs);
    QCOMPARE(AmazonSearchDriver::soapPath(), QStringLiteral("/onca/soap?Service=AWSECommerceService"));
}

void TestAmazonDriver::pixmapUrl_data()
{
    QTest::addColumn<QVariantMap>("data");
    QTest::addColumn<QUrl>("expected");
    // Nests the address as the driver finds it in a result: the entry URL inside the map
    // LargeImage.
    auto image = [](const QString &url) { return QVariantMap{{"LargeImage", QVariantMap{{"URL", url}}}}; };
    // QUrl keeps %2B and + apart, so this matches only if the driver decodes the text before
    // making the address.
    QTest::newRow("%2B is a plus sign") << image("https://images.service.test/I/51a%2Bb.jpg")
                                        << QUrl("https://images.service.test/I/51a+b.jpg");
    // The address must come from LargeImage; the entry #PixmapURL is not used in its place.
    QTest::newRow("no LargeImage") << QVariantMap{{"#PixmapURL", "https://images.service.test/p.jpg"}} << QUrl();
    QTest::newRow("a local file is not fetched") << image("file:///etc/passwd") << QUrl();
    // No file scheme can be seen until the text is decoded, so the scheme has to be judged after
    // decoding and not before.
    QTest::newRow("an escaped local file neither") << image("file%3A%2F%2F%2Fetc%2Fpasswd") << QUrl();
}

void TestAmazonDriver::pixmapUrl()
{
    QFETCH(QVariantMap, data);
    QFETCH(QUrl, expected);
    QCOMPARE(driver()->pixmapUrl(AbstractSearchResult(QStringLiteral("book"), data)), expected);
}

// The installation's file: what a driver takes of it, and when the service counts as configured.
void TestAmazonDriver::configuration_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QStringList>("hosts");
    // The three bases without any host, to which rows add their own. The http base is accepted as
    // well as the https ones.
    const QByteArray bases =
        "[Amazon]\nMessageNamespaceBase=https://ecs.service.test\n"
        "SecurityNamespaceBase=https://security.service.test\nSoapActionBase=http://soap.service.test\n";
    QTest::newRow("the tests' file") << testConfiguration << true
                                     << QStringList{"225=us.service.test", "224=uk.service.test", "82=de.service.test",
                                                    "108=jp.service.test", "74=fr.service.test",  "38=ca.service.test",
                                                    "44=cn.service.test",  "106=it.service.test"};
    // The file names 74 before 225 but the driver lists 225 first. A port is allowed, and 724 is
    // dropped because it isn't among the driver's countries.
    QTest::newRow("hosts keep the driver's order")
        << bases + "Hosts\\74=fr.service.test:8443\nHosts\\225=us.service.test\nHosts\\724=es.service.test\n"
        << true << QStringList{"225=us.service.test", "74=fr.service.test:8443"};
    // A path after the host or a user before it makes the entry drop out, while the valid one
    // beside it stays.
    QTest::newRow("hosts of the wrong form are left out")
        << bases + "Hosts\\74=fr.service.test/evil\nHosts\\82=user@de.service.test\nHosts\\225=us.service.test\n"
        << true << QStringList{"225=us.service.test"};
    // Bases alone don't make the service configured; at least one host is needed.
    QTest::newRow("no host") << bases << false << QStringList();
    // The two answers are independent: an unsuitable base makes the service unconfigured, yet the
    // host is still listed.
    QTest::newRow("a base that is no web address")
        << QByteArray("[Amazon]\nMessageNamespaceBase=file:///etc\nSecurityNamespaceBase=https://s.test\n"
                      "SoapActionBase=https://a.test\nHosts\\225=us.service.test\n")
        << false << QStringList{"225=us.service.test"};
    QTest::newRow("no file") << QByteArray() << false << QStringList();
}

void TestAmazonDriver::configuration()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, configured);
    QFETCH(QStringList, hosts);
    // A path per row, so that no row reads what another wrote. For the row without content nothing
    // is created and the path names no file.
    const QString path = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentDataTag()));
    if (!file.isEmpty()) {
        // Closed by its destructor at the end of the block, so the content is on disk before the
        // path is selected.
        QFile ini(path);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(file);
    }
    SearchServiceConfiguration::setFilePath(path);
    const bool isConfigured = SearchServiceConfiguration::isConfigured(QStringLiteral("Amazon"));
    QStringList made;
    // Written as "225=us.service.test", with the country as its number, to compare order and
    // content in one list.
    for (const auto &pair : AmazonSearchDriver().countryHosts())
        made << QStringLiteral("%1=%2").arg(int(pair.first)).arg(pair.second);
    // Restored before the comparisons, because a failing QCOMPARE leaves the function at once and
    // later slots would then run with this row's file.
    SearchServiceConfiguration::setFilePath(m_configuration);
    QCOMPARE(isConfigured, configured);
    QCOMPARE(made, hosts);
    // The restored file has just an [Amazon] section, so another service isn't configured by it.
    QVERIFY(!SearchServiceConfiguration::isConfigured(QStringLiteral("BDGest")));
}

void TestAmazonDriver::wire_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("operation");
    QTest::newRow("text search") << query(1, "Dune", "book") << QByteArray("https://soap.service.test/ItemSearch")
                                 << "ItemSearch";
    QTest::newRow("barcode lookup") << query(0, "9782266233200", "book")
                                    << QByteArray("https://soap.service.test/ItemLookup") << "ItemLookup";
}

// A whole search through the framework to a country that points at a loopback server over TLS.
void TestAmazonDriver::wire()
{
    QFETCH(Query, query);
    QFETCH(QByteArray, action);
    QFETCH(QString, operation);
    LoopbackHttpServer server;
    // Uses the certificate that initTestCase() made trusted.
    QVERIFY(server.listenEncrypted(QStringLiteral("loopback")));
    server.route(
        QStringLiteral("/onca/soap"),
        LoopbackHttpServer::content(TestSupport::readData(QStringLiteral("search_engine/amazon/reply-book.xml")),
                                    "text/xml; charset=UTF-8"));
    auto made = driver();
    // Replaces the host of France, the country query() uses by default. Without it the search
    // would go to the name in testConfiguration.
    made->setCountryHosts({{QLocale::France, server.hostAndPort()}});
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    const AbstractSearchResult::List results = made->search(query);
    // The message argument may be evaluated even when the check passes, so it must not call
    // first() on an empty list.
    QVERIFY2(errors.isEmpty(), errors.isEmpty() ? "" : qPrintable(errors.first().first().toString()));
    // Two results, the title and the two pages come from the stored reply, so a change to
    // reply-book.xml has to be followed here.
    QCOMPARE(results.size(), 2);
    QCOMPARE(results.first().data().value(QStringLiteral("#Title")).toString(), QStringLiteral("Dune"));
    QCOMPARE(made->pageCount(), 2);

    // One search makes one request, even though the reply speaks of two pages.
    QCOMPARE(server.received().size(), 1);
    const LoopbackHttpServer::Request request = server.received().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QStringLiteral("/onca/soap?Service=AWSECommerceService"));
    QCOMPARE(request.header("Content-Type"), QByteArray("text/xml"));
    QCOMPARE(request.header("Host"), server.hostAndPort().toLatin1());
    // Written as the service expects it.
    bool exact = false;
    // Goes through the recorded pairs with ==, so the spelling of the name, capitals included, and
    // the value must both match in the same header.
    for (const auto &header : request.headers)
        exact = exact || (header.first == "Soapaction" && header.second == action);
    QVERIFY(exact);
    Message message;
    // The body as it arrived has to pass the same frame checks as the one taken from queryData()
    // in messages().
    QVERIFY(readMessage(request.body, &message));
    QCOMPARE(message.operation, operation);
}

// The server's certificate is nobody's the test trusts: the error is told, nothing is sent or parsed.
void TestAmazonDriver::untrustedCertificate()
{
    LoopbackHttpServer server;
    // This certificate was never passed to trustCertificate(), so the handshake is expected to
    // fail.
    QVERIFY(server.listenEncrypted(QStringLiteral("untrusted")));
    server.route(QStringLiteral("/onca/soap"),
                 LoopbackHttpServer::content(
                     TestSupport::readData(QStringLiteral("search_engine/amazon/reply-book.xml")), "text/xml"));
    auto made = driver();
    made->setCountryHosts({{QLocale::France, server.hostAndPort()}});
    // A marker: the stored reply would set the count to 2, as in wire(), so 5 still standing at
    // the end shows that no reply was parsed.
    made->setPageCount(5);
    QSignalSpy errors(made.get(), &AbstractSearchDriver::error);
    // Has to come before the search that prints the warning. QtTest also fails the slot if the
    // message never appears.
    QTest::ignoreMessage(QtWarningMsg, "void AbstractSearchDriver::sslErrors(QNetworkReply*, const QList<QSslError>&)");
    const AbstractSearchResult::List results = made->search(query(1, "Dune", "book"));
    QVERIFY(results.isEmpty());
    QCOMPARE(errors.count(), 1);
    QVERIFY2(errors.first().first().toString().contains(QLatin1String("SSL"), Qt::CaseInsensitive),
             qPrintable(errors.first().first().toString()));
    QCOMPARE(made->pageCount(), 5);
    // The handshake comes before any HTTP data, so the signed message must not have reached the
    // server.
    QCOMPARE(server.requestCount(), 0);
}

// Supplies main() and runs the slots in the order of their declaration, between initTestCase() and
// cleanupTestCase(). The include after it is needed because a class with Q_OBJECT is defined in a
// .cpp file.
QTEST_MAIN(TestAmazonDriver)
#include "tst_amazondriver.moc"
