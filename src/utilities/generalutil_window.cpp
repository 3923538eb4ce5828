#include "generalutil.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace
{

QRect availableArea(const QWidget *widget)
{
    const QScreen *screen = widget ? widget->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Puts the window's frame at the point. Until a window is on the screen its widget does not
// know its frame (X11 frames it once mapped): QWidget::move would put the client area there
// and the frame above it, and a window restored at each start climbed by its title bar. The
// client goes inside the frame the window system reports, or the window system places the
// frame.
void moveFrameTo(QWidget *window, const QPoint &point)
{
    QWindow *handle = window->isWindow() ? window->windowHandle() : nullptr;
    if (!handle || !handle->handle() || handle->isExposed()) {
        window->move(point);
        return;
    }
    const QMargins frame = handle->frameMargins();
    window->setGeometry(QRect(point + QPoint(frame.left(), frame.top()), window->size()));
    if (frame.isNull()) {
        // The window of a hidden widget has not heard of its size yet.
        handle->resize(window->size());
        handle->setFramePosition(point);
    }
}

QRect availableAreaOfScreen(int index)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QScreen *screen = index >= 0 && index < screens.size() ? screens.at(index) : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

QMargins GeneralUtil::frameMargins(const QWidget *window)
{
    if (!window)
        return QMargins();
    const QRect g = window->geometry();
    const QRect f = window->frameGeometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

void GeneralUtil::centerOnScreen(QWidget *window, QWidget *reference)
{
    if (!window)
        return;
    const bool onScreen = !reference || !reference->isVisible() || reference->isMaximized();
    const QRect avail = availableArea(onScreen ? window : reference);
    QRect over = avail;
    if (!onScreen) {
        // A widget inside a window has its geometry in its parent's coordinates.
        over = reference->isWindow() ? reference->frameGeometry()
                                     : QRect(reference->mapToGlobal(QPoint(0, 0)), reference->size());
    }
    const QPoint centre = over.center();
    QRect r = window->frameGeometry();
    r.moveCenter(centre);
    if (!avail.contains(r, true)) {
        if (r.top() < avail.top())
            r.moveTop(avail.top());
        if (r.left() < avail.left())
            r.moveLeft(avail.left());
        if (r.right() > avail.right())
            r.moveRight(avail.right());
        if (r.bottom() > avail.bottom())
            r.moveBottom(avail.bottom());
    }
    moveFrameTo(window, r.topLeft());
}

void GeneralUtil::fitToScreen(QWidget *window, const QSize &size)
{
    if (!window)
        return;
    const QRect avail = availableArea(window);
    const QSize limited = size.boundedTo(avail.size());
    if (limited == avail.size()) {
        window->showMaximized();
        return;
    }
    const QMargins m = frameMargins(window);
    window->resize(limited.width() - (m.left() + m.right()), limited.height() - (m.top() + m.bottom()));
    centerOnScreen(window, window->parentWidget());
}

void GeneralUtil::restoreWindowGeometry(QWidget *window, const QRect &saved, const QRect &fallback, int screen)
{
    if (!window)
        return;
    const QRect avail = availableAreaOfScreen(screen);
    QRect r = !saved.isNull() ? saved : (!fallback.isNull() ? fallback : QRect());
    if (r.isNull()) {
        r = window->geometry();
        if (r.topLeft() == QPoint(0, 0)) {
            const QWidget *parent = window->parentWidget();
            r.moveCenter(parent ? parent->window()->geometry().center() : avail.center());
        }
    }
    const QSize wanted = r.size();
    if (!avail.contains(r, true) && !avail.isNull() && !r.isNull()) {
        if (r.top() < avail.top())
            r.moveTop(avail.top());
        if (r.left() < avail.left())
            r.moveLeft(avail.left());
        if (r.right() > avail.right())
            r.setRight(avail.right());
        if (r.bottom() > avail.bottom())
            r.setBottom(avail.bottom());
        // Saved on a screen that is gone: cutting would leave nothing of the window.
        if (r.width() <= 0 || r.height() <= 0) {
            r = QRect(QPoint(0, 0), wanted.boundedTo(avail.size()));
            r.moveCenter(avail.center());
        }
        if (!avail.contains(r))
            r.moveCenter(avail.center());
    }
    if (saved == maximizedMarker()) {
        window->showMaximized();
        return;
    }
    if (r.isNull())
        return;
    window->resize(r.size());
    moveFrameTo(window, r.topLeft());
}

QRect GeneralUtil::windowGeometryToSave(const QWidget *window)
{
    if (!window)
        return QRect();
    if (window->isMaximized())
        return maximizedMarker();
    const QMargins m = frameMargins(window);
    const QRect client = window->frameGeometry().marginsRemoved(m);
    return QRect(window->pos(), client.size());
}

QRect GeneralUtil::maximizedMarker()
{
    return QRect(-1, -1, -1, -1);
}

void GeneralUtil::adjustShadowMargins(QWidget *widget, bool *shadowOn, bool enable, int shadow)
{
    if (!widget || !shadowOn || enable == *shadowOn)
        return;
    const int d = enable ? shadow : -shadow;
    if (QLayout *layout = widget->layout()) {
        layout->setContentsMargins(layout->contentsMargins() + QMargins(d, d, d, d));
    } else {
        const QList<QWidget *> children = widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *child : children)
            child->move(child->pos() + QPoint(d, d));
    }
    const QRect g = widget->geometry();
    widget->setGeometry(QRect(QPoint(g.left() - d, g.top() - d), QPoint(g.right() + d, g.bottom() + d)));
    *shadowOn = enable;
}

void GeneralUtil::freezeSize(QWidget *widget)
{
    if (!widget)
        return;
    widget->setFixedSize(widget->size());
    const Qt::WindowFlags flags = widget->windowFlags();
    if (!(flags & Qt::WindowFlags(0x1)) && !(flags & Qt::WindowFlags(0x4)))
        widget->setWindowFlags(flags | Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
}

bool GeneralUtil::isCtrlD(const QKeyEvent *event)
{
    return event && event->key() == Qt::Key_D && event->modifiers() == Qt::ControlModifier;
}

bool GeneralUtil::isDeleteKey(const QKeyEvent *event)
{
    if (!event)
        return false;
    return event->matches(QKeySequence::Delete) ||
           (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier);
}
