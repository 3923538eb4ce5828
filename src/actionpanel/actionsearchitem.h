#ifndef ACTIONSEARCHITEM_H
#define ACTIONSEARCHITEM_H

#include "actionitemcommon.h"

#include <QPointer>
#include <QRect>

#include "searchedit.h"

// The item widget of a search field among the panel's items. What is typed goes to the
// controller, which keeps every search field of the window in step.
class ActionSearchItem : public ActionItemCommon
{
    Q_OBJECT
public:
    ActionSearchItem(ActionPanelView *view, GUI_element *element, QWidget *parent = nullptr);

    SearchEdit *searchEdit() const { return m_searchEdit; }
    QRect editRect() const { return m_editRect; }
    void updateLayout() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    QPointer<SearchEdit> m_searchEdit;
    QRect m_editRect;
};

#endif // ACTIONSEARCHITEM_H
