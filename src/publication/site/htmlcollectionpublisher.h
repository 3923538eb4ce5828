#ifndef HTMLCOLLECTIONPUBLISHER_H
#define HTMLCOLLECTIONPUBLISHER_H

#include "vfsconnectionsettings.h"
#include "virtualfilesystem.h"

#include <QMutex>
#include <QPointer>
#include <QThread>

class HtmlExportSettings;
class OpenCollectionInterface;

// Uploads a generated site to its FTP target, incrementally: what "synchronization.xml" lists
// and "$publish_log.xml" (what the server holds) does not, or holds with another signature,
// is uploaded; what the server holds and the site no longer has is removed. Runs on its own
// thread; publish() and abort() come from the GUI thread. Only keys that pass
// WebSynchroList::isSafeKey are ever joined to the remote folder, and never as a folder; the
// bookkeeping files are never sent or removed, whatever a list says.
class HtmlCollectionPublisher : public QThread
{
    Q_OBJECT
public:
    explicit HtmlCollectionPublisher(QObject *parent = nullptr, OpenCollectionInterface *collection = nullptr);
    ~HtmlCollectionPublisher() override;

    // Takes the target from the settings and starts the thread. A target other than FTP has
    // no back end: the run ends at once with an error.
    void publish(const HtmlExportSettings &settings, const QString &localFolder);
    void abort();
    // Empty after a clean run; else the failure that ended or marred it ("Aborted by user"
    // after an abort). Read after finished().
    QString errorMessage() const;
    // The back end, null before publish() or without one.
    VirtualFileSystem *fileSystem() const { return m_fileSystem; }
    // Certificates the server's may be signed by instead of the system's, for the next publish().
    void setCertificateAuthorities(const QString &file) { m_caFile = file; }

signals:
    void logMessage(const QString &text);

protected:
    void run() override;

private:
    // Logs the key's folder when it differs from the last one; returns the file name.
    QString announce(const QString &key);
    void fail(const QString &text);

    QString m_subFolder;
    QString m_localFolder;
    QString m_errorMessage;
    mutable QMutex m_mutex;
    VFSConnectionSettings m_connection;
    QPointer<VirtualFileSystem> m_fileSystem;
    QString m_currentFolder;
    QString m_caFile;
};

#endif // HTMLCOLLECTIONPUBLISHER_H
