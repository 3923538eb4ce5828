// The design scene's copy, cut, paste, duplicate and delete.
#include "wysiwygclipboarddatageneric.h"
#include "wysiwygcomponent.h"
#include "wysiwygdatageneric.h"
#include "wysiwygscene.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>

// The actions must be in m_namedActions by now: connect() with a null sender only prints a
// warning, and the command would then do nothing. Duplicate is wired without a redirectShortcut
// check, unlike the other four.
void WysiwygScene::connectClipboardActions()
{
    connect(m_namedActions.value(QStringLiteral("cut")), &QAction::triggered, this, &WysiwygScene::action_cutSelection);
    connect(m_namedActions.value(QStringLiteral("copy")), &QAction::triggered, this, &WysiwygScene::action_global_Copy);
    connect(m_namedActions.value(QStringLiteral("paste")), &QAction::triggered, this,
            &WysiwygScene::action_global_Paste);
    connect(m_namedActions.value(QStringLiteral("delete")), &QAction::triggered, this,
            &WysiwygScene::action_global_Delete);
    connect(m_namedActions.value(QStringLiteral("duplicate")), &QAction::triggered, this,
            &WysiwygScene::action_duplicate);
}

void WysiwygScene::copySelectionToClipboard()
{
    WysiwygClipboardDataGeneric::copyToClipboard(selectedComponents(), QString(), QString(), QString());
}

void WysiwygScene::pasteFromClipboard()
{
    // sender() works here because the call runs inside the slot that the action triggered. The
    // undo text is therefore that of the action used, which is duplicate's own when coming through
    // duplicateSelection; without an action it is empty.
    auto *action = qobject_cast<QAction *>(sender());
    pasteComponents(action ? action->text() : QString(), QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard),
                    QString(), QString(), QString());
}

void WysiwygScene::duplicateSelection()
{
    // Without a selection the copy leaves the clipboard as it was: nothing to duplicate.
    if (selectedComponents().isEmpty())
        return;
    copySelectionToClipboard();
    pasteFromClipboard();
}

void WysiwygScene::pasteComponents(const QString &text, const QMimeData *mimeData, const QString &key,
                                   const QString &pathResources, const QString &keyPage)
{
    const QList<WysiwygDataGeneric *> records =
        WysiwygClipboardDataGeneric::componentsFromClipboard(mimeData, key, pathResources, keyPage);
    if (records.isEmpty())
        return;
    // Reached only when there is something to paste, so an unusable clipboard leaves both the
    // selection and the undo stack as they were.
    clearSelection();
    m_undoStack->beginMacro(text + QStringLiteral("(%1)").arg(records.size()));
    const QRectF area = workingArea();
    const qreal bottom = area.top() + area.height();
    // Each added component raises the maximum by one step.
    int z = maximumZIndex();
    QList<WysiwygComponent *> pasted;
    for (WysiwygDataGeneric *record : records) {
        z += zIndexStep;
        record->geometry.z = z;
        // Only a record that starts below the working area is pulled up. With bottom at 1000, y
        // 1500 and height 200 become y 800; a height of 1200 would give -200 and is held at 0.
        if (record->geometry.pos.y() > bottom) {
            const qreal y = bottom - record->geometry.size.height();
            record->geometry.pos.setY(y > 0 ? int(y) : 0);
        }
        if (WysiwygComponent *component = addComponent(record, QString(), nullptr, false))
            pasted.append(component);
    }
    m_undoStack->endMacro();
    // One selection update for the whole paste, as select-all does.
    m_selectionUpdatesSuspended = true;
    for (WysiwygComponent *component : qAsConst(pasted))
        component->setSelected(true);
    m_selectionUpdatesSuspended = false;
    selectionChange(true);
    // The list from componentsFromClipboard is freed here, so nothing may hold on to a record once
    // the paste is done.
    qDeleteAll(records);
}

void WysiwygScene::action_copySelection()
{
    copySelectionToClipboard();
}

void WysiwygScene::action_pasteSelection()
{
    pasteFromClipboard();
}

void WysiwygScene::action_duplicate()
{
    duplicateSelection();
}

// While a component is being edited, or when the inspector's sheet claims the key, the selection
// is not copied. Paste and delete follow the same pattern, whereas action_copySelection copies
// without asking.
void WysiwygScene::action_global_Copy()
{
    if (!redirectShortcut(QKeySequence(QKeySequence::Copy)))
        copySelectionToClipboard();
}

void WysiwygScene::action_global_Paste()
{
    if (!redirectShortcut(QKeySequence(QKeySequence::Paste)))
        pasteFromClipboard();
}

void WysiwygScene::action_global_Delete()
{
    if (!redirectShortcut(QKeySequence(QKeySequence::Delete)))
        action_removeSelectedComponents();
}

void WysiwygScene::action_cutSelection()
{
    if (redirectShortcut(QKeySequence(QKeySequence::Cut)))
        return;
    // Counted before the removal, so that beginMacro and endMacro are decided by the same number.
    // For several components the macro makes the cut one undo step.
    const int n = selectedComponents().size();
    if (n > 1)
        m_undoStack->beginMacro(tr("Cut (%1) elements").arg(n));
    copySelectionToClipboard();
    action_removeSelectedComponents();
    if (n > 1)
        m_undoStack->endMacro();
}
