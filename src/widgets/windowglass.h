#ifndef WINDOWGLASS_H
#define WINDOWGLASS_H

#include <QColor>

class QWidget;

// Glass composition and system colours. The desktop window manager these calls were made
// for does not exist here: composition counts as off and glass requests fail, leaving the
// window untouched, as they do wherever that library is missing.

// Always false: there is no library to resolve.
bool resolveDwmApi();
bool isDwmCompositionEnabled();
// The application palette's window colour.
QColor dwmColorizationColor();
// The palette colour standing for a system colour index (27 and 28, the active and
// inactive caption gradients, among them); unknown indices give the window colour. Opaque.
QColor systemColor(int index);
bool extendGlassFrame(QWidget *window, int left, int right, int top, int bottom);
bool enableGlassBlurBehind(QWidget *window, bool enable);

class CompositionChangeNotifier;
CompositionChangeNotifier *compositionNotifier();

#endif // WINDOWGLASS_H
