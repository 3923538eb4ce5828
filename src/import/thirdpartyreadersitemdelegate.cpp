#include "thirdpartyreadersitemdelegate.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionRubberBand>
#include <QWidget>

ThirdPartyReadersItemDelegate::ThirdPartyReadersItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void ThirdPartyReadersItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const QLocale locale = option.widget ? option.widget->locale() : QLocale::system();
    const QString text = displayText(index.data(Qt::DisplayRole), locale);
    const QSize iconSize = index.data(Qt::UserRole).toSize();
    const QRect area = option.rect.adjusted(1, 1, -1, -1);

    if (option.state & QStyle::State_Selected) {
        QStyleOptionRubberBand band;
        band.shape = QRubberBand::Rectangle;
        band.opaque = false;
        band.rect = area;
        band.state = option.state;
        band.direction = option.direction;
        band.fontMetrics = option.fontMetrics;
        band.palette = option.palette;
        QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_RubberBand, &band, painter, option.widget);
    }

    const QVariant decoration = index.data(Qt::DecorationRole);
    const QIcon icon = decoration.canConvert<QIcon>() ? decoration.value<QIcon>() : QIcon();
    if (!icon.isNull()) {
        QRect iconRect(QPoint(0, 0), iconSize);
        iconRect.moveCenter(area.center());
        iconRect.moveTop(area.top() + 5);
        icon.paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    // In the rows' font: a name of two lines then stays below the icon.
    painter->save();
    const QVariant font = index.data(Qt::FontRole);
    if (font.canConvert<QFont>())
        painter->setFont(font.value<QFont>());
    painter->drawText(area, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, text);
    painter->restore();
}

QSize ThirdPartyReadersItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return QSize();
    return index.data(Qt::SizeHintRole).toSize();
}
