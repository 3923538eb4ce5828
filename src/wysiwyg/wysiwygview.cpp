/*
 * Shows the design scene at a limited zoom and links it to its inspector and its undo history.
 * Selection changes in the scene show or hide the inspector, while keys the inspector leaves
 * unhandled come back to handleKeyPress. The scene has to be set before initializeWysiwygView,
 * which builds the inspector for the current scene and connects the two. The inspector's parent
 * must be known by then as well.
 */
#include "wysiwygview.h"

#include "wysiwygcomponent.h"
#include "wysiwygpropertypanel.h"
#include "wysiwygscene.h"
#include "wysiwygundohistorydialog.h"
#include "wysiwygundoview.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace
{
// From 1.0, four steps down reach the lower limit and fifteen steps up the upper one.
const double wysiViewZoomMin = 0.2;
const double wysiViewZoomMax = 4.0;
const double wysiViewZoomStep = 0.2;
} // namespace

WysiwygView::WysiwygView(QWidget *parent) : QGraphicsView(parent)
{
    setCacheMode(QGraphicsView::CacheBackground);
    setRenderHints(QPainter::SmoothPixmapTransform);
    setDragMode(QGraphicsView::RubberBandDrag);
    applyZoom();
}

WysiwygView::~WysiwygView()
{
    // An inspector given another parent would outlive the view and its bindings.
    delete m_inspector;
}

void WysiwygView::setInspectorParent(QWidget *parent)
{
    m_inspectorParent = parent;
}

void WysiwygView::setUndoHistoryEmptyLabel(const QString &label)
{
    m_undoHistoryEmptyLabel = label;
}

QString WysiwygView::undoHistoryEmptyLabel() const
{
    return m_undoHistoryEmptyLabel;
}

// Without a scene a new one is made, owned by the view's parent and not by the view. The inspector
// is not touched here: it keeps the scene it was built with until initializeWysiwygView runs.
void WysiwygView::setWysiwygScene(WysiwygScene *scene)
{
    if (!scene)
        scene = new WysiwygScene(parent());
    scene->initialize(m_resourcePath);
    scene->setView(this);
    setScene(scene);
    // Unique connections, so setting the same scene twice does not make each signal arrive twice.
    connect(scene, &QGraphicsScene::selectionChanged, this, &WysiwygView::selectionChange, Qt::UniqueConnection);
    connect(scene, &WysiwygScene::inspector_required, this, &WysiwygView::showInspector, Qt::UniqueConnection);
}

WysiwygScene *WysiwygView::wysiwygScene() const
{
    return qobject_cast<WysiwygScene *>(scene());
}

WysiwygInspector *WysiwygView::inspector() const
{
    return m_inspector;
}

WysiwygView *WysiwygView::wysiwygView()
{
    return this;
}

double WysiwygView::zoom() const
{
    return m_zoom;
}

void WysiwygView::setModified(bool modified)
{
    setWindowModified(modified);
    // The parameter hides the signal of the same name, hence the explicit this.
    emit this->modified(modified);
}

void WysiwygView::setModified()
{
    setModified(true);
}

WysiwygUndoHistoryDialog *WysiwygView::undoHistory() const
{
    return m_undoHistory;
}

// An existing dialog is shown again. The label for an empty history is handed over on creation, so
// a later change of it does not reach an open dialog.
void WysiwygView::showUndoHistory()
{
    if (!m_undoHistory) {
        m_undoHistory = new WysiwygUndoHistoryDialog(this, wysiwygScene());
        m_undoHistory->undoView()->setEmptyLabel(m_undoHistoryEmptyLabel);
    }
    m_undoHistory->show();
}

void WysiwygView::hideInspector()
{
    if (!m_inspector)
        return;
    // Editing in place ends before the inspector disappears.
    if (WysiwygScene *s = wysiwygScene())
        s->endComponentEditing();
    m_inspector->hide();
}

void WysiwygView::showInspector()
{
    if (!m_inspector)
        return;
    // Permission comes first, because selectionChange shows the inspector through showIfAllowed.
    // With nothing selected the inspector is hidden again.
    m_inspector->allowShow(true);
    selectionChange();
}

void WysiwygView::action_unselectAllComponents()
{
    if (WysiwygScene *s = wysiwygScene())
        s->action_unselectAllComponents();
}

