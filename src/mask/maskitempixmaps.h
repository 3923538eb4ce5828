#ifndef MASKITEMPIXMAPS_H
#define MASKITEMPIXMAPS_H

#include <QPixmap>

// The small pictures that items paint or hand to the views as decoration, loaded once through
// the application-wide pixmap cache. A picture without a resource file is drawn by the program.
class MaskItemPixmaps
{
public:
    enum Kind { Lent = 1, LentLate = 2, CheckedBox = 3 };

    MaskItemPixmaps() = delete;

    static QPixmap pixmap(Kind kind);
    // The picture of a resource path: the resource when there is one, else the program's drawing.
    static QPixmap picture(const QString &resourcePath);
    // A strip of starCount stars cut at value percent of its width; null for a value of 0 or less.
    static QPixmap rankPixmap(int starCount, double value);
};

#endif // MASKITEMPIXMAPS_H
