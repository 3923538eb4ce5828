#ifndef ABSTRACTSEARCHRESULT_H
#define ABSTRACTSEARCHRESULT_H

#include <QDomElement>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class QDebug;

// One item a search found: the thematic it would be imported under and its variant tree, which
// holds several values per key (latest first) and the reserved "#" keys every driver fills alike.
class AbstractSearchResult
{
public:
    using List = QList<AbstractSearchResult>;

    AbstractSearchResult() = default;
    AbstractSearchResult(const QString &thematic, const QMap<QString, QVariant> &data);
    AbstractSearchResult(const QString &thematic, const QDomElement &element);

    QString thematic() const { return m_thematic; }
    QString &thematicRef() { return m_thematic; }
    QMap<QString, QVariant> &data() { return m_data; }
    const QMap<QString, QVariant> &data() const { return m_data; }

    // The first (latest) "#Group" value as text.
    QString group() const;
    bool isEmpty() const { return m_data.isEmpty(); }

    bool operator==(const AbstractSearchResult &other) const;
    bool operator!=(const AbstractSearchResult &other) const { return !(*this == other); }

    QList<QVariant> variantTreeValues(const QString &path) const;
    QVariant variantTreeValue(const QString &path) const;

    QString dump() const;

private:
    QString m_thematic;
    QMap<QString, QVariant> m_data;
};

Q_DECLARE_METATYPE(AbstractSearchResult)

QDebug operator<<(QDebug debug, const AbstractSearchResult &result);

#endif // ABSTRACTSEARCHRESULT_H
