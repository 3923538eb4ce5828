#ifndef DRAGORIGIN_H
#define DRAGORIGIN_H

class QMimeData;
class QObject;

// Tells the drags this program started from another program's. Within the program Qt hands
// the drop the very data object the drag was given, and names the drag's source; another
// program's drop has neither. The program marks the data of every drag it starts.
class DragOrigin
{
public:
    DragOrigin() = delete;

    // Marks the data as this program's for as long as it lives; returns it.
    static QMimeData *mark(QMimeData *data);
    // True for a drop of this program: a source named, or data it marked.
    static bool isOwn(const QMimeData *data, const QObject *source);
};

#endif // DRAGORIGIN_H
