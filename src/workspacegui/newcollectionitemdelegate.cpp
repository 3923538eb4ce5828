/*
 * Paints a template in layers: the title band, a backing picture, the template's own picture and a
 * last picture on top that depends on the selection. drawTitle returns the band it drew, and paint
 * uses its height to find the centre shared by the pictures. Title, picture and most measures come
 * from the roles of CollectionTemplateModel, so a change of its values moves the drawing too.
 */
#include "newcollectionitemdelegate.h"

#include "collectiontemplatemodel.h"

#include <QIcon>
#include <QListView>
#include <QPainter>

NewCollectionItemDelegate::NewCollectionItemDelegate(QObject *parent, QListView *view) : QStyledItemDelegate(parent)
{
    Q_UNUSED(view)
}

QRect NewCollectionItemDelegate::drawTitle(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    const QLocale locale = option.widget ? option.widget->locale() : QLocale::system();
    const QString text = displayText(index.data(Qt::DisplayRole), locale);
    // The rectangle is relative to the text's baseline, so only its size matters here: the text
    // plus 10 on the left and right and 2 above and below. The two moves that follow place it.
    QRect band = QFontMetrics(option.font).boundingRect(text).adjusted(-10, -2, 10, 2);
    band.moveCenter(option.rect.center());
    // With the title height of 25 the band ends 17 above the item's bottom edge (25 - 8).
    band.moveBottom(option.rect.bottom() - index.data(CollectionTemplateModel::TitleHeightRole).toInt() + 8);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(144, 145, 147));
    painter->drawRoundedRect(band, 8, 8, Qt::AbsoluteSize);
    painter->setFont(option.font);
    painter->setPen(QColor(255, 255, 255));
    painter->setBrush(Qt::NoBrush);
    painter->drawText(band, Qt::AlignCenter, text);
    return band;
}

void NewCollectionItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    // The view goes on painting with the same painter, so pen, brush, font and render hint have to
    // be put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QStyleOptionViewItem item = option;
    const bool selected = option.state & QStyle::State_Selected;
    item.showDecorationSelected = selected;
    // A selected item takes the size from the view's decoration size, another one the 83 x 83 of
    // the model.
    const QSize size = selected ? option.decorationSize : index.data(CollectionTemplateModel::PictureSizeRole).toSize();

    const QRect band = drawTitle(painter, item, index);
    QRect area = option.rect;
    // Only the centre of this area is used. With an item bottom of 154, a band 20 high and the gap
    // of 4, the area ends at 130.
    area.setBottom(option.rect.bottom() - band.height() - index.data(CollectionTemplateModel::GapRole).toInt());
    QRect pictureRect(QPoint(), size);
    pictureRect.moveCenter(area.center());

    // Centres by the picture's real size, which can be smaller than the size asked for because
    // scaling keeps the proportions.
    const auto drawCentred = [&](const QPixmap &picture) {
        QRect target(QPoint(), picture.size());
        target.moveCenter(area.center());
        painter->drawPixmap(target, picture);
    };
    drawCentred(CollectionTemplateModel::pixmap(QStringLiteral(":/new-collection/icon-under.png"), size));
    index.data(Qt::DecorationRole)
        .value<QIcon>()
        .paint(painter, pictureRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    // The selection picture is drawn in its natural size, whatever the decoration size is; the one
    // for unselected items is scaled like the backing.
    if (selected)
        drawCentred(
            CollectionTemplateModel::pixmap(QStringLiteral(":/new-collection/icon-selected.png"), QSize(-1, -1)));
    else
        drawCentred(CollectionTemplateModel::pixmap(QStringLiteral(":/new-collection/icon-above.png"), size));
    painter->restore();
}

QSize NewCollectionItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(option)
    if (!index.isValid())
        return QSize(-1, -1);
    return index.data(Qt::SizeHintRole).toSize();
}
