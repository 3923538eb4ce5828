/*
 * Leaves its events to QLineEdit and, once the focus is lost, calls showEditor(false) on its list,
 * unless that list is already gone.
 */
#include "customelineedit.h"

#include "multilineeditcontentwidget.h"

#include <QKeyEvent>

CustomeLineEdit::CustomeLineEdit(MultilineEditContentWidget *parent) : QLineEdit(parent), m_list(parent) {}

void CustomeLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
}

void CustomeLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_list)
        m_list->showEditor(false);
}

void CustomeLineEdit::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
}
