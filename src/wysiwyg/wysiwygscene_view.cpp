// The design scene's side of its view: the view and its inspector, the selection's reach
// into them, a controller's own edit handed to the current sheet, and controllers leaving
// the inspector when their component goes.
#include "wysiwygcomponent.h"
#include "wysiwygpropertiesmanager.h"
#include "wysiwygpropertypanel.h"
#include "wysiwygscene.h"
#include "wysiwygsceneviewinterface.h"
#include "wysiwygsheet.h"

#include <QGraphicsView>

namespace
{
WysiwygSceneViewInterface *wysiSceneView(QGraphicsView *view)
{
    return qobject_cast<WysiwygSceneViewInterface *>(view);
}
} // namespace

WysiwygView *WysiwygScene::view() const
{
    WysiwygSceneViewInterface *shown = wysiSceneView(m_view);
    return shown ? shown->wysiwygView() : nullptr;
}

WysiwygInspector *WysiwygScene::inspector() const
{
    WysiwygSceneViewInterface *shown = wysiSceneView(m_view);
    return shown ? shown->inspector() : nullptr;
}

void WysiwygScene::setView(QGraphicsView *view)
{
    m_view = view;
}

WysiwygScene *WysiwygScene::wysiwygScene()
{
    return this;
}

void WysiwygScene::notifyPropertyChanged()
{
    WysiwygInspector *shownInspector = inspector();
    WysiwygInspectorSheet *sheet = shownInspector ? shownInspector->currentSheet() : nullptr;
    if (sheet)
        sheet->propertiesManager()->notifyPropertyChanged();
}

void WysiwygScene::selectionReachesView(const QList<WysiwygComponent *> &selected)
{
    if (!m_view)
        return;
    WysiwygInspector *shownInspector = inspector();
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
