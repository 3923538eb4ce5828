#include "dbsearchrequest.h"

#include "dbatomiccondition.h"
#include "dbconditionset.h"
#include "dbrecordsnapshot.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"

#include <QRegularExpression>

DBSearchRequest::DBSearchRequest() = default;

DBSearchRequest::DBSearchRequest(const DBSearchRequest &other) : m_words(other.m_words), m_entries(other.m_entries) {}

DBSearchRequest &DBSearchRequest::operator=(const DBSearchRequest &other)
{
    if (this != &other) {
        clearCache();
        m_words = other.m_words;
        m_entries = other.m_entries;
    }
    return *this;
}

DBSearchRequest::~DBSearchRequest()
{
    clearCache();
}

void DBSearchRequest::parse(const QString &text)
{
    m_words.clear();
    m_entries.clear();
    // Word characters of every script ("[auteur_é]"), "|", "." and ",".
    static const QRegularExpression brackets(QStringLiteral("\\[([\\w|.|,]+)\\]"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    QString working = text;
    QStringList pending;
    int matches = 0;
    int position = 0;
    for (;;) {
        const QRegularExpressionMatch match = brackets.match(working, position);
        if (!match.hasMatch())
            break;
        ++matches;
        position = match.capturedEnd();
        const QString captured = match.captured(1);
        if (captured.size() > 1) {
            pending << captured.split(QLatin1Char(','), Qt::SkipEmptyParts);
            working.remove(match.captured(0));
            position = 0;
        }
    }
    QString rest = text;
    if (matches > 0) {
        rest = working.trimmed();
        m_entries = pending;
    }
    static const QRegularExpression punctuation(QStringLiteral("[\"',;\\.]"));
    rest.replace(punctuation, QStringLiteral(" "));
    const QStringList parts = rest.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        m_words << part.simplified();
    clearCache();
}

bool DBSearchRequest::operator==(const DBSearchRequest &other) const
{
    return m_words == other.m_words && m_entries == other.m_entries;
}

QStringList DBSearchRequest::searchFieldNames(const DBTableFactory *tables, const QString &table) const
{
    const DBTableData *definition = tables ? tables->table(table) : nullptr;
    return definition ? definition->searchableFieldNames() : QStringList();
}

namespace
{

DBAtomicCondition *searchCondition(int comparator, const QString &field, const QString &value)
{
    auto *condition = new DBAtomicCondition;
    condition->comparator = comparator;
    condition->field = field;
    condition->value = value;
    condition->isRealtimeSearch = true;
    return condition;
}

DBAtomicCondition *tableRestriction(const QString &table)
{
    return searchCondition(DBAtomicCondition::ExactMatch, reservedTableNameName(), table);
}

DBConditionSet *newSet(int connective)
{
    auto *set = new DBConditionSet;
    set->connective = connective;
    return set;
}

} // namespace

DBConditionSet *DBSearchRequest::quickSearchCondition(const DBTableFactory *tables, const QString &table) const
{
    const QStringList fields = searchFieldNames(tables, table);
    DBConditionSet *root = newSet(DBConditionSet::And);

    QStringList tableNames;
    for (const QString &entry : m_entries) {
        const QString name = entry.section(QLatin1Char('.'), 0, 0);
        if (!tableNames.contains(name))
            tableNames << name;
    }
    if (!tableNames.isEmpty()) {
        DBConditionSet *restriction = newSet(DBConditionSet::Or);
        for (const QString &name : qAsConst(tableNames))
            restriction->addCondition(tableRestriction(name));
        root->addCondition(restriction);
    }

    QList<QStringList> pairs;
    for (const QString &entry : m_entries) {
        const QStringList parts = entry.split(QLatin1Char('.'));
        if (parts.size() == 2)
            pairs << parts;
    }
    for (const QString &word : m_words) {
        DBConditionSet *alternatives = newSet(DBConditionSet::Or);
        if (pairs.isEmpty()) {
            for (const QString &field : fields)
                alternatives->addCondition(searchCondition(DBAtomicCondition::Contains, field, word));
        } else {
            for (const QString &entry : m_entries) {
                const QString field =
                    entry.contains(QLatin1Char('.')) ? entry.section(QLatin1Char('.'), 1, 1) : QString();
                DBConditionSet *both = newSet(DBConditionSet::And);
                both->addCondition(tableRestriction(entry.section(QLatin1Char('.'), 0, 0)));
                both->addCondition(searchCondition(DBAtomicCondition::Contains, field, word));
                alternatives->addCondition(both);
            }
        }
        root->addCondition(alternatives);
    }
    return root;
}

const DBCondition *DBSearchRequest::cachedCondition(const DBTableFactory *tables, const QString &table) const
{
    DBCondition *condition = m_cache.value(table);
    if (!condition) {
        condition = quickSearchCondition(tables, table);
        m_cache.insert(table, condition);
    }
    return condition;
}

void DBSearchRequest::clearCache() const
{
    qDeleteAll(m_cache);
    m_cache.clear();
}
