#ifndef MASKITEMARTWORK_H
#define MASKITEMARTWORK_H

#include <QImage>
#include <QString>
#include <QStringList>

// The program's own drawings of the small pictures the items paint (stars, markers, tab
// buttons, the loan icon, the image placeholder), named by their resource paths.
class MaskItemArtwork
{
public:
    MaskItemArtwork() = delete;

    // The picture drawn for a resource path; a null image for a path it doesn't draw.
    static QImage draw(const QString &resourcePath);
    // Every path it draws.
    static QStringList paths();
};

#endif // MASKITEMARTWORK_H
