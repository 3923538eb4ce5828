#ifndef IMAGEWIDGETPICKER_H
#define IMAGEWIDGETPICKER_H

#include "imagewidgetpickerinterface.h"

#include <QPixmap>
#include <QSize>
#include <QToolButton>

class OpenCollectionInterface;

// A button that shows the picture of an image reference belonging to the caller and opens the
// images library on a click (ImagePickerDialog), which writes the chosen reference there. It
// draws only the picture (fitted inside a margin of 5 pixels, never enlarged) and, when asked,
// a 1-pixel frame. Before it is bound a click does nothing: there is no reference to change.
class ImageWidgetPicker : public QToolButton, public ImageWidgetPickerInterface
{
    Q_OBJECT
public:
    explicit ImageWidgetPicker(QWidget *parent = nullptr);

    // The caller keeps the proxy and the reference alive while the picker is bound to them.
    void setImageReference(OpenCollectionInterface *proxy, int kind, QString *reference);
    void setDefaultPixmap(const QPixmap &pixmap) override;
    QPixmap defaultPixmap() const { return m_defaultPixmap; }
    // Files taken from disk larger than this are reduced to it; -1 x -1 keeps them whole.
    void setMaximumImageSize(const QSize &size) { m_maximumImageSize = size; }
    QSize maximumImageSize() const { return m_maximumImageSize; }
    void setHasFrame(bool frame);
    bool hasFrame() const { return m_hasFrame; }
    int kind() const { return m_kind; }
    QPixmap shownPixmap() const { return m_shownPixmap; }

    // The item dialogs' face of the picker.
    QWidget *widget() override { return this; }
    void setPaintFlag(bool paint) override { setHasFrame(paint); }
    void setImage(PanelControllerInterface *proxy, int category, QString *reference) override;

    // Has the item dialogs of the action panel make their picture choosers of this class.
    static void installMaker();

    QSize sizeHint() const override;

public slots:
    void updatePreview();
    void onChooseImage();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_hasFrame = true;
    QPixmap m_shownPixmap;
    QString *m_reference = nullptr;
    OpenCollectionInterface *m_proxy = nullptr;
    int m_kind = 0;
    QPixmap m_defaultPixmap;
    QSize m_maximumImageSize{-1, -1};
};

#endif // IMAGEWIDGETPICKER_H
