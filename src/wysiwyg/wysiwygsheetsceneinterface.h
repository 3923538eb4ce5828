#ifndef WYSIWYGSHEETSCENEINTERFACE_H
#define WYSIWYGSHEETSCENEINTERFACE_H

#include "wysicompgeometricdata.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class WysiwygComponent;
class WysiwygInspector;
class WysiwygScene;
class WysiwygView;

// The design scene as the property inspector, its sheets and their properties managers see
// it: where their edits are committed as undo steps, and the view and inspector it is shown
// with. Implemented by WysiwygScene; found from the scene they are given with qobject_cast.
class WysiwygSheetSceneInterface
{
public:
    virtual ~WysiwygSheetSceneInterface() = default;

    // The scene itself, for the sheets' and the managers' scene().
    virtual WysiwygScene *wysiwygScene() = 0;
    virtual WysiwygView *view() const = 0;
    virtual WysiwygInspector *inspector() const = 0;
    virtual QString resourcePath() const = 0;
    virtual void endComponentEditing() = 0;

    virtual void commitGeometryChange(const QList<WysiwygComponent *> &components, const QString &key,
                                      const QList<WysiCompGeometricData> &geometries, bool refresh) = 0;
    virtual void commitPropertyChange(const QList<WysiwygComponent *> &components, const QStringList &dumps) = 0;
};

#define WysiwygSheetSceneInterface_iid "Tarvisk.WysiwygSheetSceneInterface"
Q_DECLARE_INTERFACE(WysiwygSheetSceneInterface, WysiwygSheetSceneInterface_iid)

#endif // WYSIWYGSHEETSCENEINTERFACE_H
