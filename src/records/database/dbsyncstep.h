#ifndef DBSYNCSTEP_H
#define DBSYNCSTEP_H

#include <QList>
#include <QString>
#include <QStringList>

// One statement of a schema change and the line its log shows for it.
class DBSyncStep
{
public:
    DBSyncStep() = default;
    DBSyncStep(const QString &sql, const QString &label) : sql(sql), label(label) {}

    // The statements of the steps, in order.
    static QStringList statements(const QList<DBSyncStep> &steps);

    QString sql;
    QString label;
};

#endif // DBSYNCSTEP_H
