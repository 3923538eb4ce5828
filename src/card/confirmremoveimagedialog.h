#ifndef CONFIRMREMOVEIMAGEDIALOG_H
#define CONFIRMREMOVEIMAGEDIALOG_H

#include <QDialog>

class QCheckBox;

// Asks before a media of a gallery is deleted, with "Do not display anymore".
class ConfirmRemoveImageDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ConfirmRemoveImageDialog(QWidget *parent = nullptr);

    bool isDoNotDisplayChecked() const;
    QCheckBox *askAgainBox() const { return m_askAgain; }

private:
    QCheckBox *m_askAgain = nullptr;
};

#endif // CONFIRMREMOVEIMAGEDIALOG_H
