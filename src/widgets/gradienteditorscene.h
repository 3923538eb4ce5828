#ifndef GRADIENTEDITORSCENE_H
#define GRADIENTEDITORSCENE_H

#include <QGraphicsScene>

class GradientHandleItem;
class GradientXmlProperties;
class QGraphicsRectItem;

// The square of the gradient editor: two handles, one per colour stop, over a rectangle
// painted with the gradient between them.
class GradientEditorScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit GradientEditorScene(QObject *parent = nullptr);

    // Handles placed from the record's points, in percent of the scene.
    void placeHandles(const GradientXmlProperties *gradient);
    // Writes back the points of the handles the user moved, exactly undoing the placing.
    void storeHandles(GradientXmlProperties *gradient) const;
    void setHandleColors(const GradientXmlProperties *gradient);
    void updateBackground();

    GradientHandleItem *firstHandle() const { return m_first; }
    GradientHandleItem *secondHandle() const { return m_second; }

signals:
    void changed();

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    GradientHandleItem *m_first = nullptr;
    GradientHandleItem *m_second = nullptr;
    QGraphicsRectItem *m_gradientRect = nullptr;
};

#endif // GRADIENTEDITORSCENE_H
