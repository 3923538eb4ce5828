#ifndef VIEWSIZESLIDER_H
#define VIEWSIZESLIDER_H

#include <QMap>
#include <QRect>
#include <QSlider>

class QPixmap;
class QTimer;

// The thumbnail size slider of the view tool bar (1 to 20), drawn from a theme folder of
// five pictures ("box_left", "slider", "cursor_released", "cursor_pressed", "box_right").
// It reports a value once it stayed unchanged for 250 ms.
class ViewSizeSlider : public QSlider
{
    Q_OBJECT
public:
    enum ThemePart { BoxLeft = 0, Groove = 1, CursorReleased = 2, CursorPressed = 3, BoxRight = 4 };

    explicit ViewSizeSlider(QWidget *parent = nullptr);
    ~ViewSizeSlider() override;

    // False, keeping the current theme, for a missing folder or one without "slider" and
    // "cursor_released".
    bool loadTheme(const QString &folder);

    QSize sizeHint() const override;

    // The geometry, inclusive right and bottom as the painting uses it.
    QRect leftBoxRect() const;
    QRect rightBoxRect() const;
    QRect grooveRect() const;
    int positionOfValue(int value) const;
    int valueAtPosition(int x) const;

signals:
    void sizeStretchChanged(int stretch);

private slots:
    void _q_valueChanged(int value);
    void delayTimer_timeout();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void clearTheme();
    // The outer step, the usable width and the inner step of the value scale.
    void steps(double *outer, double *inner) const;

    QTimer *m_delayTimer;
    QMap<int, QPixmap *> m_theme;
    int m_margin = 4;
};

#endif // VIEWSIZESLIDER_H
