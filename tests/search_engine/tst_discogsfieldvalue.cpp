#include "discogsbackend.h"
#include "fieldvaluefixture.h"
#include "loopbackhttpserver.h"
#include "searchserviceconfiguration.h"
#include "testsupport.h"
#include "thematicsfactory.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

// What a release gives each mask item when it is imported (items of the shipped music mask):
// the values at the field's path in the reply's order, by the item's kind (none, date, another kind, text of each kind)
// and the genre and label rules; then a release found on a loopback server imported into every shipped template the
// backend serves, each field its table maps filled.
class TestDiscogsFieldValue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void conversion_data();
    void conversion();
    void templates_data();
    void templates();

private:
    FieldValueFixture m_fixture;
    QTemporaryDir m_dir;
};

namespace
{
// A release made of the children given, as the parser makes it of a reply.
AbstractSearchResult release(const QString &children)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<release id=\"1\">%1</release>").arg(children));
    return AbstractSearchResult(QStringLiteral("music"), document.documentElement());
}
} // namespace

void TestDiscogsFieldValue::initTestCase()
{
    QString error;
    QVERIFY2(m_fixture.load(QStringLiteral("cd/mask/cd.xml"), &error), qPrintable(error));
    QVERIFY(m_dir.isValid());
}

void TestDiscogsFieldValue::cleanupTestCase()
{
    SearchServiceConfiguration::setFilePath(QString());
}

void TestDiscogsFieldValue::conversion_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("children");
    // As FieldValueFixture::written gives it.
    QTest::addColumn<QString>("expected");

    const QString genres = QStringLiteral("<genres><genre>Rock</genre><genre>Pop</genre></genres>");
    const QString artists = QStringLiteral("<artists><artist><name>Ann; Jr</name></artist>"
                                           "<artist><name>Bob</name></artist></artists>");
    const QString notes = ThematicsFactory::textTabColumn(4);
    QTest::newRow("no item: the lines") << "none"
                                        << "artists" << artists << "Ann; Jr\nBob";
    QTest::newRow("no item, a text tab keeps its markup") << "none" << notes << "<notes>&lt;b&gt;Live&lt;/b&gt;</notes>"
                                                          << "<b>Live</b>";
    QTest::newRow("date: a year") << "date"
                                  << "publication_date"
                                  << "<released>1994</released>"
                                  << "date:1994-01-01";
    QTest::newRow("date yyyy-MM-dd") << "date"
                                     << "publication_date"
                                     << "<released>1991-09-24</released>"
                                     << "date:1991-09-24";
    QTest::newRow("date dd/MM/yyyy") << "date"
                                     << "publication_date"
                                     << "<released>24/09/1991</released>"
                                     << "date:1991-09-24";
    QTest::newRow("date dd MMM yyyy") << "date"
                                      << "publication_date"
                                      << "<released>12 Mar 2001</released>"
                                      << "date:2001-03-12";
    QTest::newRow("date MM/yyyy") << "date"
                                  << "publication_date"
                                  << "<released>09/1991</released>"
                                  << "date:1991-09-01";
    QTest::newRow("date yyyy/MM/dd") << "date"
                                     << "publication_date"
                                     << "<released>1991/09/24</released>"
                                     << "date:1991-09-24";
    QTest::newRow("no date") << "date"
                             << "publication_date"
                             << ""
                             << "date:none";
    QTest::newRow("a number item: the lines") << "number"
                                              << "cd_number"
                                              << "<formats><format qty=\"2\"/><format qty=\"1\"/></formats>"
                                              << "2\n1";
    QTest::newRow("a cotation item: the lines") << "cotation"
                                                << "genre" << genres << "Rock\nPop";
    QTest::newRow("genre: the first, unsorted") << "normal"
                                                << "genre" << genres << "Rock";
    QTest::newRow("genre of a multi-valued item: the first") << "multivalued"
                                                             << "genre" << genres << "Rock";
    QTest::newRow("genre: none") << "normal"
                                 << "genre"
                                 << ""
                                 << "genre_undefined";
    QTest::newRow("label: the first") << "normal"
                                      << "label"
                                      << "<labels><label name=\"DGC\"/><label name=\"Geffen\"/></labels>"
                                      << "DGC";
    QTest::newRow("label: none") << "normal"
                                 << "label"
                                 << ""
                                 << "";
    QTest::newRow("multi-valued") << "multivalued"
                                  << "artists" << artists << "Ann&#59 Jr;Bob";
    QTest::newRow("free text: the first") << "free"
                                          << "artists" << artists << "Ann; Jr";
    QTest::newRow("predefined: the first") << "predefined"
                                           << "artists" << artists << "Ann; Jr";
    QTest::newRow("normal text: the values joined") << "normal"
                                                    << "artists" << artists << "Ann; Jr, Bob";
    QTest::newRow("a field without path") << "normal"
                                          << "rank" << artists << "";
}

