// The design scene's context menu, alignment, rotation and stacking of the selection.
#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwygmodulegeneric.h"
#include "wysiwygscene.h"

#include <QActionGroup>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QWidget>

#include <algorithm>

namespace
{
// The scene is the action's parent and so its owner; a menu showing the action can be destroyed
// without taking it along.
QAction *wysiArrangeAction(WysiwygScene *scene, const QString &text, const char *shortcut)
{
    auto *action = new QAction(text, scene);
    action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    return action;
}

// The key doubles as the validity test of alignObjects: a flag outside the six handled ones, such
// as the combined Qt::AlignCenter, gives an empty string and the alignment stops there.
QString wysiAlignKey(Qt::AlignmentFlag flag)
{
    switch (flag) {
    case Qt::AlignLeft:
        return QStringLiteral("align_left");
    case Qt::AlignHCenter:
        return QStringLiteral("align_center");
    case Qt::AlignRight:
        return QStringLiteral("align_right");
    case Qt::AlignTop:
        return QStringLiteral("align_top");
    case Qt::AlignVCenter:
        return QStringLiteral("align_middle");
    case Qt::AlignBottom:
        return QStringLiteral("align_bottom");
    default:
        return QString();
    }
}
} // namespace

// Both groups are built on the first call and kept in members, so later menus reuse the same
// actions instead of adding further ones with the same shortcuts.
void WysiwygScene::populateContextMenu(QMenu *menu)
{
    if (!m_zOrderActions) {
        m_zOrderActions = new QActionGroup(this);
        m_zOrderActions->setExclusive(false);
        QAction *action = wysiArrangeAction(this, tr("Set to Back Zindex"), "SHIFT+CTRL+B");
        connect(action, &QAction::triggered, this, &WysiwygScene::action_toBackZindex);
        m_zOrderActions->addAction(action);
        action = wysiArrangeAction(this, tr("Set to Front Zindex"), "SHIFT+CTRL+F");
        connect(action, &QAction::triggered, this, &WysiwygScene::action_toFrontZindex);
        m_zOrderActions->addAction(action);
        action = wysiArrangeAction(this, tr("backward Zindex"), "ALT+SHIFT+CTRL+B");
        connect(action, &QAction::triggered, this, &WysiwygScene::action_backwardZindex);
        m_zOrderActions->addAction(action);
        action = wysiArrangeAction(this, tr("forward Zindex"), "ALT+SHIFT+CTRL+F");
        connect(action, &QAction::triggered, this, &WysiwygScene::action_forwardZindex);
        m_zOrderActions->addAction(action);
    }
    if (!m_alignActions) {
        m_alignActions = new QActionGroup(this);
        m_alignActions->setExclusive(false);
        // Without a parent widget; the group, a child of the scene, takes it along.
        auto *submenu = new QMenu(tr("Align objects"));
        connect(m_alignActions, &QObject::destroyed, [submenu] { delete submenu; });
        // The group holds a single entry, the submenu's own action, so the addActions call below
        // shows the alignments as one cascading item. The align actions themselves sit in the
        // submenu, not in the group.
        m_alignActions->addAction(submenu->menuAction());
        struct Entry {
            const char *text;
            const char *shortcut;
            void (WysiwygScene::*slot)();
        };
        // QT_TR_NOOP only marks the texts for translation; tr() looks them up in the loop. The row
        // of null pointers stands for the separator between horizontal and vertical alignments.
        const Entry entries[] = {
            {QT_TR_NOOP("Align left"), "META+ALT+L", &WysiwygScene::action_alignLeft},
            {QT_TR_NOOP("Align center"), "META+ALT+C", &WysiwygScene::action_alignCenter},
            {QT_TR_NOOP("Align right"), "META+ALT+R", &WysiwygScene::action_alignRight},
            {nullptr, nullptr, nullptr},
            {QT_TR_NOOP("Align top"), "META+ALT+T", &WysiwygScene::action_alignTop},
            {QT_TR_NOOP("Align middle"), "META+ALT+M", &WysiwygScene::action_alignMiddle},
            {QT_TR_NOOP("Align bottom"), "META+ALT+B", &WysiwygScene::action_alignBottom},
        };
        for (const Entry &entry : entries) {
            if (!entry.text) {
                auto *separator = new QAction(this);
                separator->setSeparator(true);
                submenu->addAction(separator);
                continue;
            }
            QAction *action = wysiArrangeAction(this, tr(entry.text), entry.shortcut);
            connect(action, &QAction::triggered, this, entry.slot);
            submenu->addAction(action);
        }
    }
    menu->addSeparator();
    menu->addActions(m_zOrderActions->actions());
    menu->addSeparator();
    menu->addActions(m_alignActions->actions());
    updateActionsState();
}

