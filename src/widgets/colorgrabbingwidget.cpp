#include "colorgrabbingwidget.h"

#include "colorsampler.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

ColorGrabbingWidget::ColorGrabbingWidget(QWidget *parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette invisible = palette();
    invisible.setBrush(QPalette::Window, QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));
    setPalette(invisible);
    setAutoFillBackground(true);
    setMouseTracking(true);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->geometry().size());
    move(0, 0);
    connect(&m_timer, &QTimer::timeout, this, &ColorGrabbingWidget::onTimerMouseGrabbing);
    setFocus(Qt::OtherFocusReason);
    m_timer.start(20);
}

void ColorGrabbingWidget::onTimerMouseGrabbing()
{
    const QPoint position = QCursor::pos();
    const QColor sampled = ColorSampler::colorAt(position);
    if (!sampled.isValid())
        return;
    m_color = sampled;
    ColorSampler::showSampleTip(position, sampled, tr("Press a key to select a Color"), this);
}

void ColorGrabbingWidget::finishGrabbing(bool emitColor)
{
    m_timer.stop();
    if (emitColor)
        emit colorChanged(m_color);
    close();
}

void ColorGrabbingWidget::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
}

void ColorGrabbingWidget::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
    finishGrabbing(true);
}

void ColorGrabbingWidget::keyPressEvent(QKeyEvent *event)
{
    m_timer.stop();
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    emit colorChanged(m_color);
    close();
}
