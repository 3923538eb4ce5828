#ifndef THIRDPARTYIMPORTTHREAD_H
#define THIRDPARTYIMPORTTHREAD_H

#include "dbrecordsnapshot.h"
#include "dbsearchcontext.h"
#include "messagerelay.h"

#include <QMutex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>

class DBFactory;
class DBPendingFiles;
class GuiProxy;
class ThirdPartyReaderInterface;

// One import in the background: the reader of the chosen type reads the whole source, every
// item becomes a new record of the open collection, all are inserted in one transaction on a
// connection of the thread's own, the files of the program's own export folders are copied to
// the new records, and the new records go to the GUI thread in one requestNewRecordsUpdate,
// once they are committed. Driven by the import dialogs through start(), abort() and
// skippedItemCount(); every run ends with finished(bool): true when the records were inserted.
class ThirdPartyImportThread : public QThread
{
    Q_OBJECT
public:
    explicit ThirdPartyImportThread(QObject *parent = nullptr);
    // Waits for a run: the records it inserts are committed or not, never cut off.
    ~ThirdPartyImportThread() override;

    // On the GUI thread. False, with the reason as a message and no finished(bool), when the
    // thread runs, the type has no reader or the reader cannot use the file.
    bool start(GuiProxy *proxy, int readerType, bool importImages, const QString &fileName);
    // The run stops before its next item; once the records are being inserted it goes on.
    void abort();
    // The items the reader found no mask for; 0 without a reader.
    int skippedItemCount() const;

signals:
    void aborted();
    void finished(bool success);
    void requestNewRecordsUpdate(const QVector<DBRecordSnapshot> &records, bool notify);
    void message(const QString &line);

protected:
    void run() override;

private slots:
    void _q_finished();

private:
    bool isCancelled() const;
    // Copies the files of "attachments" beside the source onto the new records they name, in
    // the transaction that inserts the records. False, with the reason in failure, when a file
    // could not be copied: the import then stores nothing.
    bool copyAttachments(const QVector<DBRecordSnapshot> &records, const QHash<QString, QString> &tableMap,
                         const QHash<QPair<QString, qint64>, int> &indexMap, DBPendingFiles &files, QString *failure);

    mutable QMutex m_mutex; // m_cancelled, m_reader and m_delivered
    bool m_cancelled = false;
    // The lines told on the import's own thread (the reader's among them) reach message() on
    // the GUI thread over turns of its event loop, all before finished(bool).
    MessageRelay m_messages;
    // The records handed to the GUI thread, kept until the run's end has been told there: the
    // GUI thread has taken them by then, and a worker frees them (tens of milliseconds for an
    // import's thousands), not the GUI thread's copy of the signal.
    QVector<DBRecordSnapshot> m_delivered;
    ThirdPartyReaderInterface *m_reader = nullptr;
    QPointer<GuiProxy> m_guiProxy;
    // Taken on the GUI thread at the start; read by the run only.
    QPointer<DBFactory> m_dbFactory;
    QString m_databasePath;
    QString m_fileName;
    DBSearchContext m_searchContext;
};

#endif // THIRDPARTYIMPORTTHREAD_H
