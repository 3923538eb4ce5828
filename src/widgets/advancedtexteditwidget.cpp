/*
 * Calls beforeSetReadOnly() ahead of each change of the read-only state, and reports a double
 * click before the base class handles it.
 */
#include "advancedtexteditwidget.h"

AdvancedTextEditWidget::AdvancedTextEditWidget(QWidget *parent) : QtSpellCheckingTextEdit(parent) {}

void AdvancedTextEditWidget::setReadOnly(bool readOnly)
{
    beforeSetReadOnly();
    QTextEdit::setReadOnly(readOnly);
}

void AdvancedTextEditWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (isReadOnly())
        emit sig_doubleClick();
    QtSpellCheckingTextEdit::mouseDoubleClickEvent(event);
}
