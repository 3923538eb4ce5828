#include "searchengine.h"

#include "applicationsettings.h"
#include "searchdriverfactory.h"
#include "searchdriverproperties.h"
#include "searchserviceconfiguration.h"

SearchEngine::SearchEngine(QObject *parent) : QObject(parent)
{
    refreshDrivers();
}

SearchEngine::~SearchEngine()
{
    for (const QPointer<AbstractSearchDriver> &driver : qAsConst(m_drivers))
        release(driver);
}

QList<QPair<int, QHash<QString, QString>>> SearchEngine::wantedDrivers()
{
    QList<QPair<int, QHash<QString, QString>>> wanted;
    const QList<XmlObjectMapping *> records = ApplicationSettings::instance()->backendsProperties.items;
    for (XmlObjectMapping *item : records) {
        auto *properties = qobject_cast<SearchDriverProperties *>(item);
        if (!properties || !properties->isEnabled() || !properties->isValid())
            continue;
        const QString name = SearchDriverFactory::nameOf(properties->type());
        if (name.isEmpty() || !SearchServiceConfiguration::isConfigured(name))
            continue;
        QHash<QString, QString> values;
        properties->fillValues(values);
        wanted.append({properties->type(), values});
    }
    return wanted;
}

void SearchEngine::release(AbstractSearchDriver *driver)
{
    if (!driver)
        return;
    driver->abortQuery();
    driver->deleteLater();
}

bool SearchEngine::refreshDrivers()
{
    const auto wanted = wantedDrivers();
    if (wanted == m_made)
        return false;
    if (m_busy) {
        m_refreshPending = true;
        return false;
    }
    m_refreshPending = false;
    for (const QPointer<AbstractSearchDriver> &driver : qAsConst(m_drivers))
        release(driver);
    m_drivers.clear();
    m_made = wanted;
    for (const auto &record : wanted) {
        AbstractSearchDriver *driver = SearchDriverFactory::createDriver(record.first);
        if (!driver)
            continue;
        driver->setParent(this);
        driver->setValues(record.second);
        const QString name = driver->name();
        connect(driver, &AbstractSearchDriver::error, this,
                [this, name](const QString &text) { emit error(name, text); });
        m_drivers.append(driver);
    }
    emit driversChanged();
    return true;
}

QList<AbstractSearchDriver *> SearchEngine::drivers() const
{
    QList<AbstractSearchDriver *> list;
    for (const QPointer<AbstractSearchDriver> &driver : m_drivers)
        if (driver)
            list.append(driver);
    return list;
}

AbstractSearchDriver *SearchEngine::driver(int type) const
{
    for (const QPointer<AbstractSearchDriver> &driver : m_drivers)
        if (driver && driver->type() == type)
            return driver;
    return nullptr;
}

SearchEngine::Query SearchEngine::codeQuery(const QString &code)
{
    return {{AbstractSearchDriver::SearchTypeKey, 0},
            {AbstractSearchDriver::KeywordKey, code},
            {AbstractSearchDriver::CountryKey, int(QLocale::UnitedStates)},
            {AbstractSearchDriver::PageKey, 1},
            {AbstractSearchDriver::BackendIdKey, 999}};
}

bool SearchEngine::search(const Query &query)
{
    if (m_busy)
        return false;
    AbstractSearchDriver *target = driver(query.value(AbstractSearchDriver::BackendIdKey).toInt());
    if (!target)
        return false;
    return run({{target, query}}, query);
}

bool SearchEngine::lookUp(const QString &code, const QString &thematic)
{
    if (m_busy || code.isEmpty())
        return false;
    const Query base = codeQuery(code);
    QList<Job> jobs;
    for (AbstractSearchDriver *candidate : drivers()) {
        Query query = base;
        if (!thematic.isEmpty() && candidate->supportedThematics().contains(thematic, Qt::CaseInsensitive))
            query.insert(AbstractSearchDriver::ThematicKey, thematic);
        // A driver that cannot look codes up has no address for it.
        if (candidate->queryRequest(query).url().isEmpty())
            continue;
        jobs.append({candidate, query});
    }
    return run(jobs, base);
}

void SearchEngine::stop()
{
    if (!m_busy)
        return;
    m_stopRequested = true;
    if (m_current)
        m_current->abortQuery();
}

bool SearchEngine::run(const QList<Job> &jobs, const Query &query)
{
    m_busy = true;
    m_stopRequested = false;
    m_lastQuery = query;
    emit queryStarted(query);
    QPointer<SearchEngine> self(this);
    AbstractSearchResult::List results;
    int pageCount = 0;
    bool stopped = false;
    for (const Job &job : jobs) {
        if (m_stopRequested) {
            stopped = true;
            break;
        }
        QPointer<AbstractSearchDriver> driver = job.driver;
        if (!driver)
            continue;
        m_current = driver;
        const AbstractSearchResult::List found = driver->search(job.query);
        // Whoever owns the engine may have ended it while the driver waited.
        if (!self)
            return false;
        m_current = nullptr;
        if (!driver || driver->wasAborted() || m_stopRequested) {
            stopped = true;
            break;
        }
        results += found;
        pageCount = qMax(pageCount, driver->pageCount());
    }
    m_busy = false;
    if (stopped)
        results.clear();
    if (m_refreshPending)
        refreshDrivers();
    emit queryFinished(results, pageCount, stopped);
    return true;
}
