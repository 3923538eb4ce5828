/*
 * Swallows the release of a plain left click on a section whose flag is false, and passes other
 * presses and releases to QHeaderView. The press stores section and position; a release that
 * differs in either goes to the base class, which ends a move or resize.
 */
#include "extendedheaderview.h"

#include <QMouseEvent>

ExtendedHeaderView::ExtendedHeaderView(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent)
{
}

int ExtendedHeaderView::sectionAt(const QPoint &point) const
{
    return logicalIndexAt(orientation() == Qt::Horizontal ? point.x() : point.y());
}

void ExtendedHeaderView::mousePressEvent(QMouseEvent *event)
{
    // Stays -1 unless the left button presses a clickable header.
    m_pressedSection = -1;
    m_pressPosition = QPoint(0, 0);
    if (sectionsClickable() && event->button() == Qt::LeftButton) {
        m_pressedSection = sectionAt(event->pos());
        m_pressPosition = event->pos();
    }
    QHeaderView::mousePressEvent(event);
}

void ExtendedHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    if (sectionsClickable() && event->button() == Qt::LeftButton) {
        const int section = sectionAt(event->pos());
        if (!sectionFlag(section) && section == m_pressedSection && event->pos() == m_pressPosition)
            return;
    }
    QHeaderView::mouseReleaseEvent(event);
}
