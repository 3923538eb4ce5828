#ifndef VIEWTOOLBAR_H
#define VIEWTOOLBAR_H

#include <QFrame>
#include <QLinearGradient>

class QBoxLayout;
class QSpacerItem;
class StylizedButton;
class StylizedButtonGroup;

// The thin bar at the top of a view: an optional left corner widget, one themed button per
// action of the bar, and an optional right corner widget, on a grey-to-black gradient. In
// its expanded form the bar is a tab whose right edge slants inwards by the extra width.
class ViewToolBar : public QFrame
{
    Q_OBJECT
public:
    explicit ViewToolBar(QWidget *parent = nullptr);

    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    void setExtraWidth(int width);
    int extraWidth() const { return m_extraWidth; }

    // A left corner (top or bottom) replaces the first layout item when it is a widget, a
    // right corner the last one; the widget replaced leaves the layout only. Null removes.
    void setCornerWidget(Qt::Corner corner, QWidget *widget);
    QWidget *cornerWidget(Qt::Corner corner) const;
    // No corner widget and no button.
    bool isEmpty() const;

    StylizedButtonGroup *buttonGroup() const { return m_buttonGroup; }
    StylizedButton *button(int index) const;
    int buttonCount() const;

    static QLinearGradient backgroundGradient(int height);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateButtons();

    QBoxLayout *m_layout;
    QSpacerItem *m_leftSpacer;
    QSpacerItem *m_rightSpacer;
    bool m_expanded = false;
    int m_extraWidth = 6;
    StylizedButtonGroup *m_buttonGroup;
};

#endif // VIEWTOOLBAR_H
