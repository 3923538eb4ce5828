#include "confirmremoveimagedialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

ConfirmRemoveImageDialog::ConfirmRemoveImageDialog(QWidget *parent) : QDialog(parent)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("ConfirmRemoveImageDialog", text); };
    setObjectName(QStringLiteral("ConfirmRemoveImageDialog"));
    resize(481, 127);
    auto *grid = new QGridLayout(this);
    auto *label = new QLabel(tr("Are you sure you want to delete this media ?"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addItem(new QSpacerItem(373, 4, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0, 1, 2);
    m_askAgain = new QCheckBox(tr("Do not display anymore"), this);
    m_askAgain->setObjectName(QStringLiteral("cb_ask_again"));
    grid->addWidget(m_askAgain, 2, 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttons, 2, 1);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setFixedSize(sizeHint().expandedTo(size()));
}

bool ConfirmRemoveImageDialog::isDoNotDisplayChecked() const
{
    return m_askAgain->isChecked();
}
