#ifndef NEWCOLLECTIONITEMDELEGATE_H
#define NEWCOLLECTIONITEMDELEGATE_H

#include <QStyledItemDelegate>

class QListView;

// Draws a template of the new-collection dialog as a large framed picture above a rounded
// title band; the selected one larger, with the selection frame.
class NewCollectionItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    NewCollectionItemDelegate(QObject *parent, QListView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QRect drawTitle(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

#endif // NEWCOLLECTIONITEMDELEGATE_H
