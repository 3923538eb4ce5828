#ifndef DATABASESYNCHRONIZERDIALOG_H
#define DATABASESYNCHRONIZERDIALOG_H

#include "dbschemaplan.h"
#include "dbsyncstep.h"
#include "ui_databasesynchronizerdialog.h"

#include <QDialog>
#include <QPointer>
#include <QSet>

#include <functional>

class DBFactory;
class DBSynchronizerThread;
class OpenCollectionInterface;

// Brings the open collection's record tables and indexes in line with its masks: a table
// pass, then an index pass, each planned anew in the GUI thread and run by a worker on its
// own connection, behind this modal dialog and its log. Nothing shows when the database
// already matches. At the end the dialog closes and calls the caller back, after a
// failure too (once the user has been told). A table that no mask uses and that still holds
// records is dropped only when the user says so. While a pass runs the dialog can be neither
// closed nor dismissed.
class DatabaseSynchronizerDialog : public QDialog
{
    Q_OBJECT
public:
    // Without a proxy the dialog only displays itself: no thread, not deleted on close.
    DatabaseSynchronizerDialog(QWidget *parent, OpenCollectionInterface *proxy);
    ~DatabaseSynchronizerDialog() override;

    // The callback runs while the context lives (kept by pointer), like a connection's.
    void start(QObject *context, const std::function<void()> &done);
    // 1 the table pass, 2 the index pass (both bits: both lists, tables first). False when the
    // pass has nothing to do.
    bool runPass(int passes);

    // A pass failed (or the stored schema could not be read); the reason.
    bool failed() const { return m_failed; }
    QString errorText() const { return m_errorText; }
    bool isRunning() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The check is over (done, failed or abandoned); a check waiting for it may plan now.
    void checkEnded();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void delayedStartThread();
    void onMessage(const QString &text);
    void onSqlTaskFinished();
    void secondPass();
    void firstPass();
    void finishTraitment();
    void waitOrRun();

private:
    // Asks once per table about the stored tables without a mask that hold records; true when
    // the user let one go.
    bool confirmDrops(const QStringList &keptTables);
    // The same, once per table, for the columns ("table.column") no field names that hold values.
    bool confirmColumnDrops(const QStringList &keptColumns);
    // The check that plans, runs or asks now: one at a time, since a plan made while another
    // check's steps wait to run would repeat them.
    static QPointer<DatabaseSynchronizerDialog> &activeCheck();
    // True once the collection the check was planned for is no longer the open one.
    bool collectionChanged(DBFactory *factory);
    // True, with the check failed for that reason, when the database takes no save now.
    bool refused(DBFactory *factory);

    OpenCollectionInterface *m_proxy = nullptr;
    QPointer<QObject> m_context;
    std::function<void()> m_done;
    int m_passCount = 0;
    QPointer<DBSynchronizerThread> m_thread;
    QList<DBSyncStep> m_steps;
    // Of the pass under way: its pictures go only once it has committed.
    DBSchemaPlan m_passPlan;
    QStringList m_confirmedDrops;
    QSet<QString> m_askedTables;
    QStringList m_confirmedColumnDrops;
    QSet<QString> m_askedColumnTables;
    bool m_failed = false;
    QString m_errorText;
    // The file the steps were planned on; the check is abandoned once it is no longer open.
    QString m_databasePath;
    bool m_abandoned = false;
    // A check runs once: the end and the destruction of the check it waited for may both
    // have been queued before it woke.
    bool m_started = false;
    QList<QMetaObject::Connection> m_waiting;
    Ui_DatabaseSynchronizerDialog m_ui;
};

#endif // DATABASESYNCHRONIZERDIALOG_H
