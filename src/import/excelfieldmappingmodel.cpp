/*
 * Turns the columns of a source model into table rows and keeps, for each mapped column, a field
 * name and a separator. The mapping is keyed by source column number, which is also the row number
 * here, so the slots that follow column insertions and removals shift the keys before they close
 * the matching row change. Field names become descriptors through the table named after the mask,
 * and the descriptor decides whether a separator applies. The row count is read live from the
 * source, so each change of source has to be announced around the moment it happens.
 */
#include "excelfieldmappingmodel.h"

#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "guiproxy.h"
#include "maskfieldquery.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdata.h"
#include "masklayouttabitemdata.h"

ExcelFieldMappingModel::ExcelFieldMappingModel(GuiProxy *proxy, QObject *parent)
    : QAbstractTableModel(parent), m_proxy(proxy)
{
}

MaskLayoutData *ExcelFieldMappingModel::mask() const
{
    return m_mask;
}

// Guards data, setData and flags against an index kept from before the source lost columns.
bool ExcelFieldMappingModel::inside(const QModelIndex &index) const
{
    return index.isValid() && index.row() < rowCount() && index.column() < columnCount();
}

int ExcelFieldMappingModel::rowCount(const QModelIndex &parent) const
{
    // The source is held by a QPointer, so the table falls back to no rows once the source is
    // destroyed.
    if (parent.isValid() || !m_source)
        return 0;
    return m_source->columnCount();
}

int ExcelFieldMappingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

void ExcelFieldMappingModel::setSourceModel(QAbstractItemModel *model)
{
    // The old source is disconnected while m_source still points to it, since connectSource works
    // on that member.
    if (m_source)
        connectSource(false);
    const int rows = rowCount();
    if (rows > 0) {
        beginRemoveRows(QModelIndex(), 0, rows - 1);
        // Cleared between the begin and end calls because rowCount() reads it: going from 5 to 8
        // columns removes rows 0 to 4, then inserts rows 0 to 7. The mapping goes too, as its keys
        // number the old source's columns.
        m_source = nullptr;
        m_mapping.clear();
        endRemoveRows();
    }
    m_source = nullptr;
    if (model && model->columnCount() > 0) {
        beginInsertRows(QModelIndex(), 0, model->columnCount() - 1);
        m_source = model;
        endInsertRows();
    } else {
        // A source without columns is set with no row announcement, as 0 to -1 is no valid range;
        // its later columns arrive through the slots.
        m_source = model;
    }
    if (m_source)
        connectSource(true);
}

void ExcelFieldMappingModel::connectSource(bool connecting)
{
    QAbstractItemModel *source = m_source;
    // One list of links serves both directions, so that a signal added below is also disconnected
    // when the source changes.
    const auto link = [this, source, connecting](auto signal, auto slot) {
        if (connecting)
            connect(source, signal, this, slot, Qt::UniqueConnection);
        else
            disconnect(source, signal, this, slot);
    };
    using M = QAbstractItemModel;
    using F = ExcelFieldMappingModel;
    // The rows follow the source's columns: announced before the source changes, ended after.
    link(&M::columnsAboutToBeInserted, &F::sourceModel_columnsAboutToBeInserted);
    link(&M::columnsAboutToBeMoved, &F::sourceModel_columnsAboutToBeMoved);
    link(&M::columnsAboutToBeRemoved, &F::sourceModel_columnsAboutToBeRemoved);
    link(&M::columnsInserted, &F::sourceModel_columnsInserted);
    link(&M::columnsMoved, &F::sourceModel_columnsMoved);
    link(&M::columnsRemoved, &F::sourceModel_columnsRemoved);
    link(&M::rowsInserted, &F::sourceModel_rowsInserted);
    link(&M::rowsMoved, &F::sourceModel_rowsMoved);
    link(&M::rowsRemoved, &F::sourceModel_rowsRemoved);
    link(&M::dataChanged, &F::sourceModel_dataChanged);
    link(&M::headerDataChanged, &F::sourceModel_headerDataChanged);
    link(&M::layoutAboutToBeChanged, &F::sourceModel_layoutAboutToBeChanged);
    link(&M::layoutChanged, &F::sourceModel_layoutChanged);
    link(&M::modelAboutToBeReset, &F::sourceModel_modelAboutToBeReset);
    link(&M::modelReset, &F::sourceModel_modelReset);
}

void ExcelFieldMappingModel::setMask(MaskLayoutData *mask)
{
    beginRemoveColumns(QModelIndex(), 0, columnCount() - 1);
    m_mask = nullptr;
    // The field names belong to the old mask, so the choices are dropped even when the same mask
    // is set again.
    m_mapping.clear();
    endRemoveColumns();
    if (mask) {
        beginInsertColumns(QModelIndex(), 0, 2);
        m_mask = mask;
        endInsertColumns();
    }
}

