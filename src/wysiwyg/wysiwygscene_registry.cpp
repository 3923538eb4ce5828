// The component registry of the design scene: creation from dumps, identifiers, undoable
// insertion and removal, lookups, and the commits that turn changes into undo commands.
#include "dialogseam.h"
#include "wysiwygaddcommand.h"
#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwyggeometrycommand.h"
#include "wysiwygmodulegeneric.h"
#include "wysiwygpropertycommand.h"
#include "wysiwygpropertypanel.h"
#include "wysiwygremovecommand.h"
#include "wysiwygscene.h"
#include "xmlobjectmappingregistry.h"

#include <QGraphicsView>
#include <QScrollBar>

namespace
{
// Returns null both for a class name that yields no object and for an object that is not a
// component record; the latter is deleted here, so nothing leaks. The caller owns the result.
WysiwygDataGeneric *wysiCreateRecord(const QString &className)
{
    XmlObjectMapping *object = XmlObjectMappingRegistry::create(className);
    auto *record = qobject_cast<WysiwygDataGeneric *>(object);
    if (!record)
        delete object;
    return record;
}
} // namespace

// Builds the record, its controller and the component, in that order, and returns the component's
// identifier. An empty string means the record or controller could not be made; at that point
// neither the scene nor m_components has been touched. This pushes no undo command itself:
// addComponent goes through WysiwygAddCommand for that.
QString WysiwygScene::createComponent(const QString &className, const QString &dump, bool interactive,
                                      const QString &id, bool isNew)
{
    WysiwygDataGeneric *record = wysiCreateRecord(className);
    if (!record)
        return QString();
    WysiwygModuleGeneric *controller = record->createModule();
    // Without a controller nobody else holds the record yet, so it is deleted here.
    if (!controller) {
        delete record;
        return QString();
    }
    // The record is filled and prepared before the controller gets it, so setData and initialize
    // work on loaded values and not on defaults.
    record->fromXml(dump, QStringLiteral("dump"), nullptr);
    prepareComponentData(record);
    controller->setData(record);
    auto *component = new WysiwygComponent(this);
    controller->setComponent(component);
    component->initialize(controller, interactive, isNew);
    component->updateZValue();
    // A given id is kept, so whatever names the component by it still finds it; it must be free,
    // since insert replaces an existing entry. Otherwise the class name without its first nine
    // characters is the prefix: a name ending in "Text" after those nine gives "Text0" in an empty
    // registry.
    const QString identifier = id.isEmpty() ? newComponentId(className.mid(9)) : id;
    component->setId(identifier);
    m_components.insert(identifier, component);
    return identifier;
}

// Works on a dump of the record, so the caller keeps ownership of data and may delete it
// afterwards, as addNewElement does. A given position is written into the caller's record before
// the dump is taken. The selection is cleared even when data is null.
WysiwygComponent *WysiwygScene::addComponent(WysiwygDataGeneric *data, const QString &name, const QPoint *position,
                                             bool isNew)
{
    // The name "template" makes a component that is not interactive, which the selection,
    // components() and maximumZIndex() all pass over.
    const bool interactive = name != QLatin1String("template");
    clearSelection();
    if (!data)
        return nullptr;
    if (position)
        data->geometry.pos = *position;
    // The dump stays in memory: no declaration, which would cost a regular expression per component.
    const QString dump = data->toXml(QStringLiteral("dump"), false, false);
    // The dump carries no class attribute, so the class name has to travel beside it.
    const QString className = QString::fromLatin1(data->className());
    auto *command = new WysiwygAddCommand(this, name, className, dump, interactive, isNew);
    // Pushing runs the command's redo at once, which is why the component can be looked up by the
    // command's identifier right after.
    m_undoStack->push(command);
    WysiwygComponent *component = componentById(command->componentId());
    if (!component)
        return nullptr;
    emit sceneModified();
    return component;
}

// Each new element is placed 10 units further right and down than the last, so that they do not
// cover one another. An x of -1 marks a fresh start at (50, 50), and the step is added before use:
// the first element lands at (60, 60), the second at (70, 70).
WysiwygComponent *WysiwygScene::addNewElement(const QString &className, const QString &name)
{
    if (m_insertPosition.x() == -1)
        m_insertPosition = QPointF(50, 50);
    m_insertPosition += QPointF(10, 10);
    // A new element lands in the part of the design the view shows.
    const int scrolled = m_view ? m_view->verticalScrollBar()->value() : 0;
    // The scroll value goes into the point alone and not into m_insertPosition; otherwise it would
    // add up with each insertion. Scrolled down by 200, the first element lands at (60, 260).
    const QPoint p(qRound(m_insertPosition.x()), qRound(m_insertPosition.y()) + scrolled);
    // Above every interactive component: an empty scene gives -1 + 4 = 3, and a highest index of 3
    // gives 7.
    const int z = maximumZIndex() + 4;
    clearSelection();
    WysiwygDataGeneric *record = wysiCreateRecord(className);
    if (!record) {
        DialogSeam::information(nullptr, QString(), tr("%1 doesn't exists !").arg(className));
        return nullptr;
    }
    record->geometry.z = z;
    const QString shownName = name.isEmpty() ? tr("add New element") : name;
    WysiwygComponent *component = addComponent(record, shownName, &p, true);
    if (component) {
        component->setSelected(true);
        if (m_view)
            m_view->ensureVisible(component, 50, 50);
    }
    // addComponent used the record's dump alone, so the record is still owned here.
    delete record;
    return component;
}

