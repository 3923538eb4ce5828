#ifndef WYSIWYGUNDOVIEW_H
#define WYSIWYGUNDOVIEW_H

#include <QPointer>
#include <QUndoView>

class WysiwygScene;

// The list of a design scene's undo steps. Taking the focus clears the scene's selection, so
// that no inspector sheet stays bound to components while the user steps through the history.
class WysiwygUndoView : public QUndoView
{
    Q_OBJECT
public:
    explicit WysiwygUndoView(QWidget *parent = nullptr);

    void setScene(WysiwygScene *scene);
    WysiwygScene *scene() const;

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    QPointer<WysiwygScene> m_scene;
};

#endif // WYSIWYGUNDOVIEW_H
