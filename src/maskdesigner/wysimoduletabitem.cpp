/*
 * Lets the user edit a tab item's tabs directly on the designer page. Presses and hovers are
 * tested against rectangles that the item computes from the current tab and the rendering context.
 * A press either changes the current tab, which is view state, or hands an edit to commitTabEdit,
 * which applies it to a clone of the record and commits the clone's XML through the scene.
 */
#include "wysimoduletabitem.h"

#include "dbfactory.h"
#include "maskdesignerinterface.h"
#include "masklayouttabitemdata.h"
#include "newtabdialog.h"
#include "wysidatacommon.h"
#include "wysiwygcomponent.h"
#include "wysiwygscene.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QUndoStack>

#include <memory>

namespace
{

// Hit tests take the event's point rounded to whole pixels, as the tabs are laid out.
QPointF tabItemPoint(const QGraphicsSceneMouseEvent *event)
{
    // A point at (10.6, 4.4) is tested as (11, 4).
    return QPointF(qRound(event->pos().x()), qRound(event->pos().y()));
}

} // namespace

WysiModuleTabItem::WysiModuleTabItem() = default;

int WysiModuleTabItem::currentTab() const
{
    return m_currentTab;
}

MaskLayoutTabItemData *WysiModuleTabItem::tabItem() const
{
    return qobject_cast<MaskLayoutTabItemData *>(itemData());
}

void WysiModuleTabItem::dataUpdated(const QString &)
{
    const MaskLayoutTabItemData *tabs = tabItem();
    if (!tabs)
        return;
    // With three tabs an index of 5 becomes 2. Without tabs the inner minimum is -1 and the result
    // 0, so an index of 0 does not prove that a tab exists.
    m_currentTab = qMax(0, qMin(m_currentTab, tabs->tabs().size() - 1));
}

// Once this has answered true, the mouse handlers use component() and tabItem() without a null
// check.
bool WysiModuleTabItem::editable() const
{
    const WysiwygComponent *c = component();
    return c && c->isSelected() && !c->isMultiSelected() && tabItem();
}

bool WysiModuleTabItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The buttons are drawn for the one selected component only, and only what is drawn takes a click.
    if (!editable())
        return false;
    const MaskLayoutTabItemData *tabs = tabItem();
    ItemRendererContext *context = rendererContext();
    const QPointF p = tabItemPoint(event);
    const int count = tabs->tabs().size();
    const int current = m_currentTab;

    // Tested ahead of the tab bar's height check, so the button takes the press wherever in the
    // content rectangle the item places it.
    if (tabs->removeTabButtonRect(contentRect(), true).contains(p) && current >= 0 && current < count) {
        return commitTabEdit(tr("Remove a tab"), [current](MaskLayoutTabItemData &item) {
            item.tabs().remove(current);
            // Removing the last of three tabs shows min(2, 1) = 1; removing the first keeps 0, now
            // the tab that followed it. Removing the only tab answers -1, which the range test
            // above keeps out of remove().
            return qMin(current, item.tabs().size() - 1);
        });
    }
    if (p.y() > tabs->tabBarHeight())
        return false;
    for (int i = 0; i < count; ++i) {
        if (!tabs->tabRect(i, current, true, context).contains(p))
            continue;
        if (i != current) {
            // Showing another tab is no edit of the mask.
            m_currentTab = i;
            component()->update();
            return true;
        }
        // The left arrow on tab 0 would give -1 too, which counts as no move.
        int other = -1;
        if (tabs->moveLeftButtonRect(i, current, true, context).contains(p))
            other = i - 1;
        else if (tabs->moveRightButtonRect(i, current, true, context).contains(p))
            other = i + 1;
        if (other >= 0) {
            return commitTabEdit(tr("Move a tab"), [i, other](MaskLayoutTabItemData &item) {
                std::swap(item.tabs()[i], item.tabs()[other]);
                // The moved tab stays the shown one.
                return other;
            });
        }
    }
    if (!tabs->addTabButtonRect(current, true, context).contains(p))
        return false;
    QString type, title, code;
    askNewTab(&type, &title, &code);
    // The dialog runs an event loop of its own, so the selection may have changed by the time it
    // closes; an empty type means that there is nothing to add.
    if (type.isEmpty() || !editable())
        return false;
    // Capturing by reference works because commitTabEdit runs the function before it returns.
    return commitTabEdit(tr("Add a tab"), [&](MaskLayoutTabItemData &item) {
        item.addTab(title, type, code);
        return item.tabs().size() - 1;
    });
}

