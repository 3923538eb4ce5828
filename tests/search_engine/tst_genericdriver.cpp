#include "genericproperties.h"
#include "genericpropertieseditorwidget.h"
#include "genericsearchdriver.h"
#include "loopbackhttpserver.h"
#include "searchdriverfactory.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using Query = AbstractSearchDriver::Query;
Q_DECLARE_METATYPE(LoopbackHttpServer::Reply)

// The generic driver: without functions it sends, parses and converts nothing of its own; with
// them it hands each function the framework's arguments and itself and returns the answer
// unchanged; it never logs in; its parameter descriptions choose the editors of the settings
// page. The status check of XML replies, and a failed search with and without the backend's
// search-error function.
class TestGenericDriver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void withoutFunctions();
    void forwarding();
    void parameters();
    void checkReplyStatus_data();
    void checkReplyStatus();
    void failedSearch_data();
    void failedSearch();
    void choicesInTheEditor();

private:
    LoopbackHttpServer m_server;
    QNetworkAccessManager m_manager;
};

namespace
{
// What the functions were handed, in order.
QStringList calls;

QNetworkRequest request(const Query &query, const GenericSearchDriver *driver)
{
    calls << QStringLiteral("request %1 %2")
                 .arg(query.value(AbstractSearchDriver::KeywordKey).toString(), driver->name());
    return QNetworkRequest(QUrl(QStringLiteral("https://backend.test/q")));
}

AbstractSearchResult::List parse(const QString &reply, const Query &query, GenericSearchDriver *driver)
{
    calls << QStringLiteral("parse %1 %2 %3")
                 .arg(reply, query.value(AbstractSearchDriver::KeywordKey).toString(), driver->name());
    return {AbstractSearchResult(QStringLiteral("music"), QVariantMap{{"#Id", "7"}})};
}

void searchError(const QString &reply, GenericSearchDriver *driver)
{
    calls << QStringLiteral("error %1 %2").arg(reply, driver->name());
}

QVariant value(const QString &thematic, const MaskLayoutItemData *item, const QString &fieldCode,
               const AbstractSearchResult &result, const GenericSearchDriver *driver)
{
    calls << QStringLiteral("value %1 %2 %3 %4 %5")
                 .arg(thematic, item ? QStringLiteral("item") : QStringLiteral("none"), fieldCode, result.thematic(),
                      driver->name());
    return 42;
}

Query keywordQuery(const QString &keyword)
{
    return {{AbstractSearchDriver::SearchTypeKey, 1}, {AbstractSearchDriver::KeywordKey, keyword}};
}

// A backend whose "Quality" is a choice and whose "Region" is free text.
AbstractSearchDriver *setupChoosingBackend(int type, const QString &name, QObject *parent)
{
    auto *driver = new GenericSearchDriver(GenericSearchDriver::XmlContent, name, type, parent);
    driver->setFieldPaths({{QStringLiteral("music"), {{QStringLiteral("title"), QStringLiteral("title")}}}});
    driver->setValues({{QStringLiteral("Backend"), name},
                       {QStringLiteral("Quality"), QStringLiteral("high")},
                       {QStringLiteral("Region"), QStringLiteral("eu")}});
    driver->setParameterDescriptions({{QStringLiteral("Quality"), {int(QVariant::StringList), {"low", "high"}}}});
    return driver;
}
} // namespace

void TestGenericDriver::initTestCase()
{
    QVERIFY(m_server.listen());
    SearchDriverFactory::registerGenericBackend(960, QStringLiteral("Choosing"), &setupChoosingBackend);
}

void TestGenericDriver::withoutFunctions()
{
    GenericSearchDriver driver(GenericSearchDriver::JsonContent, QStringLiteral("Bare"), 777);
    driver.setNetworkAccessManager(&m_manager);
    QCOMPARE(driver.name(), QStringLiteral("Bare"));
    QCOMPARE(driver.type(), 777);
    QCOMPARE(driver.contentType(), GenericSearchDriver::JsonContent);
    QVERIFY(driver.supportedCountries().isEmpty());
    QVERIFY(driver.isLogged());
    driver.setValues({{QStringLiteral("Key"), QStringLiteral("k")}});
    QVERIFY(driver.isLogged());
    QCOMPARE(driver.values().value(QStringLiteral("Backend")), QStringLiteral("Bare"));

    QVERIFY(driver.queryRequest(keywordQuery(QStringLiteral("abc"))).url().isEmpty());
    QVERIFY(driver.parseReply(QStringLiteral("<r/>"), keywordQuery(QStringLiteral("abc"))).isEmpty());
    // The framework's own gathering of texts.
    driver.setFieldPaths({{QStringLiteral("music"), {{QStringLiteral("artists"), QStringLiteral("artist")}}}});
    QMultiMap<QString, QVariant> data;
    data.insert(QStringLiteral("artist"), QStringLiteral("Ann"));
    data.insert(QStringLiteral("artist"), QStringLiteral("Bob"));
    const AbstractSearchResult result(QStringLiteral("music"), QVariantMap(data));
    QCOMPARE(driver.fieldValue(QStringLiteral("music"), nullptr, QStringLiteral("artists"), result),
             QVariant(QStringLiteral("Bob\nAnn")));

    // No request: the framework's message, nothing sent.
    QSignalSpy errors(&driver, &AbstractSearchDriver::error);
    const int sent = m_server.requestCount();
    QVERIFY(driver.search(keywordQuery(QStringLiteral("abc"))).isEmpty());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(), QString::fromLatin1(AbstractSearchDriver::noReplyText));
    QCOMPARE(m_server.requestCount(), sent);
    driver.handleSearchError(QStringLiteral("<resp stat=\"fail\"/>"));
    QCOMPARE(errors.count(), 1);
}

