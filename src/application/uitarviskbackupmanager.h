#ifndef UITARVISKBACKUPMANAGER_H
#define UITARVISKBACKUPMANAGER_H

#include "uibackupmanager.h"

class MainWindow;

// The backup dialog run on the open collection: it starts by itself, closes the collection
// before the worker touches its folder, replaces an existing backup without asking and reopens
// the collection at the end, whatever the outcome. A restore from a backup that would not open
// as a collection is refused before the collection is closed. After a successful restore the
// folder the restore replaced goes when it held the same collection (same "uuid"), and stays
// otherwise; it is removed in a thread of its own, under a hidden name, so that the window keeps
// answering and a stop midway leaves no half collection beside the restored one.
class UITarviskBackupManager : public UIBackupManager
{
    Q_OBJECT
public:
    UITarviskBackupManager(const QString &source, const QString &target, BackupManager::TaskFlags flags,
                           MainWindow *mainWindow, const QString &collectionPath);

protected:
    bool moveTargetAside() override;
    bool finishRestore(bool ok) override;

protected slots:
    void internal_requestUserConfirmation(const QString &question) override;

private:
    // Removes the folder the restore replaced off the window's thread, the progress bar
    // following; true when all of it went. The window stays answering meanwhile.
    bool removeReplacedCollection();

    MainWindow *m_mainWindow;
    QString m_collectionPath;
    // Whether the run closed the collection, which its end reopens.
    bool m_collectionClosed = false;
};

#endif // UITARVISKBACKUPMANAGER_H
