#ifndef QTFILECOPIER_H
#define QTFILECOPIER_H

#include <QList>
#include <QMap>
#include <QObject>
#include <QStack>
#include <QString>
#include <QStringList>

class QtCopyThread;
class QTimer;
struct CopyRequest;

// Copies and moves files, lists of files and folder trees in a worker thread of its own.
// Every queued item is a request with an id that only grows; the copier keeps a table of the
// queued requests for queries by id and reports by signals, in this order per request:
// started(), for a file dataTransferProgress() with growing counts (a folder reports its
// entries instead), errors (those that wait are each followed by an answer and a new attempt),
// then finished(). When the table empties, the state goes back to Idle and done() follows.
// The copy operations accept work only while Idle; the move operations queue behind running
// work. A copy never replaces a file before the new content is complete: it is written beside
// the destination and renamed over it. Folder copies follow no link out of their source.
class QtFileCopier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int progressInterval READ progressInterval WRITE setProgressInterval)
    Q_PROPERTY(bool autoReset READ autoReset WRITE setAutoReset)
public:
    enum State { Idle = 0, Busy = 1, WaitingForAnswer = 2 };
    Q_ENUM(State)
    enum Error {
        NoError = 0,
        SourceNotExists = 1,
        DestinationExists = 2,
        SourceDirectoryOmitted = 3,
        SourceFileOmitted = 4,
        PathToDestinationNotExists = 5,
        CannotCreateDestinationDirectory = 6,
        CannotOpenSourceFile = 7,
        CannotOpenDestinationFile = 8,
        CannotRemoveDestinationFile = 9,
        CannotCreateSymLink = 10,
        CannotReadSourceFile = 11,
        CannotWriteDestinationFile = 12,
        CannotRemoveSource = 13,
        Canceled = 14
    };
    Q_ENUM(Error)
    enum CopyFlag { Unattended = 1, Force = 2, MakeLinks = 4, FollowLinks = 8 };
    Q_DECLARE_FLAGS(CopyFlags, CopyFlag)
    Q_FLAG(CopyFlags)

    explicit QtFileCopier(QObject *parent = nullptr);
    ~QtFileCopier() override;

    // A new id, or -1 when not Idle (copy) or when the source is a folder. A destination that
    // is an existing folder receives the file under its own name.
    int copy(const QString &sourceFile, const QString &destination, CopyFlags flags = CopyFlags());
    int move(const QString &sourceFile, const QString &destination, CopyFlags flags = CopyFlags());
    // One request per source that is not a folder, into an existing destination folder.
    QList<int> copyFiles(const QStringList &sourceFiles, const QString &destinationFolder,
                         CopyFlags flags = CopyFlags());
    QList<int> moveFiles(const QStringList &sourceFiles, const QString &destinationFolder,
                         CopyFlags flags = CopyFlags());
    // The whole tree, ascending ids (the folder's own first). Into an existing destination
    // folder the tree goes under the source folder's name; otherwise the destination path
    // becomes the copy.
    QList<int> copyDirectory(const QString &sourceFolder, const QString &destination, CopyFlags flags = CopyFlags());
    QList<int> moveDirectory(const QString &sourceFolder, const QString &destination, CopyFlags flags = CopyFlags());

    State state() const { return m_state; }
    QList<int> queuedRequests() const;
    QString sourceFilePath(int id) const;
    QString destinationFilePath(int id) const;
    bool isFolder(int id) const;
    QList<int> childRequests(int id) const;
    // The innermost request being carried out; -1 when none.
    int currentRequest() const;

    int progressInterval() const;
    void setProgressInterval(int milliseconds);
    bool autoReset() const { return m_autoReset; }
    void setAutoReset(bool autoReset);

public slots:
    // Cancels every request; a worker waiting for an answer goes on waiting, so a caller that
    // cancels during a question follows with retry().
    void cancelAll();
    void cancel(int id);
    // The answers, taken only while WaitingForAnswer.
    void skip();
    void skipAll();
    void retry();
    void overwrite();
    void overwriteAll();
    void reset();
    void resetSkip();
    void resetOverwrite();

signals:
    void error(int id, QtFileCopier::Error error, bool stopped);
    // Emitted before the new state is stored: state() still gives the old one.
    void stateChanged(QtFileCopier::State state);
    void done(bool error);
    void started(int id);
    void dataTransferProgress(int id, qint64 progress);
    void finished(int id, bool error);
    void canceled();

private slots:
    void copyStarted(int id);
    void copyFinished(int id, bool error);
    void copyCanceled();
    void copyError(int id, QtFileCopier::Error error, bool stopped);
    void progressRequest();

private:
    friend class QtCopyThread;

    CopyRequest makeRequest(const QString &source, const QString &destination, CopyFlags flags, bool move, bool folder,
                            bool intoFolder) const;
    int queueFile(const QString &source, const QString &destination, CopyFlags flags, bool move);
    QList<int> queueFiles(const QStringList &sources, const QString &destination, CopyFlags flags, bool move);
    QList<int> queueDirectory(const QString &source, const QString &destination, CopyFlags flags, bool move);
    // The tree below the folder into the batch; the folder's id.
    int scan(const QString &source, const QString &destination, CopyFlags flags, bool move, const QString &root,
             QStringList &ancestors, QMap<int, CopyRequest> &batch);
    void scheduleStart();
    void setState(State state);
    void removeDescendants(int id);
    static CopyFlags moveFlags(CopyFlags flags);

    QtCopyThread *m_worker = nullptr;
    QTimer *m_progressTimer = nullptr;
    State m_state = Idle;
    bool m_batchFailed = false;
    int m_nextId = 0;
    QStack<int> m_startedStack;
    QMap<int, CopyRequest> m_requests;
    bool m_autoReset = true;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QtFileCopier::CopyFlags)

// One queued item of the copier, copied into the worker's table.
struct CopyRequest {
    // For a folder, the ids of its entries in the order they are carried out: subfolders,
    // then links, then plain files.
    QList<int> childIds;
    QString source;
    QString destination;
    bool move = false;
    bool folder = false;
    QtFileCopier::CopyFlags flags;
};

#endif // QTFILECOPIER_H
