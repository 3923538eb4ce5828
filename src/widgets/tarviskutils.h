#ifndef TARVISKUTILS_H
#define TARVISKUTILS_H

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>

class QPainter;
class QWidget;

// The panels' common look: rounded frames, the head band, the panel colour, the font.
class TarviskUtils
{
public:
    TarviskUtils() = delete;

    static int roundedFrameMargin() { return 11; }
    // On the child's parent: one pixel wider on each side and margin pixels taller above
    // and below the child, with corners of radius margin.
    static void drawRoundedFrameAround(QPainter *painter, QWidget *widget, const QPen &pen, const QBrush &brush,
                                       int margin);
    // Inside the widget, one pixel in from each edge.
    static void drawRoundedFrame(QPainter *painter, QWidget *widget, const QPen &pen, const QBrush &brush, int radius);
    // The head-band picture across the widget, centred vertically.
    static void drawTopHeadBand(QPainter *painter, QWidget *widget);
    static QColor panelBackgroundColor();
    // "Arial" (Liberation Sans here) at ceil(size x 1.35) pixels.
    static QFont font(int size);
};

// True only when the program runs from the build folder it was built in and that build's
// source tree is still there: the mask designer then shows its developer controls.
bool isDevelopmentTree();

#endif // TARVISKUTILS_H
