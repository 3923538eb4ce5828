#include "abstractsearchresult.h"

#include "varianttree.h"

#include <QDebug>

AbstractSearchResult::AbstractSearchResult(const QString &thematic, const QMap<QString, QVariant> &data)
    : m_thematic(thematic), m_data(data)
{
}

AbstractSearchResult::AbstractSearchResult(const QString &thematic, const QDomElement &element)
    : m_thematic(thematic), m_data(elementToVariantMap(element))
{
}

QString AbstractSearchResult::group() const
{
    return m_data.value(QStringLiteral("#Group")).toString();
}

bool AbstractSearchResult::operator==(const AbstractSearchResult &other) const
{
    // QMap compares entry by entry in order, so duplicate keys must also agree in order.
    return m_thematic == other.m_thematic && m_data == other.m_data;
}

QList<QVariant> AbstractSearchResult::variantTreeValues(const QString &path) const
{
    return VariantTree::values(m_data, path);
}

QVariant AbstractSearchResult::variantTreeValue(const QString &path) const
{
    const QList<QVariant> found = variantTreeValues(path);
    return found.isEmpty() ? QVariant() : found.first();
}

QString AbstractSearchResult::dump() const
{
    return VariantTree::dumpVariant(QVariant(m_data));
}

QDebug operator<<(QDebug debug, const AbstractSearchResult &result)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "(";
    debug.quote() << result.dump();
    debug << ")";
    return debug;
}
