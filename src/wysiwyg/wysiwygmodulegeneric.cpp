/*
 * The default controller of a component: it owns the component's data and a working copy of it,
 * and reaches the scene through the component it is attached to. setData() replaces both objects
 * together. Most hooks do nothing or refuse, so a subclass overrides just those it needs. Scene
 * actions do nothing while there is no component or it is on no design scene.
 */
#include "wysiwygmodulegeneric.h"

#include "wysiwygcomponentinterface.h"
#include "wysiwygcomponentsceneinterface.h"
#include "wysiwygdatageneric.h"

#include <QGraphicsItem>

WysiwygModuleGeneric::WysiwygModuleGeneric() = default;

WysiwygModuleGeneric::~WysiwygModuleGeneric()
{
    delete m_data;
    delete m_workingCopy;
}

// Takes ownership of the data, which must not be the object already held, since that one is
// deleted first. Pointers obtained earlier from data() or auxiliaryData() are no longer valid
// afterwards. Null leaves the controller without either object.
void WysiwygModuleGeneric::setData(WysiwygDataGeneric *data)
{
    delete m_data;
    m_data = data;
    delete m_workingCopy;
    m_workingCopy = nullptr;
    if (data)
        m_workingCopy = qobject_cast<WysiwygDataGeneric *>(data->clone());
}

WysiwygDataGeneric *WysiwygModuleGeneric::data() const
{
    return m_data;
}

WysiwygDataGeneric *WysiwygModuleGeneric::auxiliaryData() const
{
    return m_workingCopy;
}

WysiwygComponent *WysiwygModuleGeneric::component() const
{
    return m_component ? m_component->wysiwygComponent() : nullptr;
}

void WysiwygModuleGeneric::setComponent(WysiwygComponentInterface *component)
{
    // The component is not owned: the destructor leaves it alone, and null detaches the
    // controller.
    m_component = component;
}

WysiwygComponentInterface *WysiwygModuleGeneric::componentInterface() const
{
    return m_component;
}

void WysiwygModuleGeneric::notifyPropertyChanged()
{
    // The properties manager sits behind the scene's view and its inspector; a scene shown
    // without them has nobody to hand the working copy to.
    if (WysiwygComponentSceneInterface *scene = m_component ? m_component->designScene() : nullptr)
        scene->notifyPropertyChanged();
}

void WysiwygModuleGeneric::fillContextMenu(QMenu *) {}

void WysiwygModuleGeneric::initializeComponent(bool) {}

void WysiwygModuleGeneric::dataUpdated(const QString &) {}

void WysiwygModuleGeneric::dropEvent(QGraphicsSceneDragDropEvent *) {}

bool WysiwygModuleGeneric::acceptsMimeData(const QMimeData *)
{
    return false;
}

bool WysiwygModuleGeneric::propertyChanged(QObject *, WysiwygDataGeneric *, WysiwygDataGeneric *)
{
    return false;
}

bool WysiwygModuleGeneric::mousePressEvent(QGraphicsSceneMouseEvent *)
{
    return false;
}

bool WysiwygModuleGeneric::hoverMoveEvent(QGraphicsSceneMouseEvent *)
{
    return false;
}

void WysiwygModuleGeneric::editShortcut(const QKeySequence &) {}

QString WysiwygModuleGeneric::name() const
{
    // This is the class name Qt's meta-object knows, so a subclass without Q_OBJECT reports the
    // name of its nearest base that has it.
    return QString::fromLatin1(metaObject()->className());
}

void WysiwygModuleGeneric::sheetSelected(WysiwygInspectorSheet *) {}

bool WysiwygModuleGeneric::canRotate() const
{
    return false;
}

int WysiwygModuleGeneric::zValue() const
{
    if (!m_component)
        return 0;
    const int z = m_component->geometry().z;
    // Three layers: a z of 5 becomes -999995 when not interactive, 1000005 when selected, and
    // otherwise stays 5. This test comes first, so a component that is not interactive stays at
    // the back even when selected. Within a layer the stored z still decides the order.
    if (!m_component->isInteractive())
        return z - 1000000;
    if (m_component->graphicsItem()->isSelected())
        return z + 1000000;
    return z;
}

bool WysiwygModuleGeneric::isEditable() const
{
    return false;
}

void WysiwygModuleGeneric::startEditing(bool) {}

QList<WysiwygComponentButton *> WysiwygModuleGeneric::componentButtons()
{
    return {};
}

void WysiwygModuleGeneric::geometryChanged() {}

QStringList WysiwygModuleGeneric::editModeSheetNames() const
{
    return {};
}

QSize WysiwygModuleGeneric::aspectRatioSize(WysiwygDataGeneric *data) const
{
    // The reference proportion, not the current size; without data the result is an invalid size.
    return data ? data->geometry.size_kp_ratio : QSize();
}

int WysiwygModuleGeneric::aspectRatioMargin(WysiwygDataGeneric *) const
{
    return 0;
}

void WysiwygModuleGeneric::action_remove()
{
    // The scene is given the component's id rather than a pointer and carries out the removal
    // itself.
    if (WysiwygComponentSceneInterface *scene = m_component ? m_component->designScene() : nullptr)
        scene->removeComponents(QStringList{m_component->id()});
}

void WysiwygModuleGeneric::action_show_inspector()
{
    if (WysiwygComponentSceneInterface *scene = m_component ? m_component->designScene() : nullptr)
        scene->showInspector();
}

void WysiwygModuleGeneric::repaintComponent()
{
    if (!m_component)
        return;
    // Redraws through the component's own refresh(), so it works without a design scene too.
    m_component->refresh();
}
