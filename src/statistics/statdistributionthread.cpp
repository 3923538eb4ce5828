#include "statdistributionthread.h"

#include "customqsqlitedriver.h"
#include "dbthreadconnection.h"
#include "masklayoutfieldstringdata.h"
#include "statistics_log.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>

StatDistributionThread::StatDistributionThread(QObject *parent, const QString &databasePath, const QString &sql,
                                               int kind, const QString &dateFormat)
    : QThread(parent)
    , m_databasePath(databasePath)
    , m_sql(sql)
    , m_kind(kind)
    , m_dateFormat(dateFormat.isEmpty() ? QStringLiteral("yyyy") : dateFormat)
{
    // The result crosses to the component's thread.
    qRegisterMetaType<QList<qint64>>("QList<qint64>");
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

StatDistributionThread::~StatDistributionThread()
{
    requestStop();
    wait();
}

void StatDistributionThread::requestStop()
{
    m_stop.storeRelease(1);
    QMutexLocker locker(&m_interruptLock);
    if (m_driver)
        m_driver->interrupt(false);
}

void StatDistributionThread::run()
{
    DBThreadConnection connection(m_databasePath);
    count(connection.database(), connection.isOpen());
}

void StatDistributionThread::runOn(const QSqlDatabase &db)
{
    count(db, db.isOpen());
}

void StatDistributionThread::count(const QSqlDatabase &db, bool open)
{
    QStringList values;
    QList<qint64> counts;
    QHash<QString, int> indexes;
    const auto add = [&](const QString &value, qint64 count) {
        const auto found = indexes.constFind(value);
        if (found != indexes.constEnd()) {
            counts[found.value()] += count;
            return;
        }
        indexes.insert(value, values.size());
        values << value;
        counts << count;
    };
    bool ok = false;
    {
        {
            QMutexLocker locker(&m_interruptLock);
            m_driver = qobject_cast<CustomQSQLiteDriver *>(db.driver());
        }
        if (m_sql.isEmpty()) {
            ok = true;
        } else if (open && !isStopRequested()) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            qCDebug(statisticsLog) << m_sql;
            ok = query.exec(m_sql);
            if (!ok && !isStopRequested())
                qCWarning(statisticsLog) << "ERROR exec" << query.lastError().text() << m_sql;
            while (ok && query.next() && !isStopRequested()) {
                const QVariant value = query.value(0);
                const qint64 count = query.value(1).toLongLong();
                switch (m_kind) {
                case DateValues: {
                    const qint64 day = value.toLongLong();
                    add(value.isNull() || day == 0 ? QString() : QDate::fromJulianDay(day).toString(m_dateFormat),
                        count);
                    break;
                }
                case DateTimeValues:
                    add(value.isNull()
                            ? QString()
                            : QDateTime::fromSecsSinceEpoch(value.toLongLong()).date().toString(m_dateFormat),
                        count);
                    break;
                case MultipleValues: {
                    const QStringList parts = MaskLayoutFieldStringData::splitValues(value.toString());
                    if (parts.isEmpty())
                        add(QString(), count);
                    for (const QString &part : parts)
                        add(part.trimmed(), count);
                    break;
                }
                default:
                    add(value.toString(), count);
                }
            }
        }
        QMutexLocker locker(&m_interruptLock);
        m_driver = nullptr;
    }
    if (!isStopRequested())
        emit valuesCounted(values, counts, ok);
}
