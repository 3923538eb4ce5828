#ifndef GUI_ACTIONPANEL_H
#define GUI_ACTIONPANEL_H

#include "gui_itemcontainer.h"
#include "gui_panel.h"
#include "xmlobjectmappinglist.h"

#include <QList>

class GUI_actionItem;
class GUI_activeItem;
class GUI_activeItemContainer;

// An ordered list of panel items with an orientation.
class GUI_actionPanel : public GUI_panel, public GUI_itemContainer
{
    Q_OBJECT
public:
    explicit GUI_actionPanel(QObject *parent = nullptr);
    ~GUI_actionPanel() override;

    void mapFields(XmlObjectMappingContext &context) override;
    void localize(GuiLocalizationContext *context) override;
    GUI_element *findElement(const QString &id, GUI_element **parent = nullptr) const override;

    void appendItem(GUI_activeItem *item) override;
    void insertItem(GUI_activeItem *item, int index) override;
    int indexOfItem(GUI_activeItem *item) const override;
    GUI_activeItem *itemAt(int index) const override;
    QString containerId() const override { return guiId(); }

    // A stored 0 is vertical, anything else horizontal.
    Qt::Orientation orientation() const { return m_orientation == 0 ? Qt::Vertical : Qt::Horizontal; }
    void setOrientation(Qt::Orientation value) { m_orientation = value == Qt::Vertical ? 0 : 1; }

    QList<XmlObjectMapping *> items() const { return actions.items; }
    // The action items of the panel and of its folders, in panel order.
    QList<GUI_actionItem *> actionItems() const;
    GUI_activeItemContainer *folderOf(GUI_activeItem *item) const;
    // Takes the item out of the panel or one of its folders, without deleting it; null when
    // it is in neither.
    GUI_activeItem *removeItem(GUI_activeItem *item);
    void clearItems();

    XmlObjectMappingList actions;

private:
    int m_orientation = 0;
};

#endif // GUI_ACTIONPANEL_H
