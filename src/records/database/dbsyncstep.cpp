/*
 * Reduces schema steps to their bare SQL, dropping the log labels.
 */
#include "dbsyncstep.h"

QStringList DBSyncStep::statements(const QList<DBSyncStep> &steps)
{
    QStringList result;
    result.reserve(steps.size());
    for (const DBSyncStep &step : steps)
        result.append(step.sql);
    return result;
}
