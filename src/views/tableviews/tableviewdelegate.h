#ifndef TABLEVIEWDELEGATE_H
#define TABLEVIEWDELEGATE_H

#include <QStyledItemDelegate>

class AbstractWKWidget;

// Paints the table's cells: loan state, check and rating cells show the model's picture
// placed by the field's alignment, and the rows of a selection made in another view of the
// panel get the view's translucent selection mark.
class TableViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The view widget is also the parent; without one, the fallback parent is.
    explicit TableViewDelegate(AbstractWKWidget *view, QObject *fallbackParent = nullptr);

    AbstractWKWidget *view() const { return m_view; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintSelectionMark(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

private:
    AbstractWKWidget *m_view;
};

#endif // TABLEVIEWDELEGATE_H
