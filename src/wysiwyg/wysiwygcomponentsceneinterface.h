#ifndef WYSIWYGCOMPONENTSCENEINTERFACE_H
#define WYSIWYGCOMPONENTSCENEINTERFACE_H

#include "wysicompgeometricdata.h"

#include <QCursor>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRectF>
#include <QStringList>

class QGraphicsItem;
class WysiwygComponent;
class WysiwygScene;

// The design scene as a component sees it: the item, its handles, its buttons and its
// controller. What a drag reads, the selection it moves, and the changes it commits as undo
// steps. Implemented by WysiwygScene; found from an item's scene with qobject_cast.
class WysiwygComponentSceneInterface
{
public:
    virtual ~WysiwygComponentSceneInterface() = default;

    // The scene itself, for the callers above the framework that ask a component for it.
    virtual WysiwygScene *wysiwygScene() = 0;

    virtual QCursor moveCursor() const = 0;
    virtual QPixmap rotationCursorPixmap(int index) const = 0;
    virtual QPixmap resizeCursorPixmap(int index) const = 0;
    virtual int gridStep() const = 0;
    virtual int attractionDistance() const = 0;
    virtual bool isGridAttractionEnabled() const = 0;
    virtual bool isComponentAttractionEnabled() const = 0;
    virtual bool isControlHeld() const = 0;
    virtual QRectF workingArea() const = 0;
    virtual QGraphicsItem *mouseGrabberComponent() const = 0;
    virtual void showToolTip(const QString &text) = 0;

    virtual QList<WysiwygComponent *> selectedComponents() const = 0;
    virtual QRectF selectionRect() const = 0;
    virtual void setSelectionUpdatesSuspended(bool suspended) = 0;
    virtual void selectionChange(bool rebind) = 0;
    virtual void reportComponentGeometry(WysiwygComponent *component) = 0;

    virtual void commitGeometryChange(const QList<WysiwygComponent *> &components, const QString &key,
                                      const QList<WysiCompGeometricData> &geometries, bool refresh) = 0;
    virtual void commitResize(WysiwygComponent *component, const WysiCompGeometricData &geometry, bool refresh) = 0;
    virtual void removeComponents(const QStringList &ids) = 0;

    virtual void showInspector() = 0;
    // Hands a controller's own change of its working copy to the properties manager of the
    // inspector's current sheet; nothing without a view, an inspector or a current sheet.
    virtual void notifyPropertyChanged() = 0;
};

#define WysiwygComponentSceneInterface_iid "Tarvisk.WysiwygComponentSceneInterface"
Q_DECLARE_INTERFACE(WysiwygComponentSceneInterface, WysiwygComponentSceneInterface_iid)

#endif // WYSIWYGCOMPONENTSCENEINTERFACE_H
