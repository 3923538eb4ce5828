#include "tableviewheader.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

TableViewHeader::TableViewHeader(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent), m_lineColor(155, 155, 155, 100), m_textColor(100, 100, 100)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setStretchLastSection(true);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (orientation == Qt::Horizontal) {
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        setFont(bold);
    }
}

void TableViewHeader::setPaintOption(bool paint)
{
    m_paintOption = paint;
    viewport()->update();
}

int TableViewHeader::positionOf(const QPoint &point) const
{
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

bool TableViewHeader::hasHeaderText(int section) const
{
    return model() && !model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).isNull();
}

bool TableViewHeader::isLastSection(int section) const
{
    if (section < 0)
        return false;
    const int visual = visualIndex(section);
    for (int i = visual + 1; i < count(); ++i) {
        if (!isSectionHidden(logicalIndex(i)))
            return false;
    }
    return true;
}

void TableViewHeader::mousePressEvent(QMouseEvent *event)
{
    const int section = logicalIndexAt(positionOf(event->pos()));
    if (orientation() == Qt::Horizontal && !hasHeaderText(section))
        return;
    if (m_overEdgeGrip && event->button() == Qt::LeftButton) {
        m_draggingEdgeGrip = true;
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void TableViewHeader::mouseReleaseEvent(QMouseEvent *event)
{
    const int section = logicalIndexAt(positionOf(event->pos()));
    if (orientation() == Qt::Horizontal && !hasHeaderText(section))
        return;
    QHeaderView::mouseReleaseEvent(event);
    if (m_draggingEdgeGrip) {
        unsetCursor();
        m_draggingEdgeGrip = false;
        m_overEdgeGrip = false;
    }
}

void TableViewHeader::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_draggingEdgeGrip)
        QHeaderView::mouseMoveEvent(event);
    const int m = positionOf(event->pos());
    const int section = logicalIndexAt(m);
    const bool last = isLastSection(section);
    if (m_draggingEdgeGrip && !last) {
        m_draggingEdgeGrip = false;
        unsetCursor();
    }
    auto *view = qobject_cast<QAbstractItemView *>(parentWidget());
    if (event->buttons() == Qt::NoButton && last && view) {
        const int p = sectionViewportPosition(section);
        const int s = sectionSize(section);
        const int edge = (orientation() == Qt::Horizontal ? view->viewport()->width() : view->viewport()->height()) - 1;
        m_overEdgeGrip = edge - 1 <= m && m <= edge && m < p + s - 3;
        if (m_overEdgeGrip)
            setCursor(orientation() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
    }
    if (m_draggingEdgeGrip && last) {
        const int target = logicalIndexAt(m);
        if (target >= 0)
            resizeSection(target, qMax(20, m - sectionViewportPosition(target)));
    }
}

void TableViewHeader::paintEvent(QPaintEvent *event)
{
    if (m_paintOption)
        paintAllSections(event);
    else
        QHeaderView::paintEvent(event);
}

void TableViewHeader::paintAllSections(QPaintEvent *event)
{
    const QRect exposed = event->rect();
    const bool vertical = orientation() == Qt::Vertical;
    const int start = vertical ? exposed.top() : exposed.left();
    const int end = (vertical ? exposed.bottom() : exposed.right()) - 1;
    int first = logicalIndexAt(start);
    int last = logicalIndexAt(end);
    const int step = qMax(1, defaultSectionSize());
    if (last < 0) {
        const int extent = vertical ? height() : width();
        int modelEnd = 0;
        if (count() > 0)
            modelEnd = sectionPosition(count() - 1) + sectionSize(count() - 1);
        last = count() - 1 + int(std::ceil(double(offset() + extent - modelEnd) / step));
    }
    int position = 0;
    if (first < 0)
        first = 0;
    else
        position = sectionViewportPosition(first);

    QPainter painter(viewport());
    for (int section = first; section <= last; ++section) {
        const int size = section < count() ? sectionSize(section) : step;
        const QRect rect = vertical ? QRect(0, position, width(), size) : QRect(position, 0, size, height());
        paintSection(&painter, rect, section);
        position += size;
    }
}

void TableViewHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!m_paintOption) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    if (logicalIndex < count() && isSectionHidden(logicalIndex))
        return;
    painter->save();
    QLinearGradient gradient(8, rect.top() + 3, 8, rect.bottom() - 3);
    gradient.setColorAt(0, QColor(250, 250, 250));
    gradient.setColorAt(1, QColor(237, 237, 237));
    painter->setBrush(gradient);
    painter->setPen(m_lineColor);
    QPainterPath border;
    border.moveTo(rect.right(), rect.top());
    border.lineTo(rect.right(), rect.bottom());
    border.lineTo(rect.left(), rect.bottom());
    border.lineTo(rect.left(), rect.top());
    painter->drawPath(border);
    if (logicalIndex < count()) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(m_textColor);
        painter->drawText(QRect(QPoint(rect.left() + 3, rect.top()), rect.bottomRight()), int(defaultAlignment()),
                          QString::number(logicalIndex + 1));
    }
    painter->restore();
}
