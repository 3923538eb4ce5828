/*
 * Lays out a stretch, then the buttons, then the size grip, so that the buttons sit at the right.
 * The add methods all end in place(), which inserts in front of the grip and lists the button for
 * removeButton(). This relies on the grip staying the last layout item.
 */
#include "tarviskbuttonbar.h"

#include "stylizedsizegrip.h"

#include <QHBoxLayout>

TarviskButtonBar::TarviskButtonBar(QWidget *parent)
    : TarviskDraggableBar(parent), m_buttonTheme(QStringLiteral(":/searchengine/text-button"))
{
    setType(DarkBottomBar);
    m_textColors = {{StylizedButton::Normal, QColor(Qt::white)},
                    {StylizedButton::Hovered, QColor(Qt::black)},
                    {StylizedButton::Pressed, QColor(Qt::black)},
                    {StylizedButton::Disabled, QColor(Qt::gray)}};

    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(3, 4, 3, 4);
    m_layout->setSpacing(8);
    m_sizeGrip = new StylizedSizeGrip(this);
    // The grip starts resizing after 2 pixels of travel, since a distance equal to the threshold
    // still waits.
    m_sizeGrip->setDragThreshold(1);
    m_sizeGrip->setPixmap(QPixmap(QStringLiteral(":/searchengine/search-grip.png")));
    m_layout->addStretch();
    m_layout->addWidget(m_sizeGrip, 0, Qt::AlignRight | Qt::AlignBottom);
    setStyleSheet(QStringLiteral("StylizedButton {\tfont-size: 11px;}"));
}

void TarviskButtonBar::setSizeGripVisible(bool visible)
{
    // A separate flag, as QWidget::isVisible() is also false while the bar itself is hidden. A
    // hidden grip remains a layout item, so inserting before it still works.
    m_sizeGripVisible = visible;
    m_sizeGrip->setVisible(visible);
}

StylizedButton *TarviskButtonBar::newButton(const QString &theme)
{
    auto *button = new StylizedButton(this);
    button->loadTheme(theme.isEmpty() ? m_buttonTheme : theme);
    return button;
}

StylizedButton *TarviskButtonBar::place(StylizedButton *button)
{
    // Just before the size grip, which stays the last item.
    m_layout->insertWidget(m_layout->count() - 1, button);
    m_buttons.append(button);
    return button;
}

StylizedButton *TarviskButtonBar::addButton(const QString &text, const QString &theme)
{
    StylizedButton *button = newButton(theme);
    button->setTextColors(m_textColors);
    button->setAdjustToContents(true);
    button->setText(text);
    return place(button);
}

StylizedButton *TarviskButtonBar::addIconButton(const QIcon &icon, const QString &theme)
{
    StylizedButton *button = newButton(theme);
    button->setIcon(icon);
    return place(button);
}

// Inserting the button in the layout makes it a child of the bar. It keeps its own text colours,
// and its own theme when none is given.
StylizedButton *TarviskButtonBar::addButton(StylizedButton *button, const QString &theme)
{
    if (!button)
        return nullptr;
    if (!theme.isEmpty())
        button->loadTheme(theme);
    return place(button);
}

void TarviskButtonBar::addStretch()
{
    // Lands after the buttons added so far, separating them from later ones.
    m_layout->insertStretch(m_layout->count() - 1, 0);
}

void TarviskButtonBar::removeButton(StylizedButton *button)
{
    // A button not in the list, null included, is ignored. Deletion is immediate, and Qt takes the
    // button out of the layout.
    if (!m_buttons.removeOne(button))
        return;
    delete button;
}
