#ifndef QTFILECOPIER_H
#define QTFILECOPIER_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QThread>

// Copies folders in a worker thread of its own and reports through signals: error() for
// each failing request, then done() once every queued request ended. A folder copy never
// follows links out of its source (FileSystemUtil::copyFolder).
class QtFileCopier : public QObject
{
    Q_OBJECT
public:
    enum Error { NoError = 0, SourceNotExists = 1, CannotCreateDestinationDirectory = 2, CannotCopy = 3 };
    Q_ENUM(Error)
    enum CopyFlag { NonInteractive = 1, Force = 2 };

    explicit QtFileCopier(QObject *parent = nullptr);
    ~QtFileCopier() override;

    // Queues the copy of the source folder's content into the destination folder; the ids of
    // the queued requests, empty while the copier is busy.
    QList<int> copyDirectory(const QString &source, const QString &destination, int flags = 0);
    bool isBusy() const { return m_thread != nullptr; }

signals:
    void started(int id);
    void finished(int id, bool error);
    void error(int id, QtFileCopier::Error error, bool stopped);
    // With the error flag set when a request failed.
    void done(bool error);

private:
    void threadFinished(int id, bool failed, QtFileCopier::Error code);

    QPointer<QThread> m_thread;
    int m_nextId = 1;
};

#endif // QTFILECOPIER_H
