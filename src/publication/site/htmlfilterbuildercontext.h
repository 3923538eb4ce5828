#ifndef HTMLFILTERBUILDERCONTEXT_H
#define HTMLFILTERBUILDERCONTEXT_H

#include "htmlfiltermaskinfo.h"

#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

class OpenCollectionInterface;
class QSqlQuery;
class QTextStream;
class WebSynchroContext;

// Everything the site needs about the masks of one published filter while it is built: the
// mask infos by table index, the rows exported so far and the word index of the site's
// search. Also writes each row's record files into the site's shared "db/" folder. Lives on
// the generation's worker thread for one filter.
class HtmlFilterBuilderContext : public QObject
{
    Q_OBJECT
public:
    explicit HtmlFilterBuilderContext(QObject *owner = nullptr);
    ~HtmlFilterBuilderContext() override;

    // One mask info per table, its templates read from templateFolder's "masks/" and expanded.
    void initMasks(OpenCollectionInterface *collection);
    // Kind 1 reads the result template, kind 3 the detail template.
    void analyzeResultTemplatePattern(const QString &table, HtmlFilterMaskInfo *info, int kind);
    void analyzeResultTemplate(const QString &table, HtmlFilterMaskInfo *info)
    {
        analyzeResultTemplatePattern(table, info, 1);
    }
    void analyzeDetailTemplate(const QString &table, HtmlFilterMaskInfo *info)
    {
        analyzeResultTemplatePattern(table, info, 3);
    }
    // The mask lines of the data script: page names, field mappings, templates, word index.
    // Every name and template goes in as a script string.
    void writeMaskArrays(WebSynchroContext *ctx = nullptr);

    int maskCount() const { return maskInfos.size(); }
    // Null when the table index has none.
    HtmlFilterMaskInfo *maskInfo(int tableIndex) const { return maskInfos.value(tableIndex); }
    // Appends the names the info does not hold yet.
    static void mergeUsedFields(HtmlFilterMaskInfo *info, const QStringList &names);
    // The words (two characters or more, lower case, without accents) of a text value, each
    // indexed with the row position; other values are ignored.
    void indexSearchWords(qint64 row, const QVariant &value);
    // What separates the words of a search text: hyphens and parentheses stay inside words.
    static QRegularExpression searchWordSeparator();

    // Writes the row's pair into the data script and, the first time the generation meets the
    // record, its record file, thumbnail, gallery copies and attached files into "db/",
    // registering each file written with its signature; counts the row. Column 0 is the
    // record id, column 1 the table index.
    void exportRecord(WebSynchroContext *ctx, qint64 n, const QSqlQuery &row);

    // The signature of a media file's content (SHA-1, read in pieces); empty when unreadable.
    static QString contentSignature(const QString &path);

    // The stream of the filter's data script; not owned.
    QTextStream *dataStream = nullptr;
    QMultiMap<QString, qint64> searchIndex;
    QString outputFolder;
    QString templateFolder;
    QStringList tables;
    // Owned.
    QMap<int, HtmlFilterMaskInfo *> maskInfos;
    OpenCollectionInterface *proxy = nullptr;
    int recordCount = 0;
    QObject *owner = nullptr;

private:
    void exportMedia(WebSynchroContext *ctx, const QString &base, const QString &folder, bool gallery,
                     QStringList *names);
};

#endif // HTMLFILTERBUILDERCONTEXT_H
