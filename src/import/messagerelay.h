#ifndef MESSAGERELAY_H
#define MESSAGERELAY_H

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

// Hands the lines told on any thread to message() on the relay's own thread, a batch per turn
// of its event loop, in order: a reader's hundreds of thousands of lines, one queued call each,
// would freeze the window. A line told again at once is counted, not repeated, and its count
// goes out as a line of its own ("... (3 more times)"). close() marks an end: delivered()
// follows once every line told before it is out.
class MessageRelay : public QObject
{
    Q_OBJECT
public:
    // Lines handed to message() per turn: the import log's window takes some tens of
    // microseconds for each.
    static constexpr int Batch = 200;

    explicit MessageRelay(QObject *parent = nullptr);

    // Any thread.
    void tell(const QString &line);
    // Any thread: the count of the line told last goes out, and the next line is not compared
    // with it.
    void flushRepeats();

public slots:
    // On the relay's thread: delivered() at once when no line waits, else after the last batch.
    void close();

signals:
    void message(const QString &line);
    void delivered();

private:
    // Under m_mutex.
    void appendRepeats();
    void scheduleDelivery();
    void deliver();

    QMutex m_mutex; // what follows
    QStringList m_pending;
    QString m_repeated;
    int m_repeats = 0;
    bool m_scheduled = false;
    bool m_closing = false;
};

#endif // MESSAGERELAY_H
