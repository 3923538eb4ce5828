#ifndef GUIACTIONFILTERMODEL_H
#define GUIACTIONFILTERMODEL_H

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>

class GUI_actionFilter;
class GuiProxy;

// The saved filters of the open collection (its simple lists among them) as a flat, checkable
// list: the label, the panel picture (or the default tile) and, once checkable, a check box.
// Read when built; it never changes the filters. Values written through setData are kept per
// filter and role until clear() or a new list.
class GuiActionFilterModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    GuiActionFilterModel(QObject *parent, GuiProxy *controller);

    void setFilters(const QList<GUI_actionFilter *> &filters);
    QList<GUI_actionFilter *> filters() const { return m_filters; }
    GUI_actionFilter *filterAt(const QModelIndex &index) const;
    QModelIndex indexOfFilter(GUI_actionFilter *filter) const;

    bool isCheckable() const { return m_checkable; }
    void setCheckable(bool checkable);
    // Ticked filters in row order; none while the model is not checkable.
    QList<GUI_actionFilter *> checkedFilters() const;
    QStringList checkedFilterIds() const;
    QHash<QString, GUI_actionFilter *> checkedFiltersById() const;
    // Tick the filters (or the filters of those ids) the model holds; never untick.
    void setCheckedFilters(const QList<GUI_actionFilter *> &filters);
    void setCheckedFilterIds(const QStringList &ids);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

public slots:
    void clear();

private:
    bool isItem(const QModelIndex &index) const;
    bool isChecked(int row) const;

    GuiProxy *m_controller = nullptr;
    QList<GUI_actionFilter *> m_filters;
    QMap<GUI_actionFilter *, QMap<int, QVariant>> m_roles;
    bool m_checkable = false;
};

#endif // GUIACTIONFILTERMODEL_H
