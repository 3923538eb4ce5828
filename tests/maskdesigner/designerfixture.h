#ifndef DESIGNERFIXTURE_H
#define DESIGNERFIXTURE_H

#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "testcollection.h"
#include "testcontroller.h"

#include <QByteArray>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class MaskLayoutItemData;
class MaskLayoutWysiwygWidget;
class ModalDriver;
class QGraphicsScene;
class QMimeData;
class QWidget;

// A collection folder with masks on disk, its mask factory and the tests' controller over
// them, in which the designer window opens as the main window opens it.
class DesignerFixture
{
public:
    DesignerFixture();
    ~DesignerFixture();
    DesignerFixture(const DesignerFixture &) = delete;
    DesignerFixture &operator=(const DesignerFixture &) = delete;

    // Writes the mask's file through the factory, which then reads every mask again.
    void writeMask(MaskLayoutData &mask);
    // Writes the text as the mask file "<name>.xml" and reads every mask again.
    void writeMaskFile(const QString &name, const QByteArray &xml);
    QByteArray maskFile(const QString &name) const;
    QString maskFolder() const;
    // The window, shown, with the main window's arguments.
    std::unique_ptr<MaskLayoutWysiwygWidget> open(const QString &initialMaskName = QString());

    TestCollection collection;
    MaskLayoutFactory masks;
    TestController controller;
};

namespace DesignerTest
{
// A mask of that name and title, without items.
std::unique_ptr<MaskLayoutData> mask(const QString &name, const QString &title = QString());
// Adds the item to the mask, on that page (-1: on none) at that geometry, and returns it.
template <class Item>
Item *add(MaskLayoutData &mask, const QString &code, int page, const QRect &geometry = QRect(20, 20, 150, 50),
          const QString &label = QString())
{
    auto *item = new Item();
    item->setFieldCode(code);
    if (!label.isEmpty())
        item->fieldLabel().setText(label);
    item->setPlacement(page);
    item->geometry().pos = geometry.topLeft();
    item->geometry().size = geometry.size();
    mask.appendItem(item);
    return item;
}

// The design keys of the field list, in order.
QStringList entryKeys(const MaskLayoutWysiwygWidget &designer);
// The design keys of the components of a page, sorted.
QStringList pageKeys(const MaskLayoutWysiwygWidget &designer, int page);
// Moves the placed item of the key by the offset as a drag on its page does: one undo step.
void move(MaskLayoutWysiwygWidget &designer, const QString &key, const QPoint &offset);
// A click of the left button at the scene point of a page, the page shown.
void click(MaskLayoutWysiwygWidget &designer, int page, const QPointF &scenePos);
// Presses OK; a dialog that refuses what it was given and stays open is then cancelled.
void acceptOrCancel(QWidget *dialog);
// Queues the answer of the new field dialog: the name typed, then OK (cancelled when refused).
void answerNewField(ModalDriver &modals, const QString &name);
// Sends a drop of the MIME data at the scene point to the scene.
void drop(QGraphicsScene *scene, const QMimeData &data, const QPointF &scenePos);
// A drop of a design key from the field list.
void dropKey(QGraphicsScene *scene, const QString &key, const QPointF &scenePos);
// Runs the deletions that the scenes put off until the current event was over.
void finishEvents();
} // namespace DesignerTest

#endif // DESIGNERFIXTURE_H
