#ifndef WYSIWYGSCENEVIEWINTERFACE_H
#define WYSIWYGSCENEVIEWINTERFACE_H

#include <QObject>

class WysiwygInspector;
class WysiwygView;

// The design view as the scene it shows sees it. Implemented by WysiwygView; found from the
// view the scene was given with qobject_cast.
class WysiwygSceneViewInterface
{
public:
    virtual ~WysiwygSceneViewInterface() = default;

    // The view itself, for the scene's view().
    virtual WysiwygView *wysiwygView() = 0;
    // Null while the view has none.
    virtual WysiwygInspector *inspector() const = 0;
};

#define WysiwygSceneViewInterface_iid "Tarvisk.WysiwygSceneViewInterface"
Q_DECLARE_INTERFACE(WysiwygSceneViewInterface, WysiwygSceneViewInterface_iid)

#endif // WYSIWYGSCENEVIEWINTERFACE_H
