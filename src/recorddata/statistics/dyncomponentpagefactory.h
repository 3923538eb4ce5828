#ifndef DYNCOMPONENTPAGEFACTORY_H
#define DYNCOMPONENTPAGEFACTORY_H

#include <QObject>
#include <QPointer>

class ComponentPageDataSet;
class GuiLocalizationContext;
class XmlObjectMappingMap;

// The collection's statistics page sets ("dyn_component_pages" of "interface.xml"): the map, its
// passes, and the set of a key. The controller owns one over its collection's map.
class DynComponentPageFactory : public QObject
{
    Q_OBJECT
public:
    explicit DynComponentPageFactory(QObject *parent = nullptr);

    void setComponentPageMap(XmlObjectMappingMap *map) { m_map = map; }
    XmlObjectMappingMap *componentPageMap() const { return m_map; }
    // Hands the pass to every page set of the map.
    void mapTranslations(GuiLocalizationContext &context);
    // The set stored under the key; a new key gets a copy of the "$default" set (an empty
    // set when there is none). Null without a map.
    ComponentPageDataSet *componentPageDataSet(const QString &key);

private:
    QPointer<XmlObjectMappingMap> m_map;
};

#endif // DYNCOMPONENTPAGEFACTORY_H
