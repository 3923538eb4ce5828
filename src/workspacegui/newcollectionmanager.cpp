/*
 * Creates a collection by copying a template folder into a new folder of the spaces folder and
 * then giving the copy its own identity. createNewCollection asks for template and name, makes the
 * folder, queues the copy and waits in a nested event loop. The copier's done signal leads to
 * newCollectionCopied, which finishes the collection or removes its folder and ends the loop with
 * the result: 1 for created, 0 for failed. Name, folder and template path pass between these steps
 * in members, so one creation has to end before the next begins.
 */
#include "newcollectionmanager.h"

#include "applicationsettings.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "debugwidget.h"
#include "filesystemutil.h"
#include "generalutil.h"
#include "gui_collection.h"
#include "newcollectionnamedialog.h"
#include "newcollectiontemplatedialog.h"
#include "qtcopydialog.h"
#include "stylizedmessagebox.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMap>

NewCollectionManager::NewCollectionManager(CollectionSpace *space, QWidget *parent)
    : QObject(parent), m_space(space), m_parentWidget(parent)
{
}

NewCollectionManager::~NewCollectionManager()
{
    // The copy dialog lives as long as the parent widget; without one, as long as the manager.
    if (!m_parentWidget)
        delete m_copyDialog;
}

QString NewCollectionManager::spacesFolder() const
{
    return m_space ? m_space->spacesFolderPath() : ApplicationSettings::instance()->spacesFolderPath();
}

void NewCollectionManager::centreOverParent(QWidget *dialog) const
{
    // Placed here rather than by the window system, which may put it in a corner of the
    // screen; over the screen's middle while the window it serves is not shown.
    GeneralUtil::centerOnScreen(dialog, m_parentWidget ? m_parentWidget->window() : nullptr);
}

void NewCollectionManager::cantCreate() const
{
    StylizedMessageBox::information(m_parentWidget, QString(), tr("Can't create the collection."),
                                    tr("The collection folder can't be created."), tr("Check your permissions."),
                                    QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
}

int NewCollectionManager::createNewCollection()
{
    NewCollectionTemplateDialog templateDialog(m_parentWidget);
    centreOverParent(&templateDialog);
    if (templateDialog.exec() != QDialog::Accepted)
        return 0;
    const bool custom = templateDialog.isCustomTemplateSelected();
    const QString templatePath = templateDialog.selectedTemplatePath();
    const QString picture = templateDialog.selectedTemplateImage();
    m_collectionName = templateDialog.customCollectionName();

    // A custom template brings its name from the first dialog; for the others a second dialog
    // proposes the template's title as the name.
    if (!custom) {
        QString title;
        NewCollectionTemplateDialog::templateTexts(templatePath, &title, nullptr);
        NewCollectionNameDialog nameDialog(m_parentWidget);
        nameDialog.setWindowTitle(title);
        nameDialog.setIcon(picture);
        nameDialog.setName(title);
        centreOverParent(&nameDialog);
        if (nameDialog.exec() != QDialog::Accepted)
            return 0;
        // "Livres " is "Livres": the folder never keeps the blanks around the name.
        m_collectionName = nameDialog.name().trimmed();
    }

    // The name becomes a folder of the spaces folder: checked again here, just before.
    const QString spaces = QDir::cleanPath(spacesFolder());
    const QString folder = spaces + QLatin1Char('/') + m_collectionName;
    // The tests stop at the first failure. The parent of the new folder must be the spaces folder
    // itself: a name "a/b" would have the parent "a". mkdir() also fails when the folder exists
    // already, and this matters later, because a failed creation removes the folder with its
    // contents: it must be one made here.
    if (!NewCollectionNameDialog::isValidName(m_collectionName, nullptr, false) ||
        QDir::cleanPath(QFileInfo(folder).absolutePath()) != spaces || !FileSystemUtil::makePath(folder) ||
        !QDir(spaces).mkdir(m_collectionName)) {
        cantCreate();
        return 0;
    }
    // The closing "/" is needed: finishCopiedCollection appends file and folder names directly.
    m_collectionFolder = folder + QLatin1Char('/');

    // Built at the first creation and kept for the next ones. The connections belong in this
    // block, since connecting again would run the slots twice for one signal.
    if (!m_copyDialog) {
        m_copyDialog = new QtCopyDialog(m_parentWidget);
        m_copyDialog->setWindowModality(Qt::ApplicationModal);
        m_copyDialog->setMinimumDuration(0);
        m_copyDialog->setAutoClose(true);
        m_copier = new QtFileCopier(m_copyDialog);
        m_copyDialog->setFileCopier(m_copier);
        // The copy is meant to run to its end, so the dialog shows progress without buttons.
        for (QAbstractButton *button : m_copyDialog->findChildren<QAbstractButton *>())
            button->hide();
        connect(m_copier, &QtFileCopier::done, this, &NewCollectionManager::newCollectionCopied);
        connect(m_copier, &QtFileCopier::error, this, &NewCollectionManager::copier_error);
    }
    m_copyDialog->resize(m_copyDialog->width(), m_copyDialog->minimumSizeHint().height());
    centreOverParent(m_copyDialog);
    m_copyDialog->show();

    // Cleaning drops a closing "/", so that "templates/empty/" still ends in "empty" when
    // finishCopiedCollection tests it.
    m_templatePath = QDir::cleanPath(templatePath);
    // With nothing queued there is no copy to wait for, and the loop could wait without end. The
    // failure is therefore reported by a direct call, which also removes the new folder.
    if (queueTemplateCopy(templatePath, folder).isEmpty()) {
        m_copyDialog->hide();
        newCollectionCopied(true);
        return 0;
    }
    // Blocks the caller while events go on being handled; the value is the one newCollectionCopied
    // passes to exit().
    return m_loop.exec();
}

QList<int> NewCollectionManager::queueTemplateCopy(const QString &templatePath, const QString &folder)
{
    // The folder is the one made here: the template's entries go into it, each under its name.
    const QtFileCopier::CopyFlags flags = QtFileCopier::Unattended | QtFileCopier::Force;
    QList<int> ids;
    const QDir source(templatePath);
    // Folders and files are listed apart because the copier takes them through different calls.
    // Hidden entries are included so that the copy lacks nothing of the template.
    const QFileInfoList folders = source.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : folders)
        ids += m_copier->copyDirectory(entry.absoluteFilePath(), folder, flags);
    QStringList files;
    const QFileInfoList entries = source.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries)
        files << entry.absoluteFilePath();
    ids += m_copier->copyFiles(files, folder, flags);
    return ids;
}

