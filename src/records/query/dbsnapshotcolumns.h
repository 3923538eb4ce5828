#ifndef DBSNAPSHOTCOLUMNS_H
#define DBSNAPSHOTCOLUMNS_H

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class DBRecordSnapshot;

// Where a list of columns sits in snapshots' records, each found as DBRecordSnapshot::value(name)
// finds it (its ASCII letters compared without case, the first of a repeated name). The positions
// are looked up once per layout of fields (their names in their order) and reused for every
// snapshot of that layout: the thousands of records of an import mostly share one, and the
// names the database object shares among the records it inserted spare reading them again.
class DBSnapshotColumns
{
public:
    explicit DBSnapshotColumns(const QStringList &columns);

    const QStringList &columns() const { return m_columns; }
    // The position in the snapshot's record of each column, -1 for a column it lacks.
    const QVector<int> &positionsIn(const DBRecordSnapshot &snapshot);

private:
    QVector<int> lookUp(const QStringList &fieldNames) const;

    QStringList m_columns;
    QStringList m_keys; // each column's name, ASCII letters in lower case
    QStringList m_lastNames;
    // The last snapshot's shared field names, when it had them: the same pointer, the same names.
    std::shared_ptr<const QStringList> m_lastShared;
    QVector<int> m_lastPositions;
    QHash<QStringList, QVector<int>> m_layouts;
};

#endif // DBSNAPSHOTCOLUMNS_H
