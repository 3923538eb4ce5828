#ifndef SEARCHENGINE_H
#define SEARCHENGINE_H

#include "abstractsearchdriver.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>

// What the web import window searches with: one driver for every settings record of
// "backends_properties" that is enabled, valid and whose service the installation configures,
// in the records' order. One search at a time, on the GUI thread: a driver waits for its
// replies in local event loops, during which anything may happen, so a driver is never
// deleted while it waits (a change of the settings is taken once the search has returned, and
// drivers go with abortQuery then deleteLater).
class SearchEngine : public QObject
{
    Q_OBJECT
public:
    using Query = AbstractSearchDriver::Query;

    explicit SearchEngine(QObject *parent = nullptr);
    ~SearchEngine() override;

    // Builds the drivers again when the settings changed since; while a search runs, once it
    // has returned. True when the drivers changed now.
    bool refreshDrivers();
    QList<AbstractSearchDriver *> drivers() const;
    AbstractSearchDriver *driver(int type) const;

    bool isBusy() const { return m_busy; }
    // A search of the words on the driver of the query's "BackendId"; false, and nothing runs,
    // while another one runs or without that driver.
    bool search(const Query &query);
    // The look-up of a code: "SearchType" 0, the code, "Country" 225, "BackendId" 999, on every
    // driver whose request for it has an address, one after the other. The thematic goes to a
    // driver that offers it.
    bool lookUp(const QString &code, const QString &thematic);
    static Query codeQuery(const QString &code);
    // Stops the running search (the reply waited for, and the drivers not asked yet).
    void stop();
    // The query of the search running or last run.
    Query lastQuery() const { return m_lastQuery; }

signals:
    void queryStarted(const SearchEngine::Query &query);
    // The results of every driver asked, and the page count the driver gave a search of words;
    // stopped when the user stopped it (results then empty).
    void queryFinished(const AbstractSearchResult::List &results, int pageCount, bool stopped);
    void error(const QString &driverName, const QString &text);
    void driversChanged();

private:
    struct Job {
        QPointer<AbstractSearchDriver> driver;
        Query query;
    };
    // The enabled, valid, configured records: type and values.
    static QList<QPair<int, QHash<QString, QString>>> wantedDrivers();
    void release(AbstractSearchDriver *driver);
    bool run(const QList<Job> &jobs, const Query &query);

    QList<QPointer<AbstractSearchDriver>> m_drivers;
    QList<QPair<int, QHash<QString, QString>>> m_made;
    QPointer<AbstractSearchDriver> m_current;
    Query m_lastQuery;
    bool m_busy = false;
    bool m_stopRequested = false;
    bool m_refreshPending = false;
};

Q_DECLARE_METATYPE(SearchEngine::Query)

#endif // SEARCHENGINE_H
