#ifndef WEBSYNCHROCONTEXT_H
#define WEBSYNCHROCONTEXT_H

#include "websynchrolist.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

// The bookkeeping of one site generation: the files it touched, the signature of every file
// (those of the previous "synchronization.xml" to begin with), the records already exported,
// the abort flag and the error that stops the generation. Used by the generation's worker
// thread only; the GUI thread only sets aborted. "name" below is a file name or a path
// relative to currentFolder.
class WebSynchroContext : public QObject
{
    Q_OBJECT
public:
    WebSynchroContext();

    void loadSynchronization(const QString &folder);
    // Lists the touched files that have a signature, in ascending path order.
    void saveSynchronization(const QString &folder);

    QString relativePath(const QString &name) const { return currentFolder + name; }
    void markTouched(const QString &name);
    // Gives the file a fresh signature, one no earlier generation gave.
    void markChanged(const QString &name);
    // Touched, logged and given the signature; returns the relative path.
    QString registerFile(const QString &name, const QString &signature);
    // Touches the file in every case; true when its stored signature is the given one.
    bool isUnchanged(const QString &name, const QString &signature);
    // An empty signature is stored and compared as "2".
    static QString signatureOrDefault(const QString &signature);
    QString signatureOf(const QString &name) const;
    QString storedSignature(const QString &key) const;
    bool hasSignature(const QString &key) const { return signatures.contains(key); }
    // The three bookkeeping files at the site's root (the whole relative path compared).
    static bool isBookkeepingFile(const QString &path);
    // The given paths, in order, that are neither bookkeeping files nor touched.
    QStringList untouchedFiles(const QStringList &paths) const;
    bool isStopped() const { return !errorMessage.isEmpty() || aborted; }
    void log(const QString &text) { emit logMessage(text); }

    // Table name + "_" + record id -> true, for the records this generation exported.
    QMap<QString, bool> exportedRecords;
    WebSynchroList synchroList;
    std::atomic<bool> aborted{false};
    QString errorMessage;
    // Files were written without a sync of their own: the generation syncs them before its list.
    bool unsyncedWrites = false;
    // Empty for the site's root, else a folder followed by "/".
    QString currentFolder;
    QMap<QString, bool> touched;
    QMap<QString, QString> signatures;

signals:
    void logMessage(const QString &text);

private:
    QString m_identity;
};

#endif // WEBSYNCHROCONTEXT_H
