#include "statpiewidget.h"

#include <QPainter>
#include <QtMath>

StatPieWidget::StatPieWidget(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(120, 120);
}

void StatPieWidget::setSlices(const QList<qint64> &counts, const QList<QColor> &colours)
{
    m_counts = counts;
    m_colours = colours;
    m_selected = -1;
    update();
}

void StatPieWidget::setSelectedSlice(int index)
{
    m_selected = index;
    update();
}

void StatPieWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height()) - 16;
    if (side <= 0)
        return;
    const QRectF pie((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    qint64 total = 0;
    for (qint64 count : m_counts)
        total += qMax<qint64>(count, 0);
    if (total <= 0) {
        painter.setPen(QPen(QColor(110, 110, 110), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(pie);
        return;
    }
    // Angles in sixteenths of a degree, from twelve o'clock clockwise.
    int start = 90 * 16;
    qint64 done = 0;
    for (int i = 0; i < m_counts.size(); ++i) {
        const qint64 count = qMax<qint64>(m_counts.at(i), 0);
        if (count == 0)
            continue;
        const int end = 90 * 16 - int(qRound64(double(done + count) * 5760.0 / double(total)));
        const int span = end - start;
        done += count;
        QRectF box = pie;
        if (i == m_selected) {
            const double middle = qDegreesToRadians((start + span / 2.0) / 16.0);
            box.translate(6 * qCos(middle), -6 * qSin(middle));
        }
        const QColor colour = m_colours.isEmpty() ? QColor(56, 117, 215) : m_colours.at(i % m_colours.size());
        painter.setPen(QPen(QColor(30, 30, 30), 1));
        painter.setBrush(colour);
        if (span <= -5760 + 1)
            painter.drawEllipse(box);
        else
            painter.drawPie(box, start, span);
        start = end;
    }
}
