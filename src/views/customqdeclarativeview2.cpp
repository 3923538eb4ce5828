/*
 * Looks the root object's function up by signature at every wheel turn, so a QML scene loaded or
 * replaced later needs no registration.
 */
#include "customqdeclarativeview2.h"

#include <QQuickItem>
#include <QWheelEvent>

CustomQDeclarativeView2::CustomQDeclarativeView2(QWidget *parent) : QQuickWidget(parent) {}

void CustomQDeclarativeView2::wheelEvent(QWheelEvent *event)
{
    // A root without the function ignores the call.
    if (QQuickItem *root = rootObject()) {
        const int slot = root->metaObject()->indexOfMethod("wheelEvent(QVariant)");
        // indexOfMethod gives -1 for a missing function.
        if (slot >= 0)
            QMetaObject::invokeMethod(root, "wheelEvent", Qt::DirectConnection,
                                      Q_ARG(QVariant, QVariant(event->angleDelta().y())));
    }
    QQuickWidget::wheelEvent(event);
}