void ExcelFieldMappingModel::setRowRange(const QPair<int, int> &range)
{
    m_rowRange = range;
    // Only the previews in column 0 depend on the row range.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

void ExcelFieldMappingModel::setMapping(const Mapping &mapping)
{
    m_mapping = mapping;
    for (auto it = m_mapping.begin(); it != m_mapping.end();) {
        // With 4 source columns, keys 0 and 3 stay and key 6 goes. erase() returns the next entry,
        // so the iterator advances only in the other branch.
        if (it.key() >= rowCount())
            it = m_mapping.erase(it);
        else
            ++it;
    }
    if (rowCount() > 0)
        emit dataChanged(index(0, 1), index(rowCount() - 1, 2));
}

// Gives a default descriptor when the row is unmapped or when the mask, the factory or the table
// is missing. It asks data() for FieldNameRole, which reads the mapping directly, so the calls
// from data() back to here do not loop.
DBTableFieldData ExcelFieldMappingModel::fieldData(const QModelIndex &index) const
{
    const QString name = data(index, FieldNameRole).toString();
    if (!m_mask || name.isEmpty() || !m_proxy || !m_proxy->tableFactory())
        return DBTableFieldData();
    const DBTableData *table = m_proxy->tableFactory()->table(m_mask->name());
    return table ? table->field(name) : DBTableFieldData();
}

bool ExcelFieldMappingModel::acceptsSeparator(const QModelIndex &index) const
{
    // The cast gives null for an absent item as for one of another kind, so both take no
    // separator.
    const auto *text = qobject_cast<MaskLayoutFieldStringData *>(fieldData(index).maskItem());
    return text && text->isMultivalued();
}

QVariant ExcelFieldMappingModel::columnPreview(int column) const
{
    if (!m_source)
        return QVariant();
    // A bound of -1 is open: the first row or the last one. Reversed bounds are swapped, so (10,
    // 4) looks at rows 4 to 10, the same reading of the range as in ExcelImportThread::run.
    int first = m_rowRange.first == -1 ? 0 : m_rowRange.first;
    int last = m_rowRange.second == -1 ? m_source->rowCount() - 1 : m_rowRange.second;
    if (last < first)
        qSwap(first, last);
    // The first non-null value stands for the column, so leading empty cells do not hide what it
    // holds.
    for (int row = first; row <= last; ++row) {
        const QVariant value = m_source->index(row, column).data(Qt::DisplayRole);
        if (!value.isNull())
            return value;
    }
    return QVariant();
}

QList<DBTableFieldData> ExcelFieldMappingModel::importableFields() const
{
    QList<DBTableFieldData> fields;
    if (!m_mask || !m_proxy || !m_proxy->maskFactory())
        return fields;
    MaskFieldQuery query(MaskFieldQuery::FilterMode);
    query.tables = QStringList{m_mask->name()};
    const QList<MaskLayoutItemData *> copies = m_proxy->maskFactory()->sharedFields(query);
    fields = DBTableFactory::maskFields(copies, true, true);
    // The copies are this method's to free, and only once maskFields has read them.
    qDeleteAll(copies);
    fields.append(reservedDateCreationField());
    fields.append(reservedDateLastModificationField());
    const QList<MaskLayoutTabItemData *> tabs = m_mask->tabItems();
    for (MaskLayoutTabItemData *tab : tabs)
        fields.append(tab->columnDescriptors());
    // Sorted after the last append, so that the reserved dates and the tab columns take their
    // place among the mask's fields.
    DBTableFactory::sortTableFields(fields);
    return fields;
}

QVariant ExcelFieldMappingModel::data(const QModelIndex &index, int role) const
{
    if (!inside(index))
        return QVariant();
    const auto entry = m_mapping.constFind(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        if (index.column() == 0)
            return columnPreview(index.row());
        if (index.column() == 1)
            return entry == m_mapping.constEnd() ? QString() : fieldData(index).displayName();
        // A separator left from an earlier multi-valued field is hidden here but stays in the
        // mapping, where SeparatorRole still finds it; the import ignores it for other fields.
        return acceptsSeparator(index) ? data(index, SeparatorRole) : QVariant();
    case Qt::EditRole:
        if (index.column() == 1)
            return data(index, FieldNameRole);
        if (index.column() == 2)
            return data(index, SeparatorRole);
        return QVariant();
    case GuiProxyRole:
        return QVariant::fromValue(m_proxy.data());
    case MaskRole:
        return QVariant::fromValue(m_mask.data());
    case FieldNameRole:
        return entry == m_mapping.constEnd() ? QString() : entry->first;
    case SeparatorRole:
        return entry == m_mapping.constEnd() ? QString() : entry->second;
    case FieldDataRole:
        return QVariant::fromValue(fieldData(index));
    case AcceptsSeparatorRole:
        return acceptsSeparator(index);
    default:
        return QVariant();
    }
}

bool ExcelFieldMappingModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !inside(index) || index.column() == 0)
        return false;
    // operator[] creates the entry when the row has none, so a separator may be stored before a
    // field: the pair then has an empty name, which the import skips.
    QPair<QString, QString> &entry = m_mapping[index.row()];
    if (index.column() == 1)
        entry.first = value.toString();
    else
        entry.second = value.toString();
    return true;
}