bool NewCollectionManager::removeMaskFiles(const QString &folder)
{
    // Covers only the files directly in the folder; subfolders stay. A missing folder gives an
    // empty list and so counts as success. The first file that can't be removed ends the work,
    // with the earlier ones already gone.
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*")}, QDir::Files | QDir::NoDotAndDotDot, QDir::IgnoreCase);
    for (const QFileInfo &file : files)
        if (!QFile::remove(file.absoluteFilePath()))
            return false;
    return true;
}

bool NewCollectionManager::finishCopiedCollection(const QString &folder, const QString &templatePath,
                                                  QString *errorText)
{
    // A collection made from the empty template starts without masks: the mask file that comes
    // with it serves FirstMaskDialog as the blank mask to copy from.
    if (templatePath.endsWith(QLatin1String("empty"), Qt::CaseInsensitive) &&
        !removeMaskFiles(folder + QStringLiteral("mask"))) {
        // errorText is not set here, so newCollectionCopied shows its general message.
        return false;
    }
    // A data object of its own, so that the collection open at the moment is not touched.
    CollectionSpaceData data;
    data.reset();
    if (!data.loadFile(folder + QStringLiteral("interface.xml"), errorText))
        return false;
    data.setCreationDate(QDateTime::currentDateTime());
    // The copied file still carries the template's identifier; without a new one, all collections
    // made from the same template would share it.
    data.setUuid(GeneralUtil::newUuid());
    // Must come before the publication settings are filled, because the element selected here is
    // the one added to their filters.
    data.layout()->selectFirstFilter();
    data.xmlExportSettings()->reset();
    data.publicationSettings()->reset();
    data.publicationSettings()->selected_filters.append(data.layout()->currentGuiElementId());
    FileSystemUtil::removeFolder(folder + QStringLiteral("ui_images/"), false);
    // Drops what loading may have left, so that a text returned with a failure is about the save.
    if (errorText)
        errorText->clear();
    return data.saveFile(folder + QStringLiteral("interface.xml"), errorText);
}

void NewCollectionManager::newCollectionCopied(bool error)
{
    const QString folder = m_collectionFolder;
    // An empty folder means that no creation is under way; it counts as a failure, and nothing is
    // removed.
    bool failed = error || folder.isEmpty();
    QString saveError;
    if (!failed) {
        failed = !finishCopiedCollection(folder, m_templatePath, &saveError);
        if (!failed)
            emit collectionCreated(m_collectionName);
    }

    // Takes away the half-made collection, so that its name is free for another try.
    if (failed) {
        if (!folder.isEmpty())
            FileSystemUtil::removeFolder(folder, true);
        StylizedMessageBox::information(
            m_parentWidget, QString(), tr("Can't create collection '%1'.").arg(m_collectionName),
            !saveError.isEmpty() ? saveError
                                 : tr("There was an error while creating '%1', check that the collections folder is "
                                      "writable for you.")
                                       .arg(folder),
            QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    } else {
        // Sent after collectionCreated, so that listeners know of the collection before they are
        // asked to open it. The name is cleared only after both signals.
        emit openCollectionRequested(m_collectionName);
    }
    m_collectionName.clear();
    m_collectionFolder.clear();
    // The loop is not running when createNewCollection calls this directly because nothing was
    // queued; it then returns 0 by itself.
    if (m_loop.isRunning())
        m_loop.exit(failed ? 0 : 1);
}

void NewCollectionManager::copier_error(int id, QtFileCopier::Error error, bool stopped)
{
    // Only recorded: the outcome of the creation is decided by the done signal.
    DebugWidget::post(QStringLiteral("Copier Error '%1' on id %2, stopped: %3")
                          .arg(int(error))
                          .arg(id)
                          .arg(stopped ? QStringLiteral("true") : QStringLiteral("false")),
                      QStringLiteral("NewCollection"));
}

QStringList NewCollectionManager::collectionNames(const QString &spacesFolderPath)
{
    const QDir spaces(spacesFolderPath);
    const QStringList entries = spaces.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    QMap<QString, QString> byKey;
    // Walked from the end because a later insert replaces an earlier one: of "Books" and "books",
    // which share a key, the one listed first is kept.
    for (int i = entries.size() - 1; i >= 0; --i) {
        const QString &name = entries.at(i);
        if (name.startsWith(QLatin1Char('$')) || name.startsWith(QLatin1Char('~')))
            continue;
        // A folder counts as a collection only when it holds an interface.xml file.
        if (QFileInfo(spaces.filePath(name) + QStringLiteral("/interface.xml")).isFile())
            byKey.insert(name.toLower(), name);
    }
    // The lower-case keys set the order, so "apple" comes before "Banana", while the names keep
    // their own letter case.
    return byKey.values();
}
