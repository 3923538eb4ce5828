#ifndef MOBILEMEINFOWIDGET_H
#define MOBILEMEINFOWIDGET_H

#include "vfsinformations.h"

#include <QPointer>
#include <QThread>
#include <QWidget>

#include <memory>

class MobileMeQuotaWidget;
class QMovie;
namespace Ui
{
class MobileMeInfoWidget;
}

// The account panel of the hosted-storage target: user name, quota bar, used space, capacity,
// days left. No back end serves that target, so no worker is ever attached: the panel is built
// but never offered, answers isBusy() false and only shows its loading picture on refresh().
class MobileMeInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MobileMeInfoWidget(QWidget *parent = nullptr);
    ~MobileMeInfoWidget() override;

    bool isBusy() const;
    void refresh();
    MobileMeQuotaWidget *quotaWidget() const { return m_quota; }

public slots:
    void infosReceived(const VFSInformations &informations);
    void commandFinished(const QString &command, bool error);

private:
    QPointer<QThread> m_worker;
    std::unique_ptr<Ui::MobileMeInfoWidget> ui;
    MobileMeQuotaWidget *m_quota;
    QMovie *m_loading;
};

#endif // MOBILEMEINFOWIDGET_H
