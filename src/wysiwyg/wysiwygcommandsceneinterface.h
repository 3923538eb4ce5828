#ifndef WYSIWYGCOMMANDSCENEINTERFACE_H
#define WYSIWYGCOMMANDSCENEINTERFACE_H

#include "wysicompgeometricdata.h"

#include <QObject>
#include <QString>

class WysiwygComponent;

// The design scene as its undo commands see it: the registry that builds, finds, changes and
// removes components by identifier, and the hook that ends every undo and redo. Implemented by
// WysiwygScene; found from the command's scene with qobject_cast.
class WysiwygCommandSceneInterface
{
public:
    virtual ~WysiwygCommandSceneInterface() = default;

    virtual QString createComponent(const QString &className, const QString &dump, bool interactive, const QString &id,
                                    bool isNew) = 0;
    virtual WysiwygComponent *componentById(const QString &id) const = 0;
    virtual void removeComponent(WysiwygComponent *component) = 0;
    virtual void applyDump(const QString &id, const QString &dump) = 0;
    virtual void applyGeometry(const QString &id, const WysiCompGeometricData &geometry) = 0;
    virtual void undoRedoFinished() = 0;
};

#define WysiwygCommandSceneInterface_iid "Tarvisk.WysiwygCommandSceneInterface"
Q_DECLARE_INTERFACE(WysiwygCommandSceneInterface, WysiwygCommandSceneInterface_iid)

#endif // WYSIWYGCOMMANDSCENEINTERFACE_H
