/*
 * Sets up and tears down the design scene: its edit actions, undo stack, cursors, grid background
 * and the deletion of its components. The actions sit in a map by key, and the undo and redo
 * entries follow the text signals of whichever stack is set. Undo and redo clear the selection,
 * let the stack run its command and then report the modification. Components are deleted before
 * the base class clears the remaining items, because they own other items of the scene.
 */
#include "wysiwygscene.h"

#include "wysiwygcomponent.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QPainter>
#include <QToolTip>

WysiwygScene::WysiwygScene(QObject *parent) : QGraphicsScene(parent)
{
    resetInsertPosition();
    setBackgroundBrush(QBrush(Qt::white, Qt::SolidPattern));
    connect(this, &QGraphicsScene::selectionChanged, this, qOverload<>(&WysiwygScene::selectionChange));
    m_controlHeld = false;
    buildActions();
    // Starting a running single-shot timer begins its wait again, so a burst of starts within 10
    // ms ends in one call.
    m_ensureVisibleTimer.setSingleShot(true);
    m_ensureVisibleTimer.setInterval(10);
    connect(&m_ensureVisibleTimer, &QTimer::timeout, this, &WysiwygScene::ensureCurrentItemVisible);
    // Null selects the scene's own stack. This comes after buildActions because it writes text and
    // enabled state into the undo and redo actions.
    setUndoStack(nullptr);
}

WysiwygScene::~WysiwygScene()
{
    // The components take their handles and buttons with them; the base class then deletes the rest.
    // Their leaving the selection reports to nobody.
    disconnect(this, &QGraphicsScene::selectionChanged, this, nullptr);
    deleteComponents();
    m_components.clear();
    // The actions without parent would outlive the scene.
    for (QAction *action : qAsConst(m_namedActions)) {
        // Of the actions buildActions makes, only "select_all" has no parent; the others are
        // children of the scene and go with it.
        if (!action->parent())
            delete action;
    }
    m_namedActions.clear();
}

void WysiwygScene::initialize(const QString &resourcePath)
{
    m_resourcePath = resourcePath;
    const QPixmap rotation(QStringLiteral(":/wysiwyg_framework/cursorRotation.png"));
    m_moveCursor = QCursor(Qt::SizeAllCursor);
    QPixmap diagonal(QStringLiteral(":/wysiwyg_framework/cursorResizeDiag.png"));
    QPixmap horizontal(QStringLiteral(":/wysiwyg_framework/cursorResizeHorz.png"));
    QTransform quarter;
    quarter.rotate(90);
    // Each pass stores both pixmaps and then turns them by 90 degrees, so even entries are
    // diagonal and odd ones horizontal. Entries 4 and 5, for example, have been turned twice and
    // stand at 180 degrees.
    for (int i = 0; i < 8; i += 2) {
        m_resizeCursorPixmaps[i] = diagonal;
        diagonal = diagonal.transformed(quarter, Qt::FastTransformation);
        m_resizeCursorPixmaps[i + 1] = horizontal;
        horizontal = horizontal.transformed(quarter, Qt::FastTransformation);
    }
    // Each entry is turned from the original, not from its predecessor, so losses from the 45
    // degree steps do not add up; entry 3 is turned by 135 degrees.
    for (int i = 0; i < 8; ++i) {
        QTransform turn;
        turn.rotate(i * 45);
        m_rotationCursorPixmaps[i] = rotation.transformed(turn, Qt::FastTransformation);
    }
}

QUndoStack *WysiwygScene::undoStack() const
{
    return m_undoStack;
}

// The stack is held by a guarded pointer, which becomes null if a shared stack is deleted; hence
// the tests elsewhere.
void WysiwygScene::setUndoStack(QUndoStack *stack)
{
    if (!stack)
        stack = &m_ownUndoStack;
    // Drops every connection from the old stack to the scene, so setting the same stack twice does
    // not connect it twice.
    if (m_undoStack)
        disconnect(m_undoStack, nullptr, this, nullptr);
    m_undoStack = stack;
    connectUndoStack();
    // The stack signals only later changes, so its present state is fetched here.
    refreshUndoRedoActionTexts();
}

// These two signals also drive the enabled state, since each text refresh ends in
// refreshUndoActionMenu.
void WysiwygScene::connectUndoStack()
{
    connect(m_undoStack, &QUndoStack::undoTextChanged, this,
            qOverload<const QString &>(&WysiwygScene::refreshUndoActionMenuText));
    connect(m_undoStack, &QUndoStack::redoTextChanged, this,
            qOverload<const QString &>(&WysiwygScene::refreshRedoActionMenuText));
}

// Adds a margin of 10 on each side, which workingArea takes off again: 800 x 600 gives a scene
// rectangle from (-10, -10) of 820 x 620 and a working area from (0, 0) of 800 x 600. Both have to
// use the same margin.
void WysiwygScene::setDesignSize(const QSize &size)
{
    setSceneRect(-10, -10, size.width() + 20, size.height() + 20);
    update();
    if (m_view)
        m_view->update();
}

