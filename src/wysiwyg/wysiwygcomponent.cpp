#include "wysiwygcomponent.h"

#include "generalutil.h"
#include "wysiwygcomponentbutton.h"
#include "wysiwygcomponentsceneinterface.h"
#include "wysiwygdatageneric.h"
#include "wysiwygmodulegeneric.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

WysiwygComponent::WysiwygComponent(QGraphicsScene *scene)
{
    if (scene)
        scene->addItem(this);
}

WysiwygComponent::~WysiwygComponent()
{
    // The buttons and handles are top-level items of the scene that only this component uses.
    qDeleteAll(m_componentButtons);
    m_componentButtons.clear();
    deleteHandles();
    delete m_module;
}

void WysiwygComponent::initialize(WysiwygModuleGeneric *module, bool interactive, bool isNew)
{
    m_inMultipleSelection = false;
    m_module = module;
    m_minimumSize = QSize(1, 1);
    m_dragThresholdPending = true;
    m_interactive = interactive;
    m_resizeInProgress = false;
    if (interactive) {
        setAcceptHoverEvents(true);
        setAcceptDrops(true);
        if (WysiwygComponentSceneInterface *s = designScene())
            setCursor(s->moveCursor());
        setFlags(ItemIsSelectable | ItemSendsGeometryChanges | ItemSendsScenePositionChanges);
        if (m_module)
            m_componentButtons = m_module->componentButtons();
    }
    if (m_module)
        m_module->initializeComponent(isNew);
    if (WysiwygDataGeneric *record = data())
        setGeometry(WysiCompGeometricData(record->geometry));
}

WysiwygModuleGeneric *WysiwygComponent::module() const
{
    return m_module;
}

WysiwygDataGeneric *WysiwygComponent::data() const
{
    return m_module ? m_module->data() : nullptr;
}

WysiwygScene *WysiwygComponent::wysiwygScene() const
{
    WysiwygComponentSceneInterface *s = designScene();
    return s ? s->wysiwygScene() : nullptr;
}

WysiwygComponentSceneInterface *WysiwygComponent::designScene() const
{
    return qobject_cast<WysiwygComponentSceneInterface *>(scene());
}

WysiwygComponent *WysiwygComponent::wysiwygComponent()
{
    return this;
}

QGraphicsItem *WysiwygComponent::graphicsItem()
{
    return this;
}

QString WysiwygComponent::id() const
{
    return QGraphicsItem::data(0).toString();
}

void WysiwygComponent::setId(const QString &id)
{
    QGraphicsItem::setData(0, id);
}

bool WysiwygComponent::isInteractive() const
{
    return m_interactive;
}

bool WysiwygComponent::keepRatio() const
{
    return m_geometry.kp_ratio;
}

bool WysiwygComponent::isEditing() const
{
    return m_editing;
}

void WysiwygComponent::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    if (m_module)
        m_module->startEditing(editing);
    if (!editing)
        updateHandles();
}

bool WysiwygComponent::isMultiSelected() const
{
    return isSelected() && m_inMultipleSelection;
}

bool WysiwygComponent::isSingleSelected() const
{
    return isSelected() && !m_inMultipleSelection;
}

bool WysiwygComponent::isHovered() const
{
    return m_hovered;
}

void WysiwygComponent::refresh()
{
    prepareGeometryChange();
    update();
}

QSize WysiwygComponent::minimumSize() const
{
    return m_minimumSize;
}

void WysiwygComponent::setMinimumSize(const QSize &size)
{
    m_minimumSize = size;
}

const WysiCompGeometricData &WysiwygComponent::geometry() const
{
    return m_geometry;
}

QPointF WysiwygComponent::startPos() const
{
    return m_startPos;
}

QPointF WysiwygComponent::selectionOffset() const
{
    return m_selectionOffset;
}

void WysiwygComponent::setSelectionOffset(const QPointF &offset)
{
    m_selectionOffset = offset;
}

void WysiwygComponent::setInMultipleSelection(bool multiple)
{
    m_inMultipleSelection = multiple;
}

bool WysiwygComponent::resizeInProgress() const
{
    return m_resizeInProgress;
}

void WysiwygComponent::setResizeInProgress(bool inProgress)
{
    m_resizeInProgress = inProgress;
}

const QList<WysiwygHandleItem *> &WysiwygComponent::resizeHandles() const
{
    return m_resizeHandles;
}

const QList<WysiwygComponentButton *> &WysiwygComponent::componentButtons() const
{
    return m_componentButtons;
}

