#include "itemdialogpainting.h"

#include "tarviskutils.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

bool ItemDialogPainting::paint(QWidget *top, QWidget *image, QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || (watched != top && watched != image))
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    QPainter painter(widget);
    if (widget == top)
        TarviskUtils::drawTopHeadBand(&painter, widget);
    else
        TarviskUtils::drawRoundedFrame(&painter, widget, QPen(QColor(0, 0, 0, 127)), QBrush(QColor(81, 81, 83, 255)),
                                       9);
    event->accept();
    return true;
}

QPixmap ItemDialogPainting::defaultItemPicture()
{
    QPixmap tile(QStringLiteral(":/filter_8.png"));
    QPainter painter;
    if (tile.isNull()) {
        // Until the item pictures are at hand: a plain tile of the same shape.
        tile = QPixmap(72, 72);
        tile.fill(Qt::transparent);
        painter.begin(&tile);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 30, 32));
        painter.drawRoundedRect(QRectF(tile.rect()).adjusted(4, 4, -4, -4), 10, 10);
        return tile;
    }
    painter.begin(&tile);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tile.rect(), QColor(0, 0, 0, 200));
    return tile;
}
