#ifndef CALENDARWIDGET_H
#define CALENDARWIDGET_H

#include <QCalendarWidget>

#include <memory>

class QHBoxLayout;
class QSpinBox;
class QToolButton;
class StylizedButton;

// The toolkit's month calendar with the program's navigation bar: themed arrows, then the
// month button (as wide as the longest month name) and, at the far end, the year; month
// names start with a capital, and the month and year are plain white text. A 7-pixel gap
// separates the bar from the grid. Everything else is the toolkit's calendar.
class CalendarWidget : public QCalendarWidget
{
    Q_OBJECT

public:
    explicit CalendarWidget(QWidget *parent = nullptr);
    ~CalendarWidget() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // A month name as the bar shows it: the first character upper-cased.
    static QString capitalized(const QString &name);

    QWidget *navigationBar() const { return m_bar; }

protected:
    bool event(QEvent *event) override;

    void adjustMonthButton();
    void updateButtonIcons();
    void updateNavigationBar();
    void updateMonthMenuNames();

private:
    void paintBarButton(QToolButton *button);
    void mirrorArrowStates();

    QWidget *m_bar = nullptr;
    StylizedButton *m_prevMonth = nullptr;
    StylizedButton *m_nextMonth = nullptr;
    QToolButton *m_monthButton = nullptr;
    QToolButton *m_yearButton = nullptr;
    QSpinBox *m_yearEdit = nullptr;
    // The toolkit's own arrows stay hidden; their enabled state (off at the range ends) is
    // copied onto the themed ones.
    QToolButton *m_toolkitPrev = nullptr;
    QToolButton *m_toolkitNext = nullptr;
    // The bar's former spacers: the toolkit still resizes one of them, so they live on here.
    std::unique_ptr<QHBoxLayout> m_formerSpacers;
};

#endif // CALENDARWIDGET_H
