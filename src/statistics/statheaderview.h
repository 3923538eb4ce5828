#ifndef STATHEADERVIEW_H
#define STATHEADERVIEW_H

#include <QHeaderView>

// The headers of the statistics tables: clickable sections painted dark, the sections of
// the selection lighter, in white text.
class StatHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    StatHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

#endif // STATHEADERVIEW_H
