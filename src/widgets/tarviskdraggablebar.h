#ifndef TARVISKDRAGGABLEBAR_H
#define TARVISKDRAGGABLEBAR_H

#include "draggablewidget.h"

#include <QPixmap>
#include <QStyleOptionButton>

class QPainter;

// The bars of the program's frameless windows, by which they are dragged: the dark title
// bar (5), the dark bottom bar (6) and the picture title bar (9).
class TarviskDraggableBar : public DraggableWidget
{
    Q_OBJECT

public:
    // A flag set; only 5, 6 and 9 are in use.
    enum Type { DarkTitleBar = 5, DarkBottomBar = 6, PictureTitleBar = 9 };
    // Bit 1: draws the window's icon and title, grey lines, gradient band taken off the bottom.
    static constexpr int TitleBit = 1;
    // Bit 4 (title bar): dark buttons, gradient-height bottom margin, rectangular shadow.
    static constexpr int DarkBit = 4;
    // Bit 8 (title bar): light close button of at most 15 x 15.
    static constexpr int LightCloseBit = 8;

    explicit TarviskDraggableBar(QWidget *parent = nullptr);

    // Both setters always signal, also when the value is unchanged.
    void setType(Type type);
    Type type() const { return m_type; }
    void setUseEffect(bool useEffect);
    bool useEffect() const { return m_useEffect; }

    virtual QPixmap backgroundPixmap() const;
    virtual QPixmap gradientPixmap() const;
    // The option the title is drawn and measured from; sets the title font on the painter.
    virtual QStyleOptionButton styleOption(QPainter *painter) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void typeChanged(TarviskDraggableBar::Type type);
    void useEffectChanged(bool useEffect);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Type m_type = DarkTitleBar;
    bool m_useEffect = true;
};

#endif // TARVISKDRAGGABLEBAR_H
