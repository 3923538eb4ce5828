#include "uitarviskbackupmanager.h"

#include "collectionspace.h"
#include "collectionspacedata.h"
#include "folderremoval.h"
#include "mainwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace
{

// The folder's "uuid"; false when its "interface.xml" cannot be read.
bool readUuid(const QString &folder, QString *uuid)
{
    CollectionSpaceData data;
    if (!data.loadFromFile(QStringLiteral("%1/%2").arg(folder, QStringLiteral("interface.xml")),
                           QStringLiteral("collection"), nullptr))
        return false;
    *uuid = data.uuid();
    return true;
}

// A SQLite journal left with content below the folder once the collection is closed.
QString pendingJournal(const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    QDirIterator it(folder, {QStringLiteral("*-wal")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).size() > 0)
            return path;
    }
    return QString();
}

} // namespace

UITarviskBackupManager::UITarviskBackupManager(const QString &source, const QString &target,
                                               BackupManager::TaskFlags flags, MainWindow *mainWindow,
                                               const QString &collectionPath)
    : UIBackupManager(source, target, flags, mainWindow), m_mainWindow(mainWindow), m_collectionPath(collectionPath)
{
    const bool backup = flags.testFlag(BackupManager::Backup);
    if (!backup && !flags.testFlag(BackupManager::Restore))
        return;
    const QString folder = BackupManager::withoutTrailingSlash(backup ? target : source);
    // The whole path: the folder may be the default one, which the user did not pick.
    const QString link =
        QStringLiteral("<a href=\"%1\">%2</a>")
            .arg(QUrl::fromLocalFile(folder).toString().toHtmlEscaped(), QDir::cleanPath(folder).toHtmlEscaped());
    if (backup) {
        ui.lInformations->setText(tr("Saving backup wizard."));
        ui.lSmallInformations->setText(tr("Your collection is under saving in the %1 folder.").arg(link));
        ui.gbBackup->hide();
        ui.pbBackup->hide();
    } else {
        ui.lInformations->setText(tr("Restoring backup wizard."));
        ui.lSmallInformations->setText(tr("Your collection is under restoring from the %1 folder.").arg(link));
        ui.gbRestore->hide();
        ui.pbRestore->hide();
    }
    QPushButton *start = backup ? ui.pbBackup : ui.pbRestore;
    QTimer::singleShot(0, start, &QPushButton::click);
}

bool UITarviskBackupManager::moveTargetAside()
{
    // A backup that would not open as a collection replaces nothing: the open one stays open.
    if (worker()->flags().testFlag(BackupManager::Restore)) {
        QString unusable;
        if (!CollectionSpace::checkCollectionFolder(BackupManager::withoutTrailingSlash(worker()->source()),
                                                    &unusable)) {
            log(QStringLiteral("Error: the backup does not open as a collection: %1").arg(unusable));
            return false;
        }
    }
    // The collection's database is closed before its folder is read or replaced. The journals
    // are not copied, so a close that could not write its journal into the database (another
    // connection still reading) stops the run rather than save or replace a database without
    // its last changes.
    const QString folder = m_mainWindow->space() ? m_mainWindow->space()->folderPath() : QString();
    m_collectionClosed = true;
    m_mainWindow->closeCollection();
    const QString journal = pendingJournal(folder);
    if (!journal.isEmpty()) {
        log(QStringLiteral("Error: the collection's journal could not be written into its database: '%1'")
                .arg(journal));
        return false;
    }
    return UIBackupManager::moveTargetAside();
}

bool UITarviskBackupManager::removeReplacedCollection()
{
    // Off the window's thread, which goes on answering meanwhile: the collection is reopened
    // once the removal has ended, as before.
    FolderRemoval removal;
    connect(&removal, &FolderRemoval::progressChanged, this, &UITarviskBackupManager::internal_progressChanged);
    QEventLoop loop;
    connect(&removal, &FolderRemoval::removed, &loop, &QEventLoop::quit);
    // The restore is over: there is nothing left to abort.
    ui.pbAbort->setEnabled(false);
    // The bar counts anew: it says what.
    ui.pbProgress->setFormat(tr("Removing the replaced collection: %p%"));
    removal.remove(m_movedTarget, BackupManager::replacedTargetHiddenPath(worker()->target()));
    loop.exec();
    ui.pbProgress->resetFormat();
    // Told before its end; a loop left early (the program quits) stops the removal, what is
    // left staying under the hidden name.
    return removal.succeeded();
}

void UITarviskBackupManager::internal_requestUserConfirmation(const QString &)
{
    worker()->answerUserConfirmation(true);
}

bool UITarviskBackupManager::finishRestore(bool ok)
{
    const bool result = UIBackupManager::finishRestore(ok);
    if (worker()->flags().testFlag(BackupManager::Restore) && result && !m_movedTarget.isEmpty()) {
        log(QStringLiteral("(non critical) Comparing collections..."));
        QString previous;
        QString restored;
        const bool read = readUuid(m_movedTarget, &previous) &&
                          readUuid(BackupManager::withoutTrailingSlash(worker()->target()), &restored);
        log(QLatin1Char(' ') + (read ? okText() : failedText()), false);
        if (read && !previous.isEmpty() && previous == restored) {
            log(QStringLiteral("(non critical) Removing old collection '%1'...").arg(m_movedTarget));
            const bool removed = removeReplacedCollection();
            log(QLatin1Char(' ') + (removed ? okText() : failedText()), false);
            if (removed)
                m_movedTarget.clear();
        }
    }
    if (m_collectionClosed) {
        m_collectionClosed = false;
        log(QStringLiteral("Opening collection '%1'...").arg(m_collectionPath));
        const bool opened = m_mainWindow->openCollection(m_collectionPath, false);
        log(QLatin1Char(' ') + (opened ? okText() : failedText()), false);
    }
    return result;
}
