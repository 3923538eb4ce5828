#include "imagewidgetpicker.h"

#include "imagepickerdialog.h"
#include "opencollectioninterface.h"
#include "panelcontrollerinterface.h"
#include "systemutil.h"

#include <QPainter>
#include <QPointer>

ImageWidgetPicker::ImageWidgetPicker(QWidget *parent) : QToolButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    m_defaultPixmap = QPixmap(QStringLiteral(":/misc/collections/image_picker/custom_image.png"));
    m_shownPixmap = m_defaultPixmap;
    connect(this, &QAbstractButton::clicked, this, &ImageWidgetPicker::onChooseImage);
}

void ImageWidgetPicker::setImageReference(OpenCollectionInterface *proxy, int kind, QString *reference)
{
    m_proxy = proxy;
    m_kind = kind;
    m_reference = reference;
    updatePreview();
}

void ImageWidgetPicker::setImage(PanelControllerInterface *proxy, int category, QString *reference)
{
    setImageReference(proxy ? proxy->openCollection() : nullptr, category, reference);
}

void ImageWidgetPicker::setDefaultPixmap(const QPixmap &pixmap)
{
    m_defaultPixmap = pixmap;
    if (m_proxy)
        updatePreview();
    else
        m_shownPixmap = pixmap;
    update();
}

void ImageWidgetPicker::setHasFrame(bool frame)
{
    m_hasFrame = frame;
    update();
}

void ImageWidgetPicker::installMaker()
{
    ImageWidgetPickerInterface::setMaker(
        [](QWidget *parent) -> ImageWidgetPickerInterface * { return new ImageWidgetPicker(parent); });
}

QSize ImageWidgetPicker::sizeHint() const
{
    return QSize(96, 96);
}

void ImageWidgetPicker::updatePreview()
{
    if (!m_proxy)
        return;
    QPixmap picture;
    if (m_reference && !m_reference->isEmpty()) {
        const QString path = m_proxy->resolveImagePath(*m_reference);
        if (!path.isEmpty())
            picture = QPixmap::fromImage(SystemUtil::readImage(path));
    }
    m_shownPixmap = picture.isNull() ? m_defaultPixmap : picture;
    update();
}

void ImageWidgetPicker::onChooseImage()
{
    if (!m_reference)
        return;
    QPointer<ImageWidgetPicker> self(this);
    auto *dialog = new ImagePickerDialog(this, m_proxy, m_reference, m_kind);
    dialog->setMaximumImageSize(m_maximumImageSize);
    const int result = dialog->exec();
    // A picker closed meanwhile took the dialog with it.
    if (!self)
        return;
    delete dialog;
    if (result == QDialog::Accepted)
        updatePreview();
}

void ImageWidgetPicker::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect frame(0, 0, width() - 1, height() - 1);
    if (m_hasFrame) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
    }
    const QRect room = frame.adjusted(5, 5, -5, -5);
    if (m_shownPixmap.isNull() || room.width() <= 0 || room.height() <= 0)
        return;
    QSize size = m_shownPixmap.size();
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room.size(), Qt::KeepAspectRatio);
    const QPoint at(room.left() + (room.width() - size.width()) / 2, room.top() + (room.height() - size.height()) / 2);
    painter.drawPixmap(QRect(at, size), m_shownPixmap);
}