void WysiwygComponent::setGeometry(const WysiCompGeometricData &geometry)
{
    prepareGeometryChange();
    WysiwygDataGeneric *record = data();
    const QSize storedSize = record ? record->geometry.size : QSize();
    m_geometry = geometry;
    if (record)
        record->geometry = geometry;
    setPos(QPointF(m_geometry.pos));
    updateTransform();
    updateZValue();
    if (m_module)
        m_module->dataUpdated(QString());
    if (record && record->geometry.size != storedSize && !m_resizeInProgress && m_module)
        m_module->geometryChanged();
    update();
}

void WysiwygComponent::restoreData(const QString &dump)
{
    WysiwygDataGeneric *record = data();
    if (!record)
        return;
    prepareGeometryChange();
    const QSize storedSize = record->geometry.size;
    const QString previousDump = record->toXml(QStringLiteral("dump"), true, false);
    record->fromXml(dump, QStringLiteral("dump"), nullptr);
    m_geometry = record->geometry;
    setPos(QPointF(m_geometry.pos));
    updateTransform();
    updateZValue();
    updateHandles();
    m_module->dataUpdated(previousDump);
    if (record->geometry.size != storedSize && !m_resizeInProgress)
        m_module->geometryChanged();
    update();
}

void WysiwygComponent::updateTransform()
{
    m_outline = rotationTransform(m_localTransform, QSizeF(m_geometry.size), m_geometry.rot);
}

QPolygonF WysiwygComponent::outlinePolygon() const
{
    return m_outline;
}

QPainterPath WysiwygComponent::outlinePath() const
{
    QPainterPath path;
    path.addPolygon(m_outline);
    return path;
}

QRectF WysiwygComponent::outlineRect() const
{
    return outlinePath().boundingRect();
}

QRectF WysiwygComponent::boundingRect() const
{
    const QRectF r = outlineRect();
    // Room for the frames and the handles around the outline, and for the buttons beside it.
    const int margin = int(qMax(60.0 - r.height(), 10.0));
    return QRectF(r.x() - 10, r.y() - 10, r.width() + 50, r.height() + 0.33 * r.height() + margin + 10);
}

QPainterPath WysiwygComponent::shape() const
{
    return outlinePath();
}

QRectF WysiwygComponent::rotatedBoundingRect(int angle) const
{
    return rotatedBoundingRect(QSizeF(m_geometry.size), angle);
}

void WysiwygComponent::updateZValue()
{
    if (!m_module)
        return;
    setZValue(m_module->zValue());
    if (isSelected())
        setHandlesZValue(zValue() + 1);
}

void WysiwygComponent::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QTransform kept = painter->worldTransform();
    painter->setWorldTransform(m_localTransform * kept, false);
    const QRectF local(QPointF(0, 0), QSizeF(m_geometry.size));
    if (!data()) {
        paintPlaceholder(painter, local);
    } else {
        painter->setRenderHint(QPainter::Antialiasing, true);
        m_module->paintContent(painter);
        if (m_interactive) {
            const QRect frame = local.toRect();
            QPen orange(QColor(255, 85, 0));
            orange.setCosmetic(true);
            if (!isSelected() && m_hovered) {
                painter->setRenderHint(QPainter::Antialiasing, true);
                painter->setPen(orange);
                painter->setBrush(QColor(255, 255, 0, 20));
                GeneralUtil::drawRoundedRect(painter, frame, 0);
            }
            if (isMultiSelected()) {
                painter->setRenderHint(QPainter::Antialiasing, true);
                painter->setPen(orange);
                painter->setBrush(Qt::NoBrush);
                GeneralUtil::drawRoundedRect(painter, frame, 0);
            }
            if (isSelected() && (!m_editing || m_geometry.rot == 0) && m_geometry.size.width() > 1 &&
                m_geometry.size.height() > 1) {
                painter->setRenderHint(QPainter::Antialiasing, false);
                painter->setPen(QPen(Qt::gray, 1, Qt::DotLine));
                painter->setBrush(Qt::NoBrush);
                GeneralUtil::drawRoundedRect(painter, frame, 0);
            }
        }
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    painter->setWorldTransform(kept, false);
    painter->setPen(Qt::black);
}

void WysiwygComponent::paintPlaceholder(QPainter *painter, const QRectF &rect)
{
    painter->fillRect(rect, QColor(255, 255, 255, 200));
    painter->setPen(Qt::black);
    const QString text = QStringLiteral("data no defined\nz=%1\nreal z=%2\n%3\n")
                             .arg(QString::number(m_geometry.z), QString::number(zValue(), 'g', -1), id());
    painter->drawText(rect, text, QTextOption());
    painter->drawRects(&rect, 1);
}

int WysiwygComponent::type() const
{
    return Type;
}
