#ifndef HTMLTEMPLATEBUILDER_H
#define HTMLTEMPLATEBUILDER_H

#include <QString>
#include <QStringList>

class WebSynchroContext;

// Writes one page of a published filter from the template page of the same name: its head
// block (style sheet and scripts with their "?v=" signatures), the filter and collection
// titles, both HTML-encoded. A page whose text did not change keeps its signature.
class HtmlTemplateBuilder
{
public:
    enum HtmlPageKind { NoPage = 0, ListingPage = 1, MaskPage = 3 };

    void setTemplateFile(const QString &path, int kind)
    {
        templateFile = path;
        pageKind = kind;
    }
    // False only when the page cannot be written.
    bool build(const QString &collectionName, WebSynchroContext *ctx, const QString &fileName);

    int pageKind = NoPage;
    QString templateFile;
    QString dbSearchScript;
    QString searchLibScript;
    QString libScript;
    // The listing page: the filter title.
    QStringList pageValues;
    QString outputFolder;
};

#endif // HTMLTEMPLATEBUILDER_H
