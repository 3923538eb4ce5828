#ifndef NEWCOLLECTIONNAMEDIALOG_H
#define NEWCOLLECTIONNAMEDIALOG_H

#include "ui_newcollectionnamedialog.h"

#include <QDialog>

class QLineEdit;

// The dialog in which the user names a collection; Ok only for a name that can become a new
// folder of the spaces folder.
class NewCollectionNameDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NewCollectionNameDialog(QWidget *parent = nullptr);

    void setIcon(const QString &path);
    void setName(const QString &name);
    // As typed, spaces kept.
    QString name() const;

    // The name rule: at least one character, no "$" or "~", no folder of the spaces folder of
    // that name in any letter case, and a name that can be a folder of its own (no "/", "\\",
    // control characters, not "." or "..", no leading dot, not blank). With an edit, its
    // background turns red for a refused name; with focus, the edit takes the focus then.
    static bool isValidName(const QString &name, QLineEdit *edit, bool focusOnError);
    static int minimumNameLength() { return 1; }

    Ui_NewCollectionNameDialog ui;

public slots:
    void checkValidity();
};

#endif // NEWCOLLECTIONNAMEDIALOG_H
