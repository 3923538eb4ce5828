/*
 * Declares the table model that pairs sheet columns with mask fields, and the roles through which
 * its delegate reads a row. The source, the mask and the row range are set from outside; the
 * user's choices then arrive through setData and leave through mapping(). Private slots mirror the
 * source's column changes, so that the choices stay with their columns.
 */
#ifndef EXCELFIELDMAPPINGMODEL_H
#define EXCELFIELDMAPPINGMODEL_H

#include "dbtablefielddata.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QPair>
#include <QPointer>

class GuiProxy;
class MaskLayoutData;

// The mapping page of the Excel import: one row per sheet column, with a preview of what the
// column holds, the mask field it fills and the separator of a multi-valued text field. The
// choices are the column mapping the import takes as it stands.
class ExcelFieldMappingModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Mapping = QMap<int, QPair<QString, QString>>;
    // Answered for any column of a valid row, unlike the display and edit roles, which depend on
    // the column.
    enum Role {
        GuiProxyRole = Qt::UserRole,
        MaskRole,
        FieldNameRole,
        SeparatorRole,
        FieldDataRole,
        AcceptsSeparatorRole
    };

    ExcelFieldMappingModel(GuiProxy *proxy, QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *model);
    QAbstractItemModel *sourceModel() const { return m_source; }
    void setMask(MaskLayoutData *mask);
    MaskLayoutData *mask() const;
    // First and last source row to look at for the previews, with -1 for an open end.
    void setRowRange(const QPair<int, int> &range);
    // A copy, which may hold entries with an empty field name.
    Mapping mapping() const { return m_mapping; }
    // To be called after setSourceModel and setMask: setMask empties the mapping, and without a
    // source there are no rows, so keys from 0 up would be dropped.
    void setMapping(const Mapping &mapping);

    DBTableFieldData fieldData(const QModelIndex &index) const;
    bool acceptsSeparator(const QModelIndex &index) const;
    QVariant columnPreview(int column) const;
    QList<DBTableFieldData> importableFields() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private slots:
    void sourceModel_columnsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void sourceModel_columnsAboutToBeMoved(const QModelIndex &parent, int first, int last,
                                           const QModelIndex &destination, int column);
    void sourceModel_columnsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void sourceModel_columnsInserted(const QModelIndex &parent, int first, int last);
    void sourceModel_columnsMoved(const QModelIndex &parent, int first, int last, const QModelIndex &destination,
                                  int column);
    void sourceModel_columnsRemoved(const QModelIndex &parent, int first, int last);
    void sourceModel_rowsInserted(const QModelIndex &parent, int first, int last);
    void sourceModel_rowsMoved(const QModelIndex &parent, int first, int last, const QModelIndex &destination, int row);
    void sourceModel_rowsRemoved(const QModelIndex &parent, int first, int last);
    void sourceModel_dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void sourceModel_headerDataChanged(Qt::Orientation orientation, int first, int last);
    void sourceModel_layoutAboutToBeChanged();
    void sourceModel_layoutChanged();
    void sourceModel_modelAboutToBeReset();
    void sourceModel_modelReset();

private:
    bool inside(const QModelIndex &index) const;
    // Keys from position on move by count; removed ones go, later ones keep their columns.
    void shiftMapping(int position, int count);
    // Acts on the current m_source, which must not be null.
    void connectSource(bool connecting);

    // The proxy, the source and the mask are not owned; each pointer turns null when its object is
    // destroyed, hence the null tests before use.
    QPointer<GuiProxy> m_proxy;
    QPointer<QAbstractItemModel> m_source;
    QPointer<MaskLayoutData> m_mask;
    QPair<int, int> m_rowRange{-1, -1};
    // Source column to field name and separator, the latter in its escaped form; a column without
    // an entry is unmapped.
    Mapping m_mapping;
};

#endif // EXCELFIELDMAPPINGMODEL_H
