/*
 * Removes a folder tree in a worker thread: it renames the folder to the hidden path, lists the
 * contents children first, then deletes down the list while sending progress. remove() stores the
 * paths and starts the thread, run() does the work, and the result goes out through removed() and,
 * under the mutex, succeeded().
 */
#include "folderremoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStringList>
#include <QVector>

#include <unistd.h>

namespace
{

// Every entry below the folder, each before the folder that holds it, and the folder last.
void listForRemoval(const QString &folder, QStringList &entries, QVector<bool> &folders)
{
    // Hidden and System are needed because an entry missed here, such as a dot file or a dangling
    // link, would make the rmdir of its folder fail.
    const QFileInfoList children =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &child : children) {
        if (child.isDir() && !child.isSymLink()) {
            listForRemoval(child.absoluteFilePath(), entries, folders);
        } else {
            entries.append(child.absoluteFilePath());
            folders.append(false);
        }
    }
    entries.append(folder);
    folders.append(true);
}

} // namespace

FolderRemoval::FolderRemoval(QObject *parent) : QThread(parent) {}

FolderRemoval::~FolderRemoval()
{
    m_stop.storeRelaxed(1);
    // run() uses this object's members, so it must end before they go.
    wait();
}

void FolderRemoval::remove(const QString &folder, const QString &hiddenPath)
{
    if (isRunning())
        return;
    m_folder = folder;
    m_hiddenPath = hiddenPath;
    m_stop.storeRelaxed(0);
    {
        QMutexLocker locker(&m_mutex);
        m_succeeded = false;
    }
    start();
}

bool FolderRemoval::succeeded() const
{
    QMutexLocker locker(&m_mutex);
    return m_succeeded;
}

void FolderRemoval::run()
{
    const QFileInfo folder(m_folder);
    bool ok = folder.isDir() && !folder.isSymLink() && !QFileInfo::exists(m_hiddenPath) &&
              QDir().rename(m_folder, m_hiddenPath);
    if (ok) {
        QStringList entries;
        QVector<bool> folders;
        listForRemoval(m_hiddenPath, entries, folders);
        const int total = entries.size();
        emit progressChanged(0, total);
        // A hundred reports at most: the window needs no more to move its bar.
        int reported = 0;
        for (int i = 0; i < total && !m_stop.loadRelaxed(); ++i) {
            const QByteArray path = QFile::encodeName(entries.at(i));
            if ((folders.at(i) ? ::rmdir(path.constData()) : ::unlink(path.constData())) != 0)
                ok = false;
            // qint64 keeps the product from overflowing an int. With 250 entries the step first
            // becomes 1 at the third (300 / 250).
            const int step = int(qint64(i + 1) * 100 / total);
            if (step != reported || i + 1 == total) {
                reported = step;
                emit progressChanged(i + 1, total);
            }
        }
        // exists() is false for a dangling link, hence the second test. A stop before the last
        // entry leaves the folder, so ok turns false.
        ok = ok && !QFileInfo::exists(m_hiddenPath) && !QFileInfo(m_hiddenPath).isSymLink();
    }
    {
        QMutexLocker locker(&m_mutex);
        m_succeeded = ok;
    }
    emit removed(ok);
}
