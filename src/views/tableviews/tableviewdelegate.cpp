#include "tableviewdelegate.h"

#include "abstractwkwidget.h"
#include "dbrequestinfo.h"
#include "dbtablefielddata.h"
#include "generalutil.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutloanitemdata.h"
#include "sqlmodel.h"
#include "viewselectioninterface.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

TableViewDelegate::TableViewDelegate(AbstractWKWidget *view, QObject *fallbackParent)
    : QStyledItemDelegate(view ? static_cast<QObject *>(view) : fallbackParent), m_view(view)
{
}

void TableViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant fieldValue = index.data(DBRequestInfo::FieldDataRole);
    const DBTableFieldData *field =
        fieldValue.canConvert<const DBTableFieldData *>() ? fieldValue.value<const DBTableFieldData *>() : nullptr;
    const bool selected = option.state & QStyle::State_Selected;
    if (!selected)
        paintSelectionMark(painter, option, index);
    if (field) {
        const Qt::Alignment alignment = field->alignment();
        MaskLayoutItemData *item = field->maskItem();
        const bool pictureCell = field->name() == MaskLayoutLoanItemData::loanEnabledColumn() ||
                                 qobject_cast<MaskLayoutFieldCheckData *>(item) ||
                                 qobject_cast<MaskLayoutFieldRankData *>(item);
        if (pictureCell) {
            const QVariant decoration = index.data(Qt::DecorationRole);
            const QPixmap picture = decoration.canConvert<QPixmap>() ? decoration.value<QPixmap>() : QPixmap();
            if (selected) {
                QStyle *style = option.widget ? option.widget->style() : QApplication::style();
                style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
            }
            if (!picture.isNull()) {
                QRect target(QPoint(0, 0), picture.size() / picture.devicePixelRatio());
                target.moveCenter(option.rect.center());
                if (alignment & Qt::AlignLeft)
                    target.moveLeft(option.rect.left());
                else if (alignment & Qt::AlignRight)
                    target.moveRight(option.rect.right());
                if (alignment & Qt::AlignTop)
                    target.moveTop(option.rect.top());
                else if (alignment & Qt::AlignBottom)
                    target.moveBottom(option.rect.bottom());
                painter->save();
                painter->setClipRect(option.rect);
                painter->drawPixmap(target.topLeft(), picture);
                painter->restore();
            }
            return;
        }
    }
    QStyledItemDelegate::paint(painter, option, index);
}

void TableViewDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // A size hint's option has no cell yet: a long line's worth then.
    const int lines = option->rect.height() / qMax(1, option->fontMetrics.lineSpacing());
    option->text = GeneralUtil::shownPart(option->text, GeneralUtil::shownCharacters(option->rect.width(), lines));
}

bool TableViewDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QVariant tip = index.data(Qt::ToolTipRole);
    if (tip.userType() != QMetaType::QString || tip.toString().size() <= toolTipCharacters)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QRect cell = view->visualRect(index);
    QToolTip::showText(event->globalPos(), GeneralUtil::shownPart(tip.toString(), toolTipCharacters), view,
                       QRect(view->viewport()->mapToGlobal(cell.topLeft()), cell.size()));
    event->accept();
    return true;
}

void TableViewDelegate::paintSelectionMark(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    if (!index.data(SQLModel::GroupSelectedRole).toBool() || !m_view)
        return;
    ViewSelectionInterface *collection = ViewSelectionInterface::of(m_view->collectionWidget());
    if (collection && collection->currentView() == m_view)
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_view->selectionBrush());
    painter->drawRect(option.rect);
    painter->restore();
}
