#ifndef SEARCHWIDGETRESULTDELEGATE_H
#define SEARCHWIDGETRESULTDELEGATE_H

#include <QStyledItemDelegate>

// Draws a result with its picture (SearchWidgetModel's PictureRole, once fetched) beside its
// title in the list, above it in the grid; a result without a picture keeps its place empty.
class SearchWidgetResultDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SearchWidgetResultDelegate(QObject *parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

#endif // SEARCHWIDGETRESULTDELEGATE_H
