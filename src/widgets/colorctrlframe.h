#ifndef COLORCTRLFRAME_H
#define COLORCTRLFRAME_H

#include <QColor>
#include <QCursor>
#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QTimer>

#include <memory>

class ColorControlPicker;

namespace Ui
{
class color_frameClass;
}

// A pop-up for choosing a colour quickly: a matrix of 39 x 9 colour cells, a preview with
// the colour's code, the colour dialog, "transparent", an opacity slider bound to the
// owning picker's opacity, and a pipette that samples the screen under the mouse. It reads
// and writes the owning picker's fields; the picker must outlive it.
class ColorCtrlFrame : public QFrame
{
    Q_OBJECT

public:
    ColorCtrlFrame(ColorControlPicker *picker, const QColor &color, bool transparentChoice, bool opacitySlider);
    ~ColorCtrlFrame() override;

    // The cell under a point of the frame, -1 outside the matrix.
    int indexAt(const QPoint &point) const;
    bool cellOrigin(int index, QPoint *origin) const;
    // A cell's colour, sampled inside it; invalid for an index outside the matrix.
    QColor colorAt(int index) const;
    // The first cell (row by row) of that colour, alpha ignored; -1 when none.
    int indexOfColor(const QColor &color) const;

    QColor color() const { return m_color; }
    int selectedIndex() const { return m_selectedIndex; }
    int hoverIndex() const { return m_hoverIndex; }
    bool isGrabbing() const { return m_grabbing; }
    bool isClosed() const { return m_closed; }
    Ui::color_frameClass *form() const { return m_form.get(); }
    const QCursor &pickCursor() const { return m_pickCursor; }

public slots:
    void beginGrabbingColorWithMouse();
    void makeTransparent();
    void getCustomColor();
    void closeColorFrame();
    void alphaChanged();
    void updateCode();
    void onTimerMouseGrabbing();
    void grabCurrentColor();

signals:
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QColor m_color;
    QImage m_matrix;
    int m_hoverIndex = -1;
    int m_selectedIndex = -1;
    int m_columns = 0;
    int m_rows = 0;
    int m_cellSize = 10;
    QCursor m_pickCursor;
    bool m_transparentChoice = false;
    bool m_opacitySlider = false;
    bool m_grabbing = false;
    ColorControlPicker *m_picker = nullptr;
    std::unique_ptr<Ui::color_frameClass> m_form;
    QPoint m_lastCursorPosition;
    bool m_closed = false;
    QTimer m_grabTimer;
};

#endif // COLORCTRLFRAME_H
