#include "qzbarwidget.h"

#include "barcodeutil.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

#include <zbar/QZBar.h>

QZBarWidget::QZBarWidget(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(tr("Barcode scanner"));
    setMinimumSize(360, 300);
    auto *layout = new QVBoxLayout(this);
    m_zbar = new zbar::QZBar(this);
    m_zbar->setMinimumSize(320, 240);
    layout->addWidget(m_zbar, 1);
    // In the camera's place while there is none.
    m_picture = new QLabel(this);
    m_picture->setPixmap(QPixmap(QStringLiteral(":/settings/barcode.png")));
    m_picture->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_picture->hide();
    layout->addWidget(m_picture, 1);
    m_message = new QLabel(this);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    layout->addWidget(m_message);
    connect(m_zbar, &zbar::QZBar::decoded, this, &QZBarWidget::zbar_decoded);
    connect(m_zbar, &zbar::QZBar::videoOpened, this, &QZBarWidget::zbar_videoOpened);
    showMessage(tr("Show the barcode to the camera."));
}

QZBarWidget::~QZBarWidget()
{
    // The camera goes before the widget that streams it.
    if (m_zbar && !m_device.isEmpty())
        m_zbar->setVideoDevice(QString());
}

QStringList QZBarWidget::videoDevices()
{
    QStringList devices;
    const QDir dev(QStringLiteral("/dev"));
    const QStringList names = dev.entryList({QStringLiteral("video*")}, QDir::System, QDir::Name);
    for (const QString &name : names)
        devices.append(dev.filePath(name));
    return devices;
}

void QZBarWidget::setVideoDevices(const QStringList &devices)
{
    m_devices = devices;
    m_devicesSet = true;
}

bool QZBarWidget::hasCamera() const
{
    return !m_device.isEmpty();
}

QString QZBarWidget::message() const
{
    return m_message->text();
}

void QZBarWidget::scanImage(const QImage &image)
{
    m_zbar->scanImage(image);
}

void QZBarWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_device.isEmpty() && !m_opening)
        openCamera();
}

void QZBarWidget::closeEvent(QCloseEvent *event)
{
    if (!m_device.isEmpty()) {
        m_zbar->setVideoDevice(QString());
        m_device.clear();
    }
    event->accept();
}

void QZBarWidget::openCamera()
{
    const QStringList devices = m_devicesSet ? m_devices : videoDevices();
    if (devices.isEmpty()) {
        showNoCamera();
        return;
    }
    m_opening = true;
    m_device = devices.first();
    m_zbar->setVideoDevice(m_device);
}

void QZBarWidget::zbar_videoOpened(bool opened)
{
    m_opening = false;
    if (opened) {
        m_zbar->setVideoEnabled(true);
        showMessage(tr("Show the barcode to the camera."));
        return;
    }
    if (m_device.isEmpty())
        return;
    m_device.clear();
    showNoCamera();
}

void QZBarWidget::showNoCamera()
{
    m_zbar->hide();
    m_picture->show();
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->setStretchFactor(m_message, 1);
    showMessage(tr("No camera was found."));
}

void QZBarWidget::zbar_decoded(int type, const QString &data)
{
    Q_UNUSED(type)
    const QString code = BarcodeUtil::normalizedCode(data);
    if (!code.isEmpty())
        emit barcodeDetected(code);
}

void QZBarWidget::showMessage(const QString &text)
{
    m_message->setText(text);
}
