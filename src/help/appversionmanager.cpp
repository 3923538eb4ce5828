#include "appversionmanager.h"

#include "applicationsettings.h"
#include "appversionlist.h"
#include "dialogseam.h"
#include "uiupdate.h"
#include "updatedownload.h"
#include "urlregistry.h"

#include <QDebug>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWidget>

namespace
{
QString &cachedVersionNumber()
{
    static QString number;
    return number;
}

QString &versionFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

AppVersionManager::AppVersionManager(QWidget *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    setParentWidget(parent);
}

UIUpdate *AppVersionManager::dialog() const
{
    return m_dialog;
}

void AppVersionManager::setParentWidget(QWidget *widget)
{
    m_parentWidget = widget;
}

void AppVersionManager::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    m_manager = manager;
}

void AppVersionManager::checkForUpdates(bool interactive)
{
    if (m_reply)
        return;
    m_interactive = interactive;
    const QString address = UrlRegistry::url(QStringLiteral("version_xml"));
    // An injected manager that went away is replaced by one of the check's own.
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    if (address.isEmpty()) {
        if (interactive)
            DialogSeam::information(m_parentWidget, QString(),
                                    tr("The update check is not configured in this installation."));
        emit checkFinished();
        return;
    }
    QNetworkReply *reply = UpdateDownload::get(m_manager, UpdateDownload::stampedUrl(address));
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onDownloadFinished(reply); });
}

void AppVersionManager::onDownloadFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    // The check is over as far as new requests go; the dialogs below run on their own.
    m_reply = nullptr;
    if (UpdateDownload::wasTooLarge(reply)) {
        // The server answered: its list is what is wrong, not the connection.
        qWarning() << "AppVersionManager :: The version list passes its bound and was not read";
        if (m_interactive)
            DialogSeam::information(m_parentWidget, QString(),
                                    tr("The update server's version list is larger than %1 MiB and was not read.")
                                        .arg(UpdateDownload::maximumBodySize / (1024 * 1024)));
    } else {
        evaluate(QString::fromUtf8(UpdateDownload::body(reply)));
    }
    emit checkFinished();
}

void AppVersionManager::evaluate(const QString &text)
{
    AppVersionList list;
    QString error;
    if (!list.read(text, &error)) {
        qWarning() << "AppVersionManager :: Can't read the version list" << error;
        if (m_interactive)
            DialogSeam::information(m_parentWidget, QString(), tr("Can't contact update server !"));
        return;
    }
    const AppVersion newest = list.firstValid();
    AppVersion installed;
    loadInstalledVersion(&installed);
    if (!newest.isValid() || !installed.isValid()) {
        // A check the user asked for always answers.
        if (m_interactive)
            DialogSeam::information(m_parentWidget, QString(), tr("The versions could not be compared."));
        return;
    }
    ApplicationSettings::instance()->setLastVersionCheckup(QDateTime::currentDateTime());
    if (newest.greaterThan(installed)) {
        m_availableVersion = newest;
        if (runDialog(tr("A new version is available (%1).").arg(newest.numberString()), true, false))
            emit downloadAppUpdateRequired();
    } else if (m_interactive) {
        if (runDialog(tr("You own the last version of the application!"), false, true))
            emit downloadAppUpdateRequired();
    }
}

bool AppVersionManager::runDialog(const QString &message, bool downloadEnabled, bool localChanges)
{
    UIUpdate dialog(m_parentWidget, m_manager);
    m_dialog = &dialog;
    dialog.setMessage(message);
    dialog.setDownloadEnabled(downloadEnabled);
    dialog.loadChanges(localChanges);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    m_dialog = nullptr;
    return accepted;
}

QString AppVersionManager::versionFolder()
{
    const QString &folder = versionFolderOverride();
    return folder.isEmpty() ? ApplicationSettings::instance()->versionFolderPath() : folder;
}

void AppVersionManager::setVersionFolder(const QString &folder)
{
    versionFolderOverride() = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + '/';
    cachedVersionNumber().clear();
}

bool AppVersionManager::loadInstalledVersion(AppVersion *out)
{
    if (!out)
        return false;
    QFile file(versionFolder() + QStringLiteral("version.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.read(UpdateDownload::maximumBodySize);
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    AppVersionList list;
    if (!list.read(QString::fromLatin1(bytes)))
        return false;
    const AppVersion first = list.firstValid();
    if (!first.isValid())
        return false;
    *out = first;
    return true;
}

QString AppVersionManager::currentVersionNumber()
{
    QString &cache = cachedVersionNumber();
    if (cache.isEmpty()) {
        AppVersion installed;
        if (loadInstalledVersion(&installed))
            cache = installed.number();
    }
    return cache;
}
