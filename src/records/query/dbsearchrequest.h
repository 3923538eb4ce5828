#ifndef DBSEARCHREQUEST_H
#define DBSEARCHREQUEST_H

#include <QMap>
#include <QString>
#include <QStringList>

class DBCondition;
class DBConditionSet;
class DBTableFactory;

// The parsed text of the quick-search field: the search words and, given in square
// brackets and separated by commas, the tables ("books") or table fields ("books.title") to
// look in. For each record table it yields the condition tree that narrows the views.
// A plain value; copies start with an empty condition cache.
class DBSearchRequest
{
public:
    DBSearchRequest();
    DBSearchRequest(const DBSearchRequest &other);
    DBSearchRequest &operator=(const DBSearchRequest &other);
    ~DBSearchRequest();

    void parse(const QString &text);

    // Same words and entries, in order, compared exactly; the cache is not compared.
    bool operator==(const DBSearchRequest &other) const;
    bool operator!=(const DBSearchRequest &other) const { return !(*this == other); }

    QStringList &words() { return m_words; }
    const QStringList &words() const { return m_words; }
    const QStringList &tableFieldEntries() const { return m_entries; }

    // The searchable fields of the table, in table order; none for an unknown table.
    QStringList searchFieldNames(const DBTableFactory *tables, const QString &table) const;
    // A new condition tree for the table; the caller owns it.
    DBConditionSet *quickSearchCondition(const DBTableFactory *tables, const QString &table) const;
    // The tree of the table, built on first use and owned by the request.
    const DBCondition *cachedCondition(const DBTableFactory *tables, const QString &table) const;
    void clearCache() const;

private:
    mutable QMap<QString, DBCondition *> m_cache;
    QStringList m_words;
    QStringList m_entries;
};

#endif // DBSEARCHREQUEST_H
