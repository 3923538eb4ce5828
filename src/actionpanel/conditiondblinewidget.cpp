#include "conditiondblinewidget.h"

#include "bweventfilter.h"
#include "commonfieldwidget.h"
#include "dbatomiccondition.h"
#include "dbfilterdata.h"
#include "dbtablefielddata.h"
#include "maskfieldquery.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutloanitemdata.h"
#include "panelcontrollerinterface.h"
#include "stylizedbutton.h"
#include "tarviskutils.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>

#include <memory>

namespace
{

int nextSerialNumber()
{
    static int counter = 0;
    return counter++;
}

bool isReservedDate(const QString &name)
{
    return name == reservedDateCreationField().name() || name == reservedDateLastModificationField().name();
}

} // namespace

ConditionDBLineWidget::ConditionDBLineWidget(QWidget *parent, DBFilterData *filter, PanelControllerInterface *proxy,
                                             DBAtomicCondition *condition)
    : QWidget(parent), m_condition(condition), m_serialNumber(nextSerialNumber()), m_proxy(proxy), m_filter(filter)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_fieldCombo = new QComboBox(this);
    m_fieldCombo->setObjectName(QStringLiteral("cb_field"));
    m_operatorCombo = new QComboBox(this);
    m_operatorCombo->setObjectName(QStringLiteral("cb_operator"));
    // The wheel over a choice scrolls the list of conditions instead.
    BwEventFilter::instance()->registerWheelEvents(m_fieldCombo);
    BwEventFilter::instance()->registerWheelEvents(m_operatorCombo);
    connect(m_fieldCombo, QOverload<int>::of(&QComboBox::activated), this, &ConditionDBLineWidget::onFieldNameChanged);
    connect(m_operatorCombo, QOverload<int>::of(&QComboBox::activated), this,
            &ConditionDBLineWidget::onOperatorChanged);
    auto *remove = new StylizedButton(this);
    remove->setObjectName(QStringLiteral("bt_remove_condition"));
    remove->loadTheme(QStringLiteral(":/filters/button-less"));
    remove->setToolTip(tr("Remove condition"));
    connect(remove, &StylizedButton::clicked, this, &ConditionDBLineWidget::onDeleteCondition);
    m_layout->addWidget(m_fieldCombo);
    m_layout->addWidget(m_operatorCombo);
    m_layout->addWidget(remove);
}

QStringList ConditionDBLineWidget::tables() const
{
    return m_filter && m_proxy ? m_filter->validTableList(m_proxy->tableFactory()) : QStringList();
}

MaskLayoutItemData *ConditionDBLineWidget::maskItem(const QString &code) const
{
    MaskLayoutFactory *masks = m_proxy ? m_proxy->maskFactory() : nullptr;
    if (!masks || code.isEmpty())
        return nullptr;
    for (const QString &table : tables()) {
        if (MaskLayoutData *mask = masks->mask(table))
            if (MaskLayoutItemData *item = mask->item(code))
                return item;
    }
    return nullptr;
}

void ConditionDBLineWidget::setFieldList(const QList<DBTableFieldData> &columns)
{
    m_fieldCombo->clear();
    bool loanSeparator = false;
    bool reservedSeparator = false;
    for (const DBTableFieldData &column : columns) {
        const QString name = column.name();
        if (!loanSeparator && MaskLayoutLoanItemData::isLoanColumn(name)) {
            m_fieldCombo->insertSeparator(m_fieldCombo->count());
            loanSeparator = true;
        }
        if (!reservedSeparator &&
            (name == reservedSizeAttachedFilesField().name() || name == reservedDateLastModificationField().name())) {
            m_fieldCombo->insertSeparator(m_fieldCombo->count());
            reservedSeparator = true;
        }
        m_fieldCombo->addItem(column.displayName(), name);
    }
    const int index = m_condition ? m_fieldCombo->findData(m_condition->field, Qt::UserRole, Qt::MatchExactly) : -1;
    m_fieldCombo->setCurrentIndex(index);
    onFieldNameChanged(index);
    if (m_valueEditor && m_condition)
        m_valueEditor->setValue(m_condition->value);
}

void ConditionDBLineWidget::onFieldNameChanged(int index)
{
    if (!m_condition)
        return;
    const QString name = index >= 0 ? m_fieldCombo->itemData(index).toString() : QString();
    // A value typed for another field means nothing for this one.
    if (name != m_condition->field)
        m_condition->value = QVariant();
    m_operatorCombo->clear();

    MaskLayoutItemData *item = maskItem(name);
    std::unique_ptr<MaskLayoutFieldDateData> reservedDate;
    if (!item && isReservedDate(name)) {
        reservedDate = std::make_unique<MaskLayoutFieldDateData>();
        reservedDate->setFieldCode(name);
        reservedDate->setForceDateTimeConv(true);
        item = reservedDate.get();
    }
    MaskFieldQuery query(MaskFieldQuery::FilterMode);
    query.columnName = name;
    query.tables = tables();
    const std::unique_ptr<MaskLayoutItemData> working(item ? item->merge(nullptr, query) : nullptr);
    delete m_valueEditor;
    if (!working) {
        // Without a field's item there is nothing to compare with, nor a value to give.
        setValueSlot(nullptr);
    } else {
        for (int code : working->comparators(&query))
            m_operatorCombo->addItem(DBAtomicCondition::comparatorName(code), code);
        auto *editor = qobject_cast<CommonFieldWidget *>(
            working->createMultiEditWidget(this, m_proxy ? m_proxy->openCollection() : nullptr, &query));
        if (!editor) {
            auto *placeholder = new QWidget(this);
            placeholder->setObjectName(QStringLiteral("value_placeholder"));
            placeholder->setMinimumSize(120, 25);
            setValueSlot(placeholder);
        } else {
            editor->setObjectName(QStringLiteral("value_editor"));
            editor->setMargin(0);
            editor->setMinimumSize(120, 25);
            m_valueEditor = editor;
            connect(editor, &CommonFieldWidget::modified, this, &ConditionDBLineWidget::onValueChanged);
            setValueSlot(editor);
            editor->applyItemGeometry(QRect(0, 0, 120, 25));
            editor->initialize();
            editor->setEditMode(true);
            editor->applyRendererContext();
            editor->show();
        }
    }
    const int comparator = m_operatorCombo->findData(m_condition->comparator, Qt::UserRole, Qt::MatchExactly);
    onOperatorChanged(comparator >= 0 ? comparator : 0);
    if (comparator >= 0)
        m_operatorCombo->setCurrentIndex(comparator);
    m_condition->field = name;
}

void ConditionDBLineWidget::setValueSlot(QWidget *widget)
{
    if (m_valueSlot && m_valueSlot != widget && m_valueSlot != m_valueEditor)
        delete m_valueSlot;
    m_valueSlot = widget;
    if (widget)
        m_layout->insertWidget(2, widget);
}

void ConditionDBLineWidget::onOperatorChanged(int index)
{
    if (m_condition)
        m_condition->comparator = m_operatorCombo->count() > 0 ? m_operatorCombo->itemData(index).toInt() : 0;
}

void ConditionDBLineWidget::onValueChanged()
{
    if (m_condition && m_valueEditor)
        m_condition->value = m_valueEditor->value();
}

void ConditionDBLineWidget::onDeleteCondition()
{
    emit sig_removed();
}

void ConditionDBLineWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // Rows alternate by the order in which they were made.
    if (m_serialNumber % 2 != 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(TarviskUtils::panelBackgroundColor());
    painter.drawRoundedRect(rect(), 12, 12, Qt::AbsoluteSize);
}
