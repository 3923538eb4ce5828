#ifndef DBTHREADCONNECTION_H
#define DBTHREADCONNECTION_H

#include <QSqlDatabase>
#include <QString>

// A connection of its own to the collection database for one worker thread: a Qt
// connection belongs to the thread that opened it, so a worker never borrows the GUI
// thread's. Made and destroyed in the worker's thread, on DBFactory::databasePath();
// while it lives, the DBFactory operations called from that thread run on it.
class DBThreadConnection
{
public:
    explicit DBThreadConnection(const QString &databasePath);
    ~DBThreadConnection();
    DBThreadConnection(const DBThreadConnection &) = delete;
    DBThreadConnection &operator=(const DBThreadConnection &) = delete;

    bool isOpen() const;
    QString errorText() const { return m_errorText; }
    QString databasePath() const { return m_databasePath; }
    QSqlDatabase database() const;

    // The innermost connection that the calling thread made; null when it made none.
    static DBThreadConnection *current();

private:
    QString m_databasePath;
    QString m_name;
    QString m_errorText;
    DBThreadConnection *m_previous = nullptr;
};

#endif // DBTHREADCONNECTION_H