void TestGenericDriver::forwarding()
{
    GenericSearchDriver driver(GenericSearchDriver::XmlContent, QStringLiteral("Fwd"), 778);
    driver.setQueryRequestFunction(&request);
    driver.setParseReplyFunction(&parse);
    driver.setSearchErrorFunction(&searchError);
    driver.setFieldValueFunction(&value);
    calls.clear();
    QCOMPARE(driver.queryRequest(keywordQuery(QStringLiteral("abc"))).url(),
             QUrl(QStringLiteral("https://backend.test/q")));
    const AbstractSearchResult::List results =
        driver.parseReply(QStringLiteral("text"), keywordQuery(QStringLiteral("def")));
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().data().value(QStringLiteral("#Id")), QVariant(QStringLiteral("7")));
    driver.handleSearchError(QStringLiteral("page"));
    const MaskLayoutItemData *noItem = nullptr;
    QCOMPARE(driver.fieldValue(QStringLiteral("music"), noItem, QStringLiteral("title"),
                               AbstractSearchResult(QStringLiteral("video"), QVariantMap())),
             QVariant(42));
    QCOMPARE(calls, (QStringList{"request abc Fwd", "parse text def Fwd", "error page Fwd",
                                 "value music none title video Fwd"}));
}

void TestGenericDriver::parameters()
{
    GenericSearchDriver driver(GenericSearchDriver::XmlContent, QStringLiteral("P"), 779);
    QCOMPARE(driver.parameterType(QStringLiteral("Key")), int(QVariant::String));
    QVERIFY(driver.parameterChoices(QStringLiteral("Key")).isEmpty());
    const GenericSearchDriver::ParameterDescriptions descriptions{
        {QStringLiteral("Quality"), {int(QVariant::StringList), {"low", "high"}}},
        {QStringLiteral("Count"), {int(QVariant::Int), {}}}};
    driver.setParameterDescriptions(descriptions);
    QCOMPARE(driver.parameterDescriptions(), descriptions);
    QCOMPARE(driver.parameterType(QStringLiteral("Quality")), int(QVariant::StringList));
    QCOMPARE(driver.parameterChoices(QStringLiteral("Quality")), (QStringList{"low", "high"}));
    QCOMPARE(driver.parameterType(QStringLiteral("Count")), int(QVariant::Int));
    QCOMPARE(driver.parameterType(QStringLiteral("quality")), int(QVariant::String));
    QVERIFY(qobject_cast<SearchDriverParameters *>(&driver));
}

void TestGenericDriver::checkReplyStatus_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("report");
    QTest::addColumn<bool>("good");
    QTest::addColumn<QStringList>("messages");
    const QString occurred = QStringLiteral("An error occurred");
    QTest::newRow("empty") << "" << true << false << QStringList{occurred};
    QTest::newRow("not XML") << "<html><body>Bad gateway" << true << false << QStringList{occurred};
    QTest::newRow("no stat") << "<resp><release/></resp>" << true << true << QStringList();
    QTest::newRow("ok") << "<resp stat=\"ok\"/>" << true << true << QStringList();
    QTest::newRow("Fail with a msg") << "<resp stat=\"Fail\"><error msg=\"Invalid API key\">text</error></resp>" << true
                                     << false << QStringList{"Invalid API key"};
    QTest::newRow("FAIL with a text") << "<resp stat=\"FAIL\"><error>Quota exceeded</error></resp>" << true << false
                                      << QStringList{"Quota exceeded"};
    QTest::newRow("an empty msg, a text") << "<resp stat=\"fail\"><error msg=\"\">Quota exceeded</error></resp>" << true
                                          << false << QStringList{"Quota exceeded"};
    QTest::newRow("neither") << "<resp stat=\"fail\"><error/></resp>" << true << false << QStringList{occurred};
    QTest::newRow("no error element") << "<resp stat=\"fail\"><message>x</message></resp>" << true << false
                                      << QStringList{occurred};
    QTest::newRow("the root's name plays no part")
        << "<answer stat=\"fail\"><error msg=\"Gone\"/></answer>" << true << false << QStringList{"Gone"};
    QTest::newRow("report off") << "<resp stat=\"fail\"><error msg=\"Invalid API key\"/></resp>" << false << false
                                << QStringList();
    QTest::newRow("report off, not XML") << "" << false << false << QStringList();
    QString deep;
    for (int i = 0; i < 100000; ++i)
        deep += QStringLiteral("<a>");
    QTest::newRow("100,000 levels") << deep << true << false << QStringList{occurred};
}