// Takes the component out of the scene and the registry at once but postpones its deletion. No
// undo step is made here; removeComponents is the undoable way.
void WysiwygScene::removeComponent(WysiwygComponent *component)
{
    if (!component)
        return;
    const QString id = component->id();
    component->hideHandles();
    component->setSelected(false);
    releaseFromInspector(component);
    removeItem(component);
    // The entry goes only if it still points to this component, so another one registered under
    // the same id stays findable.
    if (m_components.value(id) == component)
        m_components.remove(id);
    // The removal may free a number below a prefix's mark, which would break the rule
    // newComponentId relies on. The next search counts from zero again.
    m_takenIdsBelow.clear();
    // Deleted once the event that removed it is over: it may be the one handling that event
    // (its button's release, its controller's slot).
    if (!m_removedComponents.contains(component))
        m_removedComponents.append(component);
    // One queued call serves all components removed before it runs.
    if (!m_removedDeletionPending) {
        m_removedDeletionPending = true;
        QMetaObject::invokeMethod(this, &WysiwygScene::deleteRemovedComponents, Qt::QueuedConnection);
    }
}

// Makes one undo step for all ids. A command that ends up with no components is never pushed, so
// it is deleted here and the scene does not count as modified.
void WysiwygScene::removeComponents(const QStringList &ids)
{
    auto *command = new WysiwygRemoveCommand(this, ids);
    if (command->componentIds().isEmpty()) {
        delete command;
        return;
    }
    const int selectedBefore = selectedComponentCount();
    // Pushing deselects the components one after another; while the flag is set, selectionChange
    // returns at once instead of running for each.
    m_selectionUpdatesSuspended = true;
    m_undoStack->push(command);
    m_selectionUpdatesSuspended = false;
    // The removed components took their part of the selection along: one update for all of them.
    if (selectedComponentCount() != selectedBefore)
        selectionChange(true);
    emit sceneModified();
}

void WysiwygScene::action_removeSelectedComponents()
{
    const QList<WysiwygComponent *> selected = selectedComponents();
    if (selected.isEmpty())
        return;
    // The ids are collected first because the removal changes the selection, and so that one undo
    // brings everything back together.
    QStringList ids;
    for (WysiwygComponent *component : selected)
        ids.append(component->id());
    removeComponents(ids);
}

// Null for an unknown id; callers have to test, since an id can outlive its component.
WysiwygComponent *WysiwygScene::componentById(const QString &id) const
{
    return m_components.value(id);
}

// Like applyGeometry and setComponentZValue, this changes the component directly without pushing a
// command, and an id that is not registered is silently ignored.
void WysiwygScene::applyDump(const QString &id, const QString &dump)
{
    if (WysiwygComponent *component = componentById(id))
        component->restoreData(dump);
}

void WysiwygScene::applyGeometry(const QString &id, const WysiCompGeometricData &geometry)
{
    if (WysiwygComponent *component = componentById(id))
        component->setGeometry(geometry);
}

void WysiwygScene::setComponentZValue(const QString &id, int z)
{
    if (WysiwygComponent *component = componentById(id)) {
        component->m_geometry.z = z;
        component->updateZValue();
    }
}

// Finds the lowest free number for the prefix, written in hexadecimal: with Text0 to Text9 taken
// the next id is "Texta".
QString WysiwygScene::newComponentId(const QString &prefix) const
{
    // Every number below the prefix's mark is taken until a component leaves, so a paste of
    // many components does not count up from zero for each.
    int n = m_takenIdsBelow.value(prefix, 0);
    for (;; ++n) {
        const QString id = prefix + QString::number(n, 16);
        if (!m_components.contains(id)) {
            // The mark is n and not n + 1, because the id is not registered yet: a second call
            // before the insertion returns the same id.
            m_takenIdsBelow.insert(prefix, n);
            return id;
        }
    }
}

QList<WysiwygComponent *> WysiwygScene::selectedComponents() const
{
    QList<WysiwygComponent *> result;
    const QList<QGraphicsItem *> selected = selectedItems();
    for (QGraphicsItem *item : selected) {
        auto *component = qgraphicsitem_cast<WysiwygComponent *>(item);
        if (component && component->isInteractive())
            result.append(component);
    }
    return result;
}

// The rectangle stored by selectionChange, not a fresh calculation; it does not follow the
// selection while updates are suspended.
QRectF WysiwygScene::selectionRect() const
{
    return m_selectionRect;
}

// Must apply the same test as selectedComponents(): the view decides by this count, the scene by
// that list.
int WysiwygScene::selectedComponentCount() const
{
    // The selected items alone: the view counts them on every item a select-all or paste selects.
    int count = 0;
    const QList<QGraphicsItem *> selected = selectedItems();
    for (QGraphicsItem *item : selected) {
        auto *component = qgraphicsitem_cast<WysiwygComponent *>(item);
        if (component && component->isInteractive())
            ++count;
    }
    return count;
}

