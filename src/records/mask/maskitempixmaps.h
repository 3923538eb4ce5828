#ifndef MASKITEMPIXMAPS_H
#define MASKITEMPIXMAPS_H

#include <QPixmap>

// The small pictures that items paint, loaded once through the application-wide pixmap
// cache. A picture without a resource file is drawn by the program. (The pictures the items
// hand to the views as decoration come from DBRequestPixmaps.)
class MaskItemPixmaps
{
public:
    MaskItemPixmaps() = delete;

    // The picture of a resource path: the resource when there is one, else the program's drawing.
    static QPixmap picture(const QString &resourcePath);
};

#endif // MASKITEMPIXMAPS_H
