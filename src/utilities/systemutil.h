#ifndef SYSTEMUTIL_H
#define SYSTEMUTIL_H

#include <QImage>
#include <QSize>
#include <QString>

class QImageReader;

// Questions about the platform. Those that only a Windows desktop could answer get
// the Linux equivalent or the answer of a desktop without that feature.
class SystemUtil
{
public:
    SystemUtil() = delete;

    // The largest pictures decoded at all: a header of a few hundred bytes can declare
    // gigabytes of pixels, and decoding them would take minutes.
    static constexpr int maxPictureSide = 20000;
    static constexpr qint64 maxPicturePixels = 60000000;
    // Whether a picture of that declared size is decoded: a known size within the bound.
    static bool isDecodableSize(const QSize &size);
    // The size the picture's header declares, -1 x -1 when unreadable or past the bound;
    // nothing is decoded.
    static QSize decodablePictureSize(const QString &fileName);
    // Every picture read from a file or a download goes through these. The header's size is read
    // first: past the bound, or unknown, nothing is decoded and the image is null. A non-empty
    // box makes the reader decode straight to the size fitting it (aspect kept), for larger
    // pictures only unless enlarge is set. fullSize gets the declared size (-1 x -1 when
    // unreadable). Safe on worker threads.
    static QImage readImage(QImageReader &reader, const QSize &box = QSize(), bool enlarge = false,
                            QSize *fullSize = nullptr);
    static QImage readImage(const QString &fileName, const QSize &box = QSize(), bool enlarge = false,
                            QSize *fullSize = nullptr);

    // Decodes the picture straight to the largest size that fits the box (smaller
    // pictures are enlarged); fullSize gets its stored size (-1 x -1 when unreadable).
    // Safe on worker threads.
    static bool loadScaledImage(const QString &fileName, QImage *image, const QSize &bounds, QSize *fullSize);

    // Controls are always drawn by the style here: never the classic look.
    static bool isClassicStyle();
    // The name of the running system, such as "Debian GNU/Linux 12 (bookworm)".
    static QString windowsVersionName();
    // 0 documents, 1 pictures, 2 applications; the path ends with "/", or is empty.
    static QString storageLocation(int kind);
    // The first "....exe" path of a command line, with "/" separators.
    static QString executableFromCommand(const QString &command);
    // The executable of the desktop's default handler for http links, or empty.
    static QString defaultBrowser();
    // Gives the pages of freed heap blocks back to the system. The C library keeps what a large
    // structure leaves when freed (in the arena of each thread that allocated it) resident for
    // later use; called once such a structure is gone, so that it leaves no lasting growth.
    static void releaseFreedMemory();
    // Has the C library merge each small block freed with its free neighbours at once, rather
    // than keep it aside until some large allocation merges every block kept so far: a long list
    // freed a slice at a time then costs within its slices, never in one later allocation that
    // would hold the event loop. Called once, at the start of the program.
    static void mergeFreedBlocksAtOnce();
};

#endif // SYSTEMUTIL_H
