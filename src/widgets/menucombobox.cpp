#include "menucombobox.h"

#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

namespace
{
const char *const popupProperty = "property_popup_is_visible";
}

MenuComboBox::MenuComboBox(QWidget *parent) : QComboBox(parent)
{
    setAttribute(Qt::WA_Hover);
    setProperty(popupProperty, false);
}

// The style's own pop-up is never used: Fusion asks for it for every box that is not
// editable, and the menu would never show.
void MenuComboBox::showPopup()
{
    if (count() == 0)
        return;
    setProperty(popupProperty, true);

    QMenu menu(this);
    m_menu = &menu;
    for (int i = 0; i < count(); ++i) {
        QAction *action = menu.addAction(itemIcon(i), itemText(i));
        action->setCheckable(true);
        action->setData(i);
        if (itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator"))
            action->setSeparator(true);
        if (i == currentIndex()) {
            action->setChecked(true);
            menu.setActiveAction(action);
        }
    }
    connect(&menu, &QMenu::hovered, this, &MenuComboBox::menu_hovered);
    connect(&menu, &QMenu::triggered, this, &MenuComboBox::menu_triggered);

    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    const QPoint centre((box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2);
    QRect place(QPoint(0, 0), menu.sizeHint());
    place.moveCenter(centre);
    menu.exec(place.topLeft());
    m_menu = nullptr;
    hidePopup();
}

void MenuComboBox::hidePopup()
{
    setProperty(popupProperty, false);
    if (m_menu)
        m_menu->close();
    QComboBox::hidePopup();
}

void MenuComboBox::menu_hovered(QAction *action)
{
    const int index = action->data().toInt();
    emit highlighted(index);
    emit textHighlighted(action->text());
}

void MenuComboBox::menu_triggered(QAction *action)
{
    const int index = action->data().toInt();
    setCurrentIndex(index);
    emit activated(index);
    emit textActivated(action->text());
}

bool MenuComboBox::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !currentText().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), currentText(), this);
        event->accept();
        return true;
    }
    return QComboBox::event(event);
}

void MenuComboBox::paintEvent(QPaintEvent *event)
{
    QComboBox::paintEvent(event);
}
