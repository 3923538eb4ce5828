#include "windowmanagerdisplay.h"

#include "testsupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace
{
const char *const childVariable = "TARVISK_TEST_WINDOW_MANAGER";
const int toolTimeout = 30000;

// The process's output lines until one is `wanted` (or any line, for an empty one), within
// the deadline; the last line read.
QByteArray waitForLine(QProcess &process, const QByteArray &wanted, const QDeadlineTimer &deadline)
{
    if (!process.waitForStarted(int(qMax<qint64>(1, deadline.remainingTime()))))
        return QByteArray();
    QByteArray pending;
    while (process.state() == QProcess::Running) {
        int end = pending.indexOf('\n');
        while (end >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (wanted.isEmpty() || line == wanted)
                return line;
            end = pending.indexOf('\n');
        }
        if (!process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        pending += process.readAllStandardOutput();
    }
    return QByteArray();
}

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}
} // namespace

WindowManagerDisplay::WindowManagerDisplay()
{
    QStringList missing;
    for (const char *tool : {"Xvfb", "openbox", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing << QString::fromLatin1(tool);
    }
    if (!missing.isEmpty()) {
        m_failure = QStringLiteral("%1 missing: a real window manager's test needs Xvfb, openbox and xdotool "
                                   "(scripts/install-deps.sh installs them)")
                        .arg(missing.join(QLatin1String(", ")));
        return;
    }
    const QDeadlineTimer deadline(60000);
    // The server takes a free display number and writes it once it accepts clients.
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
    const QByteArray number = waitForLine(m_server, QByteArray(), deadline);
    if (number.isEmpty()) {
        m_failure = QStringLiteral("Xvfb did not start a display");
        stop(m_server);
        return;
    }
    const QString display = QLatin1Char(':') + QString::fromLatin1(number);
    // openbox runs its start-up command once it manages the screen.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    m_manager.setProcessEnvironment(environment);
    m_manager.setStandardErrorFile(QProcess::nullDevice());
    m_manager.start(QStringLiteral("openbox"), {"--sm-disable", "--startup", "echo managing"});
    if (waitForLine(m_manager, "managing", deadline).isEmpty()) {
        m_failure = QStringLiteral("openbox did not start on %1").arg(display);
        stop(m_manager);
        stop(m_server);
        return;
    }
    m_display = display;
}

WindowManagerDisplay::~WindowManagerDisplay()
{
    stop(m_manager);
    stop(m_server);
}

bool WindowManagerDisplay::isChild()
{
    return qEnvironmentVariableIsSet(childVariable);
}

bool WindowManagerDisplay::runRowInChild(QString *message, bool *skipped)
{
    *skipped = false;
    WindowManagerDisplay display;
    if (!display.isRunning()) {
        *message = display.failure();
        // Where the suite runs as scripts/test.sh runs it, the tools were installed: missing, they fail.
        *skipped = !TestSupport::testToolsRequired();
        return false;
    }
    // xkbcommon copies names of a known length with strndup, which strict string checks take for
    // a read past their end.
    QStringList sanitizer = qEnvironmentVariable("ASAN_OPTIONS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    sanitizer.erase(
        std::remove_if(sanitizer.begin(), sanitizer.end(),
                       [](const QString &o) { return o.startsWith(QLatin1String("strict_string_checks")); }),
        sanitizer.end());
    const QMap<QString, QString> environment{{"DISPLAY", display.display()},
                                             {"QT_QPA_PLATFORM", "xcb"},
                                             {QString::fromLatin1(childVariable), display.display()},
                                             {"ASAN_OPTIONS", sanitizer.join(QLatin1Char(':'))}};
    return TestSupport::runRowInChild(environment, message);
}

bool WindowManagerDisplay::runTool(const QString &program, const QStringList &arguments, QByteArray *output)
{
    QProcess tool;
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start(program, arguments);
    if (!tool.waitForFinished(toolTimeout)) {
        tool.kill();
        tool.waitForFinished(5000);
        return false;
    }
    if (output)
        *output = tool.readAllStandardOutput();
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QRect WindowManagerDisplay::screenRect(const QWidget *widget, bool *viewable)
{
    const QWidget *window = widget->window();
    QRect placed;
    if (viewable)
        *viewable = false;
    // A client of its own, as any other program asking the server.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        const auto id = xcb_window_t(window->winId());
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
        xcb_translate_coordinates_reply_t *origin =
            geometry ? xcb_translate_coordinates_reply(
                           connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr)
                     : nullptr;
        xcb_get_window_attributes_reply_t *attributes =
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
        if (geometry && origin)
            placed = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        if (viewable && attributes)
            *viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(geometry);
        std::free(origin);
        std::free(attributes);
    }
    xcb_disconnect(connection);
    if (window == widget || !placed.isValid())
        return placed;
    return QRect(placed.topLeft() + widget->mapTo(window, QPoint(0, 0)), widget->size());
}

bool WindowManagerDisplay::click(const QPoint &at)
{
    return runTool(QStringLiteral("xdotool"),
                   {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

bool WindowManagerDisplay::drag(const QPoint &from, const QPoint &to)
{
    return runTool(QStringLiteral("xdotool"),
                   {"mousemove", "--sync", QString::number(from.x()), QString::number(from.y()), "mousedown", "1",
                    "mousemove", "--sync", QString::number(to.x()), QString::number(to.y()), "mouseup", "1"});
}

bool WindowManagerDisplay::moveWindow(const QWidget *window, const QPoint &topLeft)
{
    // Asked by another client, the move goes to the window manager, which makes it.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    bool asked = false;
    if (!xcb_connection_has_error(connection)) {
        const uint32_t values[] = {uint32_t(topLeft.x()), uint32_t(topLeft.y())};
        asked = !xcb_request_check(connection,
                                   xcb_configure_window_checked(connection, xcb_window_t(window->winId()),
                                                                XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values));
    }
    xcb_disconnect(connection);
    return asked;
}

bool WindowManagerDisplay::moveFrameUntold(const QWidget *window, const QPoint &topLeft)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    bool moved = false;
    const auto client = xcb_window_t(window->winId());
    xcb_query_tree_reply_t *tree = xcb_connection_has_error(connection)
                                       ? nullptr
                                       : xcb_query_tree_reply(connection, xcb_query_tree(connection, client), nullptr);
    if (tree && tree->parent != tree->root) {
        const xcb_window_t frame = tree->parent;
        xcb_translate_coordinates_reply_t *inFrame = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, client, frame, 0, 0), nullptr);
        if (inFrame) {
            // Not redirected to the window manager while it overrides it: the server moves it and
            // nobody tells the client.
            const uint32_t overriding = 1;
            const uint32_t managed = 0;
            const uint32_t place[] = {uint32_t(topLeft.x() - inFrame->dst_x), uint32_t(topLeft.y() - inFrame->dst_y)};
            xcb_change_window_attributes(connection, frame, XCB_CW_OVERRIDE_REDIRECT, &overriding);
            xcb_configure_window(connection, frame, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
            moved = !xcb_request_check(connection, xcb_change_window_attributes_checked(
                                                       connection, frame, XCB_CW_OVERRIDE_REDIRECT, &managed));
        }
        std::free(inFrame);
    }
    std::free(tree);
    xcb_disconnect(connection);
    return moved;
}

void WindowManagerDisplay::verifyPopupAtWidget(QWidget *widget, QWidget *clicked, const QString &where,
                                               const QString &review)
{
    // Checked from a timer: a menu runs its own loop (exec) until it closes.
    QString failure;
    bool checked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *popup = QApplication::activePopupWidget();
        bool viewable = false;
        const QRect shown = popup ? screenRect(popup, &viewable) : QRect();
        if (!viewable)
            return;
        poll.stop();
        const QRect at = screenRect(widget);
        const QRect window = screenRect(widget->window());
        const QString place = QStringLiteral("%1: %2 at (%3, %4) %5 wide for a widget at (%6, %7) %8 wide")
                                  .arg(where, QString::fromLatin1(popup->metaObject()->className()))
                                  .arg(shown.left())
                                  .arg(shown.top())
                                  .arg(shown.width())
                                  .arg(at.left())
                                  .arg(at.top())
                                  .arg(at.width());
        // Over or against the widget, across its middle, and within its window's width.
        if (!shown.adjusted(-2, -2, 2, 2).intersects(at) || shown.left() > at.center().x() ||
            shown.right() < at.center().x() || shown.left() < window.left() || shown.right() > window.right())
            failure = place;
        if (!review.isEmpty())
            TestSupport::grabForReview(popup, review + QLatin1Char('-') +
                                                  QString(where).replace(QLatin1Char(' '), QLatin1Char('-')));
        popup->close();
        checked = true;
    });
    poll.start(10);
    QVERIFY(click(screenRect(clicked).center()));
    QTRY_VERIFY_WITH_TIMEOUT(checked, 20000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void WindowManagerDisplay::visitPlaces(QWidget *window, QWidget *grip,
                                       const std::function<void(const QString &place)> &check)
{
    // Read once the window manager shows it: it may place it until then.
    bool viewable = false;
    QTRY_VERIFY_WITH_TIMEOUT((screenRect(window, &viewable), viewable), 20000);
    const QRect first = screenRect(window);
    QVERIFY(first.isValid());
    const QRect screen = window->screen()->geometry();
    check(QStringLiteral("where it first appears"));
    if (QTest::currentTestFailed())
        return;

    const QRect handle = screenRect(grip);
    const QPoint from(handle.left() + handle.width() / 4, handle.center().y());
    const QPoint by(first.center().x() < screen.center().x() ? 150 : -150,
                    first.center().y() < screen.center().y() ? 100 : -100);
    QVERIFY(drag(from, from + by));
    QTRY_COMPARE_WITH_TIMEOUT(screenRect(window).topLeft(), first.topLeft() + by, 20000);
    check(QStringLiteral("dragged by its title bar"));
    if (QTest::currentTestFailed())
        return;

    // Then to a corner away from both places, and back towards the middle behind Qt's back, as
    // a window manager places a new window without a word.
    const QPoint corner(first.center().x() < screen.center().x() ? screen.right() - first.width() - 40 : 40,
                        first.center().y() < screen.center().y() ? screen.bottom() - first.height() - 40 : 40);
    QVERIFY(moveWindow(window, corner));
    QTRY_COMPARE_WITH_TIMEOUT(screenRect(window).topLeft(), corner, 20000);
    check(QStringLiteral("moved by the window manager"));
    if (QTest::currentTestFailed())
        return;

    const QPoint middle = (corner + first.topLeft()) / 2;
    QVERIFY(moveFrameUntold(window, middle));
    QTRY_COMPARE_WITH_TIMEOUT(screenRect(window).topLeft(), middle, 20000);
    check(QStringLiteral("placed without a word"));
}
