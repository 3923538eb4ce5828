#ifndef IMAGEWIDGETPICKERINTERFACE_H
#define IMAGEWIDGETPICKERINTERFACE_H

#include <functional>

class PanelControllerInterface;
class QPixmap;
class QString;
class QWidget;

// The picture chooser of the item dialogs: a preview of a picture reference that opens the
// images library on its category. Implemented by the mask designer's ImageWidgetPicker, whose
// library installs the maker (the program does at start).
class ImageWidgetPickerInterface
{
public:
    using Maker = std::function<ImageWidgetPickerInterface *(QWidget *parent)>;

    virtual ~ImageWidgetPickerInterface() = default;

    // The chooser itself, as the widget the dialogs lay out.
    virtual QWidget *widget() = 0;
    // Shown while the reference names no picture.
    virtual void setDefaultPixmap(const QPixmap &pixmap) = 0;
    // Whether the chooser draws a frame around the preview.
    virtual void setPaintFlag(bool paint) = 0;
    // Binds the chooser to the text holding the reference; a confirmed choice is written
    // there at once. Category 0: the pictures of panel items.
    virtual void setImage(PanelControllerInterface *proxy, int category, QString *reference) = 0;

    static void setMaker(const Maker &maker);
    // A new chooser, a child of the parent; null while no maker is installed.
    static ImageWidgetPickerInterface *create(QWidget *parent);
};

#endif // IMAGEWIDGETPICKERINTERFACE_H