void TestDiscogsFieldValue::conversion()
{
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(QString, children);
    QFETCH(QString, expected);
    const MaskLayoutItemData *item = m_fixture.item(kind);
    QCOMPARE(item == nullptr, kind == QLatin1String("none"));
    std::unique_ptr<AbstractSearchDriver> driver(discogsSetup(501, QStringLiteral("Discogs"), nullptr));
    // Month names read in English whatever the user's language.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QVariant value = driver->fieldValue(QStringLiteral("music"), item, field, release(children));
    QLocale::setDefault(previous);
    QCOMPARE(FieldValueFixture::written(value, item), expected);
}

void TestDiscogsFieldValue::templates_data()
{
    QTest::addColumn<QString>("mask");
    QTest::newRow("cd") << "cd/mask/cd.xml";
    QTest::newRow("multimedia, cd") << "multimedia/mask/cd.xml";
}

// A release found on a loopback server; the web import asks once per field of the mask, and
// with no item for the thematic's text tabs.
void TestDiscogsFieldValue::templates()
{
    QFETCH(QString, mask);
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    const QString path = m_dir.filePath(QStringLiteral("services.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Discogs]\nServiceAddress=http://" + server.hostAndPort().toLatin1() +
               "\nRegistrationUrl=https://www.music.test/users/create\n");
    file.close();
    SearchServiceConfiguration::setFilePath(path);
    server.route(QStringLiteral("/release/367084"),
                 LoopbackHttpServer::content(
                     TestSupport::readData(QStringLiteral("search_engine/discogs/release-367084.xml")), "text/xml"));

    MaskLayoutData layout;
    QString error;
    QVERIFY2(layout.load(FieldValueFixture::templatesFolder() + mask, &error), qPrintable(error));
    std::unique_ptr<AbstractSearchDriver> driver(discogsSetup(501, QStringLiteral("Discogs"), nullptr));
    QVERIFY(driver->supportedThematics().contains(layout.thematic()));
    const AbstractSearchResult::List results =
        driver->parseReply(QStringLiteral("<resp><searchresults start=\"1\" end=\"1\" numResults=\"1\"><result>"
                                          "<uri>https://www.music.test/release/367084</uri></result></searchresults>"
                                          "</resp>"),
                           {{AbstractSearchDriver::ThematicKey, layout.thematic()}});
    QCOMPARE(results.size(), 1);
    QVERIFY(driver->resultThematics(results.first()).contains(layout.thematic()));
    QString failure;
    const QStringList imported = FieldValueFixture::imported(*driver, layout, results.first(), &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QString notes = QStringLiteral("=Recorded at Sound City, Van Nuys.");
    QCOMPARE(imported,
             (QStringList{"artists=Nirvana", "title=Nevermind", "label=DGC",
                          "tracks=Smells Like Teen Spirit, In Bloom, Come As You Are",
                          "image=https://img.music.test/R-367084-1.jpg", ThematicsFactory::textTabColumn(4) + notes,
                          ThematicsFactory::textTabColumn(2) + notes}));
}

QTEST_MAIN(TestDiscogsFieldValue)
#include "tst_discogsfieldvalue.moc"
