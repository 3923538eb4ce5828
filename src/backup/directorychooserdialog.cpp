/*
 * Asks in a modal dialog for a folder and a backup name and joins them into the path of the
 * backup. Edits to either field run updateOk, and accept() tests the same conditions again, so the
 * dialog is accepted only with a valid name and a folder. Picking an existing backup splits its
 * path back into the two fields.
 */
#include "directorychooserdialog.h"

#include "dialogseam.h"
#include "filesystemutil.h"
#include "readonlyfield.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QtDebug>

namespace
{

const QString backupEnding = QStringLiteral(".tarvisk");

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

DirectoryChooserDialog::DirectoryChooserDialog(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    ReadOnlyField::apply(ui.leFolder);
    setWindowTitle(QCoreApplication::translate("MainWindow", "Save backup"));
    connect(ui.edit_backup_name, &QLineEdit::textChanged, this, &DirectoryChooserDialog::updateOk);
    connect(ui.leFolder, &QLineEdit::textChanged, this, &DirectoryChooserDialog::updateOk);
    // The signals come only with later changes, so the button's first state is set here.
    updateOk();
}

DirectoryChooserDialog::~DirectoryChooserDialog() = default;

bool DirectoryChooserDialog::isValidName(const QString &name)
{
    return FileSystemUtil::isPathComponent(name);
}

// "/data/" and "Photos" give "/data/Photos.tarvisk". An ending already typed, in whatever case, is
// not added twice.
QString DirectoryChooserDialog::backupPath(const QString &folder, const QString &name)
{
    QString path = QDir::cleanPath(folder) + QLatin1Char('/') + name;
    if (!path.endsWith(backupEnding, Qt::CaseInsensitive))
        path += backupEnding;
    return path;
}

void DirectoryChooserDialog::updateOk()
{
    if (QPushButton *ok = ui.dbbButtons->button(QDialogButtonBox::Ok))
        ok->setEnabled(isValidName(ui.edit_backup_name->text()) && !ui.leFolder->text().isEmpty());
}

void DirectoryChooserDialog::accept()
{
    // The name becomes a folder name: nothing else may come through.
    if (!isValidName(ui.edit_backup_name->text()) || ui.leFolder->text().isEmpty())
        return;
    QDialog::accept();
}

// Returns an empty string when the dialog is dismissed, so callers must test for it.
QString DirectoryChooserDialog::getBackupTarget(QWidget *parent, const QString &caption, const QString &folder,
                                                const QString &name)
{
    Q_UNUSED(caption)
    DirectoryChooserDialog dialog(parent);
    dialog.ui.leFolder->setText(withSlash(folder));
    dialog.ui.edit_backup_name->setText(name);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QString path = backupPath(dialog.ui.leFolder->text(), dialog.ui.edit_backup_name->text());
    return path;
}

void DirectoryChooserDialog::on_tbFolder_clicked()
{
    const QString chosen = DialogSeam::getExistingDirectory(this, tr("Choose a folder"), ui.leFolder->text());
    // Empty means the choice was canceled; the field keeps its folder.
    if (chosen.isEmpty())
        return;
    const QString cleaned = QDir::cleanPath(chosen);
    if (cleaned.endsWith(backupEnding, Qt::CaseInsensitive)) {
        // An existing backup: its folder and its name, to replace it.
        const QFileInfo backup(cleaned);
        // Cut by length, so the ending's case does not matter: "/data/Photos.TARVISK" yields
        // "Photos" and "/data/".
        ui.edit_backup_name->setText(backup.fileName().left(backup.fileName().size() - backupEnding.size()));
        ui.leFolder->setText(withSlash(backup.absolutePath()));
        return;
    }
    ui.leFolder->setText(withSlash(chosen));
}
