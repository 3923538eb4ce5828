#ifndef SITEFILTERSOURCE_H
#define SITEFILTERSOURCE_H

#include <QString>
#include <QStringList>

class GUI_actionFilterInterface;

// The saved filters of the collection as the site generation reads them: found by their
// identifier among the layout's elements, with the grouping of their view panel. Given by the
// collection's controller; read on the generation's thread while the dialog keeps the
// collection open.
class SiteFilterSource
{
public:
    virtual ~SiteFilterSource() = default;
    // Null when no saved filter has the identifier.
    virtual const GUI_actionFilterInterface *findFilter(const QString &guiId) const = 0;
    // The category columns of the filter's view panel, for the tables given (all of them
    // when the list is empty), and their direction.
    virtual QStringList categoryColumns(const GUI_actionFilterInterface *filter, const QStringList &tables) const = 0;
    virtual bool categoriesAscendant(const GUI_actionFilterInterface *filter) const = 0;
};

#endif // SITEFILTERSOURCE_H
