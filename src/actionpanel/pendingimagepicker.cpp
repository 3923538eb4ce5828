/*
 * Previews, on a disabled button, the picture that a caller's string names. setDefaultPixmap and
 * setImage both end in refresh, so they may be called in either order.
 */
#include "pendingimagepicker.h"

#include "panelcontrollerinterface.h"

PendingImagePicker::PendingImagePicker(QWidget *parent) : QToolButton(parent)
{
    setEnabled(false);
    setAutoRaise(true);
    setToolTip(tr("Choosing a picture is not available yet: the images library comes with the mask designer."));
}

void PendingImagePicker::setDefaultPixmap(const QPixmap &pixmap)
{
    m_default = pixmap;
    refresh();
}

void PendingImagePicker::setImage(PanelControllerInterface *proxy, int category, QString *reference)
{
    Q_UNUSED(category)
    m_proxy = proxy;
    // The pointer is kept, not the text: the string must outlive this widget, and a later change
    // to it shows only at the next refresh.
    m_reference = reference;
    refresh();
}

void PendingImagePicker::refresh()
{
    QPixmap picture;
    // Only pictures compiled into the program: files are the images library's to resolve.
    if (m_reference && m_reference->startsWith(QLatin1String(":/")))
        picture.load(*m_reference);
    // True for an unbound reference, for a path outside the resources and for a resource that
    // fails to load.
    if (picture.isNull())
        picture = m_default;
    setIcon(QIcon(picture));
    setIconSize(QSize(64, 64));
}
