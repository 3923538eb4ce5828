#ifndef HTMLCOLLECTIONBUILDER_H
#define HTMLCOLLECTIONBUILDER_H

#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QThread>

#include <memory>

class FileSystemSync;
class OpenCollectionInterface;
class SiteFilterSource;
class WebSynchroContext;

// Generates a collection's static web site on its own thread: the template's "res/" files
// at the site root, the home page with one row per published filter, each filter's pages
// (HtmlFilterBuilder), then "synchronization.xml" with the signature of every file, which
// the publisher compares with what the server holds.
//
// The site folder may be one the user chose: the generation writes only into an empty folder
// or one that holds a "synchronization.xml", and deletes only files that the previous list
// named and this run did not write, then the folders that left empty, never the site folder.
class HtmlCollectionBuilder : public QThread
{
    Q_OBJECT
public:
    HtmlCollectionBuilder(QObject *parent, OpenCollectionInterface *collection, const SiteFilterSource *filters);
    ~HtmlCollectionBuilder() override;

    // Before generate(): the site folder and the template folder (both ending with "/") and
    // the collection's name for the titles.
    void setSite(const QString &outputFolder, const QString &templateFolder, const QString &collectionName);
    void generate(const QStringList &filterIds);
    void abort();
    // Read after finished(): empty after a clean run.
    QString errorMessage() const;

    // "Rebuild all files": deletes what the last generation listed and the bookkeeping
    // files, then the folders that left empty; foreign files and the folder itself stay.
    static void removeGeneratedFiles(const QString &folder);
    // Deletes the relative paths below the folder, then their emptied folders, deepest first.
    static void removeFiles(const QString &folder, const QStringList &paths);

signals:
    void logMessage(const QString &text);

protected:
    void run() override;

private:
    void buildSite(WebSynchroContext *ctx);
    void copyResource(WebSynchroContext *ctx, const QString &name);
    void buildIndex(WebSynchroContext *ctx);

    OpenCollectionInterface *m_collection;
    const SiteFilterSource *m_filters;
    QStringList m_filterIds;
    QString m_outputFolder;
    QString m_templateFolder;
    QString m_collectionName;
    QString m_errorMessage;
    mutable QMutex m_mutex;
    WebSynchroContext *m_context = nullptr;
    // Made before the first file is written: the one sync of a generation's files.
    std::unique_ptr<FileSystemSync> m_sync;
    QString m_dbSearchScript = QStringLiteral("tarvisk-db-search.js");
    QString m_searchLibScript = QStringLiteral("tarvisk-search-lib.js");
    QString m_libScript = QStringLiteral("tarvisk-lib.js");
};

#endif // HTMLCOLLECTIONBUILDER_H
