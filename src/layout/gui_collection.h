#ifndef GUI_COLLECTION_H
#define GUI_COLLECTION_H

#include "gui_actionpanel.h"
#include "gui_splitter.h"
#include "xmlobjectmapping.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class GUI_actionFilter;
class GUI_actionItem;
class GUI_actionPanel;
class GUI_element;
class GUI_splitter;
class GuiLocalizationContext;

// The root of a collection's layout tree ("layout" of "interface.xml"): the central panel,
// a second action panel kept beside it, and the item that was current when the collection
// was last used. Both panels are made by the constructor and only filled by reading.
class GUI_collection : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit GUI_collection(QObject *parent = nullptr);
    ~GUI_collection() override;

    void mapFields(XmlObjectMappingContext &context) override;
    void localize(GuiLocalizationContext *context);

    GUI_splitter *centralPanel() const { return m_centralPanel; }
    GUI_actionPanel *toolbarPanel() const { return m_toolbarPanel; }
    QString currentGuiElementId() const { return current_gui_element_id; }
    void setCurrentGuiElementId(const QString &id) { current_gui_element_id = id; }

    // The tool bar panel is searched first, then the central panel.
    GUI_element *findElement(const QString &id, GUI_element **parent = nullptr) const;
    // Every action item of every action panel, the central area's first.
    QList<GUI_actionItem *> findActionItems() const;
    QList<GUI_actionFilter *> findActionFilters() const;
    // The first saved filter becomes the current element (none: empty).
    void selectFirstFilter();
    void resetCurrentGuiElementId() { selectFirstFilter(); }

    // The smallest simple-list number from 0 to 999 that no list of the layout uses and that is
    // not held elsewhere (by layout edits that can bring a list back); -1 when none is left.
    // The highest number the schema makes columns for rises to cover it and those in use.
    int nextFreeTagListId(const QSet<int> &heldElsewhere, int *maxTagId) const;
    // One more than the highest number of the layout's simple lists (0 without any): the list
    // columns the tables need.
    int tagColumnCount() const;

    // What the last reading left out or renewed (entries that may not stand where the file
    // put them, repeated identifiers), one message each; taken once, by the opening.
    QStringList layoutMessages() const { return m_layoutMessages; }
    QStringList takeLayoutMessages();

    QString current_gui_element_id;

private:
    QStringList m_layoutMessages;
    QPointer<GUI_splitter> m_centralPanel;
    QPointer<GUI_actionPanel> m_toolbarPanel;
};

#endif // GUI_COLLECTION_H
