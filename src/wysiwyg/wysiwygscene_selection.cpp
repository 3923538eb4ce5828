/*
 * Keeps what depends on the selection in step with it: the stored selection rectangle, the
 * components' stacking, handles and editing state, and the listeners of selectionChanged. The
 * queries reduce the scene's items to interactive components and feed selectionChange, the central
 * update. That update does nothing while m_selectionUpdatesSuspended is set, so a bulk change sets
 * the flag, changes its items, clears the flag and then calls the update once.
 */
#include "wysiwygscene.h"

#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"

#include <QKeySequence>

namespace
{

// The outline is mapped as a polygon, so the upright rectangle around it holds all four corners of
// a rotated component.
QRectF selectionOutlineInScene(const WysiwygComponent *component)
{
    return component->mapToScene(component->outlineRect()).boundingRect();
}

} // namespace

QList<WysiwygComponent *> WysiwygScene::components() const
{
    QList<WysiwygComponent *> result;
    for (QGraphicsItem *item : items()) {
        if (item->type() != WysiwygComponent::Type)
            continue;
        auto *component = static_cast<WysiwygComponent *>(item);
        if (component->isInteractive())
            result.append(component);
    }
    return result;
}

// Outlines from (10, 10) to (30, 30) and from (50, 40) to (60, 50) give (10, 10) to (60, 50).
// Without a selected component the result is a null rectangle.
QRectF WysiwygScene::selectionBoundingRect() const
{
    QRectF result;
    bool first = true;
    for (QGraphicsItem *item : selectedItems()) {
        if (item->type() != WysiwygComponent::Type)
            continue;
        auto *component = static_cast<WysiwygComponent *>(item);
        if (!component->isInteractive())
            continue;
        const QRectF outline = selectionOutlineInScene(component);
        result = first ? outline : result.united(outline);
        first = false;
    }
    return result.normalized();
}

// Measured from the records, unlike selectionBoundingRect, which uses the outlines on screen.
QRectF WysiwygScene::componentsBoundingRect() const
{
    QList<WysiwygDataGeneric *> records;
    for (WysiwygComponent *component : components()) {
        if (WysiwygDataGeneric *record = component->data())
            records.append(record);
    }
    return dataBoundingRect(records);
}

void WysiwygScene::endComponentEditing()
{
    for (WysiwygComponent *component : selectedComponents()) {
        if (component->isEditing())
            component->setEditing(false);
    }
}

// A flag and not a count: the first call with false ends the suspension. Updates skipped meanwhile
// are not made up for, so selectionChange has to be called afterwards.
void WysiwygScene::setSelectionUpdatesSuspended(bool suspended)
{
    m_selectionUpdatesSuspended = suspended;
}

void WysiwygScene::selectionChange(bool rebind)
{
    if (m_selectionUpdatesSuspended)
        return;
    // Comes first, because the offsets below are relative to it: an outline at (50, 40) in a
    // selection starting at (10, 10) gets (40, 30).
    m_selectionRect = selectionBoundingRect();
    const QList<WysiwygComponent *> selected = selectedComponents();
    const int n = selected.size();
    updateActionsState();
    for (WysiwygComponent *component : selected)
        component->setSelectionOffset(selectionOutlineInScene(component).topLeft() - m_selectionRect.topLeft());
    // Selected components rise above the others, unselected ones fall back to their index.
    for (WysiwygComponent *component : components())
        component->updateZValue();
    for (WysiwygComponent *component : selected) {
        component->setInMultipleSelection(n > 1);
        if (n > 1)
            component->setEditing(false);
    }
    for (WysiwygComponent *component : selected) {
        if (n > 1)
            component->hideHandles();
        else
            component->updateHandles();
        component->refresh();
    }
    // Sent once stacking, handles and editing state are settled, so listeners see the final state.
    // The geometry of a single component follows it.
    emit selectionChanged(selected, rebind);
    if (n == 1)
        reportComponentGeometry(selected.first());
    selectionReachesView(selected);
}

void WysiwygScene::selectionChange()
{
    selectionChange(true);
}

void WysiwygScene::action_selectAllComponents()
{
    // Each setSelected makes the scene report a change; suspended, a hundred components cost one
    // update instead of a hundred.
    m_selectionUpdatesSuspended = true;
    for (QGraphicsItem *item : items()) {
        if (item->type() == WysiwygComponent::Type && static_cast<WysiwygComponent *>(item)->isInteractive())
            item->setSelected(true);
    }
    m_selectionUpdatesSuspended = false;
    selectionChange(true);
}

void WysiwygScene::action_global_selectAll()
{
    // The selection in the scene changes only if redirectShortcut did not take the shortcut.
    if (!redirectShortcut(QKeySequence(QKeySequence::SelectAll)))
        action_selectAllComponents();
}
