/*
 * Describes the columns of a request's result and turns raw values into what the views show. Each
 * table of the request has an entry that maps column numbers to fields, since one column can hold
 * different fields in different tables. A cell is resolved by the table named in its row, then by
 * its field, then by the field's mask item or, failing that, by its type. Headers merge the fields
 * of all tables, whereas category texts and keys go by the first table's field. The entries are
 * owned here through raw pointers and rebuilt on assignment.
 */
#include "dbrequestinfo.h"

#include "categorysortingdata.h"
#include "dateformatutil.h"
#include "dbrecordsnapshot.h"
#include "dbrequesttableinfo.h"
#include "dbtablefielddata.h"
#include "filesystemutil.h"
#include "gui_actionfilterinterface.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutloanitemdata.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QModelIndex>
#include <QPainter>

DBRequestInfo::DBRequestInfo() = default;

DBRequestInfo::~DBRequestInfo()
{
    qDeleteAll(m_tableInfos);
}

void DBRequestInfo::clear()
{
    m_imageColumn = -1;
    m_columnCount = 0;
    m_reservedColumnIndexes.clear();
    clearTables();
    m_categoryColumnIndexes.clear();
}

// Copies the description, not the pointers: each entry is cloned with this object as its owner.
// The self test matters because clearTables() would otherwise delete the source.
void DBRequestInfo::assign(const DBRequestInfo &other)
{
    if (&other == this)
        return;
    clearTables();
    m_tables = other.m_tables;
    m_imageColumn = other.m_imageColumn;
    m_reservedColumnIndexes = other.m_reservedColumnIndexes;
    m_columnCount = other.m_columnCount;
    m_categoryColumnIndexes = other.m_categoryColumnIndexes;
    for (auto it = other.m_tableInfos.cbegin(); it != other.m_tableInfos.cend(); ++it)
        m_tableInfos.insert(it.key(), new DBRequestTableInfo(*it.value(), this));
}

void DBRequestInfo::clearTables()
{
    m_tables.clear();
    // The container holds plain pointers, so the entries must be deleted before it is emptied.
    // Pointers handed out by tableEntry() are dead afterwards.
    qDeleteAll(m_tableInfos);
    m_tableInfos.clear();
}

DBRequestTableInfo *DBRequestInfo::tableEntry(const QString &table, bool create)
{
    DBRequestTableInfo *entry = m_tableInfos.value(table);
    // Creating an entry does not add the table to m_tables, so the lookups that walk m_tables pass
    // over it until it is listed there.
    if (!entry && create) {
        entry = new DBRequestTableInfo(table, this);
        m_tableInfos.insert(table, entry);
    }
    return entry;
}

const DBRequestTableInfo *DBRequestInfo::constTableEntry(const QString &table) const
{
    return m_tableInfos.value(table);
}

QString DBRequestInfo::columnNameOf(const QString &table, int index) const
{
    const DBRequestTableInfo *entry = constTableEntry(table);
    return entry ? entry->columnName(index) : QString();
}

int DBRequestInfo::columnIndexOf(const QString &table, const QString &name) const
{
    const DBRequestTableInfo *entry = constTableEntry(table);
    return entry ? entry->columnIndex(name) : -1;
}

int DBRequestInfo::columnIndex(const QString &key) const
{
    // A key is either "table/column" or a bare column name. "books/title" asks only the table
    // books, with no fallback to others; "title" gives the column of the first table in m_tables
    // order that has it. A key with two slashes splits into three parts and is searched as a bare
    // name.
    const QStringList parts = key.split(QLatin1Char('/'));
    if (parts.size() == 2)
        return columnIndexOf(parts.at(0), parts.at(1));
    for (const QString &table : m_tables) {
        const DBRequestTableInfo *entry = constTableEntry(table);
        if (entry && entry->columnIndex(key) >= 0)
            return entry->columnIndex(key);
    }
    return -1;
}

const DBTableFieldData *DBRequestInfo::firstTableFieldAt(int index) const
{
    if (m_tables.isEmpty())
        return nullptr;
    const DBRequestTableInfo *entry = constTableEntry(m_tables.first());
    return entry ? entry->fieldAt(index) : nullptr;
}

QList<DBTableFieldData> DBRequestInfo::fieldsAtColumn(int index) const
{
    QList<DBTableFieldData> fields;
    for (const QString &table : m_tables) {
        const DBRequestTableInfo *entry = constTableEntry(table);
        if (!entry)
            continue;
        const DBTableFieldData field = entry->fieldData(entry->columnName(index));
        // Fields that compare equal are listed once, in table order, so headers do not repeat
        // them.
        if (!fields.contains(field))
            fields.append(field);
    }
    return fields;
}

