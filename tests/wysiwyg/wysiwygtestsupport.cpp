/*
 * Supplies the rectangle record, its controller and the scene fixture that the tests share. The
 * record creates its controller, which answers the framework from a set of switches and notes the
 * calls it receives, so a test sets switches beforehand and reads counters or logs afterwards.
 * Components are built from XML dumps, which needs the record class registered first. The
 * defaults, the list of live controllers and the action counter are static and outlive a single
 * test.
 */
#include "wysiwygtestsupport.h"

#include "mouseinput.h"
#include "wysiwygcomponent.h"
#include "wysiwygcomponentbutton.h"
#include "wysiwygscene.h"
#include "xmlobjectmappingcontext.h"
#include "xmlobjectmappingregistry.h"

#include <QCoreApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QIcon>
#include <QPainter>
#include <QScrollBar>

WysiDataRectangle::WysiDataRectangle() = default;

WysiwygModuleGeneric *WysiDataRectangle::createModule()
{
    return new WysiModuleRectangle();
}

// Fields are carried in the dump under these names, so a new field of the record needs a line here
// as well.
void WysiDataRectangle::mapExtraFields(XmlObjectMappingContext &context)
{
    mapColor(context, QStringLiteral("color"), &color);
    mapString(context, QStringLiteral("label"), &label);
}

// The switches are copied, so later changes to the defaults do not reach this controller, and a
// test can change one controller alone.
WysiModuleRectangle::WysiModuleRectangle() : switches(defaults())
{
    alive().append(this);
}

WysiModuleRectangle::~WysiModuleRectangle()
{
    alive().removeOne(this);
}

// Returned by reference, so tests can change one switch or assign a whole new set.
WysiRectangleSwitches &WysiModuleRectangle::defaults()
{
    static WysiRectangleSwitches switches;
    return switches;
}

// The pointers are not owned. The constructor adds and the destructor removes, so a controller
// that was not deleted remains visible here.
QList<WysiModuleRectangle *> &WysiModuleRectangle::alive()
{
    static QList<WysiModuleRectangle *> list;
    return list;
}

// Shared by all controllers and not reset here, so a test should compare with a count taken
// earlier.
int &WysiModuleRectangle::actionCalls()
{
    static int calls = 0;
    return calls;
}

// Draws from (0, 0) in the component's own coordinates, so the record's position plays no part.
// The data must be a WysiDataRectangle.
void WysiModuleRectangle::paintContent(QPainter *painter)
{
    auto *record = qobject_cast<WysiDataRectangle *>(data());
    const QRectF r(QPointF(0, 0), QSizeF(record->geometry.size));
    painter->fillRect(r, record->color);
    painter->setPen(Qt::white);
    painter->drawText(r, Qt::AlignCenter, record->label);
}

QStringList WysiModuleRectangle::inspectorSheetNames() const
{
    return switches.sheetNames;
}

QString WysiModuleRectangle::inspectorTitle() const
{
    return QStringLiteral("Rectangle");
}

bool WysiModuleRectangle::canRotate() const
{
    return switches.canRotate;
}

bool WysiModuleRectangle::isEditable() const
{
    return switches.editable;
}

bool WysiModuleRectangle::acceptsMimeData(const QMimeData *)
{
    return switches.acceptsMimeData;
}

void WysiModuleRectangle::dropEvent(QGraphicsSceneDragDropEvent *)
{
    ++drops;
}

// The press is counted whether or not it is reported as consumed.
bool WysiModuleRectangle::mousePressEvent(QGraphicsSceneMouseEvent *)
{
    ++presses;
    return switches.consumesPress;
}

void WysiModuleRectangle::editShortcut(const QKeySequence &sequence)
{
    shortcutLog.append(sequence);
}

void WysiModuleRectangle::initializeComponent(bool isNew)
{
    calls.append(QStringLiteral("initializeComponent(%1)").arg(QLatin1String(isNew ? "true" : "false")));
}

void WysiModuleRectangle::startEditing(bool editing)
{
    calls.append(QStringLiteral("startEditing(%1)").arg(QLatin1String(editing ? "true" : "false")));
}

void WysiModuleRectangle::geometryChanged()
{
    calls.append(QStringLiteral("geometryChanged"));
}

// Logs only whether a previous dump came along, not its text.
void WysiModuleRectangle::dataUpdated(const QString &previousDump)
{
    calls.append(previousDump.isEmpty() ? QStringLiteral("dataUpdated") : QStringLiteral("dataUpdated(dump)"));
}

