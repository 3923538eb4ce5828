/*
 * Shows a short message centred over another widget and takes it away again by a timer.
 * showInfos() turns away text with nothing visible in it, places and shows the label, then gives
 * the delay to delayedHide(), whose timer ends in timer_timeout(). The label's own background is
 * transparent: paintEvent() draws the rounded bubble and QLabel puts the text on top.
 */
#include "wkinfowidget.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QTimer>

WKInfoWidget::WKInfoWidget(QWidget *parent)
    : QLabel(parent), m_hideTimer(new QTimer(this)), m_backgroundBrush(QColor(0, 0, 0, 180))
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), QColor(0, 0, 0, 0));
    setPalette(palette);
    // Mouse events go to the widget beneath the bubble.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    setMargin(5);
    connect(m_hideTimer, &QTimer::timeout, this, &WKInfoWidget::timer_timeout);
    // Shown by showInfos only: made under a window not shown yet, it would show with it, empty.
    hide();
}

void WKInfoWidget::setBorderBrush(const QBrush &brush)
{
    m_borderBrush = brush;
    update();
}

void WKInfoWidget::setBackgroundBrush(const QBrush &brush)
{
    m_backgroundBrush = brush;
    update();
}

QSize WKInfoWidget::sizeHint() const
{
    // A lower limit for each side: 420 x 90 becomes 420 x 140.
    return QLabel::sizeHint().expandedTo(QSize(300, 140));
}

void WKInfoWidget::showInfos(const QString &text, QWidget *over, int msec)
{
    if (isVisible())
        hide();
    // One document for every bubble: it only tells whether the text shows anything.
    static QTextDocument document;
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(text);
    if (document.toPlainText().simplified().isEmpty())
        return;
    setText(text);
    if (over) {
        QRect rect(QPoint(0, 0), sizeHint());
        // This geometry is in the coordinates of the parent of "over", which must also be the
        // bubble's parent. A viewport at (1, 1) of 800 x 600 has its middle at (400, 300), which
        // puts a 300 x 140 bubble at (251, 231).
        const QRect geometry = over->geometry();
        rect.moveCenter(QPoint((geometry.left() + geometry.right()) / 2, (geometry.top() + geometry.bottom()) / 2));
        move(rect.topLeft());
        resize(rect.size());
    }
    if (isHidden())
        show();
    delayedHide(msec);
}

void WKInfoWidget::showInfos(const QString &text, QWidget *over)
{
    // A delay of -1 stops the timer, so the bubble stays until something else hides it.
    showInfos(text, over, -1);
}

void WKInfoWidget::delayedHide(int msec)
{
    // Starting a running timer begins the delay anew.
    if (msec < 1)
        m_hideTimer->stop();
    else
        m_hideTimer->start(msec);
}

void WKInfoWidget::delayedHide()
{
    delayedHide(1000);
}

void WKInfoWidget::timer_timeout()
{
    // The timer is not single-shot and would otherwise keep firing.
    m_hideTimer->stop();
    hide();
}

void WKInfoWidget::paintEvent(QPaintEvent *event)
{
    // With a border, outer lies 1 pixel in and inner 2, which leaves a ring of 1 pixel; without
    // one, both fill the widget.
    const int b = m_borderBrush.style() != Qt::NoBrush ? 1 : 0;
    QPainterPath outer;
    outer.addRoundedRect(QRectF(rect().adjusted(b, b, -b, -b)), 11, 11);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(rect().adjusted(2 * b, 2 * b, -2 * b, -2 * b)), 11, 11);
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (b) {
            painter.setClipPath(outer.subtracted(inner));
            painter.setPen(QPen(m_borderBrush.color()));
            painter.setBrush(m_borderBrush);
            painter.drawPath(outer);
        }
        painter.setClipPath(inner);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_backgroundBrush);
        painter.drawPath(inner);
    }
    QLabel::paintEvent(event);
}
