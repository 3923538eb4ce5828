/*
 * Shows one line of text as a plain widget: setText stores the string and schedules a repaint, and
 * paintEvent elides it to the width at hand each time.
 */
#include "statusbarlabel.h"

#include <QPainter>

StatusBarLabel::StatusBarLabel(const QString &text, QWidget *parent, Qt::WindowFlags f)
    : QWidget(parent, f), m_text(text)
{
}

StatusBarLabel::StatusBarLabel(QWidget *parent, Qt::WindowFlags f) : QWidget(parent, f) {}

QString StatusBarLabel::text() const
{
    return m_text;
}

void StatusBarLabel::setText(const QString &text)
{
    m_text = text;
    update();
}

void StatusBarLabel::clear()
{
    setText(QString());
}

QSize StatusBarLabel::sizeHint() const
{
    // An empty label asks for no room; fontMetrics measures other text whole, before any elision.
    if (m_text.isEmpty())
        return QSize(0, 0);
    return fontMetrics().boundingRect(m_text).size();
}

void StatusBarLabel::paintEvent(QPaintEvent *)
{
    const QRect area = contentsRect();
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(m_text, Qt::ElideRight, area.width()));
}
