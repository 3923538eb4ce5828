#ifndef TABLEVIEWHEADER_H
#define TABLEVIEWHEADER_H

#include <QColor>
#include <QHeaderView>

// The table's headers. The column header is bold and movable, ignores clicks where no column
// has a header, and offers a grip on the last two pixels of the visible area when the last
// column reaches beyond it. With its paint option (the row header) it paints its sections
// itself: row numbers on a light gradient, continued by empty sections below the last row.
class TableViewHeader : public QHeaderView
{
    Q_OBJECT
public:
    TableViewHeader(Qt::Orientation orientation, QWidget *parent = nullptr);

    void setPaintOption(bool paint);
    bool paintOption() const { return m_paintOption; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    virtual void paintAllSections(QPaintEvent *event);

private:
    int positionOf(const QPoint &point) const;
    bool hasHeaderText(int section) const;
    bool isLastSection(int section) const;

    bool m_overEdgeGrip = false;
    bool m_draggingEdgeGrip = false;
    bool m_paintOption = false;
    QColor m_lineColor;
    QColor m_textColor;
};

#endif // TABLEVIEWHEADER_H
