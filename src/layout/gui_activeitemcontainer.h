#ifndef GUI_ACTIVEITEMCONTAINER_H
#define GUI_ACTIVEITEMCONTAINER_H

#include "gui_activeitem.h"
#include "gui_itemcontainer.h"
#include "guilocalizedsring.h"
#include "xmlobjectmappinglist.h"

#include <QList>

// A folder of panel items. Folders hold no folders.
class GUI_activeItemContainer : public GUI_activeItem, public GUI_itemContainer
{
    Q_OBJECT
public:
    explicit GUI_activeItemContainer(QObject *parent = nullptr);
    ~GUI_activeItemContainer() override;

    void mapFields(XmlObjectMappingContext &context) override;
    void localize(GuiLocalizationContext *context) override;
    QString typeName() const override;

    void appendItem(GUI_activeItem *item) override;
    void insertItem(GUI_activeItem *item, int index) override;
    int indexOfItem(GUI_activeItem *item) const override;
    GUI_activeItem *itemAt(int index) const override;
    QString containerId() const override { return guiId(); }

    // The entries that are panel items (a hand-edited file may hold others).
    QList<GUI_activeItem *> items() const;
    // An entry of this folder (not below it) with the identifier; the parent becomes the folder.
    GUI_activeItem *findItem(const QString &id, GUI_element **parent = nullptr) const;
    // Takes the item out of the folder without deleting it; false when it is not there.
    bool takeItem(GUI_activeItem *item);
    void clearItems();
    QString labelText() const { return label.text(true); }
    void setExpandable(bool value) { expandable = value; }
    // Label and open state, not the items.
    void assign(const GUI_activeItemContainer &other);

    GuiLocalizedSring label;
    bool expandable = false;
    bool expanded = true;
    XmlObjectMappingList itemList;
};

#endif // GUI_ACTIVEITEMCONTAINER_H
