#include "macsplitterhandle.h"

#include "widgetpixmaps.h"

#include <QLinearGradient>
#include <QPainter>

MacSplitterHandle::MacSplitterHandle(bool thin, Qt::Orientation orientation, QSplitter *parent)
    : QSplitterHandle(orientation, parent), m_thin(thin)
{
}

void MacSplitterHandle::setThin(bool thin)
{
    m_thin = thin;
    update();
}

QPixmap MacSplitterHandle::pixmapHandle()
{
    return WidgetPixmaps::cached(QStringLiteral(":/MacSplitter/handle.png"),
                                 "static QPixmap MacSplitterHandle::pixmapHandle()");
}

QSize MacSplitterHandle::sizeHint() const
{
    const QSize base = QSplitterHandle::sizeHint();
    const bool vertical = orientation() == Qt::Vertical;
    const int t = m_thin ? 1 : qMax(10, pixmapHandle().height());
    return vertical ? QSize(base.width(), t) : QSize(t, base.height());
}

void MacSplitterHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool horizontal = orientation() == Qt::Horizontal;
    if (m_thin) {
        painter.setPen(QColor(145, 145, 145));
        if (horizontal)
            painter.drawLine(0, 0, 0, height());
        else
            painter.drawLine(0, 0, width(), 0);
        return;
    }

    QSize s = size();
    QPoint origin(0, 0);
    if (horizontal) {
        // A vertical handle: the horizontal band drawn on a turned painter.
        s.transpose();
        origin = QPoint(0, -width());
        painter.rotate(90);
    }
    const QRect r(origin, s);
    QLinearGradient fill(r.left(), r.top(), r.left(), r.bottom());
    fill.setColorAt(0, QColor(252, 252, 252));
    fill.setColorAt(1, QColor(223, 223, 223));
    painter.fillRect(r, fill);
    // Edges as one-pixel rows, which land on the same pixels on the turned painter.
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), QColor(145, 145, 145));
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(142, 142, 142));

    const QPixmap grip = pixmapHandle();
    if (!grip.isNull()) {
        QRect place(QPoint(0, 0), grip.size());
        place.moveCenter(QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2 - (horizontal ? 1 : 0)));
        painter.drawPixmap(place, grip);
    }
    if (horizontal)
        painter.rotate(-90);
}
