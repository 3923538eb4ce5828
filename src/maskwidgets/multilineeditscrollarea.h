#ifndef MULTILINEEDITSCROLLAREA_H
#define MULTILINEEDITSCROLLAREA_H

#include "multilineeditcontentwidget.h"

#include <QPointer>
#include <QScrollArea>

class MultilineEditWidget;

// The scrolling frame of the multi-value list, and the list's keys: Up and Down move the
// current row, Return closes the row being edited, Delete and Backspace remove the row.
class MultilineEditScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit MultilineEditScrollArea(MultilineEditWidget *parent);

    MultilineEditContentWidget *content() const { return m_content; }

signals:
    void currentIndexChanged(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<MultilineEditContentWidget> m_content;
    QPointer<MultilineEditWidget> m_owner;
};

#endif // MULTILINEEDITSCROLLAREA_H
