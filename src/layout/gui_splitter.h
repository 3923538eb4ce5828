#ifndef GUI_SPLITTER_H
#define GUI_SPLITTER_H

#include "gui_panel.h"
#include "xmlobjectmappinglist.h"

#include <QList>

// Splits its child panels in one orientation. The sizes of its parts are per user: they go
// to the collection's registry file, not to "interface.xml".
class GUI_splitter : public GUI_panel
{
    Q_OBJECT
public:
    explicit GUI_splitter(QObject *parent = nullptr);
    ~GUI_splitter() override;

    void mapFields(XmlObjectMappingContext &context) override;
    void localize(GuiLocalizationContext *context) override;
    GUI_element *findElement(const QString &id, GUI_element **parent = nullptr) const override;

    Qt::Orientation orientation() const { return m_orientation == 0 ? Qt::Vertical : Qt::Horizontal; }
    void setOrientation(Qt::Orientation value) { m_orientation = value == Qt::Vertical ? 0 : 1; }

    // The entries that are panels.
    QList<GUI_panel *> panels() const;
    void addPanel(GUI_panel *panel);
    void clearPanels();

    QList<int> sizes() const { return m_sizes; }
    void setSizes(const QList<int> &sizes) { m_sizes = sizes; }

signals:
    // The sizes go to the registry: the widget gives the ones it shows.
    void sizesAboutToBeStored();

public:
    XmlObjectMappingList panelList;

private:
    int m_orientation = 0;
    QList<int> m_sizes;
};

#endif // GUI_SPLITTER_H
