/*
 * Describes one column by name and type and answers how it is stored, labelled, aligned and
 * sorted. The type drives sqlTypeCode() and most of alignment(); the optional mask item supplies
 * the label and refines the alignment of integers. Sorting goes through displayOrderLess(), which
 * depends on label() for all but a fixed set of reserved columns. The functions at the end build
 * descriptors for reserved columns, with no mask item set.
 */
#include "dbtablefielddata.h"

#include "dbnames.h"
#include "dbreservedcolumns.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutitemdata.h"

#include <QCoreApplication>

namespace
{

// Initialised for the side effect: the registration makes the type known to Qt by name, as queued
// signal arguments need.
[[maybe_unused]] const int registeredField = qRegisterMetaType<DBTableFieldData>("DBTableFieldData");
[[maybe_unused]] const int registeredFieldPointer =
    qRegisterMetaType<const DBTableFieldData *>("const DBTableFieldData*");

const QLatin1String cotationHistorySuffix("___cotation_historic");

} // namespace

DBTableFieldData::DBTableFieldData() = default;

DBTableFieldData::DBTableFieldData(const QString &name, int type) : m_name(name), m_type(type) {}

DBTableFieldData::DBTableFieldData(const DBTableFieldData &other) = default;

DBTableFieldData &DBTableFieldData::operator=(const DBTableFieldData &other) = default;

DBTableFieldData::~DBTableFieldData() = default;

// Can be null, and label() and alignment() both allow for that.
MaskLayoutItemData *DBTableFieldData::maskItem() const
{
    return m_maskItem.data();
}

void DBTableFieldData::setMaskItem(MaskLayoutItemData *item)
{
    m_maskItem = item;
}

// Image and Code8 are left out although sqlTypeCode() stores them as integers too: being kept as a
// number does not make a field count as one here.
bool DBTableFieldData::isNumberOrDate() const
{
    switch (m_type) {
    case Integer:
    case Real:
    case Date:
    case DateTime:
    case NumericCode:
        return true;
    default:
        return false;
    }
}

bool DBTableFieldData::isPlainField() const
{
    return !isImage() && !isTextTab() && !m_name.endsWith(cotationHistorySuffix);
}

bool DBTableFieldData::isLoanEnabledField() const
{
    return m_name == reservedLoanEnabledName();
}

// Labels, mask items and relevance play no part: descriptors of the same column taken from two
// different items are equal.
bool DBTableFieldData::operator==(const DBTableFieldData &other) const
{
    return m_type == other.m_type && m_name == other.m_name;
}

// The codes are those DBSqlUtil::storedValue() takes: 0 INTEGER, 1 REAL, 2 TEXT. Dates and
// date-times are integers because they are stored as day numbers and as seconds; -1 stands for a
// type with no storage class here.
int DBTableFieldData::sqlTypeCode() const
{
    switch (m_type) {
    case Integer:
    case Date:
    case DateTime:
    case NumericCode:
    case Image:
    case Code8:
        return 0;
    case Real:
        return 1;
    case Text:
    case TextTab:
        return 2;
    default:
        return -1;
    }
}

// The first source that applies wins: the fixed label, the mask item, the system label for
// reserved names, then the name itself. An item's answer is returned even when empty, which is why
// displayName() falls back to the name once more.
QString DBTableFieldData::label() const
{
    if (!m_fixedLabel.isEmpty())
        return m_fixedLabel;
    if (const MaskLayoutItemData *item = m_maskItem.data())
        return item->columnLabel(m_name);
    if (m_name.startsWith(DBNames::reservedPrefix))
        return systemColumnLabel(m_name);
    return m_name;
}

QString DBTableFieldData::displayName() const
{
    const QString text = label();
    return text.isEmpty() ? m_name : text;
}

Qt::Alignment DBTableFieldData::alignment() const
{
    Qt::Alignment horizontal;
    switch (m_type) {
    case Integer: {
        // The item may be null; qobject_cast then gives null as well, and an integer other than
        // the loan state is aligned right like a plain number.
        const MaskLayoutItemData *item = m_maskItem.data();
        if (isLoanEnabledField() || qobject_cast<const MaskLayoutFieldCheckData *>(item))
            horizontal = Qt::AlignHCenter;
        else if (qobject_cast<const MaskLayoutFieldRankData *>(item))
            horizontal = Qt::AlignLeft;
        else
            horizontal = Qt::AlignRight;
        break;
    }
    case Real:
    case Code8:
        horizontal = Qt::AlignRight;
        break;
    case Text:
    case Date:
    case DateTime:
    case NumericCode:
    case TextTab:
        horizontal = Qt::AlignLeft;
        break;
    default:
        horizontal = Qt::AlignHCenter;
        break;
    }
    return horizontal | Qt::AlignVCenter;
}

// Texts are translated on each call, so they follow the translator installed at that time. A name
// not handled here comes back unchanged.
QString DBTableFieldData::systemColumnLabel(const QString &name)
{
    if (name == reservedDateCreationName())
        return QCoreApplication::translate("MaskLayoutData", "Creation date");
    if (name == reservedDateLastModificationName())
        return QCoreApplication::translate("MaskLayoutData", "Last modification");
    if (name == reservedSizeAttachedFilesName())
        return QCoreApplication::translate("MaskLayoutData", "Attached files");
    if (name == reservedWebImportSourceName())
        return QStringLiteral("Web source");
    if (name == reservedWebImportIdName())
        return QStringLiteral("Web ID");
    return name;
}

// A strict ordering for std::sort: ordinary fields by label without regard to case, then the
// reserved ones in fixed places. With a as creation date and b as last modification, the first
// name matches a and gives false; swapped, it matches b and gives true, so the creation date comes
// last.
bool DBTableFieldData::displayOrderLess(const DBTableFieldData &a, const DBTableFieldData &b)
{
    // Listed from the very last column backwards.
    static const QStringList trailingNames = {reservedDateCreationName(),      reservedDateLastModificationName(),
                                              reservedSizeAttachedFilesName(), reservedLoanDateEndName(),
                                              reservedLoanDateStartName(),     reservedLoanBorrowerName(),
                                              reservedLoanEnabledName()};
    for (const QString &name : trailingNames) {
        // Tested before b, so two fields with the same reserved name give false both ways, as
        // std::sort requires of equal elements.
        if (a.name() == name)
            return false;
        if (b.name() == name)
            return true;
    }
    return QString::compare(a.label(), b.label(), Qt::CaseInsensitive) < 0;
}

DBTableFieldData reservedDateCreationField()
{
    return DBTableFieldData(reservedDateCreationName(), DBTableFieldData::DateTime);
}

DBTableFieldData reservedDateLastModificationField()
{
    return DBTableFieldData(reservedDateLastModificationName(), DBTableFieldData::DateTime);
}

DBTableFieldData reservedWebImportSourceField()
{
    return DBTableFieldData(reservedWebImportSourceName(), DBTableFieldData::Text);
}

// Text keeps an identifier as written: in a numeric column, "007" would be stored as the number 7.
DBTableFieldData reservedWebImportIdField()
{
    return DBTableFieldData(reservedWebImportIdName(), DBTableFieldData::Text);
}

DBTableFieldData reservedSizeAttachedFilesField()
{
    return DBTableFieldData(reservedSizeAttachedFilesName(), DBTableFieldData::Integer);
}
