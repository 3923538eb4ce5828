#ifndef WINDOWCOMPOSITING_H
#define WINDOWCOMPOSITING_H

// Whether the desktop composites windows: only then do the transparent parts of a translucent
// window show what lies beneath it; elsewhere they show black.
class WindowCompositing
{
public:
    enum Answer { PlatformAnswer, AlwaysOn, AlwaysOff };

    // Wayland always composites; on X11 a compositing manager must run; the offscreen
    // platform and the others are taken as not compositing.
    static bool isAvailable();
    // Tests force either answer; PlatformAnswer asks the platform again.
    static void force(Answer answer);
};

#endif // WINDOWCOMPOSITING_H
