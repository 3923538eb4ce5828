// The design scene's side of its view: the view and its inspector, the selection's reach
// into them, and controllers leaving the inspector when their component goes.
#include "wysiwygcomponent.h"
#include "wysiwygpropertypanel.h"
#include "wysiwygscene.h"
#include "wysiwygview.h"

WysiwygView *WysiwygScene::view() const
{
    return m_view;
}

WysiwygInspector *WysiwygScene::inspector() const
{
    return m_view ? m_view->inspector() : nullptr;
}

void WysiwygScene::setView(WysiwygView *view)
{
    m_view = view;
}

void WysiwygScene::selectionReachesView(const QList<WysiwygComponent *> &selected)
{
    if (!m_view)
        return;
    WysiwygInspector *shownInspector = m_view->inspector();
    if (shownInspector && !shownInspector->isClosedByUser())
        showInspector();
    // An editor in place keeps the focus it has.
    if (selected.size() == 1 && selected.first()->isEditing())
        return;
    m_view->setFocus(Qt::OtherFocusReason);
}

void WysiwygScene::releaseFromInspector(WysiwygComponent *component)
{
    if (!component || !component->module())
        return;
    if (WysiwygInspector *shownInspector = inspector())
        shownInspector->forgetModule(component->module());
}
