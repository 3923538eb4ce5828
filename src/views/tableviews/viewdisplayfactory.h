#ifndef VIEWDISPLAYFACTORY_H
#define VIEWDISPLAYFACTORY_H

#include "viewdisplayfactoryinterface.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class GUI_actionFilterInterface;
class ViewSplitterDisplayData;
class XmlObjectMappingMap;

// Hands out the saved view state of a set of panel elements, stored in the collection's
// view-state map under the elements' identifiers joined with "|"; a set shown for the first
// time gets the default state (a cover flow and a thumbnail grid over a table). When the
// collection closes it prunes the states of elements that no longer exist.
class ViewDisplayFactory : public QObject, public ViewDisplayFactoryInterface
{
    Q_OBJECT
public:
    explicit ViewDisplayFactory(QObject *parent = nullptr);

    // The map of the collection's root record; not owned.
    void setViewStateMap(XmlObjectMappingMap *map);

    static QString keyOf(const QStringList &guiIds) { return guiIds.join(QLatin1Char('|')); }
    // Never null while the map is set: a missing state is made with the defaults and stored.
    ViewSplitterDisplayData *viewSplitterDisplayData(const QString &key);
    bool hasViewSplitterDisplayData(const QString &key) const;
    ViewSplitterDisplayData *viewSplitterDisplayDataForElement(GUI_actionFilterInterface *element);
    ViewSplitterDisplayData *viewSplitterDisplayDataForElements(const QList<GUI_actionFilterInterface *> &elements);
    ViewSplitterDisplayData *viewSplitterDisplayDataForRequest(const DBSearchContext &request) override;
    // Sorts the states by key and keeps those of which one element is among the identifiers
    // (or whose key starts with the "$" part, when any identifier is given).
    void removeObsoleteDisplayData(const QStringList &guiIds);
    void removeObsoleteDisplayData(const QList<GUI_actionFilterInterface *> &elements);

private:
    QPointer<XmlObjectMappingMap> m_map;
};

#endif // VIEWDISPLAYFACTORY_H
