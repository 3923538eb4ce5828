/*
 * Turns an ordinary window into a frameless one and paints it from outside, through an event
 * filter. setWindow() rewrites the window's flags and installs the filter; from then on the
 * window's own Paint, Resize and Show events drive the drawing, the snapshot and the one-time
 * growth by the shadow margin. The shadow is cast by a picture of the window's body, so the body
 * is first rendered into m_snapshot and drawWindow() then puts the shadow under it. Type and
 * effect changes arrive through the base class's signals and end in updateMargins().
 */
#include "tarvisktitlebar.h"

#include "effectfilter.h"
#include "generalutil.h"
#include "stylizedbutton.h"
#include "windowcompositing.h"
#include "windowpositionsync.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

TarviskTitleBar::TarviskTitleBar(QWidget *parent, Type type)
    : TarviskDraggableBar(parent)
    , m_layout(new QHBoxLayout(this))
    , m_close(new StylizedButton(this))
    , m_minimize(new StylizedButton(this))
    , m_maximize(new StylizedButton(this))
{
    m_layout->setSpacing(8);
    m_close->setToolTip(tr("Close"));
    m_minimize->setToolTip(tr("Minimize"));
    m_maximize->setToolTip(tr("Maximize"));
    // The buttons sit at the right end, after a stretch.
    m_layout->addStretch();
    m_layout->addWidget(m_close);
    m_layout->addWidget(m_minimize);
    m_layout->addWidget(m_maximize);

    // Connected before setType() below: its signal, sent even for the default type, is what first
    // loads the button themes and sets their text margins.
    connect(this, &TarviskDraggableBar::typeChanged, this, &TarviskTitleBar::_q_typeChanged);
    connect(this, &TarviskDraggableBar::useEffectChanged, this, &TarviskTitleBar::_q_useEffectChanged);
    connect(m_close, &QAbstractButton::clicked, this, &TarviskTitleBar::closeWindow);
    connect(m_minimize, &QAbstractButton::clicked, this, &TarviskTitleBar::minimizeWindow);
    connect(m_maximize, &QAbstractButton::clicked, this, &TarviskTitleBar::showNormalOrShowMaximizedWindow);

    setButtons(CloseButton);
    setType(type);
}

// buttons is a sum of Button values: 3 shows close and minimise and hides maximise. The margins
// follow, because the left one depends on which bits are set.
void TarviskTitleBar::setButtons(int buttons)
{
    m_buttons = buttons;
    m_close->setVisible(buttons & CloseButton);
    m_minimize->setVisible(buttons & MinimizeButton);
    m_maximize->setVisible(buttons & MaximizeButton);
    updateMargins();
}

// The type is tested by bits: 5 (4 + 1) and 6 (4 + 2) take the dark branch, 9 (8 + 1) the light
// close button. The themes are loaded before updateMargins() runs, as that reads the buttons' size
// hints.
void TarviskTitleBar::_q_typeChanged(TarviskDraggableBar::Type type)
{
    int margin = 15;
    // Starting from no limit frees the buttons again when the type goes from 9 back to 5;
    // otherwise they would stay at 15 x 15.
    QSize maximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (type & DarkBit) {
        m_close->loadTheme(QStringLiteral(":/searchengine/close"));
        m_minimize->loadTheme(QStringLiteral(":/searchengine/minimize"));
        m_maximize->loadTheme(QStringLiteral(":/searchengine/maximize"));
    } else if (type & LightCloseBit) {
        m_close->loadTheme(QStringLiteral(":/home/close-button"));
        m_minimize->loadTheme(QStringLiteral(":/searchengine/minimize"));
        m_maximize->loadTheme(QStringLiteral(":/searchengine/maximize"));
        margin = 0;
        maximum = QSize(15, 15);
    }
    // The search is recursive, so a StylizedButton that other code puts on the bar is adjusted
    // along with the three members.
    for (StylizedButton *button : findChildren<StylizedButton *>()) {
        button->setTextMargin(margin);
        button->setMaximumSize(maximum);
    }
    updateMargins();
}

void TarviskTitleBar::_q_useEffectChanged(bool)
{
    updateMargins();
}