void WysiwygView::initializeWysiwygView()
{
    // Deleting the old inspector also drops its signal connections, so calling this again does not
    // leave two inspectors listening.
    delete m_inspector;
    WysiwygScene *s = wysiwygScene();
    auto *inspector = new WysiwygInspector(m_inspectorParent ? m_inspectorParent : this, s);
    m_inspector = inspector;
    if (s) {
        connect(s, &WysiwygScene::selectionChanged, inspector,
                qOverload<const QList<WysiwygComponent *> &, bool>(&WysiwygInspector::slot_selectionChanged));
        connect(s, &WysiwygScene::geometryOfSingleSelectionChanged, inspector, &WysiwygInspector::geometryChanged);
    }
    // The keys the inspector leaves go to the view that shows its scene.
    const QPointer<WysiwygScene> edited(s);
    connect(inspector, &WysiwygInspector::unhandledKeyPress, this, [edited](QKeyEvent *event) {
        if (edited && edited->view() && edited->view()->handleKeyPress(event))
            event->accept();
    });
    createInspectorSheets();
}

void WysiwygView::rebuild()
{
    // Runs while the old inspector still exists, since hideInspector does nothing without one and
    // editing would not be ended.
    hideInspector();
    initializeWysiwygView();
    if (WysiwygScene *s = wysiwygScene())
        s->refreshUndoRedoActionTexts();
}

void WysiwygView::resetZoom()
{
    m_zoom = 1.0;
    applyZoom();
}

void WysiwygView::zoomIn()
{
    m_zoom += wysiViewZoomStep;
    applyZoom();
}

void WysiwygView::zoomOut()
{
    m_zoom -= wysiViewZoomStep;
    applyZoom();
}

// Every zoom change ends here, where the limits are enforced: a step up from 4.0 gives 4.2 and is
// cut back to 4.0, a step down from 0.2 gives 0 and returns to 0.2, so the scale never becomes
// zero.
void WysiwygView::applyZoom()
{
    // Sums of 0.2 drift: a limit reached by steps must compare equal to the limit.
    m_zoom = qRound(m_zoom * 100.0) / 100.0;
    if (m_zoom > wysiViewZoomMax)
        m_zoom = wysiViewZoomMax;
    if (m_zoom < wysiViewZoomMin)
        m_zoom = wysiViewZoomMin;
    // Replaces the transform instead of multiplying it, so applying the same zoom twice changes
    // nothing.
    setTransform(QTransform::fromScale(m_zoom, m_zoom), false);
}

// An empty selection hides the inspector even while updates are suspended; showing it waits until
// they are not, so a bulk selection does not bring it up halfway.
void WysiwygView::selectionChange()
{
    WysiwygScene *s = wysiwygScene();
    if (!s)
        return;
    if (s->selectedComponentCount() == 0) {
        if (m_inspector)
            m_inspector->hide();
        return;
    }
    if (!s->selectionUpdatesSuspended() && m_inspector)
        m_inspector->showIfAllowed();
}

// Returns true when the key was used and leaves accepting the event to the caller, because the
// inspector's unhandled keys come through here too.
bool WysiwygView::handleKeyPress(QKeyEvent *event)
{
    WysiwygScene *s = wysiwygScene();
    if (!s)
        return false;
    // Backspace without modifiers acts as Delete and counts as used even when nothing is selected.
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Backspace) {
        if (!s->redirectShortcut(QKeySequence(QKeySequence::Delete)))
            s->action_removeSelectedComponents();
        return true;
    }
    const int n = s->selectedComponentCount();
    QPointF offset;
    switch (event->key()) {
    case Qt::Key_Up:
        offset = QPointF(0, -1);
        break;
    case Qt::Key_Down:
        offset = QPointF(0, 1);
        break;
    case Qt::Key_Left:
        offset = QPointF(-1, 0);
        break;
    case Qt::Key_Right:
        offset = QPointF(1, 0);
        break;
    default:
        return false;
    }
    // With nothing selected the arrow keys stay unhandled, so keyPressEvent passes them to
    // QGraphicsView.
    if (n < 1)
        return false;
    s->moveSelectionBy(offset);
    return true;
}

void WysiwygView::keyPressEvent(QKeyEvent *event)
{
    if (handleKeyPress(event)) {
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void WysiwygView::keyReleaseEvent(QKeyEvent *event)
{
    QGraphicsView::keyReleaseEvent(event);
}
