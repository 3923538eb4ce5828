#ifndef WYSIWYGSCENE_H
#define WYSIWYGSCENE_H

#include "wysicompgeometricdata.h"
#include "wysiwygcomponentsceneinterface.h"

#include <QAction>
#include <QCursor>
#include <QGraphicsScene>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QUndoStack>

class QActionGroup;
class QGraphicsView;
class QKeySequence;
class QMenu;
class QMimeData;
class WysiwygComponent;
class WysiwygDataGeneric;
class WysiwygInspector;
class WysiwygView;

// The design surface: components by identifier, the grid and attraction settings their drags
// read, the edit actions, and an undo stack through which every change goes. The components
// reach it through the interface it implements.
class WysiwygScene : public QGraphicsScene, public WysiwygComponentSceneInterface
{
    Q_OBJECT
    Q_INTERFACES(WysiwygComponentSceneInterface)
public:
    explicit WysiwygScene(QObject *parent = nullptr);
    ~WysiwygScene() override;

    // --- Construction, settings and undo ---
    void initialize(const QString &resourcePath);
    // The scene's own stack unless another was set; a shared stack must outlive the scene's use of it.
    QUndoStack *undoStack() const;
    void setUndoStack(QUndoStack *stack);
    void setDesignSize(const QSize &size);
    QRectF workingArea() const override;
    void showToolTip(const QString &text) override;
    void clearScene();
    void refreshUndoRedoActionTexts();

    QAction *namedAction(const QString &key) const;
    QString resourcePath() const;
    QCursor moveCursor() const override;
    QPixmap rotationCursorPixmap(int index) const override;
    QPixmap resizeCursorPixmap(int index) const override;
    int gridStep() const override;
    int attractionDistance() const override;
    bool isGridAttractionEnabled() const override;
    bool isComponentAttractionEnabled() const override;
    bool isControlHeld() const override;
    QPointF lastMousePos() const;
    bool selectionUpdatesSuspended() const;

    // --- Registry and change commits ---
    QString createComponent(const QString &className, const QString &dump, bool interactive, const QString &id,
                            bool isNew);
    WysiwygComponent *addComponent(WysiwygDataGeneric *data, const QString &name, const QPoint *position, bool isNew);
    virtual WysiwygComponent *addNewElement(const QString &className, const QString &name);
    // Takes the component out of the scene and the map; it is deleted once the current event is done.
    virtual void removeComponent(WysiwygComponent *component);
    void removeComponents(const QStringList &ids) override;
    WysiwygComponent *componentById(const QString &id) const;
    void applyDump(const QString &id, const QString &dump);
    void applyGeometry(const QString &id, const WysiCompGeometricData &geometry);
    void setComponentZValue(const QString &id, int z);
    QString newComponentId(const QString &prefix) const;
    QList<WysiwygComponent *> selectedComponents() const override;
    QRectF selectionRect() const override;
    int selectedComponentCount() const;
    QGraphicsItem *mouseGrabberComponent() const override;
    static bool lessZIndex(QGraphicsItem *a, QGraphicsItem *b);
    static bool greaterZIndex(QGraphicsItem *a, QGraphicsItem *b);
    static QRectF dataBoundingRect(const QList<WysiwygDataGeneric *> &records);
    int maximumZIndex() const;
    void resetInsertPosition();
    QPointF insertPosition() const;
    void reportComponentGeometry(WysiwygComponent *component) override;
    void commitGeometryChange(const QList<WysiwygComponent *> &components, const QString &key,
                              const QList<WysiCompGeometricData> &geometries, bool refresh) override;
    void commitMove(const QList<WysiwygComponent *> &components, const QList<WysiCompGeometricData> &geometries,
                    bool refresh);
    void commitResize(WysiwygComponent *component, const WysiCompGeometricData &geometry, bool refresh) override;
    void commitPropertyChange(const QList<WysiwygComponent *> &components, const QStringList &dumps);

    // --- Hooks ---
    virtual void updateActionsState();
    virtual void undoRedoFinished();
    virtual void prepareComponentData(WysiwygDataGeneric *data);
    virtual void dropOnBackground(QGraphicsSceneDragDropEvent *event);

    // --- Selection (interact: wysiwygscene_selection.cpp) ---
    // The interactive components, in the scene's item order.
    QList<WysiwygComponent *> components() const;
    // Union of the selected components' outlines in the scene; null without a selection.
    QRectF selectionBoundingRect() const;
    // Union of the places the components' stored geometries take; null without components.
    QRectF componentsBoundingRect() const;
    void endComponentEditing();
    void setSelectionUpdatesSuspended(bool suspended) override;

public slots:
    // Brings offsets, stacking, frames and handles up to the selection; does nothing while
    // updates are suspended (a button is down, select-all or a removal is running).
    void selectionChange(bool rebind) override;
    void selectionChange();
    void action_selectAllComponents();
    void action_global_selectAll();

public:
    // --- Moving the selection (interact: wysiwygscene_move.cpp) ---
    // Moves the selection's top-left corner to (x, y) inside the working area; a negative
    // coordinate keeps the current one.
    void moveSelectionTo(qreal x, qreal y);
    void moveSelectionBy(const QPointF &offset);
    // A width or height that is not positive keeps the current one.
    void resizeComponent(WysiwygComponent *component, int width, int height);

