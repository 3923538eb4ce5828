#ifndef GUI_ACTIONSIMPLE_H
#define GUI_ACTIONSIMPLE_H

#include "gui_actionitem.h"

#include <QVariant>

// A simple action of the panel (new record, show, remove, web import, publish, customise).
class GUI_actionSimple : public GUI_actionItem
{
    Q_OBJECT
public:
    enum Type {
        CreateRecord = 0,
        ShowSelection = 1,
        RemoveSelection = 2,
        WebImport = 3,
        Publish = 4,
        CustomizeView = 5
    };

    explicit GUI_actionSimple(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;
    int type() const { return type_simple_action; }
    int simpleActionType() const { return type_simple_action; }

    int type_simple_action = CreateRecord;
    QVariant simple_action_param;
};

#endif // GUI_ACTIONSIMPLE_H
