/*
 * Draws a label as a rounded badge. setUp() stores the fill as the palette's Base and makes the
 * label's own background transparent; paintEvent() fills the shape and lets QLabel draw the text
 * over it.
 */
#include "maclabel.h"

#include <QPainter>

MacLabel::MacLabel(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags)
{
    setUp();
}

MacLabel::MacLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags) : QLabel(text, parent, flags)
{
    setUp();
}

void MacLabel::setUp()
{
    m_radius = 8;
    // Set for every colour group, so a disabled badge keeps its fill.
    QPalette p = palette();
    p.setBrush(QPalette::All, backgroundRole(), QColor(0, 0, 0, 0));
    p.setBrush(QPalette::All, QPalette::WindowText, QColor(255, 255, 255));
    p.setBrush(QPalette::All, QPalette::Base, QColor(164, 167, 176));
    setPalette(p);
    QFont f = font();
    f.setWeight(QFont::Bold);
    setFont(f);
    // The side margins of 9 keep the text clear of the corners, whose radius is 8.
    setContentsMargins(9, 2, 9, 2);
}

void MacLabel::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before QLabel opens its own on the widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().brush(QPalette::Base));
        painter.drawRoundedRect(QRectF(0, 0, width(), height()), m_radius, m_radius, Qt::AbsoluteSize);
    }
    QLabel::paintEvent(event);
}
