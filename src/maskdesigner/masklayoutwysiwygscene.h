#ifndef MASKLAYOUTWYSIWYGSCENE_H
#define MASKLAYOUTWYSIWYGSCENE_H

#include "wysiwygscene.h"

#include <QPointF>
#include <QString>

class MaskDesignerInterface;
class QMenu;

// The design scene of one designer page. A field dragged from the field list is reported, not
// placed: the window places it. Every component that leaves the page is reported first, and so
// is the end of every undo and redo of the framework's commands.
class MaskLayoutWysiwygScene : public WysiwygScene
{
    Q_OBJECT
public:
    MaskLayoutWysiwygScene(QObject *parent, MaskDesignerInterface *designer);

    MaskDesignerInterface *designer() const;
    // The first component whose mask item has that design key; null when none has.
    WysiwygComponent *componentForField(const QString &key) const;
    // Reports the component's design key before the framework takes it away.
    void removeComponent(WysiwygComponent *component) override;
    void undoRedoFinished() override;
    // The page's context menu for the current selection.
    void buildContextMenu(QMenu *menu);

signals:
    // The design key and the drop point in scene coordinates.
    void fieldDropped(const QString &key, const QPointF &scenePos);
    // Emitted while the component is still on the page.
    void fieldRemovedFromWysiwygArea(const QString &key);
    void operationUndoRedoFinished();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;

private:
    MaskDesignerInterface *m_designer = nullptr;
};

#endif // MASKLAYOUTWYSIWYGSCENE_H
