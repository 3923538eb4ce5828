#ifndef QZBARWIDGET_H
#define QZBARWIDGET_H

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace zbar
{
class QZBar;
}

// The camera scanner window: zbar's Qt widget shows the first camera and decodes the codes it
// sees; each one that is a code here comes out through barcodeDetected. Without a camera, or
// when it cannot be opened, the window says so instead.
class QZBarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QZBarWidget(QWidget *parent = nullptr);
    ~QZBarWidget() override;

    // The cameras there are, by device path ("/dev/video0"...), in order.
    static QStringList videoDevices();
    // Tests and the window itself: another list of cameras than the system's.
    void setVideoDevices(const QStringList &devices);
    QString videoDevice() const { return m_device; }

    // Decodes the codes of a picture as if the camera had seen it (zbar's own image scanner).
    void scanImage(const QImage &image);
    bool hasCamera() const;
    QString message() const;

signals:
    void barcodeDetected(const QString &code);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void openCamera();
    void zbar_decoded(int type, const QString &data);
    void zbar_videoOpened(bool opened);
    void showMessage(const QString &text);
    void showNoCamera();

    zbar::QZBar *m_zbar = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_message = nullptr;
    QStringList m_devices;
    QString m_device;
    bool m_devicesSet = false;
    bool m_opening = false;
};

#endif // QZBARWIDGET_H
