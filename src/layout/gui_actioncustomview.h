#ifndef GUI_ACTIONCUSTOMVIEW_H
#define GUI_ACTIONCUSTOMVIEW_H

#include "gui_actionitem.h"

// A custom view of the panel; kind 0 is the statistics page ("Stat view").
class GUI_actionCustomView : public GUI_actionItem
{
    Q_OBJECT
public:
    explicit GUI_actionCustomView(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;
    QString typeName() const override;
    bool isStatView() const { return type_custom_view == 0; }

    int type_custom_view = 0;
};

#endif // GUI_ACTIONCUSTOMVIEW_H
