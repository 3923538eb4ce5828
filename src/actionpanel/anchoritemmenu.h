#ifndef ANCHORITEMMENU_H
#define ANCHORITEMMENU_H

#include <QList>
#include <QPointer>
#include <QWidget>

class ActionPanelView;
class GUI_element;
class QMenu;

// The end of a horizontal panel's row when items do not fit: a separator and an arrow; a
// press opens a menu of the hidden items, which activates the chosen one.
class AnchorItemMenu : public QWidget
{
    Q_OBJECT
public:
    explicit AnchorItemMenu(ActionPanelView *view);

    void setElements(const QList<GUI_element *> &elements) { m_elements = elements; }
    QList<GUI_element *> elements() const { return m_elements; }
    // The menu of the hidden items; the caller runs and deletes it.
    QMenu *buildMenu();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QList<GUI_element *> m_elements;
    ActionPanelView *m_panelView; // its parent
};

#endif // ANCHORITEMMENU_H
