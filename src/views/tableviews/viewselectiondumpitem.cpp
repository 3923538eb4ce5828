/*
 * Holds the ids and name of one table and maps both to and from XML text, with one mapFields()
 * serving the two directions according to context.isReading().
 */
#include "viewselectiondumpitem.h"

ViewSelectionDumpItem::ViewSelectionDumpItem() = default;

ViewSelectionDumpItem::ViewSelectionDumpItem(const QList<qint64> &ids, const QString &tableName)
    : m_ids(ids), m_tableName(tableName)
{
}

// The base is default-constructed, so only the ids and the table name are taken from the other
// item.
ViewSelectionDumpItem::ViewSelectionDumpItem(const ViewSelectionDumpItem &other)
    : XmlObjectMapping(), m_ids(other.m_ids), m_tableName(other.m_tableName)
{
}

ViewSelectionDumpItem &ViewSelectionDumpItem::operator=(const ViewSelectionDumpItem &other)
{
    m_ids = other.m_ids;
    m_tableName = other.m_tableName;
    return *this;
}

void ViewSelectionDumpItem::mapFields(XmlObjectMappingContext &context)
{
    // The ids in the int-list form (decimals separated by blanks), read and written whole as
    // 64-bit numbers.
    QString text;
    if (!context.isReading()) {
        QStringList parts;
        for (qint64 id : qAsConst(m_ids))
            parts.append(QString::number(id));
        text = parts.join(QLatin1Char(' '));
        writeValueText(context, QStringLiteral("Id"), text);
    } else if (readValueText(context, QStringLiteral("Id"), &text)) {
        // Cleared only once a value was found; without an "Id" value the present ids stay.
        m_ids.clear();
        // Repeated blanks are skipped and parts that are no decimal number are dropped: "12 x  7"
        // gives 12 and 7.
        for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint64 id = part.toLongLong(&ok, 10);
            if (ok)
                m_ids.append(id);
        }
    }
    mapString(context, QStringLiteral("TableName"), &m_tableName);
}
