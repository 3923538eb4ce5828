#ifndef HTMLFILTERBUILDER_H
#define HTMLFILTERBUILDER_H

#include <QObject>
#include <QString>

class GUI_actionFilterInterface;
class OpenCollectionInterface;
class SiteFilterSource;
class WebSynchroContext;

// Writes the part of the site that belongs to one published saved filter, in the context's
// current folder (the filter's identifier + "/"): its data script "tarvisk-db-search.js"
// (record pairs, counts, the masks' templates and mappings, the word index), its pages
// "listing.html" and "mask.html", and through its context the record files of "db/". One
// statement reads every table of the filter; a statement that fails stops the generation with
// the database's text. Runs on the generation's thread, on that thread's own connection.
class HtmlFilterBuilder : public QObject
{
    Q_OBJECT
public:
    HtmlFilterBuilder(OpenCollectionInterface *collection, const SiteFilterSource *filters,
                      const QString &collectionName = QString());

    void buildFilter(const QString &guiId, WebSynchroContext *ctx);
    void buildFilterFiles(const GUI_actionFilterInterface *filter, WebSynchroContext *ctx);
    void writeListingPage(WebSynchroContext *ctx);
    void writeMaskPage(WebSynchroContext *ctx);
    // The file as UTF-8 up to its first NUL; empty when it cannot be read.
    static QString readUtf8File(const QString &path);
    static bool readUtf8File(const QString &path, QString *text);

    QString outputFolder;
    QString templateFolder;
    QString filterTitle;
    QString dbSearchScript = QStringLiteral("tarvisk-db-search.js");
    QString libScript = QStringLiteral("tarvisk-lib.js");
    QString searchLibScript = QStringLiteral("tarvisk-search-lib.js");

private:
    OpenCollectionInterface *m_collection;
    const SiteFilterSource *m_filters;
    QString m_collectionName;
};

#endif // HTMLFILTERBUILDER_H
