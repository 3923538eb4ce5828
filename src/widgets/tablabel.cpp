/*
 * Paints a white tab and extends it onto another widget by filtering that widget's paint events.
 * setWidget() installs the filter, eventFilter() catches each paint, and drawExtraGradient() draws
 * the strip below the tab's own geometry.
 */
#include "tablabel.h"

#include "elidedlabel.h"
#include "stylizedbutton.h"
#include "widgetpixmaps.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

TabLabel::TabLabel(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_button(new StylizedButton(this))
    , m_label(new ElidedLabel(this))
{
    m_layout->setContentsMargins(6, 6, 6, 0);
    m_layout->setSpacing(8);
    m_label->setStyleSheet(QStringLiteral("QLabel {\tfont-size: 13px;\tfont-weight: bold;}"));
    m_layout->addWidget(m_button);
    m_layout->addWidget(m_label);
}

void TabLabel::setWidget(QWidget *widget)
{
    // The old widget must lose the filter first, or its paints would keep arriving here. The
    // QPointer is null if that widget was deleted.
    if (m_widget)
        m_widget->removeEventFilter(this);
    m_widget = widget;
    if (widget)
        widget->installEventFilter(this);
}

bool TabLabel::eventFilter(QObject *watched, QEvent *event)
{
    const bool result = QObject::eventFilter(watched, event);
    // The filter runs before the widget's own paintEvent(), so what the widget paints lies over
    // the strip. Qt allows a painter on the widget only during this event.
    if (m_widget && watched == m_widget && event->type() == QEvent::Paint)
        drawExtraGradient();
    return result;
}

void TabLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    // Reaching 10 pixels below the tab, the rectangle rounds only its top corners.
    painter.drawRoundedRect(QRectF(0, 0, width(), height() + 10), 9, 9, Qt::AbsoluteSize);
}

void TabLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The strip is as wide as the tab, so the widget has to repaint too.
    if (m_widget)
        m_widget->update();
}

void TabLabel::drawExtraGradient()
{
    if (!m_widget)
        return;
    const QPixmap strip =
        WidgetPixmaps::cached(QStringLiteral(":/filters/background2.png"), "void TabLabel::drawExtraGradient()", false);
    const QRect g = geometry();
    // A tab covering x 10 to 109 with its bottom at 29 and a strip 5 high gives rows 30 to 34. A
    // null strip has height 0, which makes the area empty.
    const QRect area(QPoint(g.left(), g.bottom() + 1), QPoint(g.right(), g.bottom() + strip.height()));
    QPainter painter(m_widget);
    painter.setPen(Qt::NoPen);
    painter.fillRect(area, QColor(255, 255, 255));
    if (!strip.isNull())
        painter.drawTiledPixmap(area, strip);
}
