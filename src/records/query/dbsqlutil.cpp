#include "dbsqlutil.h"

#include "dbnames.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QtMath>

#include <cmath>
#include <cstring>
#include <limits>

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

namespace
{

// No SQL literal can hold U+0000 and SQLite's text functions stop at it: the character is
// dropped, as the XML texts drop it, so a pasted or imported text never fails a save.
QString withoutNul(QString text)
{
    if (text.contains(QChar(0)))
        text.remove(QChar(0));
    return text;
}

// A letter or digit that lower-casing leaves as it is. The whole string's lower case is
// asked for: Qt's character-wise one keeps "İ", whose lower case is two characters.
bool isOwnLowerCase(uint c)
{
    if (!QChar::isLetterOrNumber(c))
        return false;
    const QString letter = QString::fromUcs4(&c, 1);
    return letter.toLower() == letter;
}

// The first character of the name that the rule refuses, or -1. A letter or digit that is
// not its own lower-case form comes back too: the message names it apart.
int refusedCharacter(const QString &name, uint *character)
{
    for (int i = 0; i < name.size(); ++i) {
        uint c = name.at(i).unicode();
        const int start = i;
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name.at(i), name.at(i + 1));
            ++i;
        }
        if (c < 0x80 ? (c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) : isOwnLowerCase(c))
            continue;
        *character = c;
        return start;
    }
    return -1;
}

} // namespace

bool DBSqlUtil::isValidSqlName(const QString &name)
{
    return sqlNameError(name).isEmpty();
}

QString DBSqlUtil::sqlNameError(const QString &name, NameUse use)
{
    if (name.isEmpty())
        return tr("A name can't be empty.");
    uint character = 0;
    if (refusedCharacter(name, &character) >= 0) {
        const QString shown = QString::fromUcs4(&character, 1);
        if (QChar::isLetterOrNumber(character))
            return tr("'%1' holds the capital '%2': names are used exactly as they are written, in lower case.")
                .arg(name, shown);
        return tr("'%1' holds '%2': a name may hold only letters, digits and '_'.").arg(name, shown);
    }
    if (name.toUtf8().size() > maxNameBytes)
        return tr("'%1' is too long: a name may take up to %2 bytes (an accented letter takes 2, some letters 3 "
                  "or 4).")
            .arg(name)
            .arg(maxNameBytes);
    if (name.startsWith(QLatin1String("sqlite_")))
        return tr("'%1' begins with 'sqlite_', which SQLite keeps for its own tables.").arg(name);
    switch (use) {
    case NameUse::Any:
        break;
    case NameUse::Table:
        if (name.startsWith(DBNames::systemTablePrefix))
            return tr("'%1' begins with '%2', which the program keeps for its own tables.")
                .arg(name, DBNames::systemTablePrefix);
        if (name.startsWith(indexPrefix))
            return tr("'%1' begins with '%2', which the program keeps for the indexes of its tables.")
                .arg(name, indexPrefix);
        // "idx_<t>_reserved_tag_<n>" indexes a simple list of table t, and would also be the
        // main index of a table "<t>_reserved_tag_<n>".
        if (name.contains(QLatin1Char('_') + DBNames::reservedPrefix + DBNames::tagColumnPrefix))
            return tr("'%1' holds '%2', which the program keeps for the indexes of its simple lists.")
                .arg(name, QLatin1Char('_') + DBNames::reservedPrefix + DBNames::tagColumnPrefix);
        if (name.endsWith(backupSuffix))
            return tr("'%1' ends with '%2', which the program keeps for the copy it makes while it rebuilds a "
                      "table.")
                .arg(name, backupSuffix);
        break;
    case NameUse::Column:
        if (name == QLatin1String("id"))
            return tr("'id' is the column the program keeps for the record's own number.");
        if (name.startsWith(DBNames::reservedPrefix))
            return tr("'%1' begins with '%2', which the program keeps for the columns it adds itself.")
                .arg(name, DBNames::reservedPrefix);
        break;
    }
    return QString();
}

