#include "dbfilteringwidget.h"

#include "commonfieldwidget.h"
#include "conditiondblinewidget.h"
#include "dbatomiccondition.h"
#include "dbtablechooserdialog.h"
#include "dbtablefactory.h"
#include "elidedlabel.h"
#include "maskfieldquery.h"
#include "masklayoutfactory.h"
#include "masklayoutitemdata.h"
#include "panelcontrollerinterface.h"
#include "stylizedbutton.h"
#include "tablabel.h"
#include "tarviskutils.h"
#include "ui_dbfilteringwidget.h"

#include <QComboBox>
#include <QPaintEvent>
#include <QPainter>
#include <QSet>

DBFilteringWidget::DBFilteringWidget(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::DBFilteringWidget>())
{
    m_ui->setupUi(this);
    m_ui->bt_add_condition->loadTheme(QStringLiteral(":/filters/button-add"));
    m_ui->scrollArea_conditions->setAttribute(Qt::WA_MacSmallSize);
    m_ui->tlMasks->setWidget(this);
    m_ui->tlMasks->button()->loadTheme(QStringLiteral(":/filters/button-filters"));
    for (int i = 0; i < m_ui->hlTop->count(); ++i)
        if (m_ui->hlTop->itemAt(i)->widget())
            m_ui->hlTop->setAlignment(m_ui->hlTop->itemAt(i)->widget(), Qt::AlignLeft | Qt::AlignHCenter);
    m_ui->wFrameContent4->installEventFilter(this);
}

DBFilteringWidget::~DBFilteringWidget() = default;

void DBFilteringWidget::setFilterData(PanelControllerInterface *proxy, DBFilterData *filter)
{
    if (m_bound || !filter)
        return;
    m_bound = filter;
    m_proxy = proxy;
    m_working.copyFrom(filter);
    updateTablesLabel();
    m_ui->tlMasks->button()->setToolTip(
        QCoreApplication::translate("DBTableChooserDialog", "Choose masks used in your filter"));
    connect(m_ui->tlMasks->button(), &StylizedButton::clicked, this, &DBFilteringWidget::onListTable);

    QComboBox *combo = m_ui->cb_global_condition_operator;
    combo->addItem(tr("All conditions"), 0);
    combo->addItem(tr("One condition"), 1);
    combo->setCurrentIndex(combo->findData(m_working.conditions().connective, Qt::UserRole, Qt::MatchExactly));
    connect(combo, QOverload<int>::of(&QComboBox::activated), this,
            &DBFilteringWidget::onGlobalConditionOperatorChanged);
    combo->hide();
    connect(m_ui->bt_add_condition, &StylizedButton::clicked, this, &DBFilteringWidget::onAddCondition);

    m_conditionsLayout = new QVBoxLayout(m_ui->scrollAreaWidgetContents);
    m_conditionsLayout->setContentsMargins(5, 5, 5, 5);
    m_conditionsLayout->setSpacing(3);
    for (DBCondition *condition : m_working.conditions().conditions())
        if (auto *atomic = qobject_cast<DBAtomicCondition *>(condition))
            m_conditionsLayout->addWidget(createRow(atomic));
    m_conditionsLayout->addStretch();
    updateFieldLists();
    updateOperatorVisibility();
}

ConditionDBLineWidget *DBFilteringWidget::createRow(DBAtomicCondition *condition)
{
    auto *row = new ConditionDBLineWidget(this, &m_working, m_proxy, condition);
    connect(row, &ConditionDBLineWidget::sig_removed, this, &DBFilteringWidget::onRemoveCondition);
    return row;
}

QList<ConditionDBLineWidget *> DBFilteringWidget::rows() const
{
    QList<ConditionDBLineWidget *> result;
    if (!m_conditionsLayout)
        return result;
    for (int i = 0; i < m_conditionsLayout->count(); ++i)
        if (auto *row = qobject_cast<ConditionDBLineWidget *>(m_conditionsLayout->itemAt(i)->widget()))
            result.append(row);
    return result;
}

void DBFilteringWidget::updateTablesLabel()
{
    DBTableFactory *tables = m_proxy ? m_proxy->tableFactory() : nullptr;
    const QStringList texts = DBTableChooserDialog::tablesDescription(m_proxy, m_working.validTableList(tables));
    m_ui->tlMasks->label()->setText(texts.join(QLatin1String(", ")));
    m_ui->tlMasks->label()->setToolTip(texts.join(QLatin1Char('\n')));
}

