#include "masklayouttabitemdata.h"

#include "fieldframe.h"
#include "generalutil.h"
#include "itemrenderercontext.h"
#include "maskitempixmaps.h"
#include "xmlobjectmappingregistry.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

XML_OBJECT_MAPPING_REGISTER(MaskLayoutTabItemData)

void MaskLayoutTabItemData::mapFields(XmlObjectMappingContext &context)
{
    MaskLayoutItemData::mapFields(context);
    mapString(context, QStringLiteral("tab_id"), &m_tabId);
    if (context.isReading())
        ensureTabId();
    mapObject(context, QStringLiteral("tabs"), &m_tabs);
}

bool MaskLayoutTabItemData::hasFilesTab() const
{
    return std::any_of(tabs().cbegin(), tabs().cend(),
                       [](const MaskLayoutTabSubItemData &t) { return t.isFilesTab(); });
}

bool MaskLayoutTabItemData::hasGalleryTab() const
{
    return std::any_of(tabs().cbegin(), tabs().cend(),
                       [](const MaskLayoutTabSubItemData &t) { return t.isGalleryTab(); });
}

QStringList MaskLayoutTabItemData::textFieldCodes() const
{
    QStringList codes;
    for (const MaskLayoutTabSubItemData &tab : tabs()) {
        if (tab.hasTextColumn())
            codes.append(tab.fieldCode());
    }
    return codes;
}

void MaskLayoutTabItemData::addTab(const QString &label, const QString &type, const QString &fieldCode)
{
    MaskLayoutTabSubItemData tab;
    tab.tabLabel().setText(label);
    if (!fieldCode.isEmpty()) {
        tab.setTabType(MaskLayoutTabSubItemData::textTabType());
        tab.setFieldCode(fieldCode);
    } else if (!type.isEmpty()) {
        tab.setTabType(type);
    }
    m_tabs.append(tab);
}

void MaskLayoutTabItemData::ensureTabId()
{
    // A UUID rather than address and time: unique, whatever the load order and the clock.
    if (m_tabId.isEmpty())
        m_tabId = GeneralUtil::newUuid();
}

QSizeF MaskLayoutTabItemData::tabSize(int index, int current, bool editMode, ItemRendererContext *context) const
{
    if (index < 0 || index >= tabs().size())
        return QSizeF(-1, -1);
    const QString label = tabs().at(index).tabLabel().displayText();
    QSizeF size(-1, -1);
    if (!label.isEmpty()) {
        const QFont font = context ? context->theme.labelFont() : QFont();
        const QRect bounds = QFontMetrics(font).boundingRect(label);
        size = QSizeF(bounds.width() + 20, bounds.height());
    }
    size.setWidth(qMax(size.width(), 20.0));
    if (editMode && index == current) {
        if (index > 0)
            size.rwidth() += m_moveButtonWidth;
        if (index < tabs().size() - 1)
            size.rwidth() += m_moveButtonWidth;
    }
    return size;
}

QRectF MaskLayoutTabItemData::tabRect(int index, int current, bool editMode, ItemRendererContext *context) const
{
    int x = 0;
    for (int i = 0; i < index; ++i)
        x = int(x + tabSize(i, current, editMode, context).width());
    return QRectF(x, 0, tabSize(index, current, editMode, context).width(), m_tabBarHeight);
}

QRectF MaskLayoutTabItemData::removeTabButtonRect(const QRect &area, bool editMode) const
{
    if (!editMode || tabs().size() < 2)
        return QRectF(0, 0, 0, 0);
    return QRectF((area.right() - area.left()) - 21, m_tabBarHeight + 1, 21, 17);
}

QRectF MaskLayoutTabItemData::addTabButtonRect(int current, bool editMode, ItemRendererContext *context) const
{
    if (!editMode || tabs().isEmpty())
        return QRectF(0, 0, 0, 0);
    const QRectF r = tabRect(tabs().size() - 1, current, editMode, context);
    return QRectF(r.x() + r.width(), r.y() + r.height() / 2 - 15, 30, 30);
}

QRectF MaskLayoutTabItemData::moveLeftButtonRect(int index, int current, bool editMode,
                                                 ItemRendererContext *context) const
{
    if (!editMode || index != current || index <= 0 || index >= tabs().size())
        return QRectF(0, 0, 0, 0);
    const QRectF r = tabRect(index, current, editMode, context);
    return QRectF(r.x(), r.y(), m_moveButtonWidth, r.height());
}

QRectF MaskLayoutTabItemData::moveRightButtonRect(int index, int current, bool editMode,
                                                  ItemRendererContext *context) const
{
    if (!editMode || index != current || index < 0 || index >= tabs().size() - 1)
        return QRectF(0, 0, 0, 0);
    const QRectF r = tabRect(index, current, editMode, context);
    return QRectF(r.x() + r.width() - m_moveButtonWidth, r.y(), m_moveButtonWidth, r.height());
}

void MaskLayoutTabItemData::paintTabs(QPainter *painter, const QRect &area, int current, bool editMode,
                                      ItemRendererContext *context) const
{
    if (!context)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < tabs().size(); ++i) {
        if (i != current)
            paintTab(painter, area, i, current, editMode, context);
    }
    paintTab(painter, area, current, current, editMode, context);
    // The button rectangles are in the item's coordinates, like the tabs that paintTab moves.
    auto drawCentred = [painter, &area](const QRectF &rect, const QString &path) {
        if (rect.isEmpty())
            return;
        const QPixmap pixmap = MaskItemPixmaps::picture(path);
        const QPoint centre = rect.translated(area.topLeft()).center().toPoint();
        painter->drawPixmap(centre - QPoint(pixmap.width() / 2, pixmap.height() / 2), pixmap);
    };
    drawCentred(removeTabButtonRect(area, editMode), QStringLiteral(":/customization/mask/tab_buttons/delete.png"));
    drawCentred(addTabButtonRect(current, editMode, context),
                QStringLiteral(":/customization/mask/tab_buttons/add.png"));
}