QString DBSqlUtil::sqlNameKey(const QString &name)
{
    QString key = name;
    for (QChar &c : key) {
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return key;
}

bool DBSqlUtil::isSameSqlName(const QString &first, const QString &second)
{
    if (first.size() != second.size())
        return false;
    for (int i = 0; i < first.size(); ++i) {
        ushort a = first.at(i).unicode();
        ushort b = second.at(i).unicode();
        if (a >= 'A' && a <= 'Z')
            a += 'a' - 'A';
        if (b >= 'A' && b <= 'Z')
            b += 'a' - 'A';
        if (a != b)
            return false;
    }
    return true;
}

QString DBSqlUtil::sqlValueLiteral(const QVariant &value)
{
    // The literal of the value that would be bound, so that both forms store the same.
    const QVariant stored = sqlBindValue(value);
    switch (stored.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("NULL");
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(stored.toLongLong());
    case QMetaType::ULongLong:
        return QString::number(stored.toULongLong());
    case QMetaType::Double:
        return QString::number(stored.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        return QLatin1String("X'") + QString::fromLatin1(stored.toByteArray().toHex()) + QLatin1Char('\'');
    default:
        break;
    }
    QString text = stored.toString();
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QVariant DBSqlUtil::sqlBindValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::QByteArray:
        return value;
    case QMetaType::QString:
        return withoutNul(value.toString());
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return qlonglong(value.toLongLong());
    case QMetaType::ULongLong:
        // A larger one keeps its digits, which SQLite reads as a real.
        return value.toULongLong() <= quint64(std::numeric_limits<qint64>::max())
                   ? QVariant(qlonglong(value.toLongLong()))
                   : value;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        return qIsFinite(d) ? QVariant(d) : QVariant();
    }
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? QVariant(qlonglong(date.toJulianDay())) : QVariant();
    }
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.isValid() ? QVariant(qlonglong(dateTime.toSecsSinceEpoch())) : QVariant();
    }
    default:
        break;
    }
    return value.canConvert<QString>() ? QVariant(withoutNul(value.toString())) : QVariant();
}

namespace
{

enum StorageClass { Numeric = 1, TextClass = 2, BlobClass = 3 };

StorageClass storageClass(const QVariant &stored)
{
    switch (stored.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return Numeric;
    case QMetaType::QByteArray:
        return BlobClass;
    default:
        return TextClass;
    }
}

// SQLite's text of a real: 15 significant digits, and ".0" on a whole number.
QString realText(double value)
{
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')) &&
        !text.contains(QLatin1Char('i')))
        text += QLatin1String(".0");
    return text;
}

} // namespace

QVariant DBSqlUtil::storedValue(const QVariant &value, int sqlType)
{
    QVariant stored = sqlBindValue(value);
    switch (stored.userType()) {
    case QMetaType::Int:
        stored = qlonglong(stored.toInt());
        break;
    case QMetaType::ULongLong:
        stored = stored.toDouble();
        break;
    default:
        break;
    }
    const int type = stored.userType();
    if (sqlType == 2) {
        if (type == QMetaType::LongLong)
            return QString::number(stored.toLongLong());
        if (type == QMetaType::Double)
            return realText(stored.toDouble());
        return stored;
    }
    if (sqlType != 0 && sqlType != 1)
        return stored;
    if (type == QMetaType::QString) {
        const QString text = stored.toString().trimmed();
        bool ok = false;
        const qlonglong integer = text.toLongLong(&ok);
        if (ok)
            return sqlType == 1 ? QVariant(double(integer)) : QVariant(integer);
        const double real = text.toDouble(&ok);
        if (!ok || !qIsFinite(real))
            return stored;
        stored = real;
    }
    if (stored.userType() == QMetaType::Double) {
        // An integer column keeps a whole real as an integer.
        const double real = stored.toDouble();
        if (sqlType == 0 && real == std::floor(real) && std::abs(real) < 9.2e18)
            return qlonglong(real);
        return stored;
    }
    if (stored.userType() == QMetaType::LongLong && sqlType == 1)
        return double(stored.toLongLong());
    return stored;
}

int DBSqlUtil::compareStoredValues(const QVariant &a, const QVariant &b)
{
    const StorageClass classA = storageClass(a);
    const StorageClass classB = storageClass(b);
    if (classA != classB)
        return classA < classB ? -1 : 1;
    if (classA == Numeric) {
        const bool integerA = a.userType() != QMetaType::Double;
        const bool integerB = b.userType() != QMetaType::Double;
        if (integerA && integerB) {
            const qlonglong x = a.toLongLong();
            const qlonglong y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const long double x = integerA ? (long double)a.toLongLong() : a.toDouble();
        const long double y = integerB ? (long double)b.toLongLong() : b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (classA == BlobClass) {
        const QByteArray x = a.toByteArray();
        const QByteArray y = b.toByteArray();
        const int order = memcmp(x.constData(), y.constData(), size_t(qMin(x.size(), y.size())));
        return order != 0 ? order : x.size() - y.size();
    }
    // BINARY collation: the order of the UTF-8 bytes.
    const QByteArray x = a.toString().toUtf8();
    const QByteArray y = b.toString().toUtf8();
    const int order = memcmp(x.constData(), y.constData(), size_t(qMin(x.size(), y.size())));
    return order != 0 ? order : x.size() - y.size();
}

QString DBSqlUtil::storedText(const QVariant &stored)
{
    switch (stored.userType()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(stored.toLongLong());
    case QMetaType::Double:
        return realText(stored.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(stored.toByteArray());
    default:
        return stored.toString();
    }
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
        // SQLite matches names by their ASCII letters' case alone: "Books" is the table books.
        const QString name = sqlNameKey(master.value(1).toString());
        const QString tableName = sqlNameKey(master.value(2).toString());
        if (master.value(0).toString().compare(type, Qt::CaseInsensitive) != 0 || !isValidSqlName(name) ||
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
