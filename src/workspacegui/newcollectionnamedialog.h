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

    // The name rule, on the name without its leading and trailing blanks: at least one
    // character, no "$" or "~", no folder or file of the spaces folder of that name in any
    // letter case, and a name that can be a folder of its own (no "/", "\\", control
    // characters, not "." or "..", no leading dot, not longer than the file system allows).
    // With an edit, its background turns red for a refused name; with focus, the edit takes
    // the focus then.
    static bool isValidName(const QString &name, QLineEdit *edit, bool focusOnError);
    // Why the rule refuses a name, for the user; empty for a valid name.
    static QString nameProblem(const QString &name);
    // The longest folder name, in bytes, the file system of that folder takes.
    static int maximumNameBytes(const QString &folder);
    static int minimumNameLength() { return 1; }

    Ui_NewCollectionNameDialog ui;

public slots:
    void checkValidity();
};

#endif // NEWCOLLECTIONNAMEDIALOG_H
