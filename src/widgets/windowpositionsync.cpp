#include "windowpositionsync.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>

namespace
{

// Where the server has the window, in device pixels; false while its frame is not shown, when
// a window manager may still be placing it.
bool shownGeometry(xcb_connection_t *connection, xcb_window_t window, QRect *geometry)
{
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    if (!viewable)
        return false;
    xcb_get_geometry_reply_t *size = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    xcb_translate_coordinates_reply_t *origin =
        size ? xcb_translate_coordinates_reply(connection,
                                               xcb_translate_coordinates(connection, window, size->root, 0, 0), nullptr)
             : nullptr;
    if (origin)
        *geometry = QRect(origin->dst_x, origin->dst_y, size->width, size->height);
    std::free(size);
    std::free(origin);
    return origin;
}

} // namespace

WindowPositionSync *WindowPositionSync::instance()
{
    static QPointer<WindowPositionSync> sync;
    if (!sync && qApp) {
        sync = new WindowPositionSync;
        // Gone with the application; it sees the pop-ups of every window.
        sync->setParent(qApp);
        qApp->installEventFilter(sync);
    }
    return sync;
}

void WindowPositionSync::track(QWidget *window)
{
    if (!window || !QX11Info::isPlatformX11())
        return;
    WindowPositionSync *sync = instance();
    if (!sync || sync->m_windows.contains(window))
        return;
    sync->m_windows.insert(window);
    connect(window, &QObject::destroyed, sync, [sync](QObject *gone) { sync->m_windows.remove(gone); });
}

QPoint WindowPositionSync::sync(QWidget *window)
{
    xcb_connection_t *connection = QX11Info::connection();
    if (!window || !QX11Info::isPlatformX11() || !connection || !window->windowHandle() || !window->internalWinId())
        return QPoint();
    const auto id = xcb_window_t(window->internalWinId());
    QRect native;
    if (!shownGeometry(connection, id, &native))
        return QPoint();
    QPoint shown = native.topLeft();
    // The server counts device pixels; a scaled screen keeps its origin.
    const qreal ratio = window->windowHandle()->devicePixelRatio();
    if (const QScreen *screen = window->screen(); screen && ratio > 0 && !qFuzzyCompare(ratio, 1.0)) {
        const QPoint origin = screen->geometry().topLeft();
        shown = origin + (shown - origin) / ratio;
    }
    const QPoint shift = shown - window->mapToGlobal(QPoint(0, 0));
    if (shift.isNull())
        return shift;
    // Told as a window manager tells a move it made: a synthetic ConfigureNotify in root
    // coordinates, which Qt takes as it stands. Nothing moves.
    xcb_configure_notify_event_t notice = {};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = id;
    notice.window = id;
    notice.above_sibling = XCB_NONE;
    notice.x = int16_t(native.x());
    notice.y = int16_t(native.y());
    notice.width = uint16_t(native.width());
    notice.height = uint16_t(native.height());
    xcb_send_event(connection, false, id, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char *>(&notice));
    xcb_flush(connection);
    return shift;
}

bool WindowPositionSync::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_windows.contains(watched)) {
        sync(static_cast<QWidget *>(watched));
    } else if (event->type() == QEvent::Show && watched->isWidgetType()) {
        // Placed from its opener's window before it shows: shifted with it.
        auto *popup = static_cast<QWidget *>(watched);
        if (popup->windowType() == Qt::Popup) {
            QWidget *owner = popup->parentWidget() ? popup->parentWidget()->window() : QApplication::activeWindow();
            if (owner && m_windows.contains(owner)) {
                // A pop-up moved as a widget shows there; one whose window was placed past the
                // widget (QWindow::setFramePosition) shows where its window is.
                const QPoint shift = sync(owner);
                QWindow *handle = popup->windowHandle();
                if (!shift.isNull())
                    popup->move(
                        (popup->testAttribute(Qt::WA_Moved) || !handle ? popup->pos() : handle->framePosition()) +
                        shift);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