void DBFilteringWidget::updateOperatorVisibility()
{
    m_ui->cb_global_condition_operator->setVisible(m_working.conditions().conditionCount() >= 2);
}

void DBFilteringWidget::updateFieldLists()
{
    MaskLayoutFactory *masks = m_proxy ? m_proxy->maskFactory() : nullptr;
    DBTableFactory *tables = m_proxy ? m_proxy->tableFactory() : nullptr;
    if (!masks)
        return;
    const QList<ConditionDBLineWidget *> shown = rows();
    MaskFieldQuery query(MaskFieldQuery::FilterMode);
    query.tables = m_working.validTableList(tables);

    // Text fields that some chosen masks lack stay offered while a condition uses them.
    QSet<QString> usedFields;
    for (ConditionDBLineWidget *row : shown)
        usedFields.insert(row->condition()->field);
    MaskFieldQuery textQuery(MaskFieldQuery::TextFieldsMode);
    textQuery.tables = query.tables;
    const QList<MaskLayoutItemData *> textItems = masks->sharedFields(textQuery);
    QList<MaskLayoutItemData *> usedTextItems;
    for (MaskLayoutItemData *item : textItems) {
        for (const DBTableFieldData &column : item->columnDescriptors()) {
            if (usedFields.contains(column.name())) {
                usedTextItems.append(item);
                break;
            }
        }
    }

    const QList<MaskLayoutItemData *> common = masks->sharedFields(query);
    QList<DBTableFieldData> columns = DBTableFactory::maskFields(common, true, true);
    QSet<QString> names;
    for (const DBTableFieldData &column : qAsConst(columns))
        names.insert(column.name());
    for (const DBTableFieldData &column : DBTableFactory::maskFields(usedTextItems, true, true)) {
        if (!names.contains(column.name())) {
            names.insert(column.name());
            columns.append(column);
        }
    }
    columns.append(reservedDateCreationField());
    columns.append(reservedDateLastModificationField());
    DBTableFactory::sortTableFields(columns);
    for (ConditionDBLineWidget *row : shown)
        row->setFieldList(columns);
    qDeleteAll(common);
    qDeleteAll(textItems);
}

void DBFilteringWidget::onGlobalConditionOperatorChanged(int index)
{
    m_working.conditions().connective = m_ui->cb_global_condition_operator->itemData(index).toInt();
}

void DBFilteringWidget::onListTable()
{
    DBTableChooserDialog dialog(this, m_proxy, m_working.tables());
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_working.setTables(dialog.selectedTables());
    updateTablesLabel();
    updateFieldLists();
    emit modified();
}

void DBFilteringWidget::onAddCondition()
{
    if (!m_conditionsLayout)
        return;
    auto *condition = new DBAtomicCondition;
    m_working.conditions().addCondition(condition);
    m_conditionsLayout->insertWidget(m_conditionsLayout->count() - 1, createRow(condition));
    updateFieldLists();
    updateOperatorVisibility();
    emit modified();
}

void DBFilteringWidget::onRemoveCondition()
{
    auto *row = qobject_cast<ConditionDBLineWidget *>(sender());
    if (!row)
        return;
    m_working.conditions().removeCondition(row->condition());
    m_conditionsLayout->removeWidget(row);
    row->hide();
    row->deleteLater();
    updateOperatorVisibility();
    emit modified();
}

bool DBFilteringWidget::saveFilterData()
{
    if (!m_bound)
        return false;
    for (ConditionDBLineWidget *row : rows()) {
        CommonFieldWidget *editor = row->valueEditor();
        if (!editor)
            continue;
        if (!editor->validate()) {
            editor->setValid(false);
            editor->focusEditor();
            return false;
        }
        editor->setValid(true);
    }
    m_bound->copyFrom(&m_working);
    return true;
}

void DBFilteringWidget::setTopIndent(int width)
{
    m_ui->horizontalSpacer->changeSize(width, m_ui->horizontalSpacer->sizeHint().height(), QSizePolicy::Fixed,
                                       QSizePolicy::Maximum);
    m_ui->hlTop->invalidate();
}

bool DBFilteringWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return QWidget::eventFilter(watched, event);
    if (watched == m_ui->wFrameContent4) {
        QPainter painter(m_ui->wFrameContent4);
        TarviskUtils::drawRoundedFrameAround(&painter, m_ui->scrollArea_conditions, Qt::NoPen,
                                             QBrush(QColor(255, 255, 255, 255)), TarviskUtils::roundedFrameMargin());
    }
    event->accept();
    return true;
}
