#ifndef EXCELFIELDMAPPINGDELEGATE_H
#define EXCELFIELDMAPPINGDELEGATE_H

#include <QStyledItemDelegate>

// The field and separator cells of the Excel mapping table, drawn as combo boxes showing the
// choice or a prompt; a field that takes no separator has its separator cell hatched. A left
// click on a field cell opens its list at once.
class ExcelFieldMappingDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ExcelFieldMappingDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The separators offered, as stored: escapes, not control characters.
    static QStringList separatorChoices();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void drawComboCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                       const QString &text) const;
};

#endif // EXCELFIELDMAPPINGDELEGATE_H
