#ifndef GENERICSEARCHDRIVER_H
#define GENERICSEARCHDRIVER_H

#include "abstractsearchdriver.h"
#include "searchdriverparameters.h"

#include <QDomDocument>
#include <QMap>
#include <QPair>
#include <QStringList>

// The driver of every service that needs no class of its own, a backend: a set-up function
// registered under a type number and a name fills a fresh driver with the backend's tables and
// plain functions, and the driver forwards the framework's operations to them. It never logs
// in; it builds, parses and converts nothing itself.
class GenericSearchDriver : public AbstractSearchDriver, public SearchDriverParameters
{
    Q_OBJECT
    Q_INTERFACES(SearchDriverParameters)
public:
    // What the backend's replies are; nothing reads it.
    enum ContentType { XmlContent = 0, JsonContent = 1 };
    Q_ENUM(ContentType)

    // Each receives the driver last: its settings values, page count, type, error signal and
    // cached network access.
    using QueryRequestFunction = QNetworkRequest (*)(const Query &query, const GenericSearchDriver *driver);
    using ParseReplyFunction = AbstractSearchResult::List (*)(const QString &reply, const Query &query,
                                                              GenericSearchDriver *driver);
    using SearchErrorFunction = void (*)(const QString &reply, GenericSearchDriver *driver);
    using FieldValueFunction = QVariant (*)(const QString &thematic, const MaskLayoutItemData *item,
                                            const QString &fieldCode, const AbstractSearchResult &result,
                                            const GenericSearchDriver *driver);
    // Settings key to (QVariant::Type number, choices).
    using ParameterDescriptions = QMap<QString, QPair<int, QStringList>>;

    Q_INVOKABLE GenericSearchDriver(GenericSearchDriver::ContentType contentType, const QString &name, int type,
                                    QObject *parent = nullptr);
    ~GenericSearchDriver() override;

    ContentType contentType() const { return m_contentType; }
    void setQueryRequestFunction(QueryRequestFunction function) { m_queryRequestFunction = function; }
    void setParseReplyFunction(ParseReplyFunction function) { m_parseReplyFunction = function; }
    void setSearchErrorFunction(SearchErrorFunction function) { m_searchErrorFunction = function; }
    void setFieldValueFunction(FieldValueFunction function) { m_fieldValueFunction = function; }
    void setParameterDescriptions(const ParameterDescriptions &descriptions) { m_parameterDescriptions = descriptions; }
    ParameterDescriptions parameterDescriptions() const { return m_parameterDescriptions; }

    // QVariant::String (10) for a key not described.
    int parameterType(const QString &key) const override;
    QStringList parameterChoices(const QString &key) const override;

    bool isLogged() const override { return true; }
    void handleSearchError(const QString &reply) const override;
    QVariant fieldValue(const QString &thematic, const MaskLayoutItemData *item, const QString &fieldCode,
                        const AbstractSearchResult &result) const override;
    QList<QLocale::Country> supportedCountries() const override;
    QString name() const override { return m_name; }
    int type() const override { return m_type; }
    QNetworkRequest queryRequest(const Query &query) const override;
    AbstractSearchResult::List parseReply(const QString &reply, const Query &query) override;

private:
    ContentType m_contentType;
    ParameterDescriptions m_parameterDescriptions;
    QString m_name;
    int m_type;
    QueryRequestFunction m_queryRequestFunction = nullptr;
    ParseReplyFunction m_parseReplyFunction = nullptr;
    SearchErrorFunction m_searchErrorFunction = nullptr;
    FieldValueFunction m_fieldValueFunction = nullptr;
};

// The status of an XML reply that carries a "stat" attribute on its root: true unless it is
// not XML or its "stat" is "fail" in any letter case. A failed one's message (the "msg" of the
// root's "error" child, else that child's text, else "An error occurred") goes out through the
// driver's error signal when report is set.
bool checkReplyStatus(const QString &reply, AbstractSearchDriver *driver, bool report);
// The same for a reply already read (parsed: whether it was XML).
bool checkReplyStatus(const QDomDocument &document, bool parsed, AbstractSearchDriver *driver, bool report);
// A search-error function: the failed reply's status checked with its message reported.
void reportFailedStatus(const QString &reply, GenericSearchDriver *driver);

#endif // GENERICSEARCHDRIVER_H
