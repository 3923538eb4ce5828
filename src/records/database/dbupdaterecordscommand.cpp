#include "dbupdaterecordscommand.h"

#include "cardcollectionproxyinterface.h"
#include "dialogseam.h"
#include "filesystemutil.h"
#include "recordcontrollerinterface.h"

#include <QCoreApplication>
#include <QSet>
#include <QUuid>

namespace
{

const QString beforeFolder = QStringLiteral("before/");
const QString afterFolder = QStringLiteral("after/");

} // namespace

DBUpdateRecordsCommand::DBUpdateRecordsCommand(RecordControllerInterface *guiProxy,
                                               const QList<DBRecordModification> &oldValues,
                                               const QList<DBRecordModification> &newValues)
    : DBUndoCommand(guiProxy), m_newValues(newValues), m_oldValues(oldValues)
{
    qint64 count = 0;
    for (const DBRecordModification &modification : oldValues)
        count += modification.ids.size();
    setText(QCoreApplication::translate("DBUndoCommand", "Update %1 item(s)").arg(count));
}

DBUpdateRecordsCommand::~DBUpdateRecordsCommand()
{
    // The stack drops its commands when it is cleared: their pictures go with them.
    if (!m_undoFolder.isEmpty())
        FileSystemUtil::removeFolder(m_undoFolder, true);
}

bool DBUpdateRecordsCommand::keep(const QString &subfolder)
{
    QString error;
    if (dbFactory()->keepPictures(m_undoFolder + subfolder, m_pictures, &error))
        return true;
    qWarning("%s", qPrintable(error));
    return false;
}

void DBUpdateRecordsCommand::restore(const QString &subfolder)
{
    if (subfolder == beforeFolder ? !m_beforeKept : !m_afterKept)
        return;
    QString error;
    if (!dbFactory()->restorePictures(m_undoFolder + subfolder, m_pictures, &error))
        DialogSeam::warning(
            nullptr, QCoreApplication::translate("DBUndoCommand", "Collection database"),
            QCoreApplication::translate("DBUndoCommand", "Some pictures could not be put back:\n%1").arg(error));
}

void DBUpdateRecordsCommand::updateCounters()
{
    if (tagListChange) {
        guiProxy()->updateTagListCounters();
        return;
    }
    QSet<QString> tables;
    for (const DBRecordModification &modification : qAsConst(m_oldValues))
        tables.insert(modification.table);
    QStringList names = tables.values();
    names.sort();
    guiProxy()->updateFilterCounters(names, false, true);
}

void DBUpdateRecordsCommand::redo()
{
    DBFactory *factory = dbFactory();
    if (!factory) {
        failed(QCoreApplication::translate("DBUndoCommand", "No collection is open."));
        return;
    }
    QString error;
    // The pictures are kept in the collection's folder: a refused save keeps none either.
    if (!factory->maySave(&error)) {
        failed(error);
        return;
    }
    if (m_firstRun) {
        m_pictures = factory->changingPictures(m_newValues);
        if (!m_pictures.isEmpty() && !factory->undoFolderPath().isEmpty()) {
            m_undoFolder =
                factory->undoFolderPath() + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('/');
            // Without the old pictures kept, the edit could not be undone.
            m_beforeKept = keep(beforeFolder);
            if (!m_beforeKept) {
                failed(QCoreApplication::translate("DBUndoCommand", "The pictures it replaces can't be kept."));
                return;
            }
        }
        if (!factory->writeRecordModifications(m_newValues, false, &error)) {
            failed(error);
            return;
        }
        m_afterKept = m_beforeKept && keep(afterFolder);
        // The snapshots the caller built the entries from live only as long as the push.
        for (DBRecordModification &modification : m_newValues)
            modification.snapshots.clear();
    } else {
        // The entries hold the column texts the first run wrote ("1", or empty for a
        // removed picture); the files come from the command's folder.
        if (!factory->writeRecordModifications(m_newValues, false, &error)) {
            failed(error);
            return;
        }
        restore(afterFolder);
    }
    updateCounters();
    if (!m_firstRun) {
        if (CardCollectionProxyInterface *card = cardProxy())
            card->setCardVisible(false);
        guiProxy()->sendViewRequest(true, QString());
    }
    m_firstRun = false;
}

void DBUpdateRecordsCommand::undo()
{
    DBFactory *factory = dbFactory();
    QString error;
    if (!factory || !factory->writeRecordModifications(m_oldValues, false, &error)) {
        failed(factory ? error : QCoreApplication::translate("DBUndoCommand", "No collection is open."));
        return;
    }
    restore(beforeFolder);
    updateCounters();
    if (CardCollectionProxyInterface *card = cardProxy())
        card->setCardVisible(false);
    guiProxy()->sendViewRequest(true, QString());
}