QRectF WysiwygScene::workingArea() const
{
    return sceneRect().adjusted(10, 10, -10, -10);
}

void WysiwygScene::showToolTip(const QString &text)
{
    QToolTip::showText(QCursor::pos(), text);
}

// Selection and focus are dropped while the items still exist. The map and the record of taken
// identifiers are emptied last, as neither matches the scene any more.
void WysiwygScene::clearScene()
{
    clearSelection();
    setFocusItem(nullptr);
    deleteComponents();
    QGraphicsScene::clear();
    m_components.clear();
    m_takenIdsBelow.clear();
}

void WysiwygScene::deleteComponents()
{
    // A component deletes its handles and buttons, so the components go first and the base
    // class never meets an item twice.
    deleteRemovedComponents();
    // Gathered first: deleting one component deletes items further down the list.
    QList<QGraphicsItem *> components;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        if (item->type() == WysiwygComponent::Type) {
            // The inspector has to let go of the controller before the component is deleted, or
            // its sheets would keep bindings to it.
            releaseFromInspector(static_cast<WysiwygComponent *>(item));
            components.append(item);
        }
    }
    qDeleteAll(components);
}

// The list is set aside and emptied before anything is deleted, so code run by a destructor finds
// no stale pointers in it. A second call with nothing waiting does nothing.
void WysiwygScene::deleteRemovedComponents()
{
    m_removedDeletionPending = false;
    const QList<WysiwygComponent *> removed = m_removedComponents;
    m_removedComponents.clear();
    qDeleteAll(removed);
}

void WysiwygScene::refreshUndoRedoActionTexts()
{
    refreshUndoActionMenuText(QString());
    refreshRedoActionMenuText(QString());
}

// Returns null for an unknown key.
QAction *WysiwygScene::namedAction(const QString &key) const
{
    return m_namedActions.value(key);
}

QString WysiwygScene::resourcePath() const
{
    return m_resourcePath;
}

QCursor WysiwygScene::moveCursor() const
{
    return m_moveCursor;
}

// Valid indexes are 0 to 7; any other gives a null pixmap.
QPixmap WysiwygScene::rotationCursorPixmap(int index) const
{
    return index >= 0 && index < 8 ? m_rotationCursorPixmaps[index] : QPixmap();
}

QPixmap WysiwygScene::resizeCursorPixmap(int index) const
{
    return index >= 0 && index < 8 ? m_resizeCursorPixmaps[index] : QPixmap();
}

int WysiwygScene::gridStep() const
{
    return m_gridStep;
}

int WysiwygScene::attractionDistance() const
{
    return m_attractionDistance;
}

bool WysiwygScene::isGridAttractionEnabled() const
{
    return m_gridAttractionEnabled;
}

bool WysiwygScene::isComponentAttractionEnabled() const
{
    return m_componentAttractionEnabled;
}

bool WysiwygScene::isControlHeld() const
{
    return m_controlHeld;
}

QPointF WysiwygScene::lastMousePos() const
{
    return m_lastMousePos;
}

bool WysiwygScene::selectionUpdatesSuspended() const
{
    return m_selectionUpdatesSuspended;
}

void WysiwygScene::updateActionsState() {}

// The remove command calls this at the end of both undo and redo; it is empty here and can be
// overridden.
void WysiwygScene::undoRedoFinished() {}

void WysiwygScene::prepareComponentData(WysiwygDataGeneric *) {}

void WysiwygScene::dropOnBackground(QGraphicsSceneDragDropEvent *) {}

// Can run again: the former actions are deleted first, and the guarded undo and redo pointers
// become null until they are set anew. Texts from the "QLineEdit" context use Qt's own
// translations.
void WysiwygScene::buildActions()
{
    for (QAction *action : qAsConst(m_namedActions))
        delete action;
    m_namedActions.clear();

    addEditAction(QStringLiteral("cut"), QCoreApplication::translate("QLineEdit", "Cu&t"), QKeySequence::Cut, this);
    addEditAction(QStringLiteral("copy"), QCoreApplication::translate("QLineEdit", "&Copy"), QKeySequence::Copy, this);
    addEditAction(QStringLiteral("paste"), QCoreApplication::translate("QLineEdit", "&Paste"), QKeySequence::Paste,
                  this);
    m_undoAction = addEditAction(QStringLiteral("undo"), QStringLiteral("Undo"), QKeySequence::Undo, this);
    connect(m_undoAction, &QAction::triggered, this, &WysiwygScene::undo);
    m_redoAction = addEditAction(QStringLiteral("redo"), QStringLiteral("Redo"), QKeySequence::Redo, this);
    connect(m_redoAction, &QAction::triggered, this, &WysiwygScene::redo);
    QAction *selectAll =
        addEditAction(QStringLiteral("select_all"), QCoreApplication::translate("QLineEdit", "Select All"),
                      QKeySequence::SelectAll, nullptr);
    connect(selectAll, &QAction::triggered, this, &WysiwygScene::action_global_selectAll);
    QAction *unselect =
        addEditAction(QStringLiteral("unselect"), tr("Unselect"), QKeySequence(QStringLiteral("SHIFT+CTRL+A")), this);
    connect(unselect, &QAction::triggered, this, &WysiwygScene::action_global_unselectAll);
    addEditAction(QStringLiteral("delete"), QCoreApplication::translate("QLineEdit", "Delete"),
                  QKeySequence(Qt::Key_Backspace), this);
    addEditAction(QStringLiteral("duplicate"), tr("Duplicate"), QKeySequence(QStringLiteral("CTRL+D")), this);
    // Comes last, when the map holds all the edit actions.
    connectClipboardActions();
}

