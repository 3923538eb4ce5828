// The editing side of the record card: edit mode, the modified flag, the question before
// edits are lost, saving through the undo stack and creating a record.
#include "cardcollectionwidget.h"

#include "cardcollectiontoolbar.h"
#include "cardcontrollerinterface.h"
#include "commonfieldwidget.h"
#include "dbfactory.h"
#include "dbrecordmodification.h"
#include "dbsearchcontext.h"
#include "dialogseam.h"
#include "fieldtabwidget.h"
#include "masklayoutfactory.h"

#include <QMap>
#include <QStackedWidget>

void CardCollectionWidget::setModified(bool modified)
{
    if (m_loading)
        return;
    m_modified = modified;
    refreshControls();
}

void CardCollectionWidget::setEditMode(bool edit)
{
    bool stop = false;
    bool saved = false;
    if (m_modified) {
        saved = confirmSave(&stop);
        if (stop)
            return;
        // Leaving edit mode without saving drops the edits from the editors too.
        if (!saved && !edit)
            loadRecord(m_record);
    }
    m_editMode = edit;
    m_context.editMode = edit;
    for (CommonFieldWidget *field : findChildren<CommonFieldWidget *>()) {
        field->setEditMode(edit);
        field->update();
    }
    refreshControls();
    setAttribute(Qt::WA_MacAlwaysShowToolWindow, edit);
    if (saved)
        loadRecord(m_record);
}

bool CardCollectionWidget::confirmSave(bool *stop)
{
    if (stop)
        *stop = false;
    bool result = false;
    // Outside edit mode nothing can be saved, so asking would only keep the card from moving.
    if (m_modified && m_editMode) {
        const QMessageBox::StandardButton answer = DialogSeam::question(
            this, QString(), tr("Do you want to save changes ?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::No) {
            const bool ok = saveCard(SaveNotice::Quiet, SaveMode::Update);
            result = true;
            if (stop)
                *stop = !ok;
        }
    }
    if (!result)
        m_modified = false;
    return result;
}

bool CardCollectionWidget::saveCard(SaveNotice notice, SaveMode mode)
{
    if (!m_editMode)
        return false;
    DBRecordSnapshot edited = m_record;
    QStringList columns;
    if (!collectValues(edited, columns))
        return false;
    // A record that never reached the database can only be inserted: an update would
    // match no row.
    const bool done =
        mode == SaveMode::Insert || m_record.id() < 0 ? insertRecord(edited, notice) : updateRecord(edited, columns);
    if (!done) {
        m_modified = true;
        refreshControls();
        return false;
    }
    m_creationMode = false;
    return true;
}

bool CardCollectionWidget::collectValues(DBRecordSnapshot &edited, QStringList &columns)
{
    QMap<QString, QString> tabTexts;
    for (int i = 0; i < m_pages->count(); ++i) {
        for (CommonFieldWidget *field : m_pages->widget(i)->findChildren<CommonFieldWidget *>()) {
            if (!m_creationMode) {
                field->setValid(true);
                if (!field->validate()) {
                    showFace(i);
                    setFocus(Qt::OtherFocusReason);
                    raise();
                    field->setValid(false);
                    return false;
                }
            }
            field->commitEdits();
            if (auto *tabs = qobject_cast<FieldTabWidget *>(field)) {
                const QMap<QString, QString> texts = tabs->textValues();
                for (auto it = texts.cbegin(); it != texts.cend(); ++it)
                    tabTexts.insert(it.key(), it.value());
            } else {
                field->saveValue(edited, columns);
            }
        }
    }
    for (auto it = tabTexts.cbegin(); it != tabTexts.cend(); ++it) {
        const QString column = QStringLiteral("reserved_text_tab_") + it.key();
        edited.setValue(column, QVariant(it.value()));
        columns.append(column);
    }
    return true;
}

void CardCollectionWidget::setMatchesView(DBRecordSnapshot &record) const
{
    const DBSearchContext *request = m_guiProxy ? m_guiProxy->currentSearchContext() : nullptr;
    record.matchesView = request && request->matchesRecord(m_guiProxy->tableFactory(), record);
}

bool CardCollectionWidget::insertRecord(DBRecordSnapshot &edited, SaveNotice notice)
{
    DBFactory *factory = m_guiProxy ? m_guiProxy->dbFactory() : nullptr;
    if (!factory)
        return false;
    setMatchesView(edited);
    QVector<DBRecordSnapshot> records{edited};
    QString error;
    if (!factory->insertNewRecords(records, &error)) {
        showError(tr("The record could not be stored:\n%1").arg(error));
        return false;
    }
    setModified(false);
    // The row is stored even when the database refuses its creation command (which says so):
    // the card keeps it, so that a later save updates it instead of inserting another.
    m_guiProxy->updateNewRecords(records, notice == SaveNotice::Notify);
    m_record = records.first();
    return true;
}

bool CardCollectionWidget::updateRecord(DBRecordSnapshot &edited, const QStringList &columns)
{
    QVector<DBRecordSnapshot> before{m_record};
    QList<DBRecordModification> oldValues;
    buildRecordModifications(oldValues, RecordModificationMode::RowPerRecord, before, columns);
    setMatchesView(edited);
    QVector<DBRecordSnapshot> after{edited};
    QList<DBRecordModification> newValues;
    buildRecordModifications(newValues, RecordModificationMode::SharedRow, after, columns);
    // Saved before the push: the views patch the row and select it again from inside it, and
    // a card still modified then would ask to save once more, and again, without end.
    setModified(false);
    // A refused update is told by its command, which then leaves the stack; the caller marks
    // the card modified again.
    if (!m_guiProxy->pushRecordsUpdate(oldValues, newValues, after))
        return false;
    // The write turned picture values into the column texts it stored.
    m_record = after.first();
    return true;
}

void CardCollectionWidget::createNewCard(const DBRecordSnapshot &record, int unused)
{
    Q_UNUSED(unused)
    bool stop = false;
    confirmSave(&stop);
    if (stop)
        return;
    MaskLayoutFactory *masks = m_guiProxy ? m_guiProxy->maskFactory() : nullptr;
    if (!masks || !masks->mask(record.tableName()))
        return;
    setEditMode(true);
    m_creationMode = true;
    setModified(false);
    m_record = DBRecordSnapshot(record.tableName());
    loadRecord(m_record);
    if (!saveCard(SaveNotice::Notify, SaveMode::Insert))
        return;
    // The selected row is the new record's only when it names the same record.
    QVector<DBRecordSnapshot> selected;
    m_guiProxy->selectedRecords(selected);
    if (selected.size() == 1 && selected.first().tableName() == m_record.tableName() &&
        selected.first().id() == m_record.id())
        m_record.index() = selected.first().index();
}

bool CardCollectionWidget::updateSizeAttachedFiles(bool notify)
{
    DBFactory *factory = m_guiProxy ? m_guiProxy->dbFactory() : nullptr;
    DBRecordSnapshot copy = m_record;
    if (!factory || copy.id() < 0)
        return false;
    const qint64 size = factory->attachedFilesSize(copy.tableName(), copy.id());
    QString error;
    if (!factory->writeAttachedFilesSize(copy.tableName(), copy.id(), size, &error)) {
        showError(tr("The size of the attached files could not be stored:\n%1").arg(error));
        return false;
    }
    copy.setInt64Value(reservedSizeAttachedFilesName(), size);
    if (notify) {
        copy.matchesView = true;
        m_guiProxy->emitRecordsSaved({copy}, false);
    }
    return true;
}
