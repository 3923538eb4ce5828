#ifndef COMPLETERTHREAD_H
#define COMPLETERTHREAD_H

#include <QAtomicInteger>
#include <QMutex>
#include <QPair>
#include <QSqlDatabase>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>
#include <functional>

// The look-ups of one completion pop-up, in a thread of its own on a connection of its own
// to the collection file, opened and closed in that thread. The GUI thread only posts the
// newest text: a running look-up is stopped at once through the connection's progress
// handler (no other connection is touched), and a look-up that was overtaken reports
// nothing. Each finished look-up is announced with its number.
class CompleterThread : public QThread
{
    Q_OBJECT
public:
    // A record table and one of its columns, as the table definitions name them.
    using Source = QPair<QString, QString>;

    explicit CompleterThread(QObject *parent = nullptr);
    // Stops a running look-up and waits for the thread, which ends at once.
    ~CompleterThread() override;

    void setParameters(const QString &databasePath, int limit, int prefixThreshold, bool multiValued);
    // Replaces any waiting look-up; returns its number.
    quint64 startQuery(const QString &text, const QList<Source> &sources);
    // Stops the running look-up; nothing is reported for it.
    void cancel();
    // The entries of the last finished look-up, and its number.
    QStringList results() const;
    quint64 resultsNumber() const;

    // The distinct values of the sources' columns that contain the text (that begin with it
    // when it is shorter than the threshold), at most limit per source; the text is matched
    // as it stands, "%" and "_" included. Multi-valued columns are split at ";". Stops before
    // the next source when stop() says so.
    static QStringList queryCompletions(QSqlDatabase db, const QString &text, const QList<Source> &sources, int limit,
                                        int prefixThreshold, bool multiValued, const std::function<bool()> &stop = {});
    // The LIKE pattern of a text, with "\" as escape character.
    static QString likePattern(const QString &text, bool prefixOnly);

signals:
    void completionsFinished(quint64 number);

protected:
    void run() override;

private:
    static int progress(void *self);
    bool overtaken() const;

    struct Request {
        QString text;
        QList<Source> sources;
        quint64 number = 0;
    };

    QString m_databasePath;
    int m_limit = 10;
    int m_prefixThreshold = 2;
    bool m_multiValued = false;

    mutable QMutex m_mutex; // the request, the results and the flags below
    QWaitCondition m_wake;
    Request m_request;
    bool m_pending = false;
    bool m_stopping = false;
    QStringList m_results;
    quint64 m_resultsNumber = 0;
    // Read by the progress handler without the lock.
    QAtomicInteger<quint64> m_latest = 0;
    QAtomicInteger<quint64> m_running = 0;
    QAtomicInt m_stop = 0;
};

#endif // COMPLETERTHREAD_H
