#ifndef ITEMDIALOGPAINTING_H
#define ITEMDIALOGPAINTING_H

#include <QPixmap>

class QEvent;
class QObject;
class QWidget;

// What the themed item dialogs paint themselves: the head band behind the top boxes and the
// rounded frame behind the picture.
namespace ItemDialogPainting
{
// True when the event was a paint of one of the two widgets and has been painted.
bool paint(QWidget *top, QWidget *image, QObject *watched, QEvent *event);
// The picture of an item that has none of its own: the filter tile, tinted black.
QPixmap defaultItemPicture();
} // namespace ItemDialogPainting

#endif // ITEMDIALOGPAINTING_H
