#ifndef DIRECTORYCHOOSERDIALOG_H
#define DIRECTORYCHOOSERDIALOG_H

#include "ui_directorychooserdialog.h"

#include <QDialog>

// Places and names a new backup: a folder picked with the folder picker (the field cannot be
// typed into) and a name. getBackupTarget() returns the backup folder's path, always ending
// with ".tarvisk". A name that could not be one folder name ("a/b", "..", empty) keeps OK
// disabled, so the dialog stays open until the name is one.
class DirectoryChooserDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DirectoryChooserDialog(QWidget *parent = nullptr);
    ~DirectoryChooserDialog() override;

    QLabel *iconLabel() const { return ui.lIcon; }
    QLabel *informationLabel() const { return ui.lInformations; }
    QLineEdit *folderEdit() const { return ui.leFolder; }
    QToolButton *folderButton() const { return ui.tbFolder; }
    QLineEdit *nameEdit() const { return ui.edit_backup_name; }

    // Empty when the user cancelled. The caption is not shown: the dialog keeps its title.
    static QString getBackupTarget(QWidget *parent, const QString &caption, const QString &folder, const QString &name);
    // The backup folder the two fields give: the cleaned folder, "/", the name and ".tarvisk"
    // unless the name ends with it (any letter case).
    static QString backupPath(const QString &folder, const QString &name);
    static bool isValidName(const QString &name);

public slots:
    void accept() override;

private slots:
    void on_tbFolder_clicked();

private:
    void updateOk();

    Ui::DirectoryChooserDialog ui;
};

#endif // DIRECTORYCHOOSERDIALOG_H
