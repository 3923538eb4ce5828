#include "windowglass.h"

#include "compositionchangenotifier.h"

#include <QApplication>
#include <QHash>
#include <QPalette>

bool resolveDwmApi()
{
    return false;
}

bool isDwmCompositionEnabled()
{
    return resolveDwmApi();
}

QColor dwmColorizationColor()
{
    return QApplication::palette().brush(QPalette::Window).color();
}

QColor systemColor(int index)
{
    struct Role {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    // The system colour indices and the palette colour closest to each.
    static const QHash<int, Role> roles = {
        {0, {QPalette::Active, QPalette::Mid}},              // scroll bar
        {1, {QPalette::Active, QPalette::Window}},           // desktop
        {2, {QPalette::Active, QPalette::Highlight}},        // active caption
        {3, {QPalette::Disabled, QPalette::Highlight}},      // inactive caption
        {4, {QPalette::Active, QPalette::Window}},           // menu
        {5, {QPalette::Active, QPalette::Base}},             // window
        {6, {QPalette::Active, QPalette::Shadow}},           // window frame
        {7, {QPalette::Active, QPalette::WindowText}},       // menu text
        {8, {QPalette::Active, QPalette::WindowText}},       // window text
        {9, {QPalette::Active, QPalette::HighlightedText}},  // caption text
        {10, {QPalette::Active, QPalette::Dark}},            // active border
        {11, {QPalette::Inactive, QPalette::Dark}},          // inactive border
        {12, {QPalette::Active, QPalette::Dark}},            // application workspace
        {13, {QPalette::Active, QPalette::Highlight}},       // highlight
        {14, {QPalette::Active, QPalette::HighlightedText}}, // highlighted text
        {15, {QPalette::Active, QPalette::Button}},          // button face
        {16, {QPalette::Active, QPalette::Dark}},            // button shadow
        {17, {QPalette::Disabled, QPalette::Text}},          // grey text
        {18, {QPalette::Active, QPalette::ButtonText}},      // button text
        {19, {QPalette::Disabled, QPalette::WindowText}},    // inactive caption text
        {20, {QPalette::Active, QPalette::Light}},           // button highlight
        {21, {QPalette::Active, QPalette::Shadow}},          // 3D dark shadow
        {22, {QPalette::Active, QPalette::Midlight}},        // 3D light
        {23, {QPalette::Active, QPalette::ToolTipText}},     // info text
        {24, {QPalette::Active, QPalette::ToolTipBase}},     // info background
        {26, {QPalette::Active, QPalette::Link}},            // hot-tracked item
        {27, {QPalette::Active, QPalette::Highlight}},       // gradient of the active caption
        {28, {QPalette::Disabled, QPalette::Highlight}},     // gradient of the inactive caption
        {29, {QPalette::Active, QPalette::Highlight}},       // menu highlight
        {30, {QPalette::Active, QPalette::Window}},          // menu bar
    };
    const Role role = roles.value(index, {QPalette::Active, QPalette::Window});
    QColor colour = QApplication::palette().color(role.group, role.role);
    colour.setAlpha(255);
    return colour;
}

bool extendGlassFrame(QWidget *, int, int, int, int)
{
    return resolveDwmApi();
}

bool enableGlassBlurBehind(QWidget *, bool)
{
    return resolveDwmApi();
}

namespace
{
CompositionChangeNotifier *notifier = nullptr;

void deleteNotifier()
{
    delete notifier;
    notifier = nullptr;
}
} // namespace

CompositionChangeNotifier *compositionNotifier()
{
    // Kept for the whole run; a widget must go before the application does.
    if (!notifier) {
        notifier = new CompositionChangeNotifier;
        qAddPostRoutine(deleteNotifier);
    }
    return notifier;
}