// A grabber that is a child item is answered by its parent, one level up. Null when nothing grabs
// the mouse.
QGraphicsItem *WysiwygScene::mouseGrabberComponent() const
{
    QGraphicsItem *grabber = mouseGrabberItem();
    if (grabber && grabber->parentItem())
        return grabber->parentItem();
    return grabber;
}

bool WysiwygScene::lessZIndex(QGraphicsItem *a, QGraphicsItem *b)
{
    auto *first = qgraphicsitem_cast<WysiwygComponent *>(a);
    auto *second = qgraphicsitem_cast<WysiwygComponent *>(b);
    if (!first || !second)
        return false;
    return first->geometry().z < second->geometry().z;
}

// Swaps the arguments instead of negating the result: equal indexes must compare false both ways,
// as sorting requires.
bool WysiwygScene::greaterZIndex(QGraphicsItem *a, QGraphicsItem *b)
{
    return lessZIndex(b, a);
}

// Needs records alone, no components. The position is taken as the top left corner of the rotated
// bounds: a record at (10, 10) whose rotated bounds measure 20 by 100 covers (10, 10) to (30,
// 110). An empty list gives a null rectangle, and uniting with that null start does not pull the
// origin into the result.
QRectF WysiwygScene::dataBoundingRect(const QList<WysiwygDataGeneric *> &records)
{
    QRectF result;
    for (const WysiwygDataGeneric *record : records) {
        const QSizeF size =
            WysiwygComponent::rotatedBoundingRect(QSizeF(record->geometry.size), record->geometry.rot).size();
        result |= QRectF(QPointF(record->geometry.pos), size);
    }
    return result;
}

// Returns -1 when there is no interactive component.
int WysiwygScene::maximumZIndex() const
{
    int maximum = -1;
    for (WysiwygComponent *component : qAsConst(m_components)) {
        if (component->isInteractive())
            maximum = qMax(maximum, component->geometry().z);
    }
    return maximum;
}

// Restores the mark that makes addNewElement start its cascade again.
void WysiwygScene::resetInsertPosition()
{
    m_insertPosition = QPointF(-1, -1);
}

QPointF WysiwygScene::insertPosition() const
{
    return m_insertPosition;
}

void WysiwygScene::reportComponentGeometry(WysiwygComponent *component)
{
    if (!component || !component->isInteractive())
        return;
    const WysiCompGeometricData &g = component->geometry();
    emit geometryOfSingleSelectionChanged(QRect(g.pos, g.size), g.rot, g.kp_ratio);
}

// Both lists run in parallel, one geometry per component; lists of different length are ignored.
void WysiwygScene::commitGeometryChange(const QList<WysiwygComponent *> &components, const QString &key,
                                        const QList<WysiCompGeometricData> &geometries, bool refresh)
{
    // Nothing to change is no undo step.
    if (components.size() != geometries.size() || components.isEmpty())
        return;
    QStringList ids;
    for (WysiwygComponent *component : components)
        ids.append(component->id());
    // A single component is compared with its record first. For several, the command's own list of
    // ids decides whether there is a step.
    if (components.size() == 1 && components.first()->data() &&
        components.first()->data()->geometry == geometries.first())
        return;
    auto *command = new WysiwygGeometryCommand(this, ids, key, geometries);
    if (command->componentIds().isEmpty()) {
        delete command;
        return;
    }
    m_undoStack->push(command);
    // After the push, so that listeners get the geometry the component has once the command ran.
    reportComponentGeometry(components.first());
    if (refresh) {
        for (int i = 0; i < components.size(); ++i) {
            WysiwygComponent *component = components.at(i);
            component->updateHandles();
            if (component->geometry().size != geometries.at(i).size && component->module())
                component->module()->geometryChanged();
        }
    }
    emit sceneModified();
    if (WysiwygInspector *shownInspector = inspector())
        shownInspector->geometryApplied();
}

void WysiwygScene::commitMove(const QList<WysiwygComponent *> &components,
                              const QList<WysiCompGeometricData> &geometries, bool refresh)
{
    commitGeometryChange(components, QStringLiteral("move"), geometries, refresh);
}

// Wraps the component into lists of one, so resizing to the geometry the record already has makes
// no undo step.
void WysiwygScene::commitResize(WysiwygComponent *component, const WysiCompGeometricData &geometry, bool refresh)
{
    commitGeometryChange({component}, QStringLiteral("resize"), {geometry}, refresh);
}

void WysiwygScene::commitPropertyChange(const QList<WysiwygComponent *> &components, const QStringList &dumps)
{
    if (components.isEmpty())
        return;
    QStringList ids;
    for (WysiwygComponent *component : components)
        ids.append(component->id());
    auto *command = new WysiwygPropertyCommand(this, ids, dumps);
    // The stack owns pushed commands only, so one with nothing to change is deleted here.
    if (command->componentIds().isEmpty()) {
        delete command;
        return;
    }
    m_undoStack->push(command);
    emit sceneModified();
}