namespace
{

// The items whose own rendering of a value the views show.
bool rendersItsValues(const MaskLayoutItemData *item, const DBTableFieldData &field)
{
    switch (item->columnKind()) {
    case MaskLayoutItemData::TextColumn:
    case MaskLayoutItemData::RenderedColumn:
        return true;
    // Of a loan item's fields only the loan state is rendered by the item; the others are
    // formatted by type in typeText().
    case MaskLayoutItemData::LoanColumn:
        return field.isLoanEnabledField();
    default:
        return false;
    }
}

bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// The text of a stored value by field type, for a field whose item renders nothing itself.
QVariant typeText(const DBTableFieldData &field, const QVariant &value)
{
    switch (field.type()) {
    case DBTableFieldData::Text:
        return value.toString();
    case DBTableFieldData::Integer:
        // Only the change counter and the attachment size are shown; another integer that no item
        // renders stays blank.
        if (field.name() == reservedModifiedIdName())
            return value.toInt();
        if (field.name() == reservedSizeAttachedFilesName()) {
            const qint64 size = value.toLongLong();
            return size < 1 ? QString() : FileSystemUtil::formatSize(size);
        }
        return QString();
    case DBTableFieldData::Date: {
        // No stored date (NULL or 0) shows nothing, not a day of 4714 BC.
        const QDate date = MaskLayoutFieldDateData::dateFromStored(value, false);
        if (!date.isValid())
            return QString();
        // The field's item decides the date format when there is one; the program-wide format is
        // the fallback.
        if (const MaskLayoutItemData *item = field.maskItem())
            return item->dateText(date);
        return date.toString(DateFormatUtil::programDateFormat());
    }
    case DBTableFieldData::DateTime: {
        // Unlike a date, a stored 0 is a real moment here, the start of 1970 in UTC, and is shown
        // in local time. Only NULL is blank.
        if (isNull(value))
            return QString();
        // 64-bit seconds: no wrap before 1970 or after 2038.
        const QDateTime time = QDateTime::fromSecsSinceEpoch(value.toLongLong());
        return time.toString(DateFormatUtil::programDateFormat() + QLatin1Char(' ') +
                             QLocale().timeFormat(QLocale::ShortFormat));
    }
    default:
        return value;
    }
}

} // namespace

QVariant DBRequestInfo::fieldData(const DBTableFieldData *field, const QVariant &value, int role)
{
    if (!field)
        return value;
    // These roles describe the field, not the value, so they are answered before the mask item is
    // asked.
    switch (role) {
    case FieldTypeRole:
        return field->type();
    case Qt::TextAlignmentRole:
        return int(field->alignment());
    case FieldDataRole: {
        // The static makes the registration run once. The variant carries the bare pointer, so it
        // must not be used after the field is gone.
        static const int registered = qRegisterMetaType<const DBTableFieldData *>("const DBTableFieldData*");
        Q_UNUSED(registered)
        return QVariant::fromValue(field);
    }
    default:
        break;
    }
    const MaskLayoutItemData *item = field->maskItem();
    if (item && rendersItsValues(item, *field))
        return item->displayData(value, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return typeText(*field, value);
    // The unformatted value, so a key does not change with the date or size format.
    case KeyRole:
        return value.toString();
    default:
        // Sizes, fonts, colours and the like: a field has none of its own.
        return QVariant();
    }
}

QVariant DBRequestInfo::fieldValue(const QString &table, int column, const QVariant &value, int role) const
{
    const DBRequestTableInfo *entry = constTableEntry(table);
    return fieldData(entry ? entry->fieldAt(column) : nullptr, value, role);
}

QVariant DBRequestInfo::data(const SQLEngineRecord *record, int column, int role) const
{
    if (!record)
        return QVariant();
    // The table's name is itself a column of the result, so rows from different tables can use
    // different fields in the same column.
    return fieldValue(record->value(tableColumn).toString(), column, record->value(column), role);
}

QString DBRequestInfo::columnLabels(int column) const
{
    QStringList labels;
    for (const DBTableFieldData &field : fieldsAtColumn(column)) {
        const QString text = field.displayName();
        // Tables that label the column alike share one label; different ones are joined, as in
        // "Author / Director".
        if (!text.isEmpty() && !labels.contains(text))
            labels << text;
    }
    return labels.isEmpty() ? QString() : labels.join(QStringLiteral(" / "));
}

QVariant DBRequestInfo::headerData(int section, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return columnLabels(section);
    case Qt::TextAlignmentRole: {
        const QList<DBTableFieldData> fields = fieldsAtColumn(section);
        // The first table's field sets the alignment; without a field, a default-constructed one
        // supplies it.
        return int((fields.isEmpty() ? DBTableFieldData() : fields.first()).alignment());
    }
    default:
        return QVariant();
    }
}