void WysiwygScene::addNamedAction(QWidget *widget, const QString &name)
{
    // An unknown name gives null from value(), so the request is ignored and m_namedActions gains
    // no entry.
    if (QAction *action = m_namedActions.value(name); action && widget)
        widget->addAction(action);
}

void WysiwygScene::setActionEnabled(const QString &name, bool enabled)
{
    if (QAction *action = m_namedActions.value(name))
        action->setEnabled(enabled);
}

void WysiwygScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // The menu takes the release that would end the press's suspension of selection updates.
    if (m_selectionUpdatesSuspended) {
        m_selectionUpdatesSuspended = false;
        selectionChange(true);
    }
    // A menu on the stack is enough because exec() returns only after the menu has closed, and the
    // actions it showed belong to the scene.
    QMenu menu(event->widget());
    populateContextMenu(&menu);
    menu.exec(event->screenPos());
}

// Works in two passes: the first finds the common edges of the selection, the second moves each
// component to them by changing one coordinate. For x 10 with width 100 and x 200 with width 50
// the edges are 10 and 250 and the centre is 130, so AlignHCenter puts the components at 80 and
// 105.
void WysiwygScene::alignObjects(Qt::AlignmentFlag flag)
{
    const QString key = wysiAlignKey(flag);
    if (key.isEmpty())
        return;
    const QList<WysiwygComponent *> selected = selectedComponents();
    if (selected.isEmpty())
        return;
    qreal left = -1;
    qreal right = -1;
    qreal top = -1;
    qreal bottom = -1;
    // One component has nothing to line up with but the scene, so its extents stay at -1 here and
    // the fallbacks below fill them in.
    if (selected.size() > 1) {
        for (WysiwygComponent *component : selected) {
            const QPointF p = component->pos();
            const QRectF outline = component->outlineRect();
            left = left == -1 ? p.x() : qMin(left, p.x());
            right = right == -1 ? p.x() + outline.width() : qMax(right, p.x() + outline.width());
            top = top == -1 ? p.y() : qMin(top, p.y());
            bottom = bottom == -1 ? p.y() + outline.height() : qMax(bottom, p.y() + outline.height());
        }
    }
    if (left == -1)
        left = 0;
    if (top == -1)
        top = 0;
    // In a scene 1000 wide the right edge for a single component is 980, so one that is 100 wide
    // goes to x 880 with AlignRight.
    if (right == -1)
        right = sceneRect().width() - 20;
    if (bottom == -1)
        bottom = sceneRect().height() - 10;
    const qreal centreX = left + (right - left) * 0.5;
    const qreal centreY = top + (bottom - top) * 0.5;

    QList<WysiwygComponent *> moved;
    QList<WysiCompGeometricData> geometries;
    for (WysiwygComponent *component : selected) {
        WysiCompGeometricData geometry = component->geometry();
        const QRectF outline = component->outlineRect();
        const qreal w = outline.width();
        const qreal h = outline.height();
        QPoint pos = geometry.pos;
        switch (flag) {
        case Qt::AlignLeft:
            pos.setX(int(left));
            break;
        case Qt::AlignRight:
            pos.setX(int(right - w));
            break;
        case Qt::AlignHCenter:
            pos.setX(int(centreX - w * 0.5));
            break;
        case Qt::AlignTop:
            pos.setY(int(top));
            break;
        case Qt::AlignBottom:
            pos.setY(int(bottom - h));
            break;
        // Only Qt::AlignVCenter gets here, as wysiAlignKey has turned away the flags without a
        // case.
        default:
            pos.setY(int(centreY - h * 0.5));
            break;
        }
        // Components already in place are left out, and if that goes for the whole selection
        // nothing is committed. The lists moved and geometries must grow together, since they are
        // matched by index.
        if (pos == geometry.pos)
            continue;
        geometry.pos = pos;
        moved.append(component);
        geometries.append(geometry);
    }
    if (moved.isEmpty())
        return;
    commitGeometryChange(moved, key, geometries, true);
    selectionChange(false);
}

