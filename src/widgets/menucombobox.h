#ifndef MENUCOMBOBOX_H
#define MENUCOMBOBOX_H

#include <QComboBox>
#include <QMenu>
#include <QPointer>

class QAction;

// A combo box whose pop-up is a menu centred over the box: the current item checked, item
// icons shown, separator items drawn as menu separators. The current item's text is its tool
// tip. The dynamic property "property_popup_is_visible" tells an item delegate using it as
// cell editor whether its pop-up is open.
class MenuComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit MenuComboBox(QWidget *parent = nullptr);

    void showPopup() override;
    void hidePopup() override;
    QMenu *menu() const { return m_menu; }

public slots:
    void menu_hovered(QAction *action);
    void menu_triggered(QAction *action);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QMenu> m_menu;
};

#endif // MENUCOMBOBOX_H