// Keys must be unique, since inserting an existing one replaces the pointer without deleting the
// earlier action.
QAction *WysiwygScene::addEditAction(const QString &key, const QString &text, const QKeySequence &shortcut,
                                     QObject *parent)
{
    auto *action = new QAction(text, parent);
    action->setShortcut(shortcut);
    m_namedActions.insert(key, action);
    return action;
}

// A step or distance of -1 keeps the current value. Others are clamped: a step of 0 becomes 1, a
// distance of -5 becomes 0.
void WysiwygScene::enableGridAttraction(bool enabled, int step, int distance)
{
    m_gridAttractionEnabled = enabled;
    // A step below one would never leave the grid loops, and snapping divides by it.
    if (step != -1)
        m_gridStep = qMax(1, step);
    if (distance != -1)
        m_attractionDistance = qMax(0, distance);
    // Setting the same brush again makes the views drop their cached background and repaint, so
    // the grid change shows.
    setBackgroundBrush(backgroundBrush());
}

void WysiwygScene::enableAttractionInterComponents(bool enabled)
{
    m_componentAttractionEnabled = enabled;
}

void WysiwygScene::undo()
{
    if (!m_undoStack || !m_undoStack->canUndo())
        return;
    // Cleared before the command runs, because the command may remove components that are
    // selected.
    clearSelection();
    m_undoStack->undo();
    emit sceneModified();
}

void WysiwygScene::redo()
{
    if (!m_undoStack || !m_undoStack->canRedo())
        return;
    clearSelection();
    m_undoStack->redo();
    emit sceneModified();
}

void WysiwygScene::indexUndoChanged(const QModelIndex &)
{
    clearSelection();
}

void WysiwygScene::action_unselectAllComponents()
{
    clearSelection();
}

void WysiwygScene::showInspector()
{
    emit inspector_required();
}

namespace
{
// The part of a command text that the menus show: up to its first "@".
QString wysiShownCommandText(QString text)
{
    const int at = text.indexOf(QLatin1Char('@'));
    if (at >= 0)
        text.truncate(at);
    return text;
}
} // namespace

// The argument is ignored and the text read from the stack, so the slot serves both the stack's
// signal and direct calls with an empty string.
void WysiwygScene::refreshUndoActionMenuText(const QString &)
{
    const QString text = wysiShownCommandText(m_undoStack ? m_undoStack->undoText() : QString());
    if (m_undoAction)
        m_undoAction->setText(QCoreApplication::translate("QUndoStack", "Undo") + QStringLiteral(" %1").arg(text));
    refreshUndoActionMenu();
}

void WysiwygScene::refreshUndoActionMenuText()
{
    refreshUndoActionMenuText(QString());
}

void WysiwygScene::refreshRedoActionMenuText(const QString &)
{
    const QString text = wysiShownCommandText(m_undoStack ? m_undoStack->redoText() : QString());
    if (m_redoAction)
        m_redoAction->setText(QCoreApplication::translate("QUndoStack", "Redo") + QStringLiteral(" %1").arg(text));
    refreshUndoActionMenu();
}

void WysiwygScene::refreshRedoActionMenuText()
{
    refreshRedoActionMenuText(QString());
}

// Without a stack both actions are disabled.
void WysiwygScene::refreshUndoActionMenu()
{
    if (m_undoAction)
        m_undoAction->setEnabled(m_undoStack && m_undoStack->canUndo());
    if (m_redoAction)
        m_redoAction->setEnabled(m_undoStack && m_undoStack->canRedo());
}

void WysiwygScene::drawBackground(QPainter *painter, const QRectF &rect)
{
    const QRectF area = workingArea();
    QGraphicsScene::drawBackground(painter, rect);
    if (m_gridAttractionEnabled) {
        painter->setPen(QColor(0, 0, 0, 150));
        // The dots cover the whole working area whatever is exposed; one call draws them all.
        QVector<QPoint> dots;
        // Starts at the top left corner and leaves out the right and bottom edges: 800 x 600 with
        // a step of 20 gives 40 x 30, or 1200 dots.
        for (int x = int(area.left()); x < area.left() + area.width(); x += m_gridStep) {
            for (int y = int(area.top()); y < area.top() + area.height(); y += m_gridStep)
                dots.append(QPoint(x, y));
        }
        painter->drawPoints(dots.constData(), dots.size());
    }
    // The outline is drawn after the dots and also with the grid off; an empty working area gets
    // none.
    if (area.width() > 0 && area.height() > 0) {
        painter->setPen(Qt::black);
        painter->drawRects(&area, 1);
    }
}
