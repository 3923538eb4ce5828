#ifndef BACKUPMANAGER_H
#define BACKUPMANAGER_H

#include <QAtomicInt>
#include <QFileInfoList>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

class FileSystemSync;
class QuaZip;
struct QuaZipFileInfo64;

// Backs a folder up, or restores it, in a thread of its own: file by file into a folder, or
// (with Zip) into a ZIP archive and back. It reports every file by signals and asks once,
// through requestUserConfirmation(), before it replaces an existing target.
//
// Nothing old goes before the new content is complete: the run writes a hidden sibling of
// the target (".<name>.partial-<hex>"), renamed to the target's name once everything is in
// and on disk (and, for an archive, once it reads back); only then does a replaced target go.
// Success is told once the new name is on disk as well. A restore moves the folder it
// replaces to the path given by setReplacedTargetPath() at that moment.
// A failed or aborted run removes its sibling and nothing else. Dot-files are copied; sockets,
// fifos, devices, links that lead out of the source and SQLite's "-wal" and "-shm" files beside
// their database are skipped, each with a message(). Archives are outside input: entries
// with an absolute name, a ".." component, a link, a repeated name, a name the file system
// cannot hold, declared sizes above the free space or the size limit, or more data than they
// declare, are refused before anything is written where they point.
class BackupManager : public QThread
{
    Q_OBJECT
public:
    enum TaskFlag { Backup = 1, Restore = 2, Zip = 4 };
    Q_DECLARE_FLAGS(TaskFlags, TaskFlag)
    Q_FLAG(TaskFlags)

    explicit BackupManager(TaskFlags flags, QObject *parent = nullptr);
    BackupManager(const QString &source, const QString &target, TaskFlags flags, QObject *parent = nullptr);
    // Answers a pending question with no, aborts and waits for the run to end.
    ~BackupManager() override;

    // Ignored while the thread runs. A backup source and a restore target get a trailing "/".
    void setFlags(TaskFlags flags);
    void setSource(const QString &source);
    void setTarget(const QString &target);
    // Subfolders whose path below the source contains the text (any letter case) are skipped.
    void setExcludedPath(const QString &text);
    // Where a restore puts the folder it replaces; empty: a hidden name, removed afterwards.
    void setReplacedTargetPath(const QString &path);
    // The most an archive may declare to hold, in bytes (the free space is a bound as well).
    void setArchiveSizeLimit(qint64 bytes);

    TaskFlags flags() const;
    QString source() const;
    QString target() const;
    QString archiveRootFolder() const;
    bool isAborted() const;
    bool succeeded() const;
    bool isArchiveCorrupted() const;
    // Whether the last restore moved the replaced folder to the path set for it.
    bool replacedTargetMoved() const;
    // Why the last run could not write, in the user's words (the disk is full, or the folder
    // cannot be written) and naming the folder; empty when that was not why it failed.
    QString writeFailure() const;

    void abort();
    void answerUserConfirmation(bool replace);

    static bool renameFile(const QString &oldPath, const QString &newPath, QString *errorText = nullptr);
    // The path without the trailing "/" that setSource() and setTarget() add; "/" stays.
    static QString withoutTrailingSlash(QString path);
    // The archives' default size limit.
    static qint64 defaultArchiveSizeLimit();
    // A hidden name beside the target for a folder that a restore replaced and that is being
    // removed: the next run onto that target clears what a stop left there.
    static QString replacedTargetHiddenPath(const QString &target);

signals:
    void requestUserConfirmation(const QString &question);
    void taskFinished(bool ok);
    void message(const QString &text);
    void error(const QString &text);
    void zipFileStarted(const QString &path);
    void zipFileFinished(const QString &path, bool ok);
    void unZipFileStarted(const QString &name);
    void unZipFileFinished(const QString &name, bool ok);
    void copyFileStarted(const QString &relativePath);
    void copyFileFinished(const QString &relativePath, bool ok);
    void progressChanged(int index, int last);

protected:
    void run() override;

private:
    struct Run;

    // The checks both tasks make first, in order; false after telling the first that fails.
    bool checkPaths(const QString &missingSource);
    bool backupTask(Run &run);
    bool restoreTask(Run &run);
    bool askOverwrite(const QString &target);
    // Puts the complete sibling in the target's place; the replaced target goes to the aside
    // path (empty: a hidden one, removed afterwards).
    bool swapIn(Run &run, const QString &aside);
    void removeStaging(const Run &run);
    // Everything written on the file system so far on disk; false after telling why not.
    bool makeDurable(FileSystemSync &sync);
    void removeStaleStaging(const QString &target);

    // complete is cleared, after an error(), when a folder or an entry cannot be read.
    QFileInfoList listFiles(const QString &folder, const QString &root, QStringList &listed, bool &complete);
    bool copyFolder(const QString &source, const QString &target);
    bool zipFolder(const QString &source, const QString &archive);
    // refused is set when the archive took no more of the file.
    bool zipFile(const QString &path, const QString &sourceFolder, bool *refused);
    bool unZipArchive(const QString &archive, const QString &target);
    bool checkArchive(const QString &target);
    bool unZipFile(const QString &target, const QuaZipFileInfo64 &info);
    bool abortedLocked() const;
    // Tells, once a run and beside the line that failed, why the folder the run writes into
    // took no more; code is the errno of the failed call, 0 when unknown.
    void tellWriteFailure(int code);

    QString m_source;
    QString m_target;
    TaskFlags m_flags;
    QuaZip *m_archive = nullptr;
    QAtomicInt m_aborted = 0;
    bool m_archiveCorrupted = false;
    bool m_succeeded = false;
    bool m_replacedTargetMoved = false;
    mutable QMutex m_stateMutex;
    QMutex m_waitMutex;
    QWaitCondition m_waitCondition;
    int m_lastIndex = 0;
    bool m_answer = false;
    bool m_answered = false;
    QString m_excludedPath;
    QString m_replacedTargetPath;
    QString m_archiveRootFolder;
    // The folder that receives the run's hidden sibling, named in writeFailure().
    QString m_writtenFolder;
    QString m_writeFailure;
    qint64 m_archiveSizeLimit;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(BackupManager::TaskFlags)

#endif // BACKUPMANAGER_H
