#ifndef CALENDARWIDGETCUSTOM_H
#define CALENDARWIDGETCUSTOM_H

#include "calendarwidget.h"

#include <QTextCharFormat>

class QTableView;

// The calendar that drops down under a date edit: a translucent pop-up the size of its
// background picture, with the bar and the grid of days only (no day names, no week
// numbers), white day numbers, dark grey days of the neighbouring months, a grey box on the
// selected day and a grey frame following the mouse.
class CalendarWidgetCustom : public CalendarWidget
{
    Q_OBJECT

public:
    explicit CalendarWidgetCustom(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    bool eventFilter(QObject *watched, QEvent *event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The grid of days: the third item of the calendar's layout.
    QTableView *calendarView() const;
    // ":/calendar_widget/background.png", kept in QPixmapCache as "calendar_widget_background".
    static QPixmap backgroundPixmap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintCell(QPainter *painter, const QRect &rect, const QDate &date) const override;

private:
    QTextCharFormat m_highlightFormat;
};

#endif // CALENDARWIDGETCUSTOM_H
