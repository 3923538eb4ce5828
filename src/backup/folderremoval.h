#ifndef FOLDERREMOVAL_H
#define FOLDERREMOVAL_H

#include <QAtomicInt>
#include <QMutex>
#include <QString>
#include <QThread>

// Removes a folder in a thread of its own, telling its progress: a folder of thousands of files
// takes seconds to remove on a busy disk, which no window may wait for.
//
// The folder first takes the hidden name given beside it, in one rename, so that a stop midway
// never leaves half a folder under its own name, where it would be listed and opened as a
// collection; whoever knows that name clears what a stop left under it. Links are removed,
// never followed.
class FolderRemoval : public QThread
{
    Q_OBJECT
public:
    explicit FolderRemoval(QObject *parent = nullptr);
    // Stops after the entry in progress and waits: what is left stays under the hidden name.
    ~FolderRemoval() override;

    // Removes the folder, first renamed to hiddenPath (in the same folder); ignored while a
    // removal runs.
    void remove(const QString &folder, const QString &hiddenPath);
    // Whether the last removal took the folder away whole.
    bool succeeded() const;

signals:
    // Entries removed out of all of them, once the folder has its hidden name and then as the
    // removal goes.
    void progressChanged(int removed, int total);
    // Once, as the last signal of a removal; false when the folder could not be renamed (it
    // stays whole under its name) or not everything went.
    void removed(bool ok);

protected:
    void run() override;

private:
    QString m_folder;
    QString m_hiddenPath;
    QAtomicInt m_stop = 0;
    mutable QMutex m_mutex;
    bool m_succeeded = false;
};

#endif // FOLDERREMOVAL_H
