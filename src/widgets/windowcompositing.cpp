#include "windowcompositing.h"

#include <QGuiApplication>
#include <QX11Info>

namespace
{
WindowCompositing::Answer forced = WindowCompositing::PlatformAnswer;
}

bool WindowCompositing::isAvailable()
{
    if (forced != PlatformAnswer)
        return forced == AlwaysOn;
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return true;
    if (platform == QLatin1String("xcb"))
        return QX11Info::isCompositingManagerRunning();
    return false;
}

void WindowCompositing::force(Answer answer)
{
    forced = answer;
}
