#include "actionitem.h"

#include "actionpanelview.h"
#include "gui_actionfilter.h"
#include "gui_actiongraphicsview.h"
#include "gui_actionitem.h"
#include "panelcontrollerinterface.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace
{
const qreal cellSize = 85.0;
const qreal bandHeight = 85.0 * 0.35;
} // namespace

ActionItem::ActionItem(ActionPanelView *view, GUI_actionItem *element, QWidget *parent)
    : ActionItemCommon(view, element, parent), m_actionElement(element)
{
}

void ActionItem::select()
{
    m_selected = true;
    update();
}

void ActionItem::unselect()
{
    m_selected = false;
    update();
}

void ActionItem::setCounter(int count)
{
    m_counter = count;
    update();
}

void ActionItem::setDropHighlighted(bool highlighted)
{
    m_dropHighlighted = highlighted;
    update();
}

void ActionItem::clearPixmapCache()
{
    m_normalPixmap = QPixmap();
    m_activePixmap = QPixmap();
}

void ActionItem::updateLayout()
{
    m_bandRect.setTop(0);
    m_bandRect.setHeight(bandHeight);
    if (m_panelView && !isHorizontal()) {
        const int w = m_panelView->viewportRect().width();
        m_bandRect.setWidth(w);
        m_iconRect = QRectF(0, 0, cellSize, cellSize);
        m_iconRect.moveCenter(QPointF(int(m_iconRect.x() + cellSize / 2), int(m_bandRect.y() + bandHeight / 2)));
        m_iconRect.setTop(0);
        m_cellRect = m_iconRect;
        m_pictureRect = QRectF(0, 0, m_cellRect.width() / 1.2, m_cellRect.height() / 1.2);
        m_pictureRect.moveCenter(m_cellRect.center());
        m_bandRect.moveTop(m_pictureRect.center().y() - bandHeight / 2);
        m_bandRect.moveLeft(0);
        int h = int(m_pictureRect.y() + m_pictureRect.height());
        h += m_actionElement->labelText().isEmpty() ? m_panelView->textHeight() : m_panelView->lineHeight();
        setGeometry(0, 0, w, h);
    }
    if (m_normalPixmap.isNull() && m_panelView) {
        const QColor background = m_panelView->look() ? m_panelView->look()->bg_color : QColor();
        const QIcon icon = GUI_actionFilter::filterIcon(m_actionElement, proxy() ? proxy()->openCollection() : nullptr,
                                                        background, m_iconRect.toRect());
        m_normalPixmap = icon.pixmap(QSize(100, 100), QIcon::Normal, QIcon::Off);
        m_activePixmap = icon.pixmap(QSize(100, 100), QIcon::Active, QIcon::Off);
    }
}

QRect ActionItem::counterBoxRect() const
{
    if (!m_actionElement->hasCounter() || m_counter < 0 || !m_panelView)
        return QRect();
    const QSize box = m_panelView->counterBoxSize(m_counter);
    const qreal x = m_bandRect.x() + m_bandRect.width() - m_margin - box.width();
    const qreal y = m_bandRect.center().y() - box.height() / 2.0;
    if (!(m_cellRect.x() + m_cellRect.width() < x))
        return QRect();
    return QRect(int(x), int(y), box.width(), box.height());
}

void ActionItem::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    paintBase(painter);
    if (!m_panelView || !m_panelView->look())
        return;
    GUI_actionGraphicsView *look = m_panelView->look();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const int w = width();
    const bool highlighted = m_selected || m_dropHighlighted;
    if (highlighted) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(m_bandRect, look->bg_selected_item_color);
        QColor line(Qt::black);
        line.setAlphaF(0.5);
        painter.setPen(line);
        painter.drawLine(0, int(m_bandRect.top()), w, int(m_bandRect.top()));
        painter.drawLine(0, int(m_bandRect.top() + m_bandRect.height()), w,
                         int(m_bandRect.top() + m_bandRect.height()));
        painter.setRenderHint(QPainter::Antialiasing, true);
    }
    const QPixmap &picture = highlighted ? m_activePixmap : m_normalPixmap;
    if (!picture.isNull()) {
        const QPointF corner = m_cellRect.center() - QPointF(picture.width() / 2.0, picture.height() / 2.0);
        painter.drawPixmap(corner.toPoint(), picture);
    }

    const QString label = m_actionElement->labelText();
    const QFontMetrics metrics(m_panelView->labelFont());
    const QRect measured = metrics.boundingRect(QRect(0, 0, 10000, 100), Qt::AlignLeft, label);
    const qreal tw = measured.width();
    const qreal th = measured.height();
    const qreal x = qMax(m_cellRect.center().x() - tw / 2, qreal(m_margin));
    const QRectF labelRect(x, m_pictureRect.y() + m_pictureRect.height(), qMin(x + tw, qreal(w)) - x, th);
    bool elided = false;
    if (!label.isEmpty()) {
        const QString shown = metrics.elidedText(label, Qt::ElideRight, int(labelRect.width()));
        elided = shown != label;
        painter.setFont(m_panelView->labelFont());
        painter.setPen(highlighted ? look->text_color2 : look->text_color1);
        painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
    bool countLeftOut = false;
    if (m_actionElement->hasCounter()) {
        const QRect box = counterBoxRect();
        if (box.isValid())
            drawCounterBox(painter, box, m_counter, look->bg_number_box_color, look->text_number_box_color,
                           m_panelView->counterFont());
        else if (m_counter >= 0)
            countLeftOut = true;
    }
    updateToolTip(countLeftOut || elided);
}

void ActionItem::drawCounterBox(QPainter &painter, const QRect &rect, int count, const QColor &box, const QColor &text,
                                const QFont &font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(box);
    painter.drawRoundedRect(rect, 3, 3, Qt::AbsoluteSize);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(box, 2));
    painter.drawRoundedRect(rect, 3, 3, Qt::AbsoluteSize);
    QLinearGradient gloss(rect.topLeft(), rect.bottomLeft());
    gloss.setColorAt(0, QColor(255, 255, 255, int(0.45 * 255)));
    gloss.setColorAt(0.6, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gloss);
    painter.drawRoundedRect(rect, 3, 3, Qt::AbsoluteSize);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(255, 255, 255, int(0.3 * 255)));
    painter.drawLine(rect.x() + 1, rect.top(), rect.x() + rect.width() - 2, rect.top());
    painter.setPen(QColor(255, 255, 255, int(0.2 * 255)));
    painter.drawLine(rect.x() + 1, rect.top() + rect.height() - 1, rect.x() + rect.width() - 2,
                     rect.top() + rect.height() - 1);
    painter.setPen(text);
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignCenter, QString::number(count));
    painter.restore();
}

void ActionItem::updateToolTip(bool withCount)
{
    if (!withCount) {
        setToolTip(QString());
        return;
    }
    QString tip = m_actionElement->labelText();
    if (!tip.isEmpty())
        tip += QLatin1Char(' ');
    // A failed count has no number to give.
    if (m_counter >= 0)
        tip += QLatin1Char('(') + QString::number(m_counter) + QLatin1Char(')');
    setToolTip(tip.trimmed());
}

void ActionItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (PanelControllerInterface *guiProxy = proxy())
            guiProxy->activatePanelItem(m_actionElement, nullptr);
        return;
    }
    ActionItemCommon::mouseReleaseEvent(event);
}
