/*
 * Holds the steps that undoable record changes share: reaching the database through the GUI proxy,
 * reporting a refusal and moving records in or out of the trash. setInTrash() closes the cards of
 * trashed records, writes the flags and then recounts; a failure goes to failed() and skips the
 * recount.
 */
#include "dbundocommand.h"

#include "cardcollectionproxyinterface.h"
#include "dbfactory.h"
#include "dialogseam.h"
#include "recordcontrollerinterface.h"

#include <QCoreApplication>

DBUndoCommand::DBUndoCommand(RecordControllerInterface *guiProxy) : m_guiProxy(guiProxy) {}

DBFactory *DBUndoCommand::dbFactory() const
{
    return m_guiProxy ? m_guiProxy->dbFactory() : nullptr;
}

CardCollectionProxyInterface *DBUndoCommand::cardProxy() const
{
    return m_guiProxy ? m_guiProxy->cardCollectionProxy() : nullptr;
}

void DBUndoCommand::failed(const QString &errorText)
{
    // Both texts go into a single arg() call, so a "%2" inside the command's own text is not taken
    // for a placeholder.
    DialogSeam::warning(
        nullptr, QCoreApplication::translate("DBUndoCommand", "Collection database"),
        QCoreApplication::translate("DBUndoCommand", "\"%1\" could not be written to the collection database:\n%2")
            .arg(text(), errorText));
    setObsolete(true);
}

qint64 DBUndoCommand::idCount(const QMap<QString, QList<qint64>> &records)
{
    qint64 count = 0;
    // Two ids in one table and three in another give 5; an id listed twice counts twice.
    for (const QList<qint64> &ids : records)
        count += ids.size();
    return count;
}

bool DBUndoCommand::setInTrash(const QMap<QString, QList<qint64>> &records, bool inTrash, bool flagsHeld)
{
    DBFactory *factory = dbFactory();
    if (!factory) {
        failed(QCoreApplication::translate("DBUndoCommand", "No collection is open."));
        return false;
    }
    if (inTrash) {
        DBFactory::recordsTrashed = true;
        if (CardCollectionProxyInterface *card = cardProxy()) {
            for (auto it = records.cbegin(); it != records.cend(); ++it)
                card->closeCardOnRecordsRemoved(it.key(), it.value());
        }
    }
    QString error;
    // With flagsHeld the condition stops before setTrashFlags(), so nothing is written and control
    // goes on to the recount.
    if (!flagsHeld && !factory->setTrashFlags(records, inTrash, &error)) {
        failed(error);
        return false;
    }
    // The proxy is not null here, since dbFactory() would have returned null and ended the method
    // above.
    m_guiProxy->updateFilterCounters(records.keys(), false, false);
    return true;
}
