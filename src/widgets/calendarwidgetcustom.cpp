#include "calendarwidgetcustom.h"

#include <QCursor>
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QPixmapCache>
#include <QTableView>
#include <QtDebug>

CalendarWidgetCustom::CalendarWidgetCustom(QWidget *parent, Qt::WindowFlags flags) : CalendarWidget(parent)
{
    setWindowFlags(flags);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::NoHorizontalHeader);

    m_highlightFormat.setForeground(QBrush(QColor(139, 139, 139, 255), Qt::SolidPattern));
    m_highlightFormat.setBackground(QBrush(QColor(93, 93, 93, 255), Qt::SolidPattern));

    QFont cellFont = font();
    cellFont.setPixelSize(12);
    cellFont.setWeight(75);
    QTextCharFormat weekend;
    weekend.setFont(cellFont);
    weekend.setForeground(QBrush(QColor(255, 255, 255, 255), Qt::SolidPattern));
    weekend.setBackground(QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));

    // Transparent window and base: the picture's alpha shapes the pop-up.
    QPalette clear = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        clear.setBrush(group, QPalette::Window, QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));
        clear.setBrush(group, QPalette::Base, QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));
    }

    if (layout())
        layout()->setContentsMargins(7, 0, 7, 7);
    setFont(cellFont);
    setWeekdayTextFormat(Qt::Saturday, weekend);
    setWeekdayTextFormat(Qt::Sunday, weekend);
    setPalette(clear);

    if (QTableView *view = calendarView()) {
        view->viewport()->setMouseTracking(true);
        view->viewport()->installEventFilter(this);
    }
}

QTableView *CalendarWidgetCustom::calendarView() const
{
    QLayoutItem *item = layout() ? layout()->itemAt(2) : nullptr;
    return item ? qobject_cast<QTableView *>(item->widget()) : nullptr;
}

QPixmap CalendarWidgetCustom::backgroundPixmap()
{
    const QString key = QStringLiteral("calendar_widget_background");
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QString path = QStringLiteral(":/calendar_widget/background.png");
    if (!pixmap.load(path)) {
        qWarning() << "static QPixmap CalendarWidgetCustom::backgroundPixmap()"
                   << "Can't load pixmap" << path;
        return pixmap;
    }
    if (!QPixmapCache::insert(key, pixmap))
        qWarning() << "static QPixmap CalendarWidgetCustom::backgroundPixmap()"
                   << "Can't cache pixmap" << key;
    return pixmap;
}

QSize CalendarWidgetCustom::sizeHint() const
{
    return minimumSizeHint();
}

QSize CalendarWidgetCustom::minimumSizeHint() const
{
    return backgroundPixmap().size();
}

void CalendarWidgetCustom::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, backgroundPixmap());
}

bool CalendarWidgetCustom::eventFilter(QObject *watched, QEvent *event)
{
    const bool result = CalendarWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        if (QTableView *view = calendarView())
            view->viewport()->update();
    }
    return result;
}

void CalendarWidgetCustom::paintCell(QPainter *painter, const QRect &rect, const QDate &date) const
{
    QTextCharFormat format;
    format.setForeground(QBrush(QColor(255, 255, 255, 255), Qt::SolidPattern));
    format.setBackground(QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));
    if (date.month() == monthShown() && date.year() == yearShown()) {
        const QTextCharFormat weekday = weekdayTextFormat(Qt::DayOfWeek(date.dayOfWeek()));
        const QTextCharFormat special = dateTextFormat(date);
        if (!weekday.properties().isEmpty())
            format = weekday;
        else if (!special.properties().isEmpty())
            format = special;
    } else {
        format.setForeground(QBrush(QColor(49, 49, 49, 255), Qt::SolidPattern));
    }

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->fillRect(rect, format.background());
    const QRect box = rect.adjusted(0, 0, -1, -1);
    const QTableView *view = calendarView();
    if (date == selectedDate()) {
        painter->setPen(m_highlightFormat.foreground().color());
        painter->setBrush(m_highlightFormat.background());
        painter->drawRect(box);
    } else if (view && rect.contains(view->viewport()->mapFromGlobal(QCursor::pos()))) {
        // Cells are painted in viewport coordinates, so the pointer is mapped there.
        painter->setPen(m_highlightFormat.foreground().color());
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
    }
    painter->setFont(format.font());
    painter->setPen(format.foreground().color());
    painter->setBrush(format.background());
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}
