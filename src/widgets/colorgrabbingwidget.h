#ifndef COLORGRABBINGWIDGET_H
#define COLORGRABBINGWIDGET_H

#include <QColor>
#include <QDialog>
#include <QTimer>

// A transparent dialog over the whole screen that samples the pixel under the mouse every
// 20 ms until a click or a key (Escape cancels), then reports the colour and closes.
class ColorGrabbingWidget : public QDialog
{
    Q_OBJECT

public:
    explicit ColorGrabbingWidget(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void finishGrabbing(bool emitColor);

public slots:
    void onTimerMouseGrabbing();

signals:
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_color;
    QTimer m_timer;
};

#endif // COLORGRABBINGWIDGET_H
