#ifndef BWCOVERFLOWSCROLLBAR_H
#define BWCOVERFLOWSCROLLBAR_H

#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QScrollBar>
#include <QVector>

class QTimer;

// A horizontal scroll bar drawn from a theme folder of pictures named by their role. A drag of
// its cursor moves the value only in the pointer's direction; a held button or track repeats
// its step after 1000 ms, then every 125 ms, taken from wherever the pointer is then.
class BwCoverFlowScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    enum ThemePiece {
        LeftButton = 0,
        LeftButtonPressed = 1,
        Track = 2,
        CursorLeft = 3,
        CursorMiddle = 4,
        CursorRight = 5,
        CursorLeftDragged = 6,
        CursorMiddleDragged = 7,
        CursorRightDragged = 8,
        CursorGrip = 9,
        RightButton = 10,
        RightButtonPressed = 11,
    };

    struct DragSample {
        QPoint anchorPos;
        int anchorValue;
        int pointerValue;
        int value;
        QPoint pointerPos;
    };

    BwCoverFlowScrollBar(Qt::Orientation orientation, QWidget *parent);
    ~BwCoverFlowScrollBar() override;

    // False, keeping the current theme, for a missing folder or one without the required pieces.
    bool loadTheme(const QString &folder);
    void setBackgroundColor(const QColor &color);
    static QPixmap mirroredPixmap(const QPixmap &pixmap, bool horizontal, bool vertical);

    QRect leftButtonRect() const;
    QRect rightButtonRect() const;
    QRect trackRect() const;
    QRect cursorRect() const;
    int pixelToValue(int x) const;
    int valueToPixel(int value) const;
    bool isLeftButtonHeld() const;
    bool isRightButtonHeld() const;

    QSize sizeHint() const override;

public slots:
    void repeatTimer_timeout();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    const QPixmap *piece(int key) const;
    int pieceWidth(int key) const;
    int pieceHeight() const;
    bool isButtonHeld(const QRect &button) const;
    // The action a press at x takes: none for the cursor and outside the pieces.
    SliderAction actionAt(const QPoint &point) const;

    QMap<int, QPixmap *> m_theme;
    QTimer *m_repeatTimer;
    QVector<DragSample> m_dragHistory;
    QColor m_backgroundColor{0, 0, 0, 255};
};

#endif // BWCOVERFLOWSCROLLBAR_H
