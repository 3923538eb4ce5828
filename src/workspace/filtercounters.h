#ifndef FILTERCOUNTERS_H
#define FILTERCOUNTERS_H

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class DBFactory;
class FilterCountWorker;
class GUI_actionFilter;
class GUI_collection;

// The numbers beside the panel's counted filters, kept in the collection's counter table
// ("quelv_system_filter_counter": one row per filter statement, its last count, -1 when the
// count failed). A pass picks the counted filters that a change of some tables can have
// touched, shows the stored number of each where it may, and has the others counted by the
// count worker, off the window's thread; each count is stored and shown as it arrives. The
// worker's thread and connection live only while counts are due. The rows of statements
// that no counted filter met in the pass are deleted. Filter texts reach the table only as
// bound values.
class FilterCounters : public QObject
{
    Q_OBJECT
public:
    explicit FilterCounters(QObject *parent = nullptr);
    // Closes.
    ~FilterCounters() override;

    // One pass over the layout's counted filters for a change of the tables (all tables when
    // empty). useStored: a stored count other than -1 is shown as is. strict: a filter is
    // affected only when its conditions depend on one of the tables, not merely when it reads
    // it. restriction: only these filters are met (null: all).
    void update(GUI_collection *layout, DBFactory *factory, const QStringList &tables, bool useStored, bool strict,
                const QList<GUI_actionFilter *> *restriction = nullptr);
    // Stops the worker and forgets what was still to count.
    void close();
    // True while a worker thread runs.
    bool hasWorker() const { return bool(m_worker); }
    // True while counts of a pass are still to come.
    bool isBusy() const { return !m_pending.isEmpty(); }

signals:
    // A number to show beside the element with that gui id.
    void counterChanged(const QString &guiId, qint64 count);
    // Every count asked for has arrived and been stored.
    void countsDone();

private:
    struct Pending {
        QString key;
        QString countSql;
    };
    void worker_counted(const QString &guiId, qint64 count);
    void requestPending();
    void store(const QString &key, qint64 count);
    void deleteRows(const QStringList &keys);

    DBFactory *m_factory = nullptr;
    std::unique_ptr<FilterCountWorker> m_worker;
    QString m_workerPath;
    // By gui id: a newer pass replaces what an element was waiting for.
    QMap<QString, Pending> m_pending;
};

#endif // FILTERCOUNTERS_H
