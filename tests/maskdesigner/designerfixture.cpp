/*
 * Puts masks on disk for a test and then drives the designer window opened over them. Each write
 * is followed by a reload of the factory, which the controller shares by pointer, so a window
 * opened afterwards works from the current files. The helpers of DesignerTest then act on that
 * window: some read the keys of its list and pages, others send moves, clicks, drops and dialog
 * answers. What a scene leaves queued is run by finishEvents().
 */
#include "designerfixture.h"

#include "maskdesignermime.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "masklayoutwysiwygwidget.h"
#include "masklistfielditem.h"
#include "modaldriver.h"
#include "mouseinput.h"
#include "ui_masklayoutwysiwygwidget.h"
#include "wysidatacommon.h"
#include "wysiwygcomponent.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGraphicsSceneDragDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSaveFile>
#include <QTimer>

// The declaration order of the members matters: the collection exists before the controller takes
// its factory, and the controller is destroyed before the masks it points to.
DesignerFixture::DesignerFixture() : controller(collection.factory())
{
    masks.setCollectionPath(collection.path());
    QDir().mkpath(maskFolder());
    controller.masks = &masks;
}

DesignerFixture::~DesignerFixture() = default;

QString DesignerFixture::maskFolder() const
{
    return masks.maskFolderPath();
}

void DesignerFixture::writeMask(MaskLayoutData &mask)
{
    QString error;
    // A failed save only logs a warning, and the reload still runs, so the test goes on with
    // whatever is on disk.
    if (!masks.saveMask(&mask, &error))
        qWarning("%s", qPrintable(error));
    masks.reload();
}

void DesignerFixture::writeMaskFile(const QString &name, const QByteArray &xml)
{
    // The name is appended straight to the folder, so the path from maskFolder() has to end in a
    // separator.
    QSaveFile file(maskFolder() + name + QStringLiteral(".xml"));
    // QSaveFile replaces the target only in commit(); a failed open or a short write stops before
    // it and leaves an earlier mask file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit())
        qWarning("can't write the mask %s", qPrintable(name));
    masks.reload();
}

QByteArray DesignerFixture::maskFile(const QString &name) const
{
    return TestCollection::fileBytes(maskFolder() + name + QStringLiteral(".xml"));
}

std::unique_ptr<MaskLayoutWysiwygWidget> DesignerFixture::open(const QString &initialMaskName)
{
    auto designer = std::make_unique<MaskLayoutWysiwygWidget>(nullptr, &controller, initialMaskName);
    designer->show();
    return designer;
}

std::unique_ptr<MaskLayoutData> DesignerTest::mask(const QString &name, const QString &title)
{
    auto result = std::make_unique<MaskLayoutData>();
    result->setName(name);
    result->setTitle(title.isEmpty() ? name : title);
    return result;
}

QStringList DesignerTest::entryKeys(const MaskLayoutWysiwygWidget &designer)
{
    QStringList keys;
    QTreeWidget *list = designer.form()->listFields;
    // The cast is unchecked: every top-level entry has to be a MaskListFieldItem.
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        keys << static_cast<MaskListFieldItem *>(list->topLevelItem(row))->fieldKey();
    return keys;
}

QStringList DesignerTest::pageKeys(const MaskLayoutWysiwygWidget &designer, int page)
{
    QStringList keys;
    MaskLayoutWysiwygView *view = designer.pageView(page);
    if (!view)
        return keys;
    for (WysiwygComponent *component : view->maskScene()->components()) {
        auto *record = qobject_cast<WysiDataCommon *>(component->data());
        if (record && record->itemData())
            keys << record->itemData()->identifier();
    }
    // Sorted so that a test doesn't depend on the order in which the scene returns its components.
    keys.sort();
    return keys;
}

void DesignerTest::move(MaskLayoutWysiwygWidget &designer, const QString &key, const QPoint &offset)
{
    int page = -1;
    WysiwygComponent *component = designer.findComponent(key, &page);
    if (!component)
        return;
    // The offset is applied to a copy of the geometry; the change itself is left to the scene's
    // commitMove(). An unknown key has already returned without doing anything.
    WysiCompGeometricData moved = component->geometry();
    moved.pos += offset;
    designer.pageView(page)->maskScene()->commitMove({component}, {moved}, true);
}

void DesignerTest::click(MaskLayoutWysiwygWidget &designer, int page, const QPointF &scenePos)
{
    designer.setCurrentPageIndex(page);
    MaskLayoutWysiwygView *view = designer.pageView(page);
    const QPoint local = view->mapFromScene(scenePos);
    MouseInput::press(view->viewport(), local, Qt::LeftButton, Qt::LeftButton);
    MouseInput::release(view->viewport(), local, Qt::LeftButton);
}

void DesignerTest::acceptOrCancel(QWidget *dialog)
{
    // Both calls wait until control is back in the dialog's event loop. The acceptance is queued
    // first, so a dialog still visible when the timer fires has refused it. With the dialog as
    // context, the timer's function is dropped if the dialog is destroyed earlier.
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    QTimer::singleShot(0, dialog, [dialog] {
        if (auto *refusing = qobject_cast<QDialog *>(dialog); refusing && refusing->isVisible())
            refusing->reject();
    });
}

void DesignerTest::answerNewField(ModalDriver &modals, const QString &name)
{
    modals.queue([name](QWidget *dialog) {
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edit_code")))
            edit->setText(name);
        acceptOrCancel(dialog);
    });
}

void DesignerTest::drop(QGraphicsScene *scene, const QMimeData &data, const QPointF &scenePos)
{
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    event.setScenePos(scenePos);
    event.setMimeData(&data);
    event.setPossibleActions(Qt::MoveAction);
    event.setProposedAction(Qt::MoveAction);
    // sendEvent() delivers before it returns, so the event on the stack and the caller's MIME data
    // outlive the handling.
    QCoreApplication::sendEvent(scene, &event);
}

void DesignerTest::dropKey(QGraphicsScene *scene, const QString &key, const QPointF &scenePos)
{
    QMimeData data;
    data.setData(MaskDesignerMime::fieldKeyFormat(), key.toUtf8());
    drop(scene, data, scenePos);
}

void DesignerTest::finishEvents()
{
    // The null receiver means queued calls of all objects in this thread; other kinds of posted
    // events stay in the queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}
