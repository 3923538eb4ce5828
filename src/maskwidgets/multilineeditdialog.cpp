/*
 * Puts the editor for several values into a dialog: the stored text goes in on construction and
 * value() reads the edited text back.
 */
#include "multilineeditdialog.h"

#include "ui_multilineeditdialog.h"

MultilineEditDialog::MultilineEditDialog(QWidget *parent, const QString &stored, OpenCollectionInterface *proxy,
                                         const QStringList &sources)
    : QDialog(parent), m_form(std::make_unique<Ui::MultilineEditDialog>())
{
    m_form->setupUi(this);
    m_form->edit->setValue(stored);
    m_form->edit->setEditMode(true);
    m_form->edit->setCompletion(proxy, sources);
}

// Defined here because the unique_ptr needs the complete form class to delete it.
MultilineEditDialog::~MultilineEditDialog() = default;

QString MultilineEditDialog::value() const
{
    return m_form->edit->value();
}
