#ifndef DBTABLEFACTORY_H
#define DBTABLEFACTORY_H

#include "dbtablefielddata.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

class DBTableData;
class MaskLayoutItemData;

// The record table definitions of the open collection, one per mask. Table and field
// names are looked up without regard to case. Owns the definitions it holds.
// Changed only on the GUI thread by the structure synchronisation.
class DBTableFactory : public QObject
{
    Q_OBJECT
public:
    explicit DBTableFactory(QObject *parent = nullptr);
    ~DBTableFactory() override;

    // Takes the definition and registers it under its lower-case name, replacing (and
    // deleting) an earlier one; a definition without a name is deleted, a null one ignored.
    void loadTableFields(DBTableData *table);
    // Rebuilds the field maps and lists of every registered table.
    void loadTables();
    void clear();

    DBTableData *table(const QString &name) const;
    QStringList tableNames() const;
    QMap<QString, DBTableFieldData> fieldMap(const QString &tableName) const;
    // The key is used as passed (keys are lower case).
    QList<DBTableFieldData> fieldList(const QString &tableKey) const;
    // "id" and "reserved_table_name" are known to every table and leave out unchanged.
    bool findField(const QString &tableName, const QString &fieldName, DBTableFieldData *out) const;
    bool containsField(const QString &tableName, const QString &fieldName) const;
    bool tablesHaveField(const QStringList &tableNames, const QString &fieldName) const;
    QStringList existingTables(const QStringList &tableNames) const;

    static void sortTableFields(QList<DBTableFieldData> &fields);
    // The plain fields of the items that have columns, each pointing to its item; with
    // placedOnly, items on no page are skipped; with fixLabels, labels survive the items.
    static QList<DBTableFieldData> maskFields(const QList<MaskLayoutItemData *> &items, bool placedOnly,
                                              bool fixLabels);

private:
    QMap<QString, DBTableData *> m_tables;
    QMap<QString, QMap<QString, DBTableFieldData>> m_fieldMaps;
    QMap<QString, QList<DBTableFieldData>> m_fieldLists;
};

#endif // DBTABLEFACTORY_H
