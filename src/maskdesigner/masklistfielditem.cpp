#include "masklistfielditem.h"

#include "debuglog.h"
#include "maskitemdump.h"
#include "masklayoutfieldimagedata.h"

#include <QDebug>
#include <QPixmap>

MaskListFieldItem::MaskListFieldItem() = default;

void MaskListFieldItem::setXmlData(const QString &xml)
{
    // The window writes the entries again after every undo and redo: an unchanged dump costs nothing.
    if (xml == xmlData())
        return;
    const std::unique_ptr<MaskLayoutItemData> item = MaskItemDump::rebuild(xml);
    if (!item) {
        qCDebug(tarviskDiagnostics).noquote() << QStringLiteral("####error setXmlData \"%1\"").arg(xml);
        return;
    }
    m_isImageField = qobject_cast<MaskLayoutFieldImageData *>(item.get()) != nullptr;
    m_key = item->identifier();
    // A picture field's label() is its code, which the card needs; the list shows what the user
    // named it, as for every other field.
    const QString label = m_isImageField ? item->fieldLabel().displayText() : item->label();
    const QString shown = label.isEmpty() ? m_key : label;
    setData(0, Qt::DisplayRole, shown);
    setData(0, Qt::ToolTipRole, shown);
    setData(0, Qt::UserRole, xml);
    m_pageIndex = item->placement();
    setData(2, Qt::DecorationRole,
            m_pageIndex < 0 ? QPixmap(QStringLiteral(":/customization/mask/arrow_dropfield_list.png")) : QPixmap());
}

QString MaskListFieldItem::xmlData() const
{
    return data(0, Qt::UserRole).toString();
}

QString MaskListFieldItem::fieldKey() const
{
    return m_key;
}

int MaskListFieldItem::pageIndex() const
{
    return m_pageIndex;
}

bool MaskListFieldItem::isImageField() const
{
    return m_isImageField;
}
