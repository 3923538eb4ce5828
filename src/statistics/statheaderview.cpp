#include "statheaderview.h"

#include <QItemSelectionModel>
#include <QLinearGradient>
#include <QPainter>

StatHeaderView::StatHeaderView(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent)
{
    setSectionsClickable(true);
    setHighlightSections(true);
}

void StatHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    bool highlighted = false;
    if (highlightSections() && selectionModel()) {
        highlighted = orientation() == Qt::Horizontal
                          ? selectionModel()->columnIntersectsSelection(logicalIndex, rootIndex())
                          : selectionModel()->rowIntersectsSelection(logicalIndex, rootIndex());
    }
    painter->save();
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, highlighted ? QColor(86, 120, 178) : QColor(70, 70, 72));
    fill.setColorAt(1, highlighted ? QColor(56, 88, 150) : QColor(40, 40, 42));
    painter->fillRect(rect, fill);
    painter->setPen(QColor(20, 20, 20));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    const QVariant text = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole) : QVariant();
    painter->setPen(QColor(255, 255, 255));
    painter->drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignCenter, text.toString());
    painter->restore();
}
