/*
 * Extends Qt's undo list so that gaining the focus first clears the scene's selection; without a
 * scene it behaves as usual.
 */
#include "wysiwygundoview.h"

#include "wysiwygscene.h"

WysiwygUndoView::WysiwygUndoView(QWidget *parent) : QUndoView(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void WysiwygUndoView::setScene(WysiwygScene *scene)
{
    m_scene = scene;
}

WysiwygScene *WysiwygUndoView::scene() const
{
    return m_scene;
}

void WysiwygUndoView::focusInEvent(QFocusEvent *event)
{
    if (m_scene)
        m_scene->action_unselectAllComponents();
    QUndoView::focusInEvent(event);
}
