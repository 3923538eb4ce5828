#include "dbsqlutil.h"

#include "dbnames.h"
#include "masklayoutitemdata.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QtMath>

QString DBSqlUtil::quoteIdentifier(const QString &name, const QSqlDriver *driver)
{
    // The driver leaves a name that starts or ends with a double quote as it stands and
    // reads "." as a schema separator; such names get the plain quoting below instead.
    if (driver && !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char('.')))
        return driver->escapeIdentifier(name, QSqlDriver::FieldName);
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool DBSqlUtil::isValidSqlName(const QString &name)
{
    // Stored names keep the case they were declared with; the program's own are lower case.
    return MaskLayoutItemData::isValidFieldCode(name.toLower());
}

QString DBSqlUtil::sqlValueLiteral(const QVariant &value)
{
    static const QString null = QStringLiteral("NULL");
    if (!value.isValid() || value.isNull())
        return null;
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return QString::number(value.toLongLong());
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        return qIsFinite(d) ? QString::number(d, 'g', 17) : null;
    }
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? QString::number(date.toJulianDay()) : null;
    }
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.isValid() ? QString::number(dateTime.toSecsSinceEpoch()) : null;
    }
    case QMetaType::QByteArray:
        return QLatin1String("X'") + QString::fromLatin1(value.toByteArray().toHex()) + QLatin1Char('\'');
    default:
        break;
    }
    if (!value.canConvert<QString>())
        return null;
    QString text = value.toString();
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

bool DBSqlUtil::readSchemaObjects(const QSqlDatabase &database, const QString &type,
                                  QList<QPair<QString, QString>> *objects, QString *errorText)
{
    QSqlQuery master(database);
    if (!master.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"))) {
        if (errorText)
            *errorText = master.lastError().text();
        return false;
    }
    const QString createPrefix = QLatin1String("create ") + type;
    while (master.next()) {
        const QString name = master.value(1).toString();
        const QString tableName = master.value(2).toString();
        if (master.value(0).toString().compare(type, Qt::CaseInsensitive) != 0 ||
            name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) || !isValidSqlName(name) ||
            !isValidSqlName(tableName) ||
            !master.value(3).toString().simplified().startsWith(createPrefix, Qt::CaseInsensitive))
            continue;
        objects->append(qMakePair(name, tableName));
    }
    return true;
}

bool DBSqlUtil::execPragma(QSqlQuery &query, const QString &pragma, const QString &object, QString *errorText)
{
    const QString sql = QLatin1String("PRAGMA ") + pragma + QLatin1Char('(') + quoteIdentifier(object, query.driver()) +
                        QLatin1Char(')');
    if (query.exec(sql))
        return true;
    if (errorText)
        *errorText = query.lastError().text();
    return false;
}

QString DBSqlUtil::tagColumnName(qint64 tagId)
{
    return DBNames::reservedPrefix + DBNames::tagColumnPrefix + QString::number(tagId);
}
