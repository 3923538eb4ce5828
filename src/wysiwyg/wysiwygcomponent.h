#ifndef WYSIWYGCOMPONENT_H
#define WYSIWYGCOMPONENT_H

#include "wysicompgeometricdata.h"
#include "wysiwygcomponentinterface.h"

#include <QGraphicsRectItem>
#include <QList>
#include <QPolygonF>
#include <QSize>
#include <QTransform>

class QMimeData;
class WysiwygComponentButton;
class WysiwygDataGeneric;
class WysiwygHandleItem;
class WysiwygModuleGeneric;
class WysiwygScene;

// The graphics item of one placed design component. Its controller paints the content and
// answers what depends on the kind of element; the item keeps a live copy of the geometry
// that follows the mouse, while only undo commands write the stored one. The controller, the
// handles and the buttons reach it as a WysiwygComponentInterface, and it reaches its scene
// as a WysiwygComponentSceneInterface.
class WysiwygComponent : public QGraphicsRectItem, public WysiwygComponentInterface
{
public:
    enum { Type = QGraphicsItem::UserType + 1 };

    // Already on the scene when built.
    explicit WysiwygComponent(QGraphicsScene *scene);
    ~WysiwygComponent() override;

    // --- Object and state ---
    void initialize(WysiwygModuleGeneric *module, bool interactive, bool isNew);
    WysiwygModuleGeneric *module() const override;
    WysiwygDataGeneric *data() const;
    WysiwygScene *wysiwygScene() const;
    QString id() const override;
    void setId(const QString &id);
    bool isInteractive() const override;
    bool keepRatio() const;
    bool isEditing() const;
    void setEditing(bool editing);
    bool isMultiSelected() const;
    bool isSingleSelected() const;
    bool isHovered() const;
    void refresh() override;

    QSize minimumSize() const override;
    void setMinimumSize(const QSize &size);
    // The live geometry.
    const WysiCompGeometricData &geometry() const override;
    QPointF startPos() const;
    QPointF selectionOffset() const;
    void setSelectionOffset(const QPointF &offset);
    void setInMultipleSelection(bool multiple);
    bool resizeInProgress() const;
    void setResizeInProgress(bool inProgress) override;
    const QList<WysiwygHandleItem *> &resizeHandles() const override;
    const QList<WysiwygComponentButton *> &componentButtons() const;

    // --- Geometry ---
    void setGeometry(const WysiCompGeometricData &geometry);
    void restoreData(const QString &dump);
    void updateTransform();
    QPolygonF outlinePolygon() const override;
    QPainterPath outlinePath() const;
    QRectF outlineRect() const;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    // rotatedBoundingRect (size, angle), rotationTransform and projectedOffset come from the interface.
    using WysiwygComponentInterface::rotatedBoundingRect;
    QRectF rotatedBoundingRect(int angle) const;

    // --- Stacking ---
    void updateZValue();

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override;

    // --- Interaction and move attraction (interact: wysiwygcomponent_interaction.cpp) ---
    bool acceptsMimeData(const QMimeData *mimeData) const;
    // Start of a move: every component notes where it is, and only this one is moved by Qt.
    void prepareMove();
    // Where a drag may take this component: dead zone, snap to other components or else to the
    // grid, the whole selection kept in the working area; the rest of the selection follows.
    QPointF constrainPosition(const QPointF &proposed);
    QList<WysiwygComponent *> attractionCandidates(const QPointF &proposed) const;
    // Signed gap between this component placed at the position and the other one on a side
    // (0 top, 1 right, 2 bottom, 3 left), positive when the other lies beyond it.
    int edgeGap(const WysiwygComponent *other, const QPointF &proposed, int side) const;
    // The first side within the attraction distance, its gap added to the adjustment; -1 when none.
    int snapToComponents(const QList<WysiwygComponent *> &candidates, const QPointF &proposed, QPointF &adjustment,
                         const QList<int> &sides) const;

protected:
    bool sceneEvent(QEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

public:
    // --- Handles and keep-ratio resize (interact: wysiwygcomponent_handles.cpp) ---
    void updateHandles() override;
    void hideHandles();
    // Deletes the handle items; the destructor calls it.
    void deleteHandles();
    void setHandlesZValue(qreal z);
    void hideButtons() override;
    // Copies the scene's Control state into the handles when the controller lets the component turn.
    void updateHandlesRotationMode();
    // The handle being dragged, or -1.
    int activeHandleIndex() const;
    // The stored geometry brought back to the kept proportion, the corner opposite the handle
    // staying in place; a default record when the component does not keep its ratio.
    WysiCompGeometricData keepRatioGeometry(int handle) const;
    void applyKeepRatio(int handle) override;

private:
    friend class WysiwygScene;
    WysiwygComponent *wysiwygComponent() override;
    QGraphicsItem *graphicsItem() override;
    WysiwygComponentSceneInterface *designScene() const override;
    void paintPlaceholder(QPainter *painter, const QRectF &rect);

    QSize m_minimumSize = QSize(-1, -1);
    WysiCompGeometricData m_geometry;
    WysiwygModuleGeneric *m_module = nullptr;
    QPointF m_startPos;
    QPointF m_selectionOffset;
    bool m_resizeInProgress = false;
    bool m_selectionCycled = false;
    bool m_dragThresholdPending = false;
    bool m_inMultipleSelection = false;
    QTransform m_localTransform;
    QPolygonF m_outline;
    QList<WysiwygHandleItem *> m_resizeHandles;
    QList<WysiwygComponentButton *> m_componentButtons;
    bool m_editing = false;
    bool m_hovered = false;
    bool m_interactive = true;
};

#endif // WYSIWYGCOMPONENT_H
