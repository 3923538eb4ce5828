#ifndef TARVISKTITLEBAR_H
#define TARVISKTITLEBAR_H

#include "tarviskdraggablebar.h"

#include <QPixmap>
#include <QPointer>

class QHBoxLayout;
class StylizedButton;

// The title bar of the program's frameless windows. Attached to its window, it makes
// the window frameless and translucent, paints its body and, with the effect on, a soft
// shadow around it, and carries the close, minimise and maximise buttons.
class TarviskTitleBar : public TarviskDraggableBar
{
    Q_OBJECT

public:
    enum Button { CloseButton = 1, MinimizeButton = 2, MaximizeButton = 4 };

    explicit TarviskTitleBar(QWidget *parent = nullptr, Type type = DarkTitleBar);

    void setButtons(int buttons);
    int buttons() const { return m_buttons; }

    // Call before the window's first show.
    void setWindow(QWidget *window);
    QWidget *attachedWindow() const { return m_window; }
    void setTranslucentWindow(bool translucent) { m_translucentWindow = translucent; }
    // Also false where the desktop does not composite windows: the window is then opaque and
    // casts no shadow.
    bool translucentWindow() const;

    // 10 once the window has been grown by its shadow margin, else 0.
    int shadowWidth() const;
    // The attached window's geometry to store, without the shadow margin: restored before
    // the next first show, it gives the same window again instead of one 20 pixels larger.
    QRect windowGeometryToSave() const;

    QSize minimumSizeHint() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void closeWindow();
    void minimizeWindow();
    void maximizeWindow();
    void normalWindow();
    void showNormalOrShowMaximizedWindow();

private slots:
    void _q_typeChanged(TarviskDraggableBar::Type type);
    void _q_useEffectChanged(bool useEffect);
    void updateMargins();
    void drawWindow();

private:
    void refreshSnapshot();
    QRect innerRect() const;

    QPointer<QWidget> m_window;
    QHBoxLayout *m_layout;
    StylizedButton *m_close;
    StylizedButton *m_minimize;
    StylizedButton *m_maximize;
    int m_buttons = CloseButton;
    bool m_shadowOn = false;
    bool m_rendering = false;
    bool m_shownOnce = false;
    QPixmap m_snapshot;
    bool m_translucentWindow = true;
};

#endif // TARVISKTITLEBAR_H