void TarviskTitleBar::updateMargins()
{
    // The left margin mirrors the buttons, so that the title stays centred.
    int left = 0;
    const QPair<StylizedButton *, int> buttons[] = {
        {m_close, CloseButton}, {m_minimize, MinimizeButton}, {m_maximize, MaximizeButton}};
    // The bits are asked and not isVisible(), which is false for a button until the bar itself is
    // on screen. Two buttons with a hint 20 wide and a spacing of 8 give 2 x (20 + 8) = 56.
    for (const auto &button : buttons)
        if (m_buttons & button.second)
            left += button.first->sizeHint().width() + m_layout->spacing();
    const int bottom = (type() & DarkBit) ? gradientPixmap().height() : 0;
    m_layout->setContentsMargins(left, 0, 6, bottom);
}

// Adds up the current margins, two spacings, the icon and the window title in the title font: 28 +
// 6 + 16 + 16 + 100 = 166 for a left margin of 28, a 16 pixel icon and a title 100 wide. Without a
// window the title counts as nothing.
QSize TarviskTitleBar::minimumSizeHint() const
{
    const QStyleOptionButton option = styleOption(nullptr);
    const QMargins margins = m_layout->contentsMargins();
    int width = margins.left() + margins.right() + 2 * m_layout->spacing() + option.iconSize.width();
    if (m_window)
        width += option.fontMetrics.horizontalAdvance(m_window->windowTitle());
    return QSize(width, TarviskDraggableBar::minimumSizeHint().height());
}

// Null only detaches. A window attached earlier loses the filter but keeps the flags and
// attributes it was given.
void TarviskTitleBar::setWindow(QWidget *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (!window)
        return;

    const Qt::WindowFlags old = window->windowFlags();
    // Only the window type survives from the old flags, and below the stay-on-top or
    // stay-on-bottom hint. A plain Qt::Widget must become a real window type, or it would remain
    // embedded in its parent.
    Qt::WindowFlags flags = old & Qt::WindowType_Mask;
    if (flags == Qt::Widget)
        flags = qobject_cast<QDialog *>(window) ? Qt::Dialog : Qt::Window;
    if (old & Qt::WindowStaysOnTopHint)
        flags |= Qt::WindowStaysOnTopHint;
    else if (old & Qt::WindowStaysOnBottomHint)
        flags |= Qt::WindowStaysOnBottomHint;
    flags |= Qt::FramelessWindowHint;
    // Without a compositing window manager the transparent parts show black.
    if (translucentWindow())
        window->setAttribute(Qt::WA_TranslucentBackground);
    // Changing the flags hides a window that is already on screen, one reason to attach the bar
    // before the first show.
    window->setWindowFlags(flags);
    window->installEventFilter(this);
    // Frameless, it is placed by the window manager without always telling Qt.
    WindowPositionSync::track(window);

    // Only a layout the window already has is adjusted. For the dark bar one pixel stays free left
    // and right, where drawWindow() draws the grey lines.
    if (QLayout *layout = window->layout()) {
        if (type() == DarkTitleBar)
            layout->setContentsMargins(1, 0, 1, 0);
        else if (type() == PictureTitleBar)
            layout->setContentsMargins(0, 0, 0, 0);
    }
}

bool TarviskTitleBar::translucentWindow() const
{
    return m_translucentWindow && WindowCompositing::isAvailable();
}

int TarviskTitleBar::shadowWidth() const
{
    return m_shadowOn ? EffectFilter::defaultShadowSize() : 0;
}

// The maximised marker and a null rectangle are signals, not places, so they pass unchanged. With
// a shadow of 10, a window of 320 x 220 at (90, 90) is stored as 300 x 200 at (100, 100).
QRect TarviskTitleBar::windowGeometryToSave() const
{
    const QRect geometry = GeneralUtil::windowGeometryToSave(m_window);
    if (geometry == GeneralUtil::maximizedMarker() || geometry.isNull())
        return geometry;
    const int s = shadowWidth();
    return geometry.adjusted(s, s, -s, -s);
}

// The body without the shadow margin, in window coordinates. m_window must be set; both callers
// check it first.
QRect TarviskTitleBar::innerRect() const
{
    const int s = shadowWidth();
    return m_window->rect().adjusted(s, s, -s, -s);
}

