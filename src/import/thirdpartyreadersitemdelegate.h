#ifndef THIRDPARTYREADERSITEMDELEGATE_H
#define THIRDPARTYREADERSITEMDELEGATE_H

#include <QStyledItemDelegate>

// Draws a reader of the import dialog's list: its icon near the top, at the size the model's
// first user role gives, and its name below in the model's font, word-wrapped from the bottom;
// a selected row shows the style's rubber band and no highlight.
class ThirdPartyReadersItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ThirdPartyReadersItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The model's size hint; an invalid size for an invalid index.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

#endif // THIRDPARTYREADERSITEMDELEGATE_H