QString DBRequestInfo::displayText(const QVariant &value, int column, const CategorySortingData *grouping,
                                   bool asKey) const
{
    // Rows of other tables are also read through the first table's field, which keeps the
    // categories of one column uniform.
    const DBTableFieldData *field = firstTableFieldAt(column);
    if (!field)
        return (asKey ? value.toString().toLower() : value.toString()).trimmed();
    const MaskLayoutItemData *item = field->maskItem();
    const MaskLayoutItemData::ColumnKind kind = item ? item->columnKind() : MaskLayoutItemData::TypedColumn;
    const bool loanItem = kind == MaskLayoutItemData::LoanColumn;
    // Translations are found by this context and exact source text, so changing either loses them.
    const QString notLent = QCoreApplication::translate("DBAtomicCondition", "Not lended");

    // Tested before the loan and date cases: an item of this kind supplies both the text and the
    // key itself.
    if (kind == MaskLayoutItemData::TextColumn)
        return item->displayData(value, asKey ? int(KeyRole) : int(Qt::DisplayRole)).toString().trimmed();

    if (field->isLoanEnabledField()) {
        // Reduces the value to a state: 0 not lent, 1 lent, 2 late. Lateness is tested first, as a
        // late item would otherwise count as merely lent.
        const int state = MaskLayoutLoanItemData::lateDays(value) > 0 ? 2
                          : MaskLayoutLoanItemData::isLent(value)     ? 1
                                                                      : 0;
        if (asKey || !item)
            return QString::number(state);
        // One fixed value per state goes back to the item, so records of a state share a heading.
        // Items 3 and 10 days late both get key "2" and the text for -1.
        const QVariant shown = state == 2 ? QVariant(-1) : state == 1 ? QVariant(1) : QVariant();
        return item->displayData(shown, Qt::DisplayRole).toString().trimmed();
    }

    if (field->isDate()) {
        // Without grouping data the default date grouping applies. The key and the shown text come
        // from the same call, told apart by asKey.
        const QString text = CategorySortingData::categoryKey(
            field->type(), value, grouping ? grouping->grouping_format : int(CategorySortingData::GroupingDefault),
            asKey);
        // The wording for a missing loan date is only for display; its key stays empty.
        if (text.isEmpty())
            return !asKey && loanItem ? notLent : QString();
        return text.trimmed();
    }

    if (!asKey && loanItem && field->name() == MaskLayoutLoanItemData::loanBorrowerColumn()) {
        const QString borrower = value.toString().trimmed();
        return borrower.isEmpty() ? notLent : borrower;
    }
    // Keys are lower-cased and trimmed, so "Anna" and "anna " fall into one category, while the
    // shown text keeps its case.
    return (asKey ? value.toString().toLower() : value.toString()).trimmed();
}

QString DBRequestInfo::displayTextAt(const QModelIndex &index, const CategorySortingData *grouping, bool asKey) const
{
    // Asks for the raw value, since displayText() does the formatting itself. An index without a
    // model counts as an empty value.
    const QVariant value = index.model() ? index.data(RawValueRole) : QVariant();
    return displayText(value, index.column(), grouping, asKey);
}

QPixmap DBRequestInfo::listPixmap(const QList<GUI_actionFilterInterface *> &elements, OpenCollectionInterface *guiProxy)
{
    if (elements.isEmpty())
        return QPixmap();
    const QRect area(0, 0, 100, 100);
    if (elements.size() == 1) {
        const GUI_actionFilterInterface *element = elements.first();
        return element ? element->panelIcon(guiProxy, Qt::transparent, area).pixmap(area.size()) : QPixmap();
    }
    QImage image(area.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // At most four elements are drawn. At least two are left at this point, so last is 1 to 3 and
    // the division below cannot be by zero; the step is 40, 20 or 13 pixels.
    const int last = qMin(elements.size(), 4) - 1;
    const int step = 40 / last;
    QPoint position = area.center() + QPoint(20, 20);
    {
        // The inner block ends the painter before the image is converted to a pixmap.
        QPainter painter(&image);
        // Drawn from the back: the first element ends on top, furthest up and left.
        for (int i = last; i >= 0; --i) {
            if (const GUI_actionFilterInterface *element = elements.at(i)) {
                const QPixmap icon = element->panelIcon(guiProxy, Qt::gray, area).pixmap(QSize(60, 60));
                // The front element is opaque and each one behind it loses 0.2, down to 0.4 for
                // the fourth.
                painter.setOpacity(1.0 - 0.2 * i);
                painter.drawPixmap(position - QPoint(icon.width() / 2, icon.height() / 2), icon);
            }
            // Moves on for a null element too, which leaves a gap and keeps the others in place.
            position -= QPoint(step, step);
        }
    }
    return QPixmap::fromImage(image);
}
