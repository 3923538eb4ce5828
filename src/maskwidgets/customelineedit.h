#ifndef CUSTOMELINEEDIT_H
#define CUSTOMELINEEDIT_H

#include <QLineEdit>
#include <QPointer>

class MultilineEditContentWidget;

// The line that edits one value of the multi-value list; it closes when it loses the focus.
class CustomeLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    CustomeLineEdit(MultilineEditContentWidget *parent);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<MultilineEditContentWidget> m_list;
};

#endif // CUSTOMELINEEDIT_H
