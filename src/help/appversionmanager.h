#ifndef APPVERSIONMANAGER_H
#define APPVERSIONMANAGER_H

#include "appversion.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class UIUpdate;

// The update check: downloads the published version list ("version_xml"), compares its first
// usable entry with the installed "version.xml" of the version folder and offers a newer one
// in the update dialog; a user who accepts it is sent on by downloadAppUpdateRequired(). One
// check runs at a time. Without a registered address a silent check does nothing and one the
// user asked for says the check is not configured.
class AppVersionManager : public QObject
{
    Q_OBJECT
public:
    explicit AppVersionManager(QWidget *parent = nullptr);

    void setParentWidget(QWidget *widget);
    // Every download of the check and of its dialog goes through it; by default (and once an
    // injected one is gone) one of its own.
    void setNetworkAccessManager(QNetworkAccessManager *manager);
    QNetworkAccessManager *networkAccessManager() const { return m_manager; }

    void checkForUpdates(bool interactive);
    bool isChecking() const { return m_reply; }
    // The newer version the last check found; an empty number until one is found.
    AppVersion availableVersion() const { return m_availableVersion; }
    // The update dialog while it runs (null otherwise).
    UIUpdate *dialog() const;

    // The first valid entry of the installed list; false when there is none.
    static bool loadInstalledVersion(AppVersion *out);
    // The installed version number, read once; empty (and read again next time) when unknown.
    static QString currentVersionNumber();
    // Where the installed list and change logs are: the version folder unless set (tests);
    // setting it forgets the remembered number.
    static QString versionFolder();
    static void setVersionFolder(const QString &folder);

signals:
    void downloadAppUpdateRequired();
    // A check has ended, with whatever it showed closed.
    void checkFinished();

public slots:
    void onDownloadFinished(QNetworkReply *reply);

private:
    void evaluate(const QString &text);
    bool runDialog(const QString &message, bool downloadEnabled, bool localChanges);

    bool m_interactive = false;
    QPointer<QWidget> m_parentWidget;
    AppVersion m_availableVersion;
    QPointer<QNetworkAccessManager> m_manager;
    QPointer<QNetworkReply> m_reply;
    QPointer<UIUpdate> m_dialog;
};

#endif // APPVERSIONMANAGER_H
