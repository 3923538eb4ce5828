#ifndef GRADIANTEDITORWIDGET_H
#define GRADIANTEDITORWIDGET_H

#include <QGraphicsView>

class GradientEditorScene;
class GradientXmlProperties;

// The small square editor of a gradient: two handles dragged over a checkerboard.
class GradiantEditorWidget : public QGraphicsView
{
    Q_OBJECT

public:
    explicit GradiantEditorWidget(QWidget *parent = nullptr);

    // Shows the record in the editor's current size; the record is not owned.
    void setGradient(GradientXmlProperties *gradient);
    void storeHandles(GradientXmlProperties *gradient);
    void refreshColors(GradientXmlProperties *gradient);

    GradientEditorScene *editorScene() const { return m_scene; }

signals:
    void changed();

private:
    GradientEditorScene *m_scene = nullptr;
    GradientXmlProperties *m_gradient = nullptr;
};

#endif // GRADIANTEDITORWIDGET_H
