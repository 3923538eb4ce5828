#include "gallerymediaimporter.h"

#include "filesystemutil.h"
#include "mediagalleryalias.h"
#include "systemutil.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMutexLocker>
#include <QSaveFile>

GalleryMediaImporter::GalleryMediaImporter(QObject *parent) : QThread(parent) {}

GalleryMediaImporter::~GalleryMediaImporter()
{
    m_stop = true;
    wait();
}

void GalleryMediaImporter::add(const QList<Job> &jobs)
{
    bool startWorker = false;
    {
        QMutexLocker locker(&m_mutex);
        m_jobs.append(jobs);
        startWorker = !m_running && !m_jobs.isEmpty();
        if (startWorker)
            m_running = true;
    }
    if (startWorker) {
        // A worker that found the queue empty is returning: let it end first.
        wait();
        start();
    }
}

QStringList GalleryMediaImporter::pendingNames() const
{
    QMutexLocker locker(&m_mutex);
    QStringList names;
    for (const Job &job : m_jobs)
        names << QFileInfo(job.destination).fileName();
    if (!m_current.isEmpty())
        names << QFileInfo(m_current).fileName();
    return names;
}

QStringList GalleryMediaImporter::takeFailures()
{
    QMutexLocker locker(&m_mutex);
    QStringList failures;
    failures.swap(m_failures);
    return failures;
}

bool GalleryMediaImporter::runJob(const Job &job)
{
    if (!MediaGalleryAlias::isRegularFile(job.source) && job.kind != Alias)
        return false;
    switch (job.kind) {
    case Alias: {
        MediaGalleryAlias alias;
        alias.setTarget(job.source);
        return alias.save(job.destination);
    }
    case Scale: {
        QImage image = SystemUtil::readImage(job.source, QSize(job.limit, job.limit));
        if (!image.isNull()) {
            image = image.scaled(job.limit, job.limit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QSaveFile file(job.destination);
            if (file.open(QIODevice::WriteOnly)) {
                QImageWriter writer(&file, job.format);
                if (writer.write(image) && file.commit())
                    return true;
            }
        }
        // A picture that cannot be rewritten is kept as it came.
        return FileSystemUtil::copyFile(job.source, job.destination);
    }
    case Copy:
        break;
    }
    return FileSystemUtil::copyFile(job.source, job.destination);
}

void GalleryMediaImporter::run()
{
    forever
    {
        Job job;
        {
            QMutexLocker locker(&m_mutex);
            if (m_jobs.isEmpty() || m_stop) {
                m_current.clear();
                m_running = false;
                return;
            }
            job = m_jobs.takeFirst();
            m_current = job.destination;
        }
        if (runJob(job)) {
            emit fileStored(job.destination);
        } else {
            QMutexLocker locker(&m_mutex);
            m_failures << job.source;
        }
        QMutexLocker locker(&m_mutex);
        m_current.clear();
    }
}
