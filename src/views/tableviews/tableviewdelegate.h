#ifndef TABLEVIEWDELEGATE_H
#define TABLEVIEWDELEGATE_H

#include <QStyledItemDelegate>

class AbstractWKWidget;

// Paints the table's cells: loan state, check and rating cells show the model's picture
// placed by the field's alignment, and the rows of a selection made in another view of the
// panel get the view's translucent selection mark. A cell's text, and its tool tip, are laid
// out only as far as they show it.
class TableViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The view widget is also the parent; without one, the fallback parent is.
    explicit TableViewDelegate(AbstractWKWidget *view, QObject *fallbackParent = nullptr);

    AbstractWKWidget *view() const { return m_view; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintSelectionMark(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // A tool tip shows at most this many characters of the cell's text.
    static constexpr int toolTipCharacters = 4096;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    // A text longer than the cell can show is cut to what fills it, the style then eliding it:
    // the style lays out every character it is given, megabytes of them as well.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    AbstractWKWidget *m_view;
};

#endif // TABLEVIEWDELEGATE_H
