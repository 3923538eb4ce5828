/*
 * Keeps a horizontal strip of buttons in step with the widget's own QAction list. Adding, changing
 * or removing an action reaches event(), where updateButtons() rebinds, creates or deletes buttons
 * until button i shows action i. Corner widgets have no member of their own: they are found by
 * their place at either end of the layout, so the two spacers and the button group must stay
 * between them. The expanded flag and the extra width feed both sizeHint() and the slanted outline
 * drawn by paintEvent().
 */
#include "viewtoolbar.h"

#include "stylizedbutton.h"
#include "stylizedbuttongroup.h"
#include "viewdisplaydata.h"

#include <QAction>

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QPolygon>
#include <QSpacerItem>

ViewToolBar::ViewToolBar(QWidget *parent) : QFrame(parent)
{
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(15, 2, 15, 2);
    m_layout->setSpacing(0);
    m_leftSpacer = new QSpacerItem(0, 0, QSizePolicy::Maximum, QSizePolicy::Minimum);
    m_rightSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_layout->addItem(m_leftSpacer);
    m_layout->addItem(m_rightSpacer);
    m_buttonGroup = new StylizedButtonGroup(this, Qt::Horizontal);
    // Index 1 puts the group between the spacers, of which the right one expands and so keeps the
    // buttons to the left. With no corner widget the end items are spacers, whose widget() is
    // null, and cornerWidget() returns that.
    m_layout->insertWidget(1, m_buttonGroup);
}

void ViewToolBar::setExpanded(bool expanded)
{
    m_expanded = expanded;
    resize(sizeHint());
    update();
}

void ViewToolBar::setExtraWidth(int width)
{
    m_extraWidth = width;
    update();
}

void ViewToolBar::setCornerWidget(Qt::Corner corner, QWidget *widget)
{
    const bool left = corner == Qt::TopLeftCorner || corner == Qt::BottomLeftCorner;
    const bool right = corner == Qt::TopRightCorner || corner == Qt::BottomRightCorner;
    if (!left && !right)
        return;
    // Looked up before the insertion: the end item is the only record of which widget holds the
    // corner.
    if (QWidget *old = cornerWidget(corner))
        m_layout->removeWidget(old);
    if (!widget)
        return;
    if (left)
        m_layout->insertWidget(0, widget);
    else
        m_layout->addWidget(widget);
}

QWidget *ViewToolBar::cornerWidget(Qt::Corner corner) const
{
    QLayoutItem *item = nullptr;
    if (corner == Qt::TopLeftCorner || corner == Qt::BottomLeftCorner)
        item = m_layout->itemAt(0);
    else if (corner == Qt::TopRightCorner || corner == Qt::BottomRightCorner)
        item = m_layout->itemAt(m_layout->count() - 1);
    return item ? item->widget() : nullptr;
}

bool ViewToolBar::isEmpty() const
{
    return !cornerWidget(Qt::TopLeftCorner) && !cornerWidget(Qt::TopRightCorner) && m_buttonGroup->count() == 0;
}

StylizedButton *ViewToolBar::button(int index) const
{
    return m_buttonGroup->button(index);
}

int ViewToolBar::buttonCount() const
{
    return m_buttonGroup->count();
}

QLinearGradient ViewToolBar::backgroundGradient(int height)
{
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, QColor(160, 160, 160));
    gradient.setColorAt(1, QColor(0, 0, 0));
    return gradient;
}

QSize ViewToolBar::sizeHint() const
{
    QSize hint = QFrame::sizeHint();
    if (m_expanded)
        hint.rwidth() += m_extraWidth;
    return hint;
}

bool ViewToolBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ActionChanged:
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
        updateButtons();
        break;
    // Changing the text of an action the bar shows raises ActionChanged in turn, which leads to
    // updateButtons().
    case QEvent::LanguageChange:
        // The view switches the bar holds are named after their view's type.
        for (QAction *action : findChildren<QAction *>())
            if (auto *data = action->data().value<ViewDisplayData *>())
                action->setText(data->typeName());
        break;
    default:
        break;
    }
    return QFrame::event(event);
}

void ViewToolBar::updateButtons()
{
    const QList<QAction *> actions = this->actions();
    if (actions.isEmpty()) {
        m_buttonGroup->clear();
        return;
    }
    // Buttons are reused by position: with five buttons and three actions, 0 to 2 are rebound here
    // and the loop below removes 4, then 3.
    for (int i = 0; i < actions.size(); ++i) {
        StylizedButton *button = m_buttonGroup->button(i);
        if (!button) {
            button = new StylizedButton(this);
            m_buttonGroup->insertButton(i, button);
        }
        button->setDefaultAction(actions.at(i));
    }
    while (m_buttonGroup->count() > actions.size()) {
        StylizedButton *last = m_buttonGroup->button(m_buttonGroup->count() - 1);
        m_buttonGroup->removeButton(last);
        delete last;
    }
}

void ViewToolBar::paintEvent(QPaintEvent *event)
{
    const int w = width();
    const int h = height();
    QPolygon outline;
    // Expanded, the bottom edge ends short of the top one: with w = 100 and 6 extra, the right
    // side runs from (100, 0) to (94, h).
    if (m_expanded)
        outline << QPoint(0, h) << QPoint(0, 0) << QPoint(w, 0) << QPoint(w - m_extraWidth, h);
    else
        outline << QPoint(0, 0) << QPoint(w - 1, 0) << QPoint(w - 1, h - 1) << QPoint(0, h - 1);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The gradient ends at 17 pixels whatever the height of the bar; a taller bar stays black
    // below that.
    painter.setBrush(backgroundGradient(17));
    painter.drawPolygon(outline, Qt::OddEvenFill);
    // Ended before the base class paints, since a widget can have only one active painter at a
    // time.
    painter.end();
    QFrame::paintEvent(event);
}
