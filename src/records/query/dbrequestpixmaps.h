#ifndef DBREQUESTPIXMAPS_H
#define DBREQUESTPIXMAPS_H

#include <QPixmap>

// The cached pictures of the views, which the mask items hand to them as decoration.
// DBRequestInfo carries them as its own members (DBRequestInfo::pixmap and so on) by
// deriving from this class.
class DBRequestPixmaps
{
public:
    // A rank star (13 by 13, the tile of rank strips), a lent and an overdue record, a ticked
    // check box (17 by 17). Of a fixed type, so that any number is a kind: an unknown one draws
    // nothing.
    enum Pixmap : int { StarPixmap = 0, LoanPixmap = 1, LoanLatePixmap = 2, CheckPixmap = 3 };

    // Built once and then served from the application's pixmap cache (GUI thread only).
    static QPixmap pixmap(Pixmap kind);
    // A strip of starCount stars cut at percent of its width; null for a percentage of 0 or less.
    static QPixmap rankPixmap(int starCount, qreal percent);
};

#endif // DBREQUESTPIXMAPS_H
