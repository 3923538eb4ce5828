#ifndef GALLERYMEDIAIMPORTER_H
#define GALLERYMEDIAIMPORTER_H

#include <QAtomicInteger>
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QThread>

// Writes the files added to a gallery off the GUI thread: copies, aliases (their digest reads
// the whole target) and pictures decoded, scaled down and written again. The names are chosen
// beforehand, in the GUI thread, so the worker only writes where it is told.
class GalleryMediaImporter : public QThread
{
    Q_OBJECT
public:
    enum Kind { Copy, Alias, Scale };
    struct Job {
        Kind kind = Copy;
        QString source;
        QString destination;
        // Scale only: the format written ("PNG", "JPEG") and the largest side.
        QByteArray format;
        int limit = 0;
    };

    explicit GalleryMediaImporter(QObject *parent = nullptr);
    ~GalleryMediaImporter() override;

    // Queues the jobs and starts the worker when it is idle.
    void add(const QList<Job> &jobs);
    // The destinations queued or being written, which new names must avoid.
    QStringList pendingNames() const;
    // The sources that failed since the last call, in order.
    QStringList takeFailures();

    static bool runJob(const Job &job);

signals:
    // Emitted from the worker once a file is in place.
    void fileStored(const QString &destination);

protected:
    void run() override;

private:
    mutable QMutex m_mutex;
    QList<Job> m_jobs;
    QString m_current;
    QStringList m_failures;
    bool m_running = false;
    QAtomicInteger<bool> m_stop{false};
};

#endif // GALLERYMEDIAIMPORTER_H
