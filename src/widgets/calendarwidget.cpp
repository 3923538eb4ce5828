/*
 * Refits the navigation bar that QCalendarWidget builds for itself. The constructor finds the
 * inner widgets by object name, puts themed arrows in place of the toolkit's, and lays the bar out
 * anew; if a piece is missing it leaves the bar alone. From then on the event filter paints the
 * month and year buttons and carries the enabled state of the hidden toolkit arrows over to the
 * visible ones, while event() and currentPageChanged keep icons, names and widths in step with
 * locale, direction and page.
 */
#include "calendarwidget.h"

#include "stylizedbutton.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString leftArrowTheme = QStringLiteral(":/calendar_widget/arrow-left-theme");
const QString rightArrowTheme = QStringLiteral(":/calendar_widget/arrow-right-theme");

StylizedButton *arrowButton(QWidget *bar, const char *name)
{
    auto *button = new StylizedButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    button->setAutoRaise(true);
    // Holding an arrow down repeats clicked(), so the months keep turning; without a focus policy
    // the button never takes the keyboard from the calendar.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

CalendarWidget::CalendarWidget(QWidget *parent)
    : QCalendarWidget(parent), m_formerSpacers(std::make_unique<QHBoxLayout>())
{
    // findChild() gives null for a name it does not find; all six results are checked together
    // before anything in the bar is changed.
    m_bar = findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"));
    m_toolkitPrev = findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth"));
    m_toolkitNext = findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth"));
    m_monthButton = findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    m_yearButton = findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
    m_yearEdit = findChild<QSpinBox *>(QStringLiteral("qt_calendar_yearedit"));
    auto *barLayout = m_bar ? qobject_cast<QHBoxLayout *>(m_bar->layout()) : nullptr;
    if (!barLayout || !m_toolkitPrev || !m_toolkitNext || !m_monthButton || !m_yearButton || !m_yearEdit) {
        qWarning("CalendarWidget: the toolkit's navigation bar is not as expected; it is left as it is");
        return;
    }

    // The themed arrows take the toolkit's names; its own arrows stay as hidden state holders.
    m_toolkitPrev->setObjectName(QStringLiteral("qt_calendar_prevmonth_toolkit"));
    m_toolkitNext->setObjectName(QStringLiteral("qt_calendar_nextmonth_toolkit"));
    m_toolkitPrev->hide();
    m_toolkitNext->hide();
    // A hidden widget still gets EnabledChange events, so the filter can follow these two.
    m_toolkitPrev->installEventFilter(this);
    m_toolkitNext->installEventFilter(this);
    // Created after the toolkit's arrows were renamed, so that each name belongs to one widget at
    // a time.
    m_prevMonth = arrowButton(m_bar, "qt_calendar_prevmonth");
    m_nextMonth = arrowButton(m_bar, "qt_calendar_nextmonth");
    connect(m_prevMonth, &QToolButton::clicked, this, &QCalendarWidget::showPreviousMonth);
    connect(m_nextMonth, &QToolButton::clicked, this, &QCalendarWidget::showNextMonth);

    QFont bold = font();
    bold.setBold(true);
    m_monthButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    m_monthButton->setAutoRaise(true);
    m_monthButton->setPopupMode(QToolButton::InstantPopup);
    m_monthButton->setFont(bold);
    m_monthButton->setFocusPolicy(Qt::NoFocus);
    m_yearButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_yearButton->setAutoRaise(true);
    m_yearButton->setFont(bold);
    m_yearButton->setFocusPolicy(Qt::NoFocus);
    m_yearEdit->setFrame(false);
    QPalette editPalette = m_yearEdit->palette();
    editPalette.setBrush(QPalette::Base, QBrush(Qt::white, Qt::SolidPattern));
    m_yearEdit->setPalette(editPalette);

    // Rebuild the bar in the program's order: previous, month, next, stretch, year.
    while (QLayoutItem *item = barLayout->takeAt(0)) {
        if (item->spacerItem())
            m_formerSpacers->addItem(item);
        else
            delete item;
    }
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(10);
    barLayout->addWidget(m_prevMonth);
    barLayout->addWidget(m_monthButton);
    barLayout->addWidget(m_nextMonth);
    barLayout->addStretch();
    barLayout->addWidget(m_yearButton);
    // A hidden widget takes no room in a layout, so the year field costs none until it is shown.
    barLayout->addWidget(m_yearEdit);
    m_bar->setBackgroundRole(QPalette::Window);
    m_bar->setAutoFillBackground(true);
    m_bar->setFixedHeight(22);

    // With margins and spacing at zero, the inserted spacer alone makes the gap after the layout's
    // first item, at least seven pixels high.
    if (auto *calendarLayout = qobject_cast<QVBoxLayout *>(layout())) {
        calendarLayout->insertSpacerItem(1, new QSpacerItem(0, 7, QSizePolicy::Minimum, QSizePolicy::Minimum));
        calendarLayout->setContentsMargins(0, 0, 0, 0);
        calendarLayout->setSpacing(0);
    }

    m_monthButton->installEventFilter(this);
    m_yearButton->installEventFilter(this);

    // The toolkit of Qt 5 ends the range at 9999 and starts weeks on the locale's day.
    setMaximumDate(QDate(7999, 12, 31));
    setFirstDayOfWeek(Qt::Sunday);

    // currentPageChanged comes only when the page changes, so the first texts, icons, width and
    // arrow states are set by hand.
    adjustMonthButton();
    updateButtonIcons();
    updateMonthMenuNames();
    updateNavigationBar();
    mirrorArrowStates();
    connect(this, &QCalendarWidget::currentPageChanged, this, &CalendarWidget::updateNavigationBar);
}

CalendarWidget::~CalendarWidget() = default;

// Some locales write month names in lower case: "mai" becomes "Mai". An empty name is returned
// early because at(0) needs a character.
QString CalendarWidget::capitalized(const QString &name)
{
    if (name.isEmpty())
        return name;
    QString result = name;
    result[0] = result.at(0).toUpper();
    return result;
}

// Fixes the width to the widest of the twelve names, measured in the button's own font and
// capitalized as they are painted, so the next arrow does not shift from month to month.
void CalendarWidget::adjustMonthButton()
{
    if (!m_monthButton)
        return;
    const QFontMetrics metrics(m_monthButton->font());
    int widest = 0;
    for (int month = 1; month <= 12; ++month)
        widest = qMax(widest,
                      metrics.horizontalAdvance(capitalized(locale().standaloneMonthName(month, QLocale::LongFormat))));
    m_monthButton->setFixedWidth(widest);
}

void CalendarWidget::updateButtonIcons()
{
    if (!m_prevMonth)
        return;
    // A right-to-left layout puts the previous arrow on the right, so the two pictures change
    // places to keep pointing outwards.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    m_prevMonth->loadTheme(rightToLeft ? rightArrowTheme : leftArrowTheme);
    m_nextMonth->loadTheme(rightToLeft ? leftArrowTheme : rightArrowTheme);
}

void CalendarWidget::updateNavigationBar()
{
    if (!m_monthButton)
        return;
    m_monthButton->setText(capitalized(locale().standaloneMonthName(monthShown(), QLocale::LongFormat)));
    // QString::number() writes the year without the group separator a locale might add: 2024, not
    // 2,024.
    m_yearButton->setText(QString::number(yearShown()));
}

void CalendarWidget::updateMonthMenuNames()
{
    if (!m_monthButton || !m_monthButton->menu())
        return;
    const QList<QAction *> actions = m_monthButton->menu()->actions();
    for (QAction *action : actions) {
        // The month comes from the action's data, not from its place in the menu; data that is no
        // number converts to 0 and the action keeps its text.
        const int month = action->data().toInt();
        if (month >= 1 && month <= 12)
            action->setText(capitalized(locale().standaloneMonthName(month, QLocale::LongFormat)));
    }
}

void CalendarWidget::mirrorArrowStates()
{
    if (!m_prevMonth)
        return;
    m_prevMonth->setEnabled(m_toolkitPrev->isEnabled());
    m_nextMonth->setEnabled(m_toolkitNext->isEnabled());
}

// Stands in for the button's own painting: just the centred text in white, without frame, hover
// effect or menu arrow.
void CalendarWidget::paintBarButton(QToolButton *button)
{
    QPainter painter(button);
    painter.setPen(QPen(QColor(255, 255, 255, 255), 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawText(button->rect(), Qt::AlignCenter, capitalized(button->text()));
}

bool CalendarWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (m_monthButton && (watched == m_monthButton || watched == m_yearButton)) {
        if (event->type() == QEvent::Paint) {
            paintBarButton(static_cast<QToolButton *>(watched));
            // Returning true keeps the event from the button, which would otherwise paint itself
            // over this text.
            return true;
        }
        // The fixed width was measured in the former font.
        if (watched == m_monthButton && event->type() == QEvent::FontChange)
            adjustMonthButton();
    } else if (m_toolkitPrev && (watched == m_toolkitPrev || watched == m_toolkitNext) &&
               event->type() == QEvent::EnabledChange) {
        mirrorArrowStates();
    }
    return QCalendarWidget::eventFilter(watched, event);
}

bool CalendarWidget::event(QEvent *event)
{
    // The base class goes first, so that names it sets itself on a locale change are replaced by
    // the capitalized ones afterwards.
    const bool result = QCalendarWidget::event(event);
    switch (event->type()) {
    case QEvent::LayoutDirectionChange:
        updateButtonIcons();
        break;
    case QEvent::LocaleChange:
        updateMonthMenuNames();
        updateNavigationBar();
        adjustMonthButton();
        break;
    default:
        break;
    }
    return result;
}
