#ifndef PENDINGIMAGEPICKER_H
#define PENDINGIMAGEPICKER_H

#include "imagewidgetpickerinterface.h"

#include <QPixmap>
#include <QToolButton>

// Stands for the picture chooser until the images library exists: a disabled preview of the
// bound picture whose tool tip says why it cannot be changed.
class PendingImagePicker : public QToolButton, public ImageWidgetPickerInterface
{
    Q_OBJECT
public:
    explicit PendingImagePicker(QWidget *parent = nullptr);

    void setDefaultPixmap(const QPixmap &pixmap) override;
    void setPaintFlag(bool paint) override { m_paintFrame = paint; }
    void setImage(PanelControllerInterface *proxy, int category, QString *reference) override;

private:
    void refresh();

    PanelControllerInterface *m_proxy = nullptr;
    QString *m_reference = nullptr;
    QPixmap m_default;
    bool m_paintFrame = true;
};

#endif // PENDINGIMAGEPICKER_H
