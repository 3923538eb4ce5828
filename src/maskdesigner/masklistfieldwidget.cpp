#include "masklistfieldwidget.h"

#include "maskdesignerinterface.h"
#include "maskdesignermime.h"
#include "maskitemdump.h"
#include "masklayoutitemdata.h"
#include "masklistfielditem.h"

#include <QDrag>
#include <QMimeData>

MaskListFieldWidget::MaskListFieldWidget(QWidget *parent) : QTreeWidget(parent)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

void MaskListFieldWidget::setDesigner(MaskDesignerInterface *designer)
{
    m_designer = designer;
}

MaskDesignerInterface *MaskListFieldWidget::designer() const
{
    return m_designer;
}

QMimeData *MaskListFieldWidget::dragData(QTreeWidgetItem *entry) const
{
    auto *field = dynamic_cast<MaskListFieldItem *>(entry);
    if (!field || !m_designer)
        return nullptr;
    const std::unique_ptr<MaskLayoutItemData> item = MaskItemDump::rebuild(field->xmlData());
    if (!item)
        return nullptr;
    const QString key = item->identifier();
    if (m_designer->findComponent(key))
        return nullptr;
    auto *mimeData = new QMimeData();
    mimeData->setData(MaskDesignerMime::fieldKeyFormat(), key.toUtf8());
    return mimeData;
}

void MaskListFieldWidget::startDrag(Qt::DropActions)
{
    QMimeData *mimeData = dragData(currentItem());
    if (!mimeData)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(mimeData);
    drag->exec(Qt::MoveAction);
}
