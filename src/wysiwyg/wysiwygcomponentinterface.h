#ifndef WYSIWYGCOMPONENTINTERFACE_H
#define WYSIWYGCOMPONENTINTERFACE_H

#include "wysicompgeometricdata.h"

#include <QList>
#include <QPoint>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>

class QGraphicsItem;
class QTransform;
class WysiwygComponent;
class WysiwygComponentSceneInterface;
class WysiwygHandleItem;
class WysiwygModuleGeneric;

// A design component as its controller, its handles and its buttons see it, with the outline
// arithmetic they share. Implemented by WysiwygComponent, which hands itself to them.
class WysiwygComponentInterface
{
public:
    virtual ~WysiwygComponentInterface() = default;

    // The component itself: for the controller's and the handles' component(), and the commits
    // that name it to the scene.
    virtual WysiwygComponent *wysiwygComponent() = 0;
    // The component as a graphics item: its position, its selection and its scene.
    virtual QGraphicsItem *graphicsItem() = 0;
    // The scene the component is on, when that is a design scene.
    virtual WysiwygComponentSceneInterface *designScene() const = 0;

    virtual QString id() const = 0;
    virtual WysiwygModuleGeneric *module() const = 0;
    virtual bool isInteractive() const = 0;
    // The live geometry.
    virtual const WysiCompGeometricData &geometry() const = 0;
    virtual QPolygonF outlinePolygon() const = 0;
    virtual QSize minimumSize() const = 0;
    virtual const QList<WysiwygHandleItem *> &resizeHandles() const = 0;
    virtual void setResizeInProgress(bool inProgress) = 0;
    virtual void updateHandles() = 0;
    virtual void hideButtons() = 0;
    virtual void applyKeepRatio(int handle) = 0;
    virtual void refresh() = 0;

    static QRectF rotatedBoundingRect(const QSizeF &size, int angle);
    static QPolygonF rotationTransform(QTransform &transform, const QSizeF &size, int angle);
    // The point's offset from the origin along the axis and across it (never negative across).
    static QPoint projectedOffset(const QPointF &origin, const QPointF &axisEnd, const QPointF &unused,
                                  const QPointF &point);
};

#endif // WYSIWYGCOMPONENTINTERFACE_H
