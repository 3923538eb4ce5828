#include "dbsnapshotcolumns.h"

#include "dbrecordsnapshot.h"
#include "dbsqlutil.h"

DBSnapshotColumns::DBSnapshotColumns(const QStringList &columns)
    : m_columns(columns), m_lastPositions(columns.size(), -1)
{
    m_keys.reserve(columns.size());
    for (const QString &column : columns)
        m_keys.append(DBSqlUtil::sqlNameKey(column));
}

const QVector<int> &DBSnapshotColumns::positionsIn(const DBRecordSnapshot &snapshot)
{
    const std::shared_ptr<const QStringList> &shared = snapshot.sharedFieldNames();
    if (shared && shared == m_lastShared)
        return m_lastPositions;
    m_lastShared = shared;
    // The last layout first: the one that came before is nearly always the next one too. An
    // empty layout is the first "last" one, every column absent.
    QStringList names;
    if (shared) {
        if (*shared == m_lastNames)
            return m_lastPositions;
        names = *shared;
    } else {
        const QSqlRecord &record = snapshot.record();
        const int count = record.count();
        bool same = count == m_lastNames.size();
        for (int i = 0; same && i < count; ++i)
            same = record.fieldName(i) == m_lastNames.at(i);
        if (same)
            return m_lastPositions;
        names.reserve(count);
        for (int i = 0; i < count; ++i)
            names.append(record.fieldName(i));
    }
    auto known = m_layouts.constFind(names);
    if (known == m_layouts.constEnd())
        known = m_layouts.insert(names, lookUp(names));
    m_lastNames = names;
    m_lastPositions = known.value();
    return m_lastPositions;
}

QVector<int> DBSnapshotColumns::lookUp(const QStringList &fieldNames) const
{
    // A repeated name is found at its first place, as a search from the start finds it.
    QHash<QString, int> first;
    first.reserve(fieldNames.size());
    for (int i = 0; i < fieldNames.size(); ++i) {
        const QString key = DBSqlUtil::sqlNameKey(fieldNames.at(i));
        if (!first.contains(key))
            first.insert(key, i);
    }
    QVector<int> positions(m_keys.size());
    for (int c = 0; c < m_keys.size(); ++c)
        positions[c] = first.value(m_keys.at(c), -1);
    return positions;
}
