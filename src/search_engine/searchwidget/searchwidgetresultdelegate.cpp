#include "searchwidgetresultdelegate.h"

#include "searchwidgetmodel.h"

#include <QPixmap>

SearchWidgetResultDelegate::SearchWidgetResultDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void SearchWidgetResultDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() != SearchWidgetModel::TitleColumn)
        return;
    const QPixmap picture = index.data(SearchWidgetModel::PictureRole).value<QPixmap>();
    option->features |= QStyleOptionViewItem::HasDecoration;
    if (picture.isNull()) {
        // The place of the picture to come, so that rows keep their height.
        QPixmap blank(option->decorationSize);
        blank.fill(Qt::transparent);
        option->icon = QIcon(blank);
    } else {
        option->icon = QIcon(picture);
    }
}
