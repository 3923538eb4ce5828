/*
 * Computes the geometry of a captioned field box and paints its parts. Each drawing method first
 * calls layout(), so a changed rectangle, label height or context takes effect at the next draw.
 * drawBox() paints the caption too, while the gloss needs its own drawGloss() call, made after the
 * box so that the fill does not cover it.
 */
#include "fieldframe.h"

#include "itemrenderercontext.h"

#include <QLinearGradient>
#include <QPainter>

void FieldFrame::layout()
{
    cornerRadius = 6;
    // One pixel less each way leaves room for the half-pixel shift below, so the one-pixel outline
    // stays inside rect.
    QRectF box(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1);
    if (!context) {
        fieldBox = box;
        innerArea = box;
        glossRect = QRectF();
        glossPath = QPainterPath();
        return;
    }
    // Only the top edge moves: a rect 50 high with a labelHeight of 20 leaves a box 29 high.
    box.setTop(box.top() + labelHeight);
    box.translate(0.5, 0.5);

    // A box 29 high gets a gloss of 11.6; from 30 up it stays at 12.
    const qreal tabHeight = qMin(box.height() * 0.4, 12.0);
    glossRect = QRectF(box.left() + 4, box.top() + 0.5, box.width() - 8, tabHeight);
    glossPath = glossTrapezoid(glossRect);

    fieldBox = box;
    innerArea = box.adjusted(cornerRadius, cornerRadius, -cornerRadius, -cornerRadius);
}

void FieldFrame::drawBox(QPainter *painter)
{
    layout();
    if (!context)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(context->theme.col_border_field);
    painter->setBrush(fillBrush(context->theme.col_bg_field));
    painter->drawRoundedRect(fieldBox, cornerRadius, cornerRadius, Qt::AbsoluteSize);
    drawLabel(painter);
}

QBrush FieldFrame::fillBrush(const QColor &colour)
{
    return colour.isValid() ? QBrush(colour) : QBrush(Qt::NoBrush);
}

void FieldFrame::drawLabel(QPainter *painter)
{
    layout();
    if (!context)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (label.isEmpty())
        return;
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setPen(context->theme.col_text_label_field);
    painter->setFont(context->theme.labelFont());
    const QRectF strip(rect.left() + 5, rect.top(), rect.width() - 5, fieldBox.top() - rect.top());
    painter->drawText(strip, Qt::AlignLeft | Qt::AlignVCenter, label);
}

void FieldFrame::drawGloss(QPainter *painter)
{
    layout();
    if (!context)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(glossGradient(glossRect, context->theme.col_glossy_field));
    // A fully transparent pen, so the gloss has no outline.
    painter->setPen(QColor(0, 0, 0, 0));
    painter->drawPath(glossPath);
}

QPainterPath FieldFrame::glossTrapezoid(const QRectF &rect)
{
    const qreal half = rect.height() / 2;
    QPainterPath path;
    path.moveTo(rect.topLeft());
    path.lineTo(rect.topRight());
    path.lineTo(rect.bottomRight() - QPointF(half, 0));
    path.lineTo(rect.bottomLeft() + QPointF(half, 0));
    path.closeSubpath();
    return path;
}

QLinearGradient FieldFrame::glossGradient(const QRectF &rect, const QColor &glossyColour)
{
    QColor top = glossyColour;
    QColor middle = glossyColour;
    // Scales the theme's own alpha: 0.5 becomes 0.15 here and 0.025 below.
    top.setAlphaF(top.alphaF() * 0.3);
    middle.setAlphaF(middle.alphaF() * 0.05);
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(0.9, middle);
    gradient.setColorAt(1.0, Qt::transparent);
    return gradient;
}
