#include "quickscenes.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

void QuickScenes::drawInSoftware()
{
    // What Qt Quick reads for its scene graph, in its order: a user who set one chose it.
    QString chosen = qEnvironmentVariable("QMLSCENE_DEVICE");
    if (chosen.isEmpty())
        chosen = qEnvironmentVariable("QT_QUICK_BACKEND");
    if (chosen.isEmpty())
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    else if (chosen != QLatin1String("software") && chosen != QLatin1String("softwarecontext"))
        return;
    // A window that may draw through OpenGL has the driver pick its visual as it is made.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
}
