/*
 * Places the eight resize handles and the side buttons of a selected component, and works out the
 * geometry that restores its proportion. Handles are built on first need, then hidden and reused
 * until deleteHandles. updateHandles hides everything before it decides what to show, so it can be
 * called again after a change of selection, geometry or editing state. applyKeepRatio hands its
 * result to the scene and leaves the live geometry alone.
 */
#include "wysiwygcomponent.h"

#include "wysiwygcomponentbutton.h"
#include "wysiwygcomponentsceneinterface.h"
#include "wysiwygdatageneric.h"
#include "wysiwyghandleitem.h"
#include "wysiwygmodulegeneric.h"

#include <cmath>

namespace
{

// Per handle: the step outside the outline at its point (times 8), the step back over the
// border when the component is large enough (times 4), and the lift of the corners above the edges.
const QPointF handleOutsideStep[8] = {{-1, -1}, {-0.5, -1}, {0, -1}, {0, -0.5}, {0, 0}, {-0.5, 0}, {-1, 0}, {-1, -0.5}};
const QPointF handleInwardStep[8] = {{1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
const int handleLift[8] = {2, 0, 2, 0, 2, 0, 2, 0};

// The outline vertex that stays in place when a keep-ratio resize ends at a handle.
const int keepRatioFixedVertex[8] = {2, 3, 3, 0, 0, 0, 1, 1};

} // namespace

void WysiwygComponent::updateHandles()
{
    if (!m_interactive)
        return;
    // Hiding comes first because the returns below rely on it: a component that is not the only
    // one selected ends with nothing shown, and one being edited with its buttons alone.
    hideHandles();
    if (!isSingleSelected())
        return;

    const QRectF outlineBox = outlineRect();
    int offset = 5;
    // The buttons form a column 10 units right of the outline box; at a height of 25 they start 5,
    // 33 and 61 units below its top.
    for (WysiwygComponentButton *button : qAsConst(m_componentButtons)) {
        button->setPos(int(outlineBox.x() + outlineBox.width() + 10) + m_geometry.pos.x(),
                       int(offset + outlineBox.y()) + m_geometry.pos.y());
        button->show();
        offset = int(button->rect().height() + 3 + offset);
    }
    if (m_editing)
        return;

    if (m_resizeHandles.isEmpty()) {
        for (int k = 0; k < 8; ++k)
            m_resizeHandles.append(new WysiwygHandleItem(scene(), this, k));
    }
    QPointF corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = mapToScene(m_outline.value(i));
    const QPointF points[8] = {corners[0], (corners[0] + corners[1]) / 2, corners[1], (corners[1] + corners[2]) / 2,
                               corners[2], (corners[2] + corners[3]) / 2, corners[3], (corners[3] + corners[0]) / 2};
    const bool straddle = m_geometry.size.width() > 7 && m_geometry.size.height() > 7;
    for (int k = 0; k < m_resizeHandles.size() && k < 8; ++k) {
        WysiwygHandleItem *handle = m_resizeHandles.at(k);
        QPointF p = points[k] + 8 * handleOutsideStep[k];
        // Both steps together put a handle 4 units left of and above its point: handle 2 gets (0,
        // -8) + (-4, 4). At 7 units or less in either direction the handles stay outside the
        // border.
        if (straddle)
            p += 4 * handleInwardStep[k];
        handle->updateCursor();
        handle->setPos(p);
        handle->setZValue(zValue() + 1 + handleLift[k]);
        handle->show();
    }
}

void WysiwygComponent::hideHandles()
{
    for (WysiwygHandleItem *handle : qAsConst(m_resizeHandles))
        handle->setVisible(false);
    hideButtons();
}

void WysiwygComponent::hideButtons()
{
    for (WysiwygComponentButton *button : qAsConst(m_componentButtons))
        button->setVisible(false);
}

void WysiwygComponent::updateHandlesRotationMode()
{
    WysiwygComponentSceneInterface *scene = designScene();
    if (!scene || !m_module || !m_module->canRotate())
        return;
    const bool on = scene->isControlHeld();
    for (WysiwygHandleItem *handle : qAsConst(m_resizeHandles)) {
        if (handle->rotationMode() == on)
            continue;
        handle->setRotationMode(on);
        handle->updateCursor();
        handle->update();
    }
}

int WysiwygComponent::activeHandleIndex() const
{
    for (int i = 0; i < m_resizeHandles.size(); ++i) {
        if (m_resizeHandles.at(i)->isDragging())
            return i;
    }
    return -1;
}

WysiCompGeometricData WysiwygComponent::keepRatioGeometry(int handle) const
{
    WysiwygDataGeneric *record = data();
    if (!m_geometry.kp_ratio || !record)
        return WysiCompGeometricData();
    if (handle < 0)
        handle = activeHandleIndex();
    // Without a handle the top-left corner stays where it is.
    const int vertex = (handle >= 0 && handle < 8) ? keepRatioFixedVertex[handle] : 0;

    const int margin = m_module->aspectRatioMargin(record);
    QSize reference = m_module->aspectRatioSize(record);
    // The stored size is fitted, not the live one. With a margin of 10, a stored 320 x 120 and a
    // reference of 200 x 100, the inner 300 x 100 takes 200 x 100 and the new size is 220 x 120.
    WysiCompGeometricData geometry(record->geometry);
    reference.scale(geometry.size.width() - 2 * margin, geometry.size.height() - 2 * margin, Qt::KeepAspectRatio);
    QSize newSize = reference + QSize(2 * margin, 2 * margin);
    // The minimum is applied last and per dimension, so it outranks the proportion.
    newSize = newSize.expandedTo(m_minimumSize);

    QTransform transform;
    const QPolygonF outline = rotationTransform(transform, QSizeF(newSize), geometry.rot);
    // A new size moves the outline's vertices, so the position is shifted back by what the fixed
    // one moved. Without rotation, going from 320 to 220 wide with handle 0 moves vertex 2 by -100
    // in x, and the position gains 100. This needs m_outline to match the stored geometry.
    const QPointF moved = outline.value(vertex) - m_outline.value(vertex);
    geometry.pos -= QPoint(int(std::round(moved.x())), int(std::round(moved.y())));
    geometry.size = newSize;
    return geometry;
}

void WysiwygComponent::applyKeepRatio(int handle)
{
    WysiwygComponentSceneInterface *scene = designScene();
    if (!m_geometry.kp_ratio || !scene)
        return;
    scene->commitResize(this, keepRatioGeometry(handle), false);
}

void WysiwygComponent::deleteHandles()
{
    qDeleteAll(m_resizeHandles);
    // Cleared so that the next updateHandles builds a new set instead of touching deleted items.
    m_resizeHandles.clear();
}

void WysiwygComponent::setHandlesZValue(qreal z)
{
    for (WysiwygHandleItem *handle : qAsConst(m_resizeHandles))
        handle->setZValue(z);
}