// The events are watched and not consumed, so the window still handles them itself; its own
// painting therefore lands on top of what drawWindow() has drawn.
bool TarviskTitleBar::eventFilter(QObject *watched, QEvent *event)
{
    if (m_window && watched == m_window) {
        switch (event->type()) {
        case QEvent::Paint:
            drawWindow();
            break;
        case QEvent::Resize:
            refreshSnapshot();
            break;
        case QEvent::Show:
            if (!m_shownOnce) {
                m_shownOnce = true;
                // Only with the effect: a window that switched it off keeps its size and no margin.
                if (useEffect() && translucentWindow()) {
                    // The margin is no placement: a window nobody placed is still placed by its own
                    // show, after this one (a dialog centred over its parent).
                    const bool placed = m_window->testAttribute(Qt::WA_Moved);
                    GeneralUtil::adjustShadowMargins(m_window, &m_shadowOn, true, EffectFilter::defaultShadowSize());
                    m_window->setAttribute(Qt::WA_Moved, placed);
                }
                // Resize events that came before the shadow was on left no snapshot, so one is
                // taken here.
                refreshSnapshot();
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The snapshot is renewed only when the size of the body changes; repeated events at the same size
// cost nothing.
void TarviskTitleBar::refreshSnapshot()
{
    if (!m_shadowOn || m_rendering || !m_window)
        return;
    const QRect inner = innerRect();
    if (inner.isEmpty() || m_snapshot.size() == inner.size())
        return;
    // render() makes the window paint, which comes back through eventFilter() into drawWindow().
    // The flag keeps the shadow out of that pass and stops a nested snapshot.
    m_rendering = true;
    m_snapshot = QPixmap(inner.size());
    // A new pixmap has undefined content; the translucent body needs a transparent ground.
    m_snapshot.fill(Qt::transparent);
    m_window->render(&m_snapshot, QPoint(0, 0), QRegion(inner), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    m_rendering = false;
}

void TarviskTitleBar::drawWindow()
{
    if (!m_window)
        return;
    QPainter painter(m_window);
    const QRect inner = innerRect();
    // While the snapshot is rendered only the body is drawn: the shadow is cast by it.
    if (!m_rendering && m_shadowOn && m_snapshot.size() == inner.size())
        painter.drawPixmap(0, 0,
                           EffectFilter::createShadowFrame(m_snapshot, type() & DarkBit,
                                                           EffectFilter::defaultShadowSize(),
                                                           EffectFilter::defaultShadowColor()));
    // QRect's right and bottom are its last pixels, so both lines lie inside the body. The opacity
    // goes back to 1 first, to give them their full grey.
    if (type() == DarkTitleBar) {
        painter.setOpacity(0.85);
        painter.fillRect(inner, Qt::black);
        painter.setOpacity(1);
        painter.setPen(QColor(145, 145, 145));
        painter.drawLine(inner.topLeft(), inner.bottomLeft());
        painter.drawLine(inner.topRight(), inner.bottomRight());
    } else if (type() == PictureTitleBar) {
        // height() is the bar's, not the window's: a strip that high stays unfilled at the top and
        // the window brush covers the rest.
        painter.fillRect(QRect(QPoint(inner.left(), inner.top() + height()), inner.bottomRight()),
                         m_window->palette().brush(QPalette::Window));
    }
}

void TarviskTitleBar::closeWindow()
{
    if (m_window)
        m_window->close();
}

void TarviskTitleBar::minimizeWindow()
{
    if (m_window)
        m_window->showMinimized();
}

void TarviskTitleBar::maximizeWindow()
{
    if (m_window)
        m_window->showMaximized();
}

void TarviskTitleBar::normalWindow()
{
    if (m_window)
        m_window->showNormal();
}

// The state is read from the window at each call and not remembered, so the toggle stays right
// when the window was maximised by other means.
void TarviskTitleBar::showNormalOrShowMaximizedWindow()
{
    if (!m_window)
        return;
    if (m_window->isMaximized())
        m_window->showNormal();
    else
        m_window->showMaximized();
}
