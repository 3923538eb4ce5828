#ifndef ADVANCEDTEXTEDITWIDGET_H
#define ADVANCEDTEXTEDITWIDGET_H

#include "qtspellcheckingtextedit.h"

// The multi-line editor of the card's free text fields and text tabs. A double click while
// it is read-only (the card only shows the record) is reported, so that its owner can ask
// for the card's edit mode.
class AdvancedTextEditWidget : public QtSpellCheckingTextEdit
{
    Q_OBJECT
public:
    explicit AdvancedTextEditWidget(QWidget *parent = nullptr);

    void setReadOnly(bool readOnly);

signals:
    void sig_doubleClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

#endif // ADVANCEDTEXTEDITWIDGET_H
