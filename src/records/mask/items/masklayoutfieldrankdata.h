#ifndef MASKLAYOUTFIELDRANKDATA_H
#define MASKLAYOUTFIELDRANKDATA_H

#include "masklayoutitemdata.h"

#include <QPoint>

// A rating from 0 to 100 in one integer column, shown as stars lit by half-star steps.
class MaskLayoutFieldRankData : public MaskLayoutItemData
{
    Q_OBJECT
public:
    MaskLayoutFieldRankData() = default;

    int starCount() const { return m_starCount; }
    // The square of one star inside an area; null outside 0 .. starCount - 1.
    QRect starRect(const QRect &area, int index) const;
    // The rating (0, 10, ... 100) under a point, or -1 outside the area.
    int rankAt(const QRect &area, const QPoint &pos) const;

    QVariant displayData(const QVariant &value, int role) const override;
    ColumnKind columnKind() const override;
    void paint(QPainter *painter, const QRect &rect, const QVariant &value,
               ItemRendererContext *context) const override;
    QList<int> comparators(const MaskFieldQuery *query) const override;
    QSize defaultSize() const override;
    QVariant sampleValue() const override;
    DBTableFieldData columnDescriptor() const override;
    QStringList inspectorSheets() const override;

private:
    int m_starCount = 5;
};

#endif // MASKLAYOUTFIELDRANKDATA_H
