#ifndef STATPIEWIDGET_H
#define STATPIEWIDGET_H

#include <QColor>
#include <QList>
#include <QWidget>

// A plain pie of shares: one slice per value, in the given colours, the selected one drawn
// out of the pie.
class StatPieWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StatPieWidget(QWidget *parent = nullptr);

    void setSlices(const QList<qint64> &counts, const QList<QColor> &colours);
    // -1 for none.
    void setSelectedSlice(int index);
    int selectedSlice() const { return m_selected; }

    QSize sizeHint() const override { return QSize(200, 200); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<qint64> m_counts;
    QList<QColor> m_colours;
    int m_selected = -1;
};

#endif // STATPIEWIDGET_H