void TestGenericDriver::checkReplyStatus()
{
    QFETCH(QString, reply);
    QFETCH(bool, report);
    QFETCH(bool, good);
    QFETCH(QStringList, messages);
    GenericSearchDriver driver(GenericSearchDriver::XmlContent, QStringLiteral("S"), 780);
    QStringList told;
    connect(&driver, &AbstractSearchDriver::error, this, [&told](const QString &text) { told << text; });
    QCOMPARE(::checkReplyStatus(reply, &driver, report), good);
    QCOMPARE(told, messages);
    if (report) {
        told.clear();
        reportFailedStatus(reply, &driver);
        QCOMPARE(told, messages);
    }
}

void TestGenericDriver::failedSearch_data()
{
    QTest::addColumn<bool>("withSearchError");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("without a search-error function") << false << QStringList{"Forbidden"};
    QTest::newRow("with reportFailedStatus") << true << QStringList{"Forbidden", "Invalid API key"};
}

// The framework tells the network's error; the backend's function may add the service's own.
void TestGenericDriver::failedSearch()
{
    QFETCH(bool, withSearchError);
    QFETCH(QStringList, messages);
    LoopbackHttpServer::Reply refusal =
        LoopbackHttpServer::content("<resp stat=\"fail\"><error msg=\"Invalid API key\"/></resp>", "text/xml");
    refusal.status = 403;
    refusal.reason = "Forbidden";
    m_server.route(QStringLiteral("/refusing"), refusal);
    GenericSearchDriver driver(GenericSearchDriver::XmlContent, QStringLiteral("F"), 781);
    driver.setNetworkAccessManager(&m_manager);
    static QUrl address;
    address = m_server.url(QStringLiteral("/refusing"));
    driver.setQueryRequestFunction([](const Query &, const GenericSearchDriver *) { return QNetworkRequest(address); });
    if (withSearchError)
        driver.setSearchErrorFunction(&reportFailedStatus);
    QStringList told;
    connect(&driver, &AbstractSearchDriver::error, this, [&told](const QString &text) { told << text; });
    QVERIFY(driver.search(keywordQuery(QStringLiteral("abc"))).isEmpty());
    QCOMPARE(told.size(), messages.size());
    for (int i = 0; i < messages.size(); ++i)
        QVERIFY2(told.at(i).contains(messages.at(i)), qPrintable(told.at(i)));
}

// A choice among the backend's values is edited in a combo box that selects the stored value
// exactly; the other keys in line edits.
void TestGenericDriver::choicesInTheEditor()
{
    std::unique_ptr<SearchDriverProperties> made(SearchDriverFactory::createProperties(960));
    auto *record = qobject_cast<GenericProperties *>(made.get());
    QVERIFY(record);
    GenericPropertiesEditorWidget editor;
    editor.setProperties(record);
    auto *quality = editor.saKeyContents->findChild<QComboBox *>(QStringLiteral("Quality"));
    QVERIFY(quality);
    QCOMPARE(quality->count(), 2);
    QCOMPARE(quality->itemText(0), QStringLiteral("low"));
    QCOMPARE(quality->itemData(1), QVariant(QStringLiteral("high")));
    QCOMPARE(quality->currentText(), QStringLiteral("high"));
    QVERIFY(editor.saKeyContents->findChild<QLineEdit *>(QStringLiteral("Region")));
    QVERIFY(!editor.saKeyContents->findChild<QLineEdit *>(QStringLiteral("Quality")));
    QCOMPARE(editor.gbKey->title(), QStringLiteral("Choosing"));

    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    TestSupport::grabForReview(&editor, QStringLiteral("generic-editor-choices"));
    quality->setFocus();
    QTest::keyClick(quality, Qt::Key_Up);
    QCOMPARE(quality->currentText(), QStringLiteral("low"));
    editor.saveProperties();
    QCOMPARE(record->value(QStringLiteral("Quality")), QStringLiteral("low"));
    QCOMPARE(record->value(QStringLiteral("Region")), QStringLiteral("eu"));

    // A stored value that is no choice: none selected, and none saved.
    record->setValue(QStringLiteral("Quality"), QStringLiteral("High"));
    GenericPropertiesEditorWidget other;
    other.setProperties(record);
    QCOMPARE(other.saKeyContents->findChild<QComboBox *>(QStringLiteral("Quality"))->currentIndex(), -1);
    other.saveProperties();
    QCOMPARE(record->value(QStringLiteral("Quality")), QString());
}

QTEST_MAIN(TestGenericDriver)
#include "tst_genericdriver.moc"
