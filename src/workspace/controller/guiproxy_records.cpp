/*
 * Carries record edits and creations from the controller to the undo stack and tells the rest of
 * the program through signals. Changes are pushed as commands first and announced afterwards, so
 * listeners see the state after the command ran. The selection and navigation methods delegate to
 * the current view panel and give an empty or false answer when there is none.
 */
#include "guiproxy.h"

#include "actiontoolbar.h"
#include "cardcollectionproxy.h"
#include "cardcollectionwidget.h"
#include "collectionwidget.h"
#include "dbcreaterecordscommand.h"
#include "dbtablefactory.h"
#include "dbupdaterecordscommand.h"
#include "dialogseam.h"
#include "undoframework.h"
#include "viewpanel.h"

#include <QAction>
#include <QTimer>

// True means that the command was pushed; false means only that there is no undo stack and nothing
// was changed.
bool GuiProxy::pushRecordsUpdate(const QList<DBRecordModification> &oldValues,
                                 const QList<DBRecordModification> &newValues, const QVector<DBRecordSnapshot> &records)
{
    if (!undoStack())
        return false;
    updateRecords(oldValues, newValues, records);
    return true;
}

void GuiProxy::updateRecords(const QList<DBRecordModification> &oldValues, const QList<DBRecordModification> &newValues,
                             const QVector<DBRecordSnapshot> &records)
{
    QUndoStack *stack = undoStack();
    if (!stack)
        return;
    // The stack takes ownership of the command and runs its redo at once, so the indexes checked
    // below are those left after the update.
    stack->push(new DBUpdateRecordsCommand(this, oldValues, newValues));
    bool rowGone = false;
    for (const DBRecordSnapshot &record : records)
        if (!record.index().isValid())
            rowGone = true;
    // One record without a valid index is enough to request the view again instead of emitting
    // recordsSaved. The request waits for the event loop, after the current call chain has
    // returned.
    if (rowGone) {
        QPointer<GuiProxy> self(this);
        QTimer::singleShot(0, this, [self]() {
            if (self)
                self->force_sendViewRequest();
        });
        return;
    }
    emit recordsSaved(records, true);
}

void GuiProxy::updateNewRecords(const QVector<DBRecordSnapshot> &records, bool b_select_object)
{
    QUndoStack *stack = undoStack();
    if (!stack || records.isEmpty())
        return;
    // One command covers all the records, with ids grouped by table: books 4, books 7 and authors
    // 2 become authors [2] and books [4, 7].
    QMap<QString, QList<qint64>> byTable;
    for (const DBRecordSnapshot &record : records)
        byTable[record.tableName()].append(record.id());
    stack->push(new DBCreateRecordsCommand(this, byTable));
    if (!b_select_object)
        return;
    // Only a single record that does not match the view causes the switch, and it comes before the
    // signal so that listeners run with the new view. Two or more records leave the view as it is.
    if (records.size() == 1 && !records.first().matchesView)
        goToWebImportView();
    emit recordsCreated(records);
}

void GuiProxy::notifyRecordsSaved(const QVector<DBRecordSnapshot> &records, bool reselect)
{
    emit recordsSaved(records, reselect);
}

void GuiProxy::emitRecordsSaved(const QVector<DBRecordSnapshot> &records, bool reselect)
{
    notifyRecordsSaved(records, reselect);
}

// Works only as a slot of a QAction whose data holds the table name; called directly, sender() is
// null and nothing happens.
void GuiProxy::execMenuCardCreation()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    createRecord(action->data().toString());
}

bool GuiProxy::createRecord(const QString &tableName)
{
    DBTableFactory *tables = tableFactory();
    if (!tables || !tables->table(tableName)) {
        DialogSeam::information(dialogParent(), QString(),
                                QStringLiteral("'") + tableName + QStringLiteral("' table object doesn't exists !"));
        return false;
    }
    if (!m_cardProxy)
        return false;
    m_cardProxy->createNewCard(DBRecordSnapshot(tableName, -1));
    return true;
}

void GuiProxy::updateCardFromSelection()
{
    ViewPanel *panel = currentViewPanelWidget();
    if (!panel)
        return;
    if (m_actionToolBar)
        m_actionToolBar->updateButtons();
    // A card is refreshed only if it is already visible, so selecting a record never opens one
    // here.
    if (panel->hasSelection() && !panel->hasMultipleSelection() && m_cardProxy && m_cardProxy->isCardVisible()) {
        const QVector<DBRecordSnapshot> records = selectedRecords();
        if (records.size() == 1)
            m_cardProxy->showCard(records.first());
    }
}

void GuiProxy::onSelectionChanged()
{
    ViewPanel *panel = currentViewPanelWidget();
    emit selectionChanged(panel ? panel->hasSelection() : false);
}

QVector<DBRecordSnapshot> GuiProxy::selectedRecords() const
{
    ViewPanel *panel = currentViewPanelWidget();
    return panel ? panel->selectedRecords() : QVector<DBRecordSnapshot>();
}

void GuiProxy::selectedRecords(QVector<DBRecordSnapshot> &records) const
{
    records = selectedRecords();
}

bool GuiProxy::goToNextItem()
{
    ViewPanel *panel = currentViewPanelWidget();
    return panel ? panel->goToNextItem() : false;
}

bool GuiProxy::goToPreviousItem()
{
    ViewPanel *panel = currentViewPanelWidget();
    return panel ? panel->goToPreviousItem() : false;
}

bool GuiProxy::canGoToNextItem() const
{
    ViewPanel *panel = currentViewPanelWidget();
    return panel ? panel->hasNextItem() : false;
}

bool GuiProxy::canGoToPreviousItem() const
{
    ViewPanel *panel = currentViewPanelWidget();
    return panel ? panel->hasPreviousItem() : false;
}
