#ifndef COLORSAMPLER_H
#define COLORSAMPLER_H

#include <QColor>
#include <QPoint>
#include <QString>

class QWidget;

// The screen pipette's two steps, shared by the colour matrix and the grabbing dialog:
// the pixel under a global position, and the tool tip that shows it.
class ColorSampler
{
public:
    ColorSampler() = delete;

    // The opaque colour of the screen pixel at a global position; invalid when the screen
    // cannot be read there.
    static QColor colorAt(const QPoint &globalPosition);
    // A small swatch of the colour, then the caption in bold, the colour's name and the position.
    static QString sampleTipText(const QColor &color, const QPoint &globalPosition, const QString &caption);
    static void showSampleTip(const QPoint &globalPosition, const QColor &color, const QString &caption,
                              QWidget *widget);
};

#endif // COLORSAMPLER_H
