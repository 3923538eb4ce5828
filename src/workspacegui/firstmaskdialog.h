#ifndef FIRSTMASKDIALOG_H
#define FIRSTMASKDIALOG_H

#include "ui_firstmaskdialog.h"

#include <QDialog>

class OpenCollectionInterface;
class QComboBox;
class QLineEdit;
class QWidget;

// Asks a collection without masks for its first one: a name and, optionally, a mask of an
// installed template to start from (a blank mask by default). Accepting writes the mask.
class FirstMaskDialog : public QDialog
{
    Q_OBJECT
public:
    // The least length of a mask name, the mask designer's own rule.
    static constexpr int minimumNameLength = 4;

    FirstMaskDialog(QWidget *parent, OpenCollectionInterface *proxy);

    // Long enough; a refused name turns the edit red (and gives it the focus when asked).
    static bool checkMaskName(const QString &name, QLineEdit *edit, bool focusOnError);
    // Writes a mask of that name made from the template mask file through the controller's
    // mask factory, then reloads the masks. A refused name, an unreadable template or a
    // failed save is told to the user and gives false.
    static bool createMaskFromTemplate(const QString &templatePath, const QString &maskName,
                                       OpenCollectionInterface *proxy, QWidget *widget, bool focusOnError);
    // "Blank mask" followed by the masks of the installed templates, grouped by thematic.
    static void fillMaskTemplates(QComboBox *combo);

    Ui_FirstMaskDialog ui;

public slots:
    void doCheck();
    void accept() override;

private:
    OpenCollectionInterface *m_proxy = nullptr;
};

#endif // FIRSTMASKDIALOG_H