// Without withButton the list is empty, whatever buttonCount says. Otherwise each call creates new
// buttons, all tied to the same slot.
QList<WysiwygComponentButton *> WysiModuleRectangle::componentButtons()
{
    if (!switches.withButton)
        return {};
    QList<WysiwygComponentButton *> buttons;
    for (int i = 0; i < switches.buttonCount; ++i) {
        auto *button = new WysiwygComponentButton(this, switches.buttonSlot);
        button->setIcon(QIcon(QStringLiteral(":/wysiwyg_framework/icone_delete.png")));
        buttons.append(button);
    }
    return buttons;
}

int WysiModuleRectangle::aspectRatioMargin(WysiwygDataGeneric *) const
{
    return switches.aspectRatioMargin;
}

QString WysiModuleRectangle::name() const
{
    return switches.name.isEmpty() ? WysiwygModuleGeneric::name() : switches.name;
}

// Called through the slot name in buttonSlot, so renaming it means changing that string too. The
// count is static and can be read after the controller is gone.
void WysiModuleRectangle::testAction()
{
    ++actionCalls();
}

namespace WysiwygTestSupport
{

// The name given here is the one that components are created by, so it must match the string
// passed to createComponent.
void registerClasses()
{
    XmlObjectMappingRegistry::registerClass(QStringLiteral("WysiDataRectangle"),
                                            []() -> XmlObjectMapping * { return new WysiDataRectangle(); });
}

// Fills a temporary record and writes it out, so no scene is needed. QRect(10, 10, 40, 40) becomes
// position (10, 10) and size 40 x 40.
QString rectangleDump(const QRect &geometry, int z, int rotation, const QString &label)
{
    WysiDataRectangle record;
    record.geometry.pos = geometry.topLeft();
    record.geometry.size = geometry.size();
    record.geometry.z = z;
    record.geometry.rot = rotation;
    record.label = label;
    return record.toXml(QStringLiteral("dump"), true, false);
}

} // namespace WysiwygTestSupport

WysiwygTestFixture::WysiwygTestFixture()
{
    WysiwygTestSupport::registerClasses();
    scene = new WysiwygScene();
    scene->setDesignSize(QSize(400, 300));
    view = new QGraphicsView(scene);
    // With no frame and no scroll bars, the viewport keeps the full 420 x 320 of the view, 20 more
    // each way than the design.
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->resize(420, 320);
    scene->initialize(QString());
    view->show();
}

// A QGraphicsView does not own its scene, so both are deleted here, the view first while its scene
// still exists.
WysiwygTestFixture::~WysiwygTestFixture()
{
    delete view;
    delete scene;
}

WysiwygComponent *WysiwygTestFixture::addRectangle(const QRect &geometry, int z, int rotation)
{
    const QString id =
        scene->createComponent(QStringLiteral("WysiDataRectangle"),
                               WysiwygTestSupport::rectangleDump(geometry, z, rotation), true, QString(), false);
    return scene->componentById(id);
}

QPoint WysiwygTestFixture::viewportPoint(const QPointF &scenePos) const
{
    return view->mapFromScene(scenePos);
}

void WysiwygTestFixture::press(const QPointF &scenePos, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    MouseInput::press(view->viewport(), viewportPoint(scenePos), button, button, modifiers);
}

void WysiwygTestFixture::drag(const QPointF &scenePos, Qt::KeyboardModifiers modifiers)
{
    const QPoint local = viewportPoint(scenePos);
    // The global position is derived from the same local point, so the two always agree.
    MouseInput::move(view->viewport(), local, view->viewport()->mapToGlobal(local), Qt::LeftButton, modifiers);
}

void WysiwygTestFixture::hover(const QPointF &scenePos)
{
    const QPoint local = viewportPoint(scenePos);
    MouseInput::move(view->viewport(), local, view->viewport()->mapToGlobal(local), Qt::NoButton);
}

void WysiwygTestFixture::release(const QPointF &scenePos, Qt::MouseButton button)
{
    MouseInput::release(view->viewport(), viewportPoint(scenePos), button);
}

// The modifiers apply to the press only; the release is sent without them.
void WysiwygTestFixture::click(const QPointF &scenePos, Qt::KeyboardModifiers modifiers)
{
    press(scenePos, modifiers);
    release(scenePos);
}

// Delivers the queued calls of all receivers but no other kind of event, so deferred deletes made
// with deleteLater stay pending.
void WysiwygTestFixture::finishEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}
