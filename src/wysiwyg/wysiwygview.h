#ifndef WYSIWYGVIEW_H
#define WYSIWYGVIEW_H

#include "wysiwygsceneviewinterface.h"

#include <QGraphicsView>
#include <QPointer>
#include <QString>

class QKeyEvent;
class WysiwygInspector;
class WysiwygScene;
class WysiwygUndoHistoryDialog;

// Shows one design scene: zoom, arrow moves and Backspace on the selection, and the property
// inspector that follows the selection. A concrete designer supplies the inspector's sheets.
class WysiwygView : public QGraphicsView, public WysiwygSceneViewInterface
{
    Q_OBJECT
    Q_INTERFACES(WysiwygSceneViewInterface)
public:
    explicit WysiwygView(QWidget *parent = nullptr);
    ~WysiwygView() override;

    void setInspectorParent(QWidget *parent);
    void setUndoHistoryEmptyLabel(const QString &label);
    QString undoHistoryEmptyLabel() const;
    // A null scene makes a new one, a child of the view's parent.
    void setWysiwygScene(WysiwygScene *scene = nullptr);
    WysiwygScene *wysiwygScene() const;
    WysiwygInspector *inspector() const override;
    // The open history dialog, null when none is.
    WysiwygUndoHistoryDialog *undoHistory() const;
    double zoom() const;
    // The key handling proper; the inspector hands it the keys it leaves.
    bool handleKeyPress(QKeyEvent *event);

    virtual void rebuild();

signals:
    void modified(bool modified);

public slots:
    void setModified(bool modified);
    void setModified();
    // One dialog at a time: an open one is shown again.
    void showUndoHistory();
    void hideInspector();
    void showInspector();
    void action_unselectAllComponents();
    void initializeWysiwygView();
    void resetZoom();
    void zoomIn();
    void zoomOut();
    void selectionChange();

protected:
    virtual void createInspectorSheets() = 0;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    WysiwygView *wysiwygView() override;
    void applyZoom();

    QPointer<WysiwygInspector> m_inspector;
    QString m_resourcePath;
    QWidget *m_inspectorParent = nullptr;
    double m_zoom = 1.0;
    QString m_undoHistoryEmptyLabel;
    QPointer<WysiwygUndoHistoryDialog> m_undoHistory;
};

#endif // WYSIWYGVIEW_H
