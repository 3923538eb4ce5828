#ifndef NEWTABDIALOG_H
#define NEWTABDIALOG_H

#include "ui_newtabdialog.h"

#include <QDialog>
#include <QStringList>

class OpenCollectionInterface;

// Asks the mask designer's new tab of a tab item: its type (text field, gallery or files)
// and its title, from which the caller derives the field code with
// DBFactory::normalizeSqlName. OK closes the dialog only when that code is one the masks
// take: a text field's code also has at least four characters, no "___" and is not among
// the existing codes.
class NewTabDialog : public QDialog
{
    Q_OBJECT

public:
    // The existing codes are every field code the mask uses now, its fields' and its text tabs'.
    NewTabDialog(const QStringList &existingCodes, OpenCollectionInterface *collection, QWidget *parent = nullptr);
    ~NewTabDialog() override;

    QString tabType() const;
    // Simplified and trimmed, not yet a code.
    QString tabTitle() const;
    bool isTextFieldType() const;
    bool isGalleryType() const;
    bool isFilesType() const;

    Ui::NewTabDialog *form() { return &m_form; }

public slots:
    void accept() override;
    void on_cbType_currentIndexChanged(int index);

private:
    // Shows the refusal; the title or the type gets the focus again.
    void refuse(const QString &text, QWidget *focus);

    Ui::NewTabDialog m_form;
    QStringList m_existingCodes;
    OpenCollectionInterface *m_collection = nullptr;
};

#endif // NEWTABDIALOG_H