    // --- Input (interact: wysiwygscene_input.cpp) ---
    // True when a component edited in place took the sequence: the global edit action then does nothing.
    bool redirectShortcut(const QKeySequence &sequence);

public slots:
    void ensureCurrentItemVisible();
    void action_global_unselectAll();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;

public:
    // --- Clipboard and removal (edit: wysiwygscene_clipboard.cpp) ---
    virtual void copySelectionToClipboard();
    // The macro text is the triggering action's text, or empty.
    virtual void pasteFromClipboard();
    virtual void duplicateSelection();
    // One undo step for the whole paste; nothing at all when no record is usable.
    void pasteComponents(const QString &text, const QMimeData *mimeData, const QString &key,
                         const QString &pathResources, const QString &keyPage);

public slots:
    void action_copySelection();
    void action_pasteSelection();
    void action_duplicate();
    void action_global_Copy();
    void action_global_Paste();
    void action_global_Delete();
    void action_cutSelection();

private:
    void connectClipboardActions();

public:
    // --- Arrangement and stacking (edit: wysiwygscene_arrange.cpp) ---
    static constexpr int zIndexStep = 4;
    // A separator, the four stacking actions, a separator and "Align objects"; built once per scene.
    void populateContextMenu(QMenu *menu);
    void addNamedAction(QWidget *widget, const QString &name);
    void setActionEnabled(const QString &name, bool enabled);
    // Renumbering writes the indexes 0, 4, 8... into both geometry records and pushes nothing.
    void updateComponentsZOrder(bool renumber);
    int minimumZIndex() const;
    void shiftSelectionZIndex(int delta);

public slots:
    void alignObjects(Qt::AlignmentFlag flag);
    void action_alignLeft();
    void action_alignCenter();
    void action_alignRight();
    void action_alignTop();
    void action_alignMiddle();
    void action_alignBottom();
    void changeSelectionRotation(int step);
    void action_rotateClockwise();
    void action_rotateAnticlockwise();
    void action_toBackZindex();
    void action_toFrontZindex();
    void action_forwardZindex();
    void action_backwardZindex();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

signals:
    void sceneModified();
    void geometryOfSingleSelectionChanged(const QRect &rect, int rotation, bool keepRatio);
    // One emit reaches connections to either signature; the one-argument form means a rebind.
    void selectionChanged(const QList<WysiwygComponent *> &components, bool rebind = true);
    void inspector_required();

public slots:
    void enableGridAttraction(bool enabled, int step = -1, int distance = -1);
    void enableAttractionInterComponents(bool enabled);
    void undo();
    void redo();
    void indexUndoChanged(const QModelIndex &index);
    void action_removeSelectedComponents();
    void action_unselectAllComponents();
    void showInspector() override;
    void refreshUndoActionMenuText(const QString &text);
    void refreshUndoActionMenuText();
    void refreshRedoActionMenuText(const QString &text);
    void refreshRedoActionMenuText();
    void refreshUndoActionMenu();

public:
    // --- View and inspector (view: wysiwygscene_view.cpp) ---
    WysiwygView *view() const;
    // Null without a view or while the view has no inspector.
    WysiwygInspector *inspector() const;
    // Called by the view that shows the scene, a design view.
    void setView(QGraphicsView *view);

private:
    // The view's share of a selection update: the inspector shown unless closed, the focus.
    void selectionReachesView(const QList<WysiwygComponent *> &selected);
    // A component leaving the scene takes its controller out of the inspector's bindings.
    void releaseFromInspector(WysiwygComponent *component);
    WysiwygScene *wysiwygScene() override;
    void notifyPropertyChanged() override;
    QPointer<QGraphicsView> m_view;

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    void buildActions();
    QAction *addEditAction(const QString &key, const QString &text, const QKeySequence &shortcut, QObject *parent);
    void connectUndoStack();
    void deleteRemovedComponents();
    void deleteComponents();

    // Members the other parts of the scene read and write.
    QUndoStack m_ownUndoStack;
    QPointer<QUndoStack> m_undoStack;
    QCursor m_moveCursor;
    QPointF m_lastMousePos;
    QPointF m_insertPosition = QPointF(-1, -1);
    QRectF m_selectionRect;
    int m_gridStep = 20;
    int m_attractionDistance = 4;
    bool m_gridAttractionEnabled = true;
    bool m_componentAttractionEnabled = true;
    bool m_selectionUpdatesSuspended = false;
    QMap<QString, WysiwygComponent *> m_components;
    // Per id prefix, the number below which every id is taken (see newComponentId).
    mutable QHash<QString, int> m_takenIdsBelow;
    QPixmap m_rotationCursorPixmaps[8];
    QPixmap m_resizeCursorPixmaps[8];
    bool m_controlHeld = false;
    QActionGroup *m_zOrderActions = nullptr;
    QActionGroup *m_alignActions = nullptr;
    QMap<QString, QAction *> m_namedActions;
    QPointer<QAction> m_undoAction;
    QPointer<QAction> m_redoAction;
    QString m_resourcePath;
    QTimer m_ensureVisibleTimer;
    // Removed components wait here for the end of the event that removed them.
    QList<WysiwygComponent *> m_removedComponents;
    bool m_removedDeletionPending = false;
};

#endif // WYSIWYGSCENE_H
