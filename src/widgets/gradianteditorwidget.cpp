/*
 * Shows a gradient scene without scroll bars and passes records on to it; after changed(),
 * storeHandles() writes the moved points back into a record.
 */
#include "gradianteditorwidget.h"

#include "gradienteditorscene.h"

#include <QPixmap>

GradiantEditorWidget::GradiantEditorWidget(QWidget *parent) : QGraphicsView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scene = new GradientEditorScene(this);
    setScene(m_scene);
    setBackgroundBrush(QBrush(QPixmap(QStringLiteral(":/gradient_picker/img_transparent_motif.png"))));
    // This is the scene's own signal without arguments, which hides the changed() of
    // QGraphicsScene.
    connect(m_scene, &GradientEditorScene::changed, this, &GradiantEditorWidget::changed);
}

void GradiantEditorWidget::setGradient(GradientXmlProperties *gradient)
{
    // The scene rectangle comes before placeHandles(), which computes positions from it.
    m_scene->setSceneRect(0, 0, width() - 2, height() - 2);
    m_gradient = gradient;
    if (!gradient)
        return;
    m_scene->placeHandles(gradient);
    m_scene->updateBackground();
}

void GradiantEditorWidget::storeHandles(GradientXmlProperties *gradient)
{
    if (gradient)
        m_scene->storeHandles(gradient);
}

void GradiantEditorWidget::refreshColors(GradientXmlProperties *gradient)
{
    if (!gradient)
        return;
    // The background takes its colours from the handles, so they are set first.
    m_scene->setHandleColors(gradient);
    m_scene->updateBackground();
}
