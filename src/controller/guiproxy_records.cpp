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

bool GuiProxy::pushRecordCommand(QUndoCommand *command)
{
    QUndoStack *stack = undoStack();
    if (!stack) {
        delete command;
        return false;
    }
    // A command whose first run the database refused makes itself obsolete: the stack then
    // drops it instead of adding it.
    const int before = stack->index();
    stack->push(command);
    return stack->index() == before + 1;
}

bool GuiProxy::pushRecordsUpdate(const QList<DBRecordModification> &oldValues,
                                 const QList<DBRecordModification> &newValues, const QVector<DBRecordSnapshot> &records)
{
    return updateRecords(oldValues, newValues, records);
}

bool GuiProxy::updateRecords(const QList<DBRecordModification> &oldValues, const QList<DBRecordModification> &newValues,
                             const QVector<DBRecordSnapshot> &records)
{
    // A refused update leaves the views with the values the database still holds.
    if (!pushRecordCommand(new DBUpdateRecordsCommand(this, oldValues, newValues)))
        return false;
    bool rowGone = false;
    for (const DBRecordSnapshot &record : records)
        if (!record.index().isValid())
            rowGone = true;
    if (rowGone) {
        QPointer<GuiProxy> self(this);
        QTimer::singleShot(0, this, [self]() {
            if (self)
                self->force_sendViewRequest();
        });
        return true;
    }
    emit recordsSaved(records, true);
    return true;
}

bool GuiProxy::updateNewRecords(const QVector<DBRecordSnapshot> &records, bool b_select_object)
{
    if (!undoStack() || records.isEmpty())
        return false;
    QMap<QString, QList<qint64>> byTable;
    // Rows the insert left out of the trash need no UPDATE at the push; copies of stored
    // records carry their flag, which the push clears as before.
    bool outOfTrash = true;
    for (const DBRecordSnapshot &record : records) {
        byTable[record.tableName()].append(record.id());
        outOfTrash = outOfTrash && record.insertedOutOfTrash;
    }
    if (!pushRecordCommand(new DBCreateRecordsCommand(this, byTable, outOfTrash)))
        return false;
    if (!b_select_object)
        return true;
    if (records.size() == 1 && !records.first().matchesView)
        goToWebImportView();
    emit recordsCreated(records);
    return true;
}

void GuiProxy::notifyRecordsSaved(const QVector<DBRecordSnapshot> &records, bool reselect)
{
    emit recordsSaved(records, reselect);
}

void GuiProxy::emitRecordsSaved(const QVector<DBRecordSnapshot> &records, bool reselect)
{
    notifyRecordsSaved(records, reselect);
}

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
