#ifndef QUICKSCENES_H
#define QUICKSCENES_H

// How the program's Qt Quick scenes are drawn. None needs OpenGL: the loading spinner, the
// full-screen windows and the publication dialog's web preview draw as well in software.
class QuickScenes
{
public:
    // Called before the application object is made. Unless the user names a scene graph
    // (QT_QUICK_BACKEND or QMLSCENE_DEVICE), the scenes are drawn in software; wherever they
    // are, the windows are plain raster ones. Nothing then loads the display's OpenGL driver
    // (some 60 MB with its shader compiler, and the heap it fills as it compiles).
    static void drawInSoftware();
};

#endif // QUICKSCENES_H
