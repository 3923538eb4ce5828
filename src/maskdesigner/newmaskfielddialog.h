#ifndef NEWMASKFIELDDIALOG_H
#define NEWMASKFIELDDIALOG_H

#include "ui_newmaskfielddialog.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class OpenCollectionInterface;

// Asks the name of a new field of the mask being designed. OK closes the dialog only when the
// name read as a code (lower case, "_" for all but letters and digits) has two characters or
// more, neither begins with "reserved_", holds "___" nor is "id", and the code the field gets
// (DBFactory::normalizeSqlName) is not among the mask's codes (letter case ignored); each
// refusal is told and gives the name field the focus again. The caller sets the window title
// and derives the field's code from fieldName() again.
class NewMaskFieldDialog : public QDialog
{
    Q_OBJECT

public:
    // The controller is not read: the code rule is DBFactory's own.
    NewMaskFieldDialog(QWidget *parent, OpenCollectionInterface *guiProxy, const QStringList &existingCodes);
    ~NewMaskFieldDialog() override;

    // The typed name, simplified, as OK last checked it.
    QString fieldName() const { return m_fieldName; }

public slots:
    void accept() override;

private:
    // Why fieldName() can't name a new field; empty when it can.
    QString refusal() const;

    Ui::NewMaskFieldDialog m_form;
    QString m_fieldName;
    QStringList m_existingCodes;
};

#endif // NEWMASKFIELDDIALOG_H
