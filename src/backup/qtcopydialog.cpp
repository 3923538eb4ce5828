#include "qtcopydialog.h"

#include "qtfilecopier.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

QtCopyDialog::QtCopyDialog(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setWindowTitle(tr("Copying files"));
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(tr("Copying..."), this);
    layout->addWidget(m_label);
    m_progress = new QProgressBar(this);
    // The copy of a folder reports no steps: the bar shows that it is busy.
    m_progress->setRange(0, 0);
    m_progress->setMinimumWidth(320);
    layout->addWidget(m_progress);
    m_cancel = new QPushButton(tr("Cancel"), this);
    // A folder copy runs to its end; there is nothing to cancel.
    m_cancel->setEnabled(false);
    m_cancel->setToolTip(tr("A folder copy can't be cancelled."));
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
}

void QtCopyDialog::setFileCopier(QtFileCopier *copier)
{
    if (m_copier)
        disconnect(m_copier, nullptr, this, nullptr);
    m_copier = copier;
    if (!copier)
        return;
    connect(copier, &QtFileCopier::started, this, &QtCopyDialog::copier_started);
    connect(copier, &QtFileCopier::done, this, &QtCopyDialog::copier_done);
}

void QtCopyDialog::copier_started()
{
    QTimer::singleShot(m_minimumDuration, this, [this] {
        if (m_copier && m_copier->isBusy())
            show();
    });
}

void QtCopyDialog::copier_done(bool error)
{
    Q_UNUSED(error)
    if (m_autoClose)
        hide();
}
