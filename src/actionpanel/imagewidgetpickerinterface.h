#ifndef IMAGEWIDGETPICKERINTERFACE_H
#define IMAGEWIDGETPICKERINTERFACE_H

class PanelControllerInterface;
class QPixmap;
class QString;

// The picture chooser of the item dialogs: a preview of a picture reference that opens the
// images library on its category. Implemented by the mask designer's ImageWidgetPicker.
class ImageWidgetPickerInterface
{
public:
    virtual ~ImageWidgetPickerInterface() = default;

    // Shown while the reference names no picture.
    virtual void setDefaultPixmap(const QPixmap &pixmap) = 0;
    // Whether the chooser draws a frame around the preview.
    virtual void setPaintFlag(bool paint) = 0;
    // Binds the chooser to the text holding the reference; a confirmed choice is written
    // there at once. Category 0: the pictures of panel items.
    virtual void setImage(PanelControllerInterface *proxy, int category, QString *reference) = 0;
};

#endif // IMAGEWIDGETPICKERINTERFACE_H
