#ifndef GUI_ACTIONGRAPHICSVIEW_H
#define GUI_ACTIONGRAPHICSVIEW_H

#include "gui_actionpanel.h"

#include <QColor>
#include <QString>

// The action panel of the central area, with its look.
class GUI_actionGraphicsView : public GUI_actionPanel
{
    Q_OBJECT
public:
    explicit GUI_actionGraphicsView(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;
    void localize(GuiLocalizationContext *context) override;

    int base_width_item = 180;
    bool b_layout_text_below = true;
    QColor bg_selected_item_color = QColor(QStringLiteral("#213454"));
    QColor bg_color = QColor(QStringLiteral("#a1b0c7"));
    QColor bg_color_gradient;
    QColor text_color1 = Qt::black;
    QColor text_color2 = Qt::black;
    QColor bg_number_box_color = QColor(QStringLiteral("#1a2a43"));
    QColor text_number_box_color = Qt::white;
    // An image reference of a picture the view shows.
    QString picture;
    // Not stored: the height the search item takes.
    int searchItemHeight = 70;
};

#endif // GUI_ACTIONGRAPHICSVIEW_H
