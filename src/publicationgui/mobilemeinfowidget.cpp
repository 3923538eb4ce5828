/*
 * Shows a hosted account's figures and the progress of asking for them. refresh() shows the
 * loading picture, infosReceived() fills the information page, and commandFinished() hides the
 * picture again and turns to the error page when a command failed.
 */
#include "mobilemeinfowidget.h"

#include "filesystemutil.h"
#include "mobilemequotawidget.h"
#include "ui_mobilemeinfowidget.h"

#include <QMovie>

MobileMeInfoWidget::MobileMeInfoWidget(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::MobileMeInfoWidget>())
{
    ui->setupUi(this);
    m_quota = new MobileMeQuotaWidget(this);
    m_quota->setObjectName(QStringLiteral("quota"));
    // The form's placeholder only lends its place to the quota bar, which is made in code, and is
    // then hidden.
    m_quota->setGeometry(ui->widget_quota->geometry());
    ui->widget_quota->hide();
    m_loading = new QMovie(QStringLiteral(":/io/loading.gif"), QByteArray(), this);
    m_loading->start();
    ui->lDotMacLoading->clear();
    ui->lDotMacLoading->setMovie(m_loading);
    ui->lDotMacLoading->hide();
    ui->pbBuyMoreSpace->hide();
}

MobileMeInfoWidget::~MobileMeInfoWidget() = default;

bool MobileMeInfoWidget::isBusy() const
{
    // The QPointer turns null when the thread object is deleted, so a worker that is gone counts
    // as not busy.
    return m_worker && m_worker->isRunning();
}

void MobileMeInfoWidget::refresh()
{
    if (isBusy())
        return;
    if (m_worker)
        m_worker->start(QThread::InheritPriority);
    ui->lDotMacLoading->show();
}

void MobileMeInfoWidget::infosReceived(const VFSInformations &informations)
{
    // Turned to before the disk is checked, so that an error page from an earlier attempt goes
    // away in either case.
    ui->swPages->setCurrentWidget(ui->wInfos);
    // Without a disk only the message is set; the figures keep their former texts.
    if (!informations.haveDisk()) {
        ui->lDotMacLoadingInformations->setText(tr("This .MobileMe account seem to not have iDisk capability."));
        return;
    }
    ui->liDiskUserName->setText(informations.userName());
    m_quota->setMax(informations.diskSpace());
    m_quota->setValue(informations.usedDiskSpace());
    ui->lUsed->setText(FileSystemUtil::formatSize(informations.usedDiskSpace()));
    ui->lCapacity->setText(FileSystemUtil::formatSize(informations.diskSpace()));
    ui->lDaysLeft->setText(QString::number(informations.daysLeft()));
    // The link travels as the button's status tip, and an empty link leaves the button disabled.
    ui->pbBuyMoreSpace->setStatusTip(informations.buyMoreSpaceLink());
    ui->pbBuyMoreSpace->setEnabled(!informations.buyMoreSpaceLink().isEmpty());
}

void MobileMeInfoWidget::commandFinished(const QString &command, bool error)
{
    // Without a worker there is no account information to ask for after "connect".
    if (command == QLatin1String("connect") && !error)
        return;
    // A failed command of whatever name ends the waiting; a successful one does so only when it
    // was getInformations.
    if (command == QLatin1String("getInformations") || error) {
        ui->lDotMacLoading->hide();
        ui->lDotMacLoadingInformations->clear();
    }
    if (error) {
        ui->swPages->setCurrentWidget(ui->wError);
        const QString text = tr("An error occur while trying to get your .MobileMe informations :\n%1").arg(QString());
        ui->lError->setText(text);
        ui->lError->setToolTip(text);
    }
}
