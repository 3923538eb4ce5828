#ifndef ANIMATEDGIF_H
#define ANIMATEDGIF_H

#include <QImage>
#include <QString>
#include <QVector>

// Writes frames of one size as a looping GIF through giflib: a grey palette, index 0 for
// transparent pixels (alpha below half). The artwork's animations are grey on transparent.
bool writeAnimatedGif(const QString &file, const QVector<QImage> &frames, int delayMs);

#endif // ANIMATEDGIF_H
