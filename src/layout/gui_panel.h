#ifndef GUI_PANEL_H
#define GUI_PANEL_H

#include "gui_element.h"

#include <QList>
#include <QSize>

#include <functional>

class PanelControllerInterface;
class QWidget;

// A rectangular area of the collection's window.
class GUI_panel : public GUI_element
{
    Q_OBJECT
public:
    explicit GUI_panel(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;

    // The element below this panel with the identifier (never the panel itself); the
    // parent is set to the panel or folder holding an item. Null when none.
    virtual GUI_element *findElement(const QString &id, GUI_element **parent = nullptr) const;
    // The same search through the panels in their order: a panel with the identifier is found
    // with holder as its parent, before the elements below it. Null entries are skipped.
    static GUI_element *findInPanels(const QList<GUI_panel *> &panels, const QString &id, GUI_element *holder,
                                     GUI_element **parent);

    // The panels' widgets come from the window builder, which registers one creator per
    // panel class: a class without its own creator takes its nearest base class's. Null when
    // no creator applies.
    using WidgetCreator = std::function<QWidget *(GUI_panel *panel, QWidget *parent, PanelControllerInterface *proxy)>;
    static void registerWidgetCreator(const QString &className, const WidgetCreator &creator);
    QWidget *createWidget(QWidget *parent, PanelControllerInterface *proxy);

    QSize max_size = QSize(-1, -1);
    QSize min_size = QSize(-1, -1);
};

#endif // GUI_PANEL_H
