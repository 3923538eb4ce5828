#ifndef CUSTOMQDECLARATIVEVIEW2_H
#define CUSTOMQDECLARATIVEVIEW2_H

#include <QQuickWidget>

// The QML view of the full-screen windows: a wheel turn is handed to the root object's
// wheelEvent(delta) function before the view's own handling.
class CustomQDeclarativeView2 : public QQuickWidget
{
    Q_OBJECT

public:
    explicit CustomQDeclarativeView2(QWidget *parent);

protected:
    void wheelEvent(QWheelEvent *event) override;
};

#endif // CUSTOMQDECLARATIVEVIEW2_H