QVariant ExcelFieldMappingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole) {
        if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
            switch (section) {
            case 0:
                return tr("excel-import: Column Preview");
            case 1:
                return tr("excel-import: Mask Field");
            default:
                // An empty title, as the base class would show the section number instead.
                return QString();
            }
        }
        // A row is a source column, so its header is that column's horizontal header.
        if (orientation == Qt::Vertical && m_source && section >= 0 && section < rowCount())
            return m_source->headerData(section, Qt::Horizontal, Qt::DisplayRole);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ExcelFieldMappingModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Column 0 gets the flag too, but setData refuses it and the delegate creates no editor there.
    if (inside(index))
        flags |= Qt::ItemIsEditable;
    return flags;
}

void ExcelFieldMappingModel::shiftMapping(int position, int count)
{
    // A new map, because moving keys in place could overwrite entries not yet visited. Inserting 3
    // at position 2 keeps key 1 and turns 2 into 5; a count of -2 there drops keys 2 and 3 and
    // turns 4 into 2.
    Mapping shifted;
    for (auto it = m_mapping.cbegin(); it != m_mapping.cend(); ++it) {
        const int key = it.key();
        if (key < position)
            shifted.insert(key, it.value());
        else if (count > 0)
            shifted.insert(key + count, it.value());
        else if (key >= position - count)
            shifted.insert(key + count, it.value());
    }
    m_mapping = shifted;
}

void ExcelFieldMappingModel::sourceModel_columnsAboutToBeInserted(const QModelIndex &parent, int first, int last)
{
    // Columns under a valid parent are not rows here. The slot that ends the change makes the same
    // test, which keeps begin and end paired.
    if (!parent.isValid())
        beginInsertRows(QModelIndex(), first, last);
}

void ExcelFieldMappingModel::sourceModel_columnsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    // Shifted before endInsertRows(), whose signal makes views read the new rows at once.
    shiftMapping(first, last - first + 1);
    endInsertRows();
}

void ExcelFieldMappingModel::sourceModel_columnsAboutToBeMoved(const QModelIndex &, int, int, const QModelIndex &, int)
{
    // Opened whatever the parents are, since sourceModel_columnsMoved closes the reset
    // unconditionally.
    beginResetModel();
}

void ExcelFieldMappingModel::sourceModel_columnsMoved(const QModelIndex &parent, int first, int last,
                                                      const QModelIndex &destination, int column)
{
    // A move is the columns' removal and their insertion at the destination.
    if (!parent.isValid())
        shiftMapping(first, -(last - first + 1));
    if (!destination.isValid())
        shiftMapping(column, last - first + 1);
    endResetModel();
}

void ExcelFieldMappingModel::sourceModel_columnsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (!parent.isValid())
        beginRemoveRows(QModelIndex(), first, last);
}

void ExcelFieldMappingModel::sourceModel_columnsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    // Columns 2 to 3 give a count of -2: their choices go and the later ones move down by two.
    shiftMapping(first, -(last - first + 1));
    endRemoveRows();
}

void ExcelFieldMappingModel::sourceModel_rowsInserted(const QModelIndex &, int, int) {}

void ExcelFieldMappingModel::sourceModel_rowsMoved(const QModelIndex &, int, int, const QModelIndex &, int) {}

void ExcelFieldMappingModel::sourceModel_rowsRemoved(const QModelIndex &, int, int) {}

void ExcelFieldMappingModel::sourceModel_dataChanged(const QModelIndex &, const QModelIndex &)
{
    // Any changed cell may be the one a preview shows, so the whole table is refreshed rather than
    // a translated range.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ExcelFieldMappingModel::sourceModel_headerDataChanged(Qt::Orientation orientation, int first, int last)
{
    // The source's horizontal sections are the vertical ones here, with the same numbers; its row
    // headers are not shown.
    if (orientation == Qt::Horizontal)
        emit headerDataChanged(Qt::Vertical, first, last);
}

void ExcelFieldMappingModel::sourceModel_layoutAboutToBeChanged()
{
    emit layoutAboutToBeChanged();
}

void ExcelFieldMappingModel::sourceModel_layoutChanged()
{
    // Sorting the source's rows can change which value comes first in a preview, so views have to
    // read the cells again.
    emit layoutChanged();
}

void ExcelFieldMappingModel::sourceModel_modelAboutToBeReset()
{
    beginResetModel();
}

void ExcelFieldMappingModel::sourceModel_modelReset()
{
    // By now the source reports its new columns, and rowCount() with it.
    endResetModel();
}
