#ifndef TARVISKBUTTONBAR_H
#define TARVISKBUTTONBAR_H

#include "stylizedbutton.h"
#include "tarviskdraggablebar.h"

#include <QIcon>
#include <QList>
#include <QMap>

class QHBoxLayout;
class StylizedSizeGrip;

// The dark bar at the bottom of the frameless dialogs: themed buttons flush right and a
// size grip in the corner. Theme and colour settings apply to buttons added afterwards.
class TarviskButtonBar : public TarviskDraggableBar
{
    Q_OBJECT

public:
    explicit TarviskButtonBar(QWidget *parent = nullptr);

    void setSizeGripVisible(bool visible);
    bool isSizeGripVisible() const { return m_sizeGripVisible; }
    void setButtonTheme(const QString &theme) { m_buttonTheme = theme; }
    QString buttonTheme() const { return m_buttonTheme; }
    void setButtonTextColors(const QMap<StylizedButton::States, QColor> &colours) { m_textColors = colours; }
    QMap<StylizedButton::States, QColor> buttonTextColors() const { return m_textColors; }

    StylizedButton *addButton(const QString &text, const QString &theme = QString());
    StylizedButton *addIconButton(const QIcon &icon, const QString &theme = QString());
    StylizedButton *addButton(StylizedButton *button, const QString &theme = QString());
    void addStretch();
    // Deletes a button added through the bar; any other button is left alone.
    void removeButton(StylizedButton *button);
    QList<StylizedButton *> buttons() const { return m_buttons; }

    StylizedSizeGrip *sizeGrip() const { return m_sizeGrip; }

private:
    StylizedButton *newButton(const QString &theme);
    StylizedButton *place(StylizedButton *button);

    QHBoxLayout *m_layout;
    StylizedSizeGrip *m_sizeGrip;
    bool m_sizeGripVisible = true;
    QString m_buttonTheme;
    QMap<StylizedButton::States, QColor> m_textColors;
    QList<StylizedButton *> m_buttons;
};

#endif // TARVISKBUTTONBAR_H