// The cursor tells what a press would do: horizontal arrows over the move buttons, a hand over the
// remove and add buttons and over the other tabs. The rest of the current tab is no hit, as a
// press there changes nothing.
bool WysiModuleTabItem::hoverMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!editable())
        return false;
    const MaskLayoutTabItemData *tabs = tabItem();
    ItemRendererContext *context = rendererContext();
    const QPointF p = tabItemPoint(event);
    const int current = m_currentTab;
    bool hit = true;
    Qt::CursorShape shape = Qt::PointingHandCursor;
    if (tabs->moveLeftButtonRect(current, current, true, context).contains(p) ||
        tabs->moveRightButtonRect(current, current, true, context).contains(p)) {
        shape = Qt::SizeHorCursor;
    } else if (!tabs->removeTabButtonRect(contentRect(), true).contains(p) &&
               !tabs->addTabButtonRect(current, true, context).contains(p)) {
        hit = false;
        for (int i = 0; i < tabs->tabs().size() && !hit; ++i)
            hit = i != current && tabs->tabRect(i, current, true, context).contains(p);
    }
    WysiwygComponent *c = component();
    // Without the reset below, the last hand or arrow shape would stay on the component.
    if (hit)
        c->setCursor(shape);
    else if (WysiwygScene *scene = c->wysiwygScene())
        c->setCursor(scene->moveCursor());
    return hit;
}

void WysiModuleTabItem::paintContent(QPainter *painter)
{
    const MaskLayoutTabItemData *tabs = tabItem();
    if (!tabs)
        return;
    const QRect rect = contentRect();
    const WysiwygComponent *c = component();
    // The same condition as editable(), the tab item being known here. The two must change
    // together, or buttons would be drawn that take no click.
    const bool withButtons = c && c->isSelected() && !c->isMultiSelected();
    painter->setClipRect(rect);
    // The hit tests pass the same current tab and context; different arguments here could draw the
    // buttons away from where they are clicked.
    tabs->paintTabs(painter, rect, m_currentTab, withButtons, rendererContext());
    painter->setClipping(false);
}

QStringList WysiModuleTabItem::inspectorSheetNames() const
{
    return {QStringLiteral("InspectorTabItemGeneral"), QStringLiteral("InspectorGeometry")};
}

QString WysiModuleTabItem::inspectorTitle() const
{
    return tr("Color zone properties");
}

void WysiModuleTabItem::askNewTab(QString *type, QString *title, QString *code)
{
    // Cleared first, so that a missing designer leaves all three empty just as a cancelled dialog
    // does.
    type->clear();
    title->clear();
    code->clear();
    MaskDesignerInterface *window = designer();
    if (!window)
        return;
    // Every code in use now, the fields' too: a text tab's code must clash with none of them.
    NewTabDialog dialog(window->usedFieldCodes(), window->collection(), QApplication::activeWindow());
    dialog.setWindowTitle(QCoreApplication::translate("MaskLayoutWysiwygWidget", "Add a tab field"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    *type = dialog.tabType();
    *title = dialog.tabTitle();
    if (dialog.isTextFieldType())
        *code = DBFactory::normalizeSqlName(*title);
}

bool WysiModuleTabItem::commitTabEdit(const QString &text, const std::function<int(MaskLayoutTabItemData &)> &edit)
{
    WysiwygComponent *c = component();
    WysiwygScene *scene = c ? c->wysiwygScene() : nullptr;
    if (!scene || !data())
        return false;
    // From the committed record: the working copy belongs to the inspector's bindings and may
    // lag behind an undo.
    std::unique_ptr<XmlObjectMapping> copy(data()->clone());
    auto *record = qobject_cast<WysiDataCommon *>(copy.get());
    auto *tabs = record ? qobject_cast<MaskLayoutTabItemData *>(record->itemData()) : nullptr;
    if (!tabs)
        return false;
    // Set before the commit, so that whatever the commit triggers already finds the index meant
    // for the new tabs.
    m_currentTab = edit(*tabs);
    // A macro of its own, so that the next edit of the same component never merges into this step.
    QUndoStack *stack = scene->undoStack();
    stack->beginMacro(text);
    // The scene gets the copy's XML; the copy itself is deleted on return.
    scene->commitPropertyChange({c}, {record->toXml(QStringLiteral("dump"), true, false)});
    stack->endMacro();
    // The inspector takes the new record into the working copy and binds it again.
    scene->selectionChange(true);
    return true;
}
