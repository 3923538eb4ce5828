/*
 * Paints a textured strip shaded according to its side of the window, and passes two requests on:
 * closing designer mode becomes a signal, a reloaded structure becomes a view request to the
 * controller.
 */
#include "customizationtoolbar.h"

#include "recordcontrollerinterface.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

CustomizationToolbar::CustomizationToolbar(QWidget *parent, RecordControllerInterface *guiProxy, bool rightSide)
    : QToolBar(parent), m_guiProxy(guiProxy), m_rightSide(rightSide)
{
    setMovable(false);
    setFloatable(false);
    // Unlike NoContextMenu, this does not hand the right click to the parent, so the main window's
    // tool bar menu does not open from the strip.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMaximumWidth(m_stripWidth);
}

QString CustomizationToolbar::texturePath()
{
    return QStringLiteral(":/misc/under_construction_texture.png");
}

QRect CustomizationToolbar::stripRect() const
{
    // From (0, 0) to (width - 1, height - 1): the whole tool bar, cut to the strip.
    QRect strip = rect();
    // Each strip is measured from its outer edge: the right one back from the right side, the left
    // one forward from the left side.
    if (m_rightSide)
        strip.setLeft(strip.right() - m_stripWidth);
    else
        strip.setRight(strip.left() + m_stripWidth);
    return strip;
}

void CustomizationToolbar::internal_setDesignerModeEnabled(bool) {}

void CustomizationToolbar::closeDesignerMode()
{
    emit trigger_closeDesignerMode();
}

void CustomizationToolbar::onDBStructureReloaded()
{
    if (m_guiProxy)
        m_guiProxy->sendViewRequest(true, QString());
}

void CustomizationToolbar::paintEvent(QPaintEvent *event)
{
    QToolBar::paintEvent(event);
    const QRect strip = stripRect();
    QPainter painter(this);
    painter.fillRect(strip, QBrush(QPixmap(texturePath())));

    QLinearGradient shade(strip.left(), 0, strip.right(), 0);
    QLinearGradient light(strip.left(), 0, strip.right(), 0);
    // On the right, shade grows from nothing at 20% of the width to alpha 230 at the outer edge,
    // while light fades from the inner edge to the middle. The other branch mirrors these stops.
    if (m_rightSide) {
        shade.setColorAt(0.2, QColor(0, 0, 0, 0));
        shade.setColorAt(1.0, QColor(0, 0, 0, 230));
        light.setColorAt(0.0, QColor(255, 255, 255, 204));
        light.setColorAt(0.5, QColor(255, 255, 255, 0));
    } else {
        shade.setColorAt(0.0, QColor(0, 0, 0, 230));
        shade.setColorAt(0.8, QColor(0, 0, 0, 0));
        light.setColorAt(0.5, QColor(255, 255, 255, 0));
        light.setColorAt(1.0, QColor(255, 255, 255, 204));
    }
    painter.fillRect(strip, shade);
    painter.fillRect(strip, light);
}