void WysiwygScene::action_alignLeft()
{
    alignObjects(Qt::AlignLeft);
}

void WysiwygScene::action_alignCenter()
{
    alignObjects(Qt::AlignHCenter);
}

void WysiwygScene::action_alignRight()
{
    alignObjects(Qt::AlignRight);
}

void WysiwygScene::action_alignTop()
{
    alignObjects(Qt::AlignTop);
}

void WysiwygScene::action_alignMiddle()
{
    alignObjects(Qt::AlignVCenter);
}

void WysiwygScene::action_alignBottom()
{
    alignObjects(Qt::AlignBottom);
}

// With whole-number angles the division drops the remainder, so a turn lands on a multiple of the
// step: from 50 with step 45 it computes 50 / 45 * 45 + 45, which is 90, and from 90 it gives 135.
void WysiwygScene::changeSelectionRotation(int step)
{
    QList<WysiwygComponent *> turned;
    QList<WysiCompGeometricData> geometries;
    // A step of zero would divide by zero below, so it turns nothing and only leads to
    // selectionChange.
    if (step != 0) {
        for (WysiwygComponent *component : selectedComponents()) {
            if (!component->module() || !component->module()->canRotate())
                continue;
            WysiCompGeometricData geometry = component->geometry();
            geometry.setRotation(geometry.rot / step * step + step);
            turned.append(component);
            geometries.append(geometry);
        }
    }
    if (!turned.isEmpty())
        commitGeometryChange(turned, QStringLiteral("rotation"), geometries, true);
    selectionChange(false);
}

void WysiwygScene::action_rotateClockwise()
{
    changeSelectionRotation(45);
}

void WysiwygScene::action_rotateAnticlockwise()
{
    changeSelectionRotation(-45);
}

// Renumbering spreads the indexes evenly as 0, zIndexStep, 2 * zIndexStep and so on, in the
// present stacking order. Without it the existing indexes stay and only updateZValue runs.
void WysiwygScene::updateComponentsZOrder(bool renumber)
{
    QList<WysiwygComponent *> all = components();
    if (renumber) {
        std::stable_sort(all.begin(), all.end(),
                         [](WysiwygComponent *a, WysiwygComponent *b) { return lessZIndex(a, b); });
        int z = 0;
        for (WysiwygComponent *component : qAsConst(all)) {
            // The record gets the same index as the live geometry. mouseReleaseEvent compares the
            // two, and a difference left here would look like a drag that has to be committed.
            component->m_geometry.z = z;
            if (WysiwygDataGeneric *record = component->data())
                record->geometry.z = z;
            z += zIndexStep;
        }
    }
    for (WysiwygComponent *component : qAsConst(all))
        component->updateZValue();
}

// Components that are not interactive do not count; if there is no interactive one, the start
// value 999999999 comes back.
int WysiwygScene::minimumZIndex() const
{
    int minimum = 999999999;
    for (WysiwygComponent *component : qAsConst(m_components)) {
        if (component->isInteractive())
            minimum = qMin(minimum, component->geometry().z);
    }
    return minimum;
}

