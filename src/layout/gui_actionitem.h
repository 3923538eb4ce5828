#ifndef GUI_ACTIONITEM_H
#define GUI_ACTIONITEM_H

#include "gui_activeitem.h"
#include "guilocalizedsring.h"

#include <QIcon>
#include <QImage>
#include <QString>

class OpenCollectionInterface;

// A panel item with a picture, a label and a counter.
class GUI_actionItem : public GUI_activeItem
{
    Q_OBJECT
public:
    explicit GUI_actionItem(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &context) override;
    void localize(GuiLocalizationContext *context) override;

    virtual bool hasCounter() const { return has_counter; }
    // The label in the interface language, else in the collection's default language.
    QString labelText() const { return label.text(true); }

    // The item's "pixmap" as an icon, fitted into 170 x 170; with effects, a shadow in normal
    // mode and a glow in active mode. Empty when the reference names no picture.
    static QIcon icon(OpenCollectionInterface *proxy, const GUI_actionItem *item, bool effects);
    static QIcon iconFromImage(const QImage &image, bool effects);

    // An image reference: a file of "ui_images/", of the images library or of the resources.
    QString pixmap;
    GuiLocalizedSring label;
    bool has_counter = true;
};

#endif // GUI_ACTIONITEM_H
