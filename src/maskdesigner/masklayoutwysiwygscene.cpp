#include "masklayoutwysiwygscene.h"

#include "debuglog.h"
#include "maskdesignermime.h"
#include "masklayoutitemdata.h"
#include "wysidatacommon.h"
#include "wysimodulecommon.h"
#include "wysiwygcomponent.h"

#include <QDebug>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QMenu>
#include <QMimeData>

namespace
{

MaskLayoutItemData *sceneItemOf(const WysiwygComponent *component)
{
    auto *record = component ? qobject_cast<WysiDataCommon *>(component->data()) : nullptr;
    return record ? record->itemData() : nullptr;
}

} // namespace

MaskLayoutWysiwygScene::MaskLayoutWysiwygScene(QObject *parent, MaskDesignerInterface *designer)
    : WysiwygScene(parent), m_designer(designer)
{
    refreshUndoRedoActionTexts();
}

MaskDesignerInterface *MaskLayoutWysiwygScene::designer() const
{
    return m_designer;
}

WysiwygComponent *MaskLayoutWysiwygScene::componentForField(const QString &key) const
{
    const QList<WysiwygComponent *> all = components();
    for (WysiwygComponent *component : all) {
        const MaskLayoutItemData *item = sceneItemOf(component);
        if (item && item->identifier() == key)
            return component;
    }
    return nullptr;
}

void MaskLayoutWysiwygScene::removeComponent(WysiwygComponent *component)
{
    if (const MaskLayoutItemData *item = sceneItemOf(component)) {
        const QString key = item->identifier();
        qCDebug(tarviskDiagnostics).noquote() << QStringLiteral("removeComponent \"%1\"").arg(key);
        emit fieldRemovedFromWysiwygArea(key);
    }
    WysiwygScene::removeComponent(component);
}

void MaskLayoutWysiwygScene::undoRedoFinished()
{
    emit operationUndoRedoFinished();
}

void MaskLayoutWysiwygScene::buildContextMenu(QMenu *menu)
{
    const QList<WysiwygComponent *> selected = selectedComponents();
    // Only items the clipboard may carry can be cut, copied and duplicated; fields never.
    bool duplicable = true;
    for (WysiwygComponent *component : selected) {
        const MaskLayoutItemData *item =
            qobject_cast<WysiModuleCommon *>(component->module()) ? sceneItemOf(component) : nullptr;
        if (!item || !item->isDuplicable())
            duplicable = false;
    }
    if (selected.size() == 1 && selected.first()->module()) {
        selected.first()->module()->fillContextMenu(menu);
        menu->addSeparator();
    }
    if (selected.isEmpty()) {
        addNamedAction(menu, QStringLiteral("paste"));
    } else {
        addNamedAction(menu, QStringLiteral("delete"));
        menu->addSeparator();
        populateContextMenu(menu);
        menu->addSeparator();
        if (duplicable) {
            addNamedAction(menu, QStringLiteral("cut"));
            addNamedAction(menu, QStringLiteral("copy"));
        }
        addNamedAction(menu, QStringLiteral("paste"));
        if (duplicable)
            addNamedAction(menu, QStringLiteral("duplicate"));
        menu->addSeparator();
    }
    addNamedAction(menu, QStringLiteral("select_all"));
    addNamedAction(menu, QStringLiteral("unselect"));
}

void MaskLayoutWysiwygScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // The menu takes the release that would end the press's suspension of selection updates.
    if (selectionUpdatesSuspended()) {
        setSelectionUpdatesSuspended(false);
        selectionChange(true);
    }
    QMenu menu(event->widget());
    buildContextMenu(&menu);
    menu.exec(event->screenPos());
}

void MaskLayoutWysiwygScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    // Neither a component under the point nor the framework sees the drop: the window decides
    // whether the key is a listed field and places it.
    const QMimeData *mimeData = event->mimeData();
    const QString format = MaskDesignerMime::fieldKeyFormat();
    if (!mimeData || !mimeData->hasFormat(format)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit fieldDropped(QString::fromUtf8(mimeData->data(format)), event->scenePos());
}