// Moves the selection as a block to the index of the nearest unselected component at or beyond
// delta, then gives the displaced components the indexes that became free. With A, B, C and D at
// 0, 10, 20 and 30, A selected and delta 30, A goes to 30, D to 20, C to 10 and B to 0, so the
// others keep their order.
void WysiwygScene::shiftSelectionZIndex(int delta)
{
    // Index -> taken.
    QMap<int, bool> indexes;
    QList<WysiwygComponent *> selected;
    QList<WysiwygComponent *> others;
    for (WysiwygComponent *component : components()) {
        // Each index in use starts as free, the selection's own included, since those are the ones
        // displaced components can move into.
        indexes.insert(component->geometry().z, false);
        (component->isSelected() ? selected : others).append(component);
    }
    if (selected.isEmpty() || others.isEmpty() || delta == 0)
        return;
    const bool forward = delta > 0;
    const auto less = [](WysiwygComponent *a, WysiwygComponent *b) { return lessZIndex(a, b); };
    const auto greater = [](WysiwygComponent *a, WysiwygComponent *b) { return greaterZIndex(a, b); };
    std::stable_sort(selected.begin(), selected.end(), less);
    if (forward)
        std::stable_sort(others.begin(), others.end(), less);
    else
        std::stable_sort(others.begin(), others.end(), greater);
    // The leading component is measured, the topmost going forward and the lowest going backward.
    // The rest of the selection shifts by the same delta, which keeps the gaps within it.
    const int reference = (forward ? selected.last() : selected.first())->geometry().z;
    const int target = reference + delta;
    bool found = false;
    for (WysiwygComponent *other : qAsConst(others)) {
        const int z = other->geometry().z;
        if (forward ? z >= target : z <= target) {
            // The distance is corrected to an index really in use: with the reference at 0, delta
            // 10 and the next other component at 25, the selection moves by 25.
            delta = z - reference;
            found = true;
            break;
        }
    }
    if (!found)
        return;
    // The search ran from the nearest component to the farthest; now the farthest must choose
    // first. In the example with A to D, starting at B would leave B and C in place and drop D to
    // 0, below both.
    std::reverse(others.begin(), others.end());

    QList<WysiwygComponent *> changed;
    QList<WysiCompGeometricData> geometries;
    for (WysiwygComponent *component : qAsConst(selected)) {
        WysiCompGeometricData geometry = component->geometry();
        geometry.z += delta;
        indexes[geometry.z] = true;
        changed.append(component);
        geometries.append(geometry);
    }
    for (WysiwygComponent *component : qAsConst(others)) {
        const int z = component->geometry().z;
        // An index the selection has not claimed stays with its component. Marking it as taken
        // makes a second component with the same index look for another one.
        if (!indexes.value(z)) {
            indexes[z] = true;
            continue;
        }
        int freeIndex = 0;
        bool hasFree = false;
        for (auto it = indexes.constBegin(); it != indexes.constEnd(); ++it) {
            if (it.value())
                continue;
            // Forward takes the greatest free index, backward the least.
            if (!hasFree || forward)
                freeIndex = it.key();
            hasFree = true;
            if (!forward)
                break;
        }
        indexes[freeIndex] = true;
        WysiCompGeometricData geometry = component->geometry();
        geometry.z = freeIndex;
        changed.append(component);
        geometries.append(geometry);
    }
    if (!changed.isEmpty())
        commitGeometryChange(changed, QStringLiteral("z_index"), geometries, false);
}

void WysiwygScene::action_forwardZindex()
{
    shiftSelectionZIndex(zIndexStep);
}

void WysiwygScene::action_backwardZindex()
{
    shiftSelectionZIndex(-zIndexStep);
}

void WysiwygScene::action_toFrontZindex()
{
    const QList<WysiwygComponent *> selected = selectedComponents();
    if (selected.isEmpty())
        return;
    int highest = selected.first()->geometry().z;
    for (WysiwygComponent *component : selected)
        highest = qMax(highest, component->geometry().z);
    // Measuring from the topmost selected component makes the maximum index the target in
    // shiftSelectionZIndex. If a selected component already holds the maximum, delta is zero and
    // nothing moves.
    shiftSelectionZIndex(maximumZIndex() - highest);
}

void WysiwygScene::action_toBackZindex()
{
    const QList<WysiwygComponent *> selected = selectedComponents();
    if (selected.isEmpty())
        return;
    int lowest = selected.first()->geometry().z;
    for (WysiwygComponent *component : selected)
        lowest = qMin(lowest, component->geometry().z);
    shiftSelectionZIndex(minimumZIndex() - lowest);
}
