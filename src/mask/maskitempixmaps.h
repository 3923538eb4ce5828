#ifndef MASKITEMPIXMAPS_H
#define MASKITEMPIXMAPS_H

#include <QPixmap>

// The small pictures that items hand to the views as decoration, loaded once through the
// application-wide pixmap cache.
class MaskItemPixmaps
{
public:
    enum Kind { Lent = 1, LentLate = 2, CheckedBox = 3 };

    MaskItemPixmaps() = delete;

    static QPixmap pixmap(Kind kind);
    // A strip of starCount stars cut at value percent of its width; null for a value of 0 or less.
    static QPixmap rankPixmap(int starCount, double value);
};

#endif // MASKITEMPIXMAPS_H
