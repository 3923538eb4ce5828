/*
 * Shows the action filters of a layout as a flat list of one column whose rows can be made
 * checkable. The rows are plain pointers that are never deleted here, so the filters must live as
 * long as the model shows them. Whatever setData() receives is kept per filter and role, and a
 * check mark is just the CheckStateRole entry there; the checked...() methods and isChecked() read
 * it back through data().
 */
#include "guiactionfiltermodel.h"

#include "gui_actionfilter.h"
#include "gui_collection.h"
#include "guiproxy.h"

#include <QIcon>
#include <QPixmap>
#include <QPixmapCache>

GuiActionFilterModel::GuiActionFilterModel(QObject *parent, GuiProxy *controller)
    : QAbstractItemModel(parent), m_controller(controller)
{
    GUI_collection *layout = controller ? controller->layout() : nullptr;
    // Without a controller or a layout the model starts out empty.
    setFilters(layout ? layout->findActionFilters() : QList<GUI_actionFilter *>());
}

void GuiActionFilterModel::clear()
{
    if (m_filters.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_filters.size() - 1);
    m_filters.clear();
    // Stored roles go with the filters, so check marks do not survive setFilters(), even for a
    // filter that is in both lists.
    m_roles.clear();
    endRemoveRows();
}

void GuiActionFilterModel::setFilters(const QList<GUI_actionFilter *> &filters)
{
    clear();
    if (filters.isEmpty())
        return;
    beginInsertRows(QModelIndex(), 0, filters.size() - 1);
    m_filters = filters;
    endInsertRows();
}

bool GuiActionFilterModel::isItem(const QModelIndex &index) const
{
    // An invalid index, the root, has row -1 and fails here. The count methods use this to keep
    // the list flat: the root has rows, an item has none.
    return index.row() >= 0 && index.column() == 0 && index.model() && index.row() < m_filters.size();
}

GUI_actionFilter *GuiActionFilterModel::filterAt(const QModelIndex &index) const
{
    return isItem(index) ? m_filters.at(index.row()) : nullptr;
}

QModelIndex GuiActionFilterModel::indexOfFilter(GUI_actionFilter *filter) const
{
    const int row = m_filters.indexOf(filter);
    return row < 0 ? QModelIndex() : index(row, 0);
}

void GuiActionFilterModel::setCheckable(bool checkable)
{
    m_checkable = checkable;
    // Switching changes what data() answers for all rows: with checking off each one reads as
    // unchecked. The stored marks are kept and show again once checking is back on.
    if (!m_filters.isEmpty())
        emit dataChanged(index(0, 0), index(m_filters.size() - 1, 0));
}

bool GuiActionFilterModel::isChecked(int row) const
{
    // A row out of range gives an invalid variant, whose toInt() is 0, that is Qt::Unchecked.
    return data(index(row, 0), Qt::CheckStateRole).toInt() == Qt::Checked;
}

QList<GUI_actionFilter *> GuiActionFilterModel::checkedFilters() const
{
    QList<GUI_actionFilter *> checked;
    for (int row = 0; m_checkable && row < m_filters.size(); ++row) {
        if (isChecked(row))
            checked.append(m_filters.at(row));
    }
    return checked;
}

QStringList GuiActionFilterModel::checkedFilterIds() const
{
    QStringList ids;
    for (GUI_actionFilter *filter : checkedFilters())
        ids.append(filter->guiId());
    return ids;
}

QHash<QString, GUI_actionFilter *> GuiActionFilterModel::checkedFiltersById() const
{
    QHash<QString, GUI_actionFilter *> byId;
    // If two filters share an id, the one in the later row replaces the earlier.
    for (GUI_actionFilter *filter : checkedFilters())
        byId.insert(filter->guiId(), filter);
    return byId;
}

void GuiActionFilterModel::setCheckedFilters(const QList<GUI_actionFilter *> &filters)
{
    // Only adds marks: rows not in the list keep theirs, so a caller who wants exactly this
    // selection has to clear the others first.
    for (int row = 0; row < m_filters.size(); ++row) {
        if (filters.contains(m_filters.at(row)))
            setData(index(row, 0), int(Qt::Checked), Qt::CheckStateRole);
    }
}

void GuiActionFilterModel::setCheckedFilterIds(const QStringList &ids)
{
    // Adds marks in the same way; an id that no filter has is ignored.
    for (int row = 0; row < m_filters.size(); ++row) {
        if (ids.contains(m_filters.at(row)->guiId()))
            setData(index(row, 0), int(Qt::Checked), Qt::CheckStateRole);
    }
}

QModelIndex GuiActionFilterModel::index(int row, int column, const QModelIndex &parent) const
{
    if (isItem(parent) || row < 0 || row >= m_filters.size() || column != 0)
        return QModelIndex();
    return createIndex(row, column, m_filters.at(row));
}

QModelIndex GuiActionFilterModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int GuiActionFilterModel::rowCount(const QModelIndex &parent) const
{
    return isItem(parent) ? 0 : m_filters.size();
}

int GuiActionFilterModel::columnCount(const QModelIndex &parent) const
{
    return isItem(parent) ? 0 : 1;
}

bool GuiActionFilterModel::hasChildren(const QModelIndex &parent) const
{
    return !isItem(parent) && !m_filters.isEmpty();
}

QVariant GuiActionFilterModel::data(const QModelIndex &index, int role) const
{
    if (!isItem(index))
        return QVariant();
    GUI_actionFilter *filter = m_filters.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return filter->labelText();
    case Qt::DecorationRole: {
        QIcon icon = GUI_actionItem::icon(m_controller, filter, true);
        if (icon.isNull()) {
            const QString key = QStringLiteral(":/collection_templates/filter_default_bg.png");
            QPixmap pixmap;
            // The fallback picture is loaded once and then shared through the application-wide
            // pixmap cache. If the cache refuses it, it is still used for this icon and loaded
            // again next time.
            if (!QPixmapCache::find(key, &pixmap)) {
                pixmap.load(key);
                if (!QPixmapCache::insert(key, pixmap))
                    qWarning("%s: Can't cache %s",
                             "virtual QVariant GuiActionFilterModel::data(const QModelIndex&, int) const",
                             qPrintable(key));
            }
            icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
            // Given for the selected state as well, since Qt would otherwise derive a tinted
            // picture for selected rows.
            icon.addPixmap(pixmap, QIcon::Selected, QIcon::Off);
        }
        return icon;
    }
    case Qt::CheckStateRole:
        if (!m_checkable)
            return int(Qt::Unchecked);
        return m_roles.value(filter).value(role, int(Qt::Unchecked));
    default:
        // Other roles return what setData() stored for the filter, or an invalid variant.
        return m_roles.value(filter).value(role);
    }
}

bool GuiActionFilterModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    QAbstractItemModel::setData(index, value, role);
    if (!isItem(index))
        return false;
    // Stored under the filter, not the row. A check mark can be set while checking is off; it
    // stays hidden until setCheckable(true).
    m_roles[m_filters.at(index.row())].insert(role, value);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags GuiActionFilterModel::flags(const QModelIndex &index) const
{
    if (!isItem(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    if (m_checkable)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
