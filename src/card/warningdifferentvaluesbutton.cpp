/*
 * Replaces the button's normal look with its centred icon and shows the tool tip on a click,
 * without the hover delay.
 */
#include "warningdifferentvaluesbutton.h"

#include <QCursor>
#include <QPainter>
#include <QToolTip>

WarningDifferentValuesButton::WarningDifferentValuesButton(QWidget *parent) : QToolButton(parent)
{
    connect(this, &QToolButton::clicked, this, &WarningDifferentValuesButton::onClic);
}

void WarningDifferentValuesButton::onClic()
{
    QToolTip::showText(QCursor::pos(), toolTip(), this);
}

void WarningDifferentValuesButton::paintEvent(QPaintEvent *)
{
    const QPixmap pixmap = icon().pixmap(size(), QIcon::Normal, QIcon::Off);
    // Pixmap sizes are in device pixels: 32 at a ratio of 2 covers 16 in widget coordinates.
    QRect target(QPoint(), pixmap.size() / pixmap.devicePixelRatio());
    target.moveCenter(rect().center());
    QPainter painter(this);
    painter.drawPixmap(target, pixmap);
}
