/*
 * Holds what the field editors share: the owned item, a guarded link to the card, the edit mode
 * flag and the transfer to and from a record snapshot. Loading goes through setValue and saving
 * through value(), so an editor supplies these and inherits the rest.
 */
#include "commonfieldwidget.h"

#include "cardcollectionwidgetinterface.h"
#include "dbrecordsnapshot.h"
#include "dialogseam.h"
#include "masklayoutitemdata.h"

#include <QMouseEvent>

CommonFieldWidget::CommonFieldWidget(QWidget *parent) : MaskLayoutItemWidget(parent) {}

CommonFieldWidget::~CommonFieldWidget()
{
    // The QPointer does not own the item, so it is deleted by hand; if it is already gone, this
    // deletes null.
    delete m_itemData.data();
}

bool CommonFieldWidget::hasField() const
{
    // Asks the item's code, while loading and saving use m_fieldCode; setItemData does not copy
    // one to the other.
    return m_itemData && !m_itemData->fieldCode().isEmpty();
}

void CommonFieldWidget::setValue(const QVariant &) {}

void CommonFieldWidget::loadValue(const DBRecordSnapshot &record)
{
    if (m_itemData && !m_fieldCode.isEmpty())
        setValue(record.value(m_fieldCode));
}

void CommonFieldWidget::setEditMode(bool edit)
{
    m_editMode = edit;
}

bool CommonFieldWidget::isTextual() const
{
    return true;
}

QVariant CommonFieldWidget::displayData(int role) const
{
    if (!m_itemData)
        return QVariant();
    return m_itemData->displayData(value(), role);
}

QWidget *CommonFieldWidget::editorWidget() const
{
    return nullptr;
}

void CommonFieldWidget::focusEditor() {}

void CommonFieldWidget::saveValue(DBRecordSnapshot &record, QStringList &columns)
{
    if (m_fieldCode.isEmpty())
        return;
    columns.append(m_fieldCode);
    record.setValue(m_fieldCode, value());
}

void CommonFieldWidget::commitEdits() {}

void CommonFieldWidget::setItemData(MaskLayoutItemData *item)
{
    // Attaching the same item again must not delete it.
    if (m_itemData.data() == item)
        return;
    delete m_itemData.data();
    m_itemData = item;
}

CardCollectionWidgetInterface *CommonFieldWidget::card() const
{
    // m_card is a plain pointer and would dangle; the guarded widget turns null when the card is
    // destroyed.
    return m_cardWidget ? m_card : nullptr;
}

void CommonFieldWidget::setCard(CardCollectionWidgetInterface *card)
{
    m_card = card;
    m_cardWidget = card ? card->cardWidget() : nullptr;
}

FieldEditorDialogsInterface *CommonFieldWidget::fieldEditorDialogs() const
{
    CardCollectionWidgetInterface *shown = card();
    return shown ? shown->fieldEditorDialogs() : nullptr;
}

void CommonFieldWidget::tellNotAvailable(const QString &what)
{
    DialogSeam::information(this, QString(), tr("%1 opens only on a record card.").arg(what));
}

ItemRendererContext *CommonFieldWidget::rendererContext() const
{
    CardCollectionWidgetInterface *shown = card();
    return shown ? shown->rendererContext() : nullptr;
}

void CommonFieldWidget::onEditModeRequired()
{
    if (m_editMode)
        return;
    // The signal comes first, so that a directly connected host can switch the mode before the
    // editor is focused.
    emit sig_editModeRequired();
    focusEditor();
}

void CommonFieldWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    MaskLayoutItemWidget::mouseDoubleClickEvent(event);
    if (!m_editMode)
        onEditModeRequired();
}

void CommonFieldWidget::keyPressEvent(QKeyEvent *event)
{
    MaskLayoutItemWidget::keyPressEvent(event);
}

void CommonFieldWidget::focusInEvent(QFocusEvent *event)
{
    MaskLayoutItemWidget::focusInEvent(event);
}
