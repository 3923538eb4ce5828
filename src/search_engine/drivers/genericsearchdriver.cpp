#include "genericsearchdriver.h"

#include "slicedxmlreader.h"
#include "varianttree.h"

#include <QDomDocument>
#include <QPointer>

GenericSearchDriver::GenericSearchDriver(GenericSearchDriver::ContentType contentType, const QString &name, int type,
                                         QObject *parent)
    : AbstractSearchDriver(parent), m_contentType(contentType), m_name(name), m_type(type)
{
}

GenericSearchDriver::~GenericSearchDriver() = default;

int GenericSearchDriver::parameterType(const QString &key) const
{
    const auto found = m_parameterDescriptions.constFind(key);
    return found == m_parameterDescriptions.constEnd() ? int(QVariant::String) : found->first;
}

QStringList GenericSearchDriver::parameterChoices(const QString &key) const
{
    return m_parameterDescriptions.value(key).second;
}

void GenericSearchDriver::handleSearchError(const QString &reply) const
{
    // The framework's operation is const; the function tells the user through the signal.
    if (m_searchErrorFunction)
        m_searchErrorFunction(reply, const_cast<GenericSearchDriver *>(this));
}

QVariant GenericSearchDriver::fieldValue(const QString &thematic, const MaskLayoutItemData *item,
                                         const QString &fieldCode, const AbstractSearchResult &result) const
{
    if (m_fieldValueFunction)
        return m_fieldValueFunction(thematic, item, fieldCode, result, this);
    return AbstractSearchDriver::fieldValue(thematic, item, fieldCode, result);
}

QList<QLocale::Country> GenericSearchDriver::supportedCountries() const
{
    return QList<QLocale::Country>();
}

QNetworkRequest GenericSearchDriver::queryRequest(const Query &query) const
{
    return m_queryRequestFunction ? m_queryRequestFunction(query, this) : QNetworkRequest(QUrl());
}

AbstractSearchResult::List GenericSearchDriver::parseReply(const QString &reply, const Query &query)
{
    return m_parseReplyFunction ? m_parseReplyFunction(reply, query, this) : AbstractSearchResult::List();
}

bool checkReplyStatus(const QString &reply, AbstractSearchDriver *driver, bool report)
{
    // Bounded, a large reply a slice at a time: it comes from outside.
    const QPointer<AbstractSearchDriver> alive(driver);
    const bool slices = driver;
    VariantTree::ReleasedDocument held([&] { return !slices || (alive && alive->giveWay()); });
    const bool parsed = SlicedXmlReader::read(reply, &held.document, nullptr, held.giveWay);
    return checkReplyStatus(held.document, parsed, alive, report);
}

bool checkReplyStatus(const QDomDocument &document, bool parsed, AbstractSearchDriver *driver, bool report)
{
    const QDomElement root = document.documentElement();
    if (parsed && root.attribute(QStringLiteral("stat")).toLower() != QLatin1String("fail"))
        return true;
    const QDomElement error = root.firstChildElement(QStringLiteral("error"));
    QString message = error.attribute(QStringLiteral("msg"));
    if (message.isEmpty()) {
        const QDomNode first = error.firstChild();
        message = first.isElement() ? first.toElement().text() : first.isText() ? first.nodeValue() : QString();
    }
    if (message.isEmpty())
        message = QStringLiteral("An error occurred");
    if (report && driver)
        driver->reportError(message);
    return false;
}

void reportFailedStatus(const QString &reply, GenericSearchDriver *driver)
{
    checkReplyStatus(reply, driver, true);
}
