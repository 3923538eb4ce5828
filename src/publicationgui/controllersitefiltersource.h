#ifndef CONTROLLERSITEFILTERSOURCE_H
#define CONTROLLERSITEFILTERSOURCE_H

#include "sitefiltersource.h"

#include <QHash>

class GuiProxy;

// The saved filters of the open collection and the grouping of their views, read from the
// controller once, on the GUI thread, so that the generation's thread only reads copies.
// The filters themselves live in the layout, which the dialog keeps open meanwhile.
class ControllerSiteFilterSource : public SiteFilterSource
{
public:
    explicit ControllerSiteFilterSource(GuiProxy *proxy);

    const GUI_actionFilterInterface *findFilter(const QString &guiId) const override;
    QStringList categoryColumns(const GUI_actionFilterInterface *filter, const QStringList &tables) const override;
    bool categoriesAscendant(const GUI_actionFilterInterface *filter) const override;

private:
    struct Grouping {
        const GUI_actionFilterInterface *filter = nullptr;
        QStringList allColumns;
        QStringList tableColumns;
        bool ascendant = true;
    };
    QHash<QString, Grouping> m_filters;
};

#endif // CONTROLLERSITEFILTERSOURCE_H
