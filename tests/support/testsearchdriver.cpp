#include "testsearchdriver.h"

#include "searchdriverfactory.h"
#include "varianttree.h"
#include "xmlobjectmappingregistry.h"

#include <QUrlQuery>
#include <QVBoxLayout>

XML_OBJECT_MAPPING_REGISTER(TestSearchDriverProperties)

TestSearchDriver::TestSearchDriver(QObject *parent) : AbstractSearchDriver(parent)
{
    countries = {QLocale::UnitedStates, QLocale::UnitedKingdom, QLocale::France, QLocale::Germany,
                 QLocale::Japan,        QLocale::Italy,         QLocale::Spain,  QLocale::Canada};
    setCriteria({{QStringLiteral("book"), {{QStringLiteral("title"), QByteArray("Title")}}}});
    setFieldPaths({{QStringLiteral("book"),
                    {{QStringLiteral("title"), QStringLiteral("title")},
                     {QStringLiteral("authors"), QStringLiteral("author")},
                     {imageFieldName(), QStringLiteral("cover/uri")}}},
                   {QStringLiteral("comics"), {{QStringLiteral("title"), QStringLiteral("title")}}}});
}

bool TestSearchDriver::isLogged() const
{
    return needsLogin ? AbstractSearchDriver::isLogged() : true;
}

QNetworkRequest TestSearchDriver::loginRequest() const
{
    return QNetworkRequest(loginUrl);
}

QByteArray TestSearchDriver::loginData() const
{
    return loginBody;
}

bool TestSearchDriver::checkLogin(const QString &reply) const
{
    return reply.contains(loginAnswer);
}

QByteArray TestSearchDriver::queryData(const Query &query) const
{
    return "keyword=" + query.value(KeywordKey).toString().toUtf8();
}

void TestSearchDriver::handleSearchError(const QString &reply) const
{
    searchErrors << reply;
}

QNetworkRequest TestSearchDriver::queryRequest(const Query &query) const
{
    QUrl url(queryUrl);
    if (!url.isEmpty() && operation() == QNetworkAccessManager::GetOperation) {
        QUrlQuery items;
        items.addQueryItem(QStringLiteral("q"), query.value(KeywordKey).toString());
        url.setQuery(items);
    }
    return QNetworkRequest(url);
}

AbstractSearchResult::List TestSearchDriver::parseReply(const QString &reply, const Query &)
{
    AbstractSearchResult::List results;
    QDomDocument document;
    QString error;
    if (!VariantTree::parseDocument(reply, &document, &error)) {
        reportError(error);
        return results;
    }
    for (QDomElement item = document.documentElement().firstChildElement(QStringLiteral("item")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("item")))
        results << AbstractSearchResult(QStringLiteral("book"), item);
    setPageCount(1);
    return results;
}

AbstractSearchDriver::Query TestSearchDriver::keywordQuery(const QString &keyword)
{
    return {{SearchTypeKey, 1}, {KeywordKey, keyword}, {PageKey, 1}};
}

OtherTestSearchDriver::OtherTestSearchDriver(QObject *parent) : TestSearchDriver(parent)
{
    countries = {QLocale::France};
    setCriteria({{QStringLiteral("movies"), {{QStringLiteral("title"), QByteArray("Title")}}}});
    setFieldPaths({});
}

TestGenericDriver::TestGenericDriver(int type, const QString &name, QObject *parent)
    : TestSearchDriver(parent), m_type(type), m_name(name)
{
    countries.clear();
    setCriteria({{QStringLiteral("music"), {{QStringLiteral("artist"), QByteArray("Artist")}}}});
    setFieldPaths({});
    setValues({{QStringLiteral("Key"), QString()},
               {QStringLiteral("reg-url"), QStringLiteral("https://example.org/register")}});
}

AbstractSearchDriver *setupTestBackend(int type, const QString &name, QObject *parent)
{
    return new TestGenericDriver(type, name, parent);
}

TestSearchDriverProperties::TestSearchDriverProperties(QObject *parent) : SearchDriverProperties(parent)
{
    setType(900);
}

void TestSearchDriverProperties::mapFields(XmlObjectMappingContext &context)
{
    SearchDriverProperties::mapFields(context);
    mapString(context, QStringLiteral("Key"), &key);
}

void TestSearchDriverProperties::fillValues(QHash<QString, QString> &values) const
{
    values.insert(QStringLiteral("Key"), key);
    SearchDriverProperties::fillValues(values);
}

TestPropertiesEditorWidget::TestPropertiesEditorWidget(QWidget *parent)
    : SearchDriverPropertiesEditorWidget(parent), keyEdit(new QLineEdit(this))
{
    keyEdit->setObjectName(QStringLiteral("leKey"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(keyEdit);
}

void TestPropertiesEditorWidget::setProperties(SearchDriverProperties *properties)
{
    m_properties = qobject_cast<TestSearchDriverProperties *>(properties);
    keyEdit->setText(m_properties ? m_properties->key : QString());
}

void TestPropertiesEditorWidget::saveProperties()
{
    if (m_properties)
        m_properties->key = keyEdit->text();
}

// Declared as a driver library declares its types; registered by SearchDriverFactory::registerDrivers.
SEARCH_DRIVER_REGISTER(900, TestSearchDriverProperties, TestSearchDriver, TestPropertiesEditorWidget)
SEARCH_GENERIC_BACKEND_REGISTER(950, "Generic", setupTestBackend)
