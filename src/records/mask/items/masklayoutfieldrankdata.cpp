/*
 * Draws a rating of 0 to 100 as a row of stars, turns a point back into a rating, and gives table
 * views an icon, a text and a sort key for it. starRect() is the shared geometry: paint() places
 * both star images with it and rankAt() measures against the same squares, so what is seen and
 * what is hit move together. paint() lays a full row of unlit stars, then the lit row over it
 * through a clip that ends where the rating does.
 */
#include "masklayoutfieldrankdata.h"

#include "dbrequestpixmaps.h"
#include "dbtablefielddata.h"
#include "fieldframe.h"
#include "itemrenderercontext.h"
#include "maskitempixmaps.h"
#include "xmlobjectmappingregistry.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>

XML_OBJECT_MAPPING_REGISTER(MaskLayoutFieldRankData)

namespace
{

QPixmap starOff()
{
    return MaskItemPixmaps::picture(QStringLiteral(":/mask/star_off.png"));
}

} // namespace

QRect MaskLayoutFieldRankData::starRect(const QRect &area, int index) const
{
    if (index < 0 || index >= m_starCount)
        return QRect();
    // A star keeps the width of its picture unless a fifth of the area is narrower. With size 20
    // the step is 24, so the stars start 6, 30, 54, 78 and 102 pixels from the left edge.
    const int size = qMin(starOff().width(), area.width() / m_starCount);
    const int top = area.top() + (area.height() - size) / 2;
    const int step = size + int(size * 0.2);
    return QRect(area.left() + 6 + index * step, top, size, size);
}

int MaskLayoutFieldRankData::rankAt(const QRect &area, const QPoint &pos) const
{
    if (!area.contains(pos))
        return -1;
    const QRect first = starRect(area, 0);
    const QRect last = starRect(area, m_starCount - 1);
    const int span = last.right() - first.left();
    // Keeps the division below from a zero span, which a missing star picture (size 0) or a tiny
    // area would give.
    if (span <= 0)
        return 0;
    // Points in the margins snap to the ends: left of the first star gives 0, right of the last
    // gives 100. With a span of 115, dx 40 gives f = 3.48, which rounds to 3 and returns 30.
    const int dx = qBound(0, pos.x() - first.left(), span);
    const double f = 10.0 * dx / span;
    return 10 * int(std::floor(f + 0.5));
}

QVariant MaskLayoutFieldRankData::displayData(const QVariant &value, int role) const
{
    switch (role) {
    case Qt::DecorationRole: {
        const QPixmap strip = DBRequestPixmaps::rankPixmap(5, value.toDouble());
        return strip.isNull() ? QVariant() : QVariant(strip);
    }
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        if (value.isNull())
            return QString();
        // The 'g' format drops trailing zeros: 70 reads "3.5/5" and 60 reads "3/5".
        return QStringLiteral("%1/5").arg(QString::number(value.toInt() / 20.0, 'g', 6));
    case SortRole:
        return value.toInt();
    default:
        return QVariant();
    }
}

MaskLayoutItemData::ColumnKind MaskLayoutFieldRankData::columnKind() const
{
    return TextColumn;
}

void MaskLayoutFieldRankData::paint(QPainter *painter, const QRect &rect, const QVariant &value,
                                    ItemRendererContext *context) const
{
    FieldFrame frame(fieldLabel().displayText(), rect, context);
    frame.layout();
    const QRect box = frame.fieldBox.toRect();
    QRect area = rect;
    // The label is drawn only if the box still has room for a full star under it; otherwise the
    // stars take the whole rect.
    if (!frame.label.isEmpty() && box.height() > starOff().height()) {
        frame.drawLabel(painter);
        area = box;
    }
    const bool editLook = !context || context->isEditMode();
    painter->setPen(Qt::transparent);
    if (context)
        painter->setBrush(FieldFrame::fillBrush(context->theme.col_bg_field));
    const QRect stars = starRect(area, 0).united(starRect(area, m_starCount - 1));
    if (editLook)
        painter->drawRoundedRect(stars, 6, 6);

    const QPixmap off = editLook ? starOff() : MaskItemPixmaps::picture(QStringLiteral(":/mask/star_off_2.png"));
    for (int i = 0; i < m_starCount; ++i)
        painter->drawPixmap(starRect(area, i), off);

    if (value.isNull() || value.toDouble() <= 0)
        return;
    const double v = value.toDouble();
    // Right edge of the lit part. 60 gives full = 3 and stops at the left of the fourth star; 50
    // gives 2.5 and stops in the middle of the third. A smaller fraction lights half a star too:
    // 63 gives 3.15, three and a half stars. 100 needs its own branch because k would be 5, for
    // which starRect() returns a null rectangle.
    int litRight;
    if (v >= 100) {
        litRight = area.right() + 1;
    } else {
        const double full = v / (100.0 / m_starCount);
        const int k = int(full);
        const QRect star = starRect(area, k);
        litRight = (full > k) ? (star.left() + star.right()) / 2 : star.left();
    }
    painter->setClipRect(QRect(stars.left(), area.top(), litRight - stars.left(), area.height()));
    const QPixmap on = MaskItemPixmaps::picture(QStringLiteral(":/mask/star_on.png"));
    for (int i = 0; i < m_starCount; ++i)
        painter->drawPixmap(starRect(area, i), on);
    painter->setClipping(false);
}

QList<int> MaskLayoutFieldRankData::comparators(const MaskFieldQuery *) const
{
    return {16, 5, 6, 7, 8};
}

QSize MaskLayoutFieldRankData::defaultSize() const
{
    return QSize(23 * m_starCount, 24);
}

QVariant MaskLayoutFieldRankData::sampleValue() const
{
    return 60.0;
}

DBTableFieldData MaskLayoutFieldRankData::columnDescriptor() const
{
    return DBTableFieldData(fieldCode(), 0);
}

QStringList MaskLayoutFieldRankData::inspectorSheets() const
{
    return {QStringLiteral("InspectorField_rank")};
}