void MaskLayoutTabItemData::paintTab(QPainter *painter, const QRectF &areaF, int index, int current, bool editMode,
                                     ItemRendererContext *context) const
{
    const QRect a = areaF.toRect();
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setFont(context->theme.labelFont());
    if (index < 0 || index >= tabs().size())
        return;
    const MaskLayoutTabSubItemData &tab = tabs().at(index);
    QColor fill = tab.isMediaTab() ? QColor(Qt::black) : context->theme.col_bg_field;
    const QColor text = tab.isMediaTab() ? QColor(Qt::white) : context->theme.col_text_value_field;
    QColor outline(Qt::white);
    const bool isCurrent = index == current;
    outline.setAlphaF(isCurrent ? 0.8 : 0.3);

    QRectF r = tabRect(index, current, editMode, context).translated(a.topLeft());
    r.setLeft(r.left() + 1);
    const qreal bottom = r.y() + r.height();
    const qreal right = r.x() + r.width();
    QPainterPath path;
    if (isCurrent) {
        path.moveTo(a.left(), a.top() + a.height());
        path.lineTo(a.left(), bottom);
        path.lineTo(r.x(), bottom);
    } else {
        path.moveTo(r.x(), bottom);
    }
    path.lineTo(r.x(), r.y() + 8);
    path.arcTo(QRectF(r.x(), r.y(), 8, 8), 180, -90);
    path.lineTo(right - 8, r.y());
    path.arcTo(QRectF(right - 8, r.y(), 8, 8), 90, -90);
    if (isCurrent) {
        path.lineTo(right, bottom - 8);
        path.arcTo(QRectF(right, bottom - 8, 8, 8), 180, 90);
        path.lineTo(a.left() + a.width(), bottom);
        path.lineTo(a.left() + a.width(), a.top() + a.height());
    } else {
        path.lineTo(right, bottom);
    }
    path.closeSubpath();
    painter->setPen(outline);
    painter->setBrush(FieldFrame::fillBrush(fill));
    painter->drawPath(path.translated(0.5, 0.5));
    if (!isCurrent) {
        QLinearGradient shade(r.topLeft(), r.bottomLeft());
        shade.setColorAt(0, Qt::transparent);
        shade.setColorAt(0.9, Qt::transparent);
        shade.setColorAt(1.0, QColor(0, 0, 0, 77));
        painter->fillRect(r, shade);
        painter->fillRect(r, QColor(0, 0, 0, 26));
    }
    QRectF labelRect = r;
    if (isCurrent && editMode) {
        const QRectF left = moveLeftButtonRect(index, current, editMode, context).translated(a.topLeft());
        const QRectF rightButton = moveRightButtonRect(index, current, editMode, context).translated(a.topLeft());
        if (!left.isEmpty()) {
            labelRect.setLeft(left.right());
            const QPixmap arrow =
                MaskItemPixmaps::picture(QStringLiteral(":/customization/mask/tab_buttons/arrow_left.png"));
            painter->drawPixmap(left.center().toPoint() - QPoint(arrow.width() / 2, arrow.height() / 2), arrow);
        }
        if (!rightButton.isEmpty()) {
            labelRect.setRight(rightButton.left());
            const QPixmap arrow =
                MaskItemPixmaps::picture(QStringLiteral(":/customization/mask/tab_buttons/arrow_right.png"));
            painter->drawPixmap(rightButton.center().toPoint() - QPoint(arrow.width() / 2, arrow.height() / 2), arrow);
        }
    }
    if (isCurrent) {
        drawGlossy(painter, r, context);
        const qreal rightWidth = a.width() - (right - a.left());
        if (rightWidth > 20)
            drawGlossy(painter, QRectF(right, bottom, rightWidth, 20), context);
        const qreal leftWidth = r.x() - a.left();
        if (leftWidth > 20)
            drawGlossy(painter, QRectF(a.left(), bottom, leftWidth, 20), context);
    }
    painter->setPen(text);
    painter->drawText(labelRect, Qt::AlignCenter, tab.tabLabel().displayText());
}

void MaskLayoutTabItemData::drawGlossy(QPainter *painter, const QRectF &rect, ItemRendererContext *context)
{
    if (!context)
        return;
    const qreal h = qMin(0.4 * rect.height(), 12.0);
    const QRectF top(rect.x() + 4.5, rect.y() + 1, rect.width() - 8, h);
    painter->fillPath(FieldFrame::glossTrapezoid(top), FieldFrame::glossGradient(top, context->theme.col_glossy_field));
}

QString MaskLayoutTabItemData::identifier() const
{
    return QStringLiteral("@tab_") + m_tabId;
}

QString MaskLayoutTabItemData::label() const
{
    const QString text = fieldLabel().displayText();
    return text.isEmpty() ? tr("Tab element") : text;
}

void MaskLayoutTabItemData::localize(GuiLocalizationContext &context)
{
    MaskLayoutItemData::localize(context);
    for (MaskLayoutTabSubItemData &tab : tabs())
        tab.localize(context);
}

QSize MaskLayoutTabItemData::defaultSize() const
{
    return QSize(80, m_tabBarHeight + 50);
}

QList<DBTableFieldData> MaskLayoutTabItemData::columnDescriptors() const
{
    QList<DBTableFieldData> columns;
    for (const MaskLayoutTabSubItemData &tab : tabs()) {
        if (tab.hasTextColumn())
            columns.append(tab.columnDescriptor());
    }
    return columns;
}
