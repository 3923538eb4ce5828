#ifndef TESTSEARCHDRIVER_H
#define TESTSEARCHDRIVER_H

#include "abstractsearchdriver.h"
#include "searchdriverproperties.h"
#include "searchdriverpropertieseditorwidget.h"

#include <QLineEdit>
#include <QUrl>

// A driver of the framework's tests, served by a LoopbackHttpServer: it logs in at loginUrl
// (when it needs to), queries queryUrl with the keyword, and makes one "book" result of every
// <item> of an XML reply. Type 900 "Test", thematics "book" and "comics", eight countries.
class TestSearchDriver : public AbstractSearchDriver
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TestSearchDriver(QObject *parent = nullptr);

    QUrl loginUrl;
    QUrl queryUrl;
    QByteArray loginBody;
    // A login reply holding this text succeeds.
    QString loginAnswer = QStringLiteral("welcome");
    bool needsLogin = false;
    QList<QLocale::Country> countries;
    // What handleSearchError was given, in order.
    mutable QStringList searchErrors;

    bool isLogged() const override;
    QNetworkRequest loginRequest() const override;
    QByteArray loginData() const override;
    bool checkLogin(const QString &reply) const override;
    QByteArray queryData(const Query &query) const override;
    void handleSearchError(const QString &reply) const override;
    QList<QLocale::Country> supportedCountries() const override { return countries; }
    QString name() const override { return QStringLiteral("Test"); }
    int type() const override { return 900; }
    QNetworkRequest queryRequest(const Query &query) const override;
    AbstractSearchResult::List parseReply(const QString &reply, const Query &query) override;

    // The query of a keyword search.
    static Query keywordQuery(const QString &keyword);
};

// A second driver class: type 901 "Other", thematic "movies", one country.
class OtherTestSearchDriver : public TestSearchDriver
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit OtherTestSearchDriver(QObject *parent = nullptr);
    QString name() const override { return QStringLiteral("Other"); }
    int type() const override { return 901; }
};

// A generic backend's driver: the name and number it is set up with, and the default values
// "Backend", "Key" (empty) and "reg-url"; thematic "music", no country.
class TestGenericDriver : public TestSearchDriver
{
    Q_OBJECT
public:
    TestGenericDriver(int type, const QString &name, QObject *parent);
    QString name() const override { return m_name; }
    int type() const override { return m_type; }

private:
    int m_type;
    QString m_name;
};

AbstractSearchDriver *setupTestBackend(int type, const QString &name, QObject *parent);

// The settings record of the test driver: a key, valid once filled.
class TestSearchDriverProperties : public SearchDriverProperties
{
    Q_OBJECT
public:
    explicit TestSearchDriverProperties(QObject *parent = nullptr);
    void mapFields(XmlObjectMappingContext &context) override;
    void fillValues(QHash<QString, QString> &values) const override;
    bool isValid() const override { return !key.isEmpty(); }
    QString key;
};

// The test driver's editor: one line edit for the key.
class TestPropertiesEditorWidget : public SearchDriverPropertiesEditorWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TestPropertiesEditorWidget(QWidget *parent = nullptr);
    void setProperties(SearchDriverProperties *properties) override;
    void saveProperties() override;
    QLineEdit *keyEdit;

private:
    TestSearchDriverProperties *m_properties = nullptr;
};

#endif // TESTSEARCHDRIVER_H
