#include "statcounterlinepropertydialog.h"

#include "dbfilteringwidget.h"
#include "masklayoutitemdata.h"
#include "panelcontrollerinterface.h"
#include "stateditsumformuladialog.h"
#include "statfields.h"
#include "tarviskbuttonbar.h"
#include "tarvisktitlebar.h"
#include "ui_statcounterlinepropertydialog.h"

StatCounterLinePropertyDialog::StatCounterLinePropertyDialog(QWidget *parent, PanelControllerInterface *guiProxy,
                                                             StatCounterLineData *line)
    : QDialog(parent), m_ui(std::make_unique<Ui::StatCounterLinePropertyDialog>()), m_line(line), m_guiProxy(guiProxy)
{
    m_ui->setupUi(this);
    if (line)
        m_working.copyFrom(line);
    m_ui->bt_edit_sum->loadTheme(QStringLiteral(":/views/sum-button-theme"));
    m_ui->bt_edit_sum->setToolTip(tr("Choose the field to sum up"));
    m_ui->edit_counter_label->setText(m_working.label.text(true));
    m_ui->widget_db_filter->setFilterData(guiProxy, &m_working.filter);
    m_ui->ttbTop->setButtons(TarviskTitleBar::CloseButton | TarviskTitleBar::MaximizeButton);
    m_ui->ttbTop->setWindow(this);
    setWindowTitle(tr("Stat Counter Settings"));
    m_ui->widget_db_filter->setTopIndent(30);
    StylizedButton *cancel = m_ui->tbbBottom->addButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    StylizedButton *ok = m_ui->tbbBottom->addButton(tr("Ok"));
    ok->setObjectName(QStringLiteral("okButton"));
    connect(cancel, &StylizedButton::clicked, this, &StatCounterLinePropertyDialog::reject);
    connect(ok, &StylizedButton::clicked, this, &StatCounterLinePropertyDialog::accept);
    connect(m_ui->bt_edit_sum, &StylizedButton::clicked, this, &StatCounterLinePropertyDialog::editSumFormula);
    connect(m_ui->widget_db_filter, &DBFilteringWidget::modified, this,
            &StatCounterLinePropertyDialog::updateComboBoxQuantityField);
    connect(m_ui->cb_customize_element_counting, &QCheckBox::toggled, m_ui->cb_customize_field_counting,
            &QWidget::setVisible);
    updateComboBoxQuantityField();
    m_built = true;
    m_noSumText = m_ui->label_sum->text();
    updateSumLabel();
}

StatCounterLinePropertyDialog::~StatCounterLinePropertyDialog() = default;

QStringList StatCounterLinePropertyDialog::currentTables() const
{
    return m_ui->widget_db_filter->currentFilterData().validTableList(m_guiProxy ? m_guiProxy->tableFactory()
                                                                                 : nullptr);
}

void StatCounterLinePropertyDialog::updateComboBoxQuantityField()
{
    QCheckBox *box = m_ui->cb_customize_element_counting;
    QComboBox *combo = m_ui->cb_customize_field_counting;
    const QList<DBTableFieldData> numbers =
        StatFields::sharedColumns(m_guiProxy ? m_guiProxy->openCollection() : nullptr, currentTables(),
                                  [](const MaskLayoutItemData *item) { return item->isNumberField(); });
    // At the start the line's own field; afterwards what the user chose.
    const bool checked = m_built ? box->isChecked() : !m_working.fieldCustomCounting.isEmpty();
    const QString wanted =
        m_built ? (checked ? combo->currentData().toString() : QString()) : m_working.fieldCustomCounting;
    if (numbers.isEmpty()) {
        box->setChecked(false);
        box->hide();
        combo->hide();
        return;
    }
    box->show();
    combo->clear();
    combo->addItem(QStringLiteral("-- ") + tr("Choose a field to do counting"), QString());
    for (const DBTableFieldData &column : numbers)
        combo->addItem(column.displayName(), column.name());
    box->setChecked(checked);
    combo->setCurrentIndex(combo->findData(wanted, Qt::UserRole, Qt::MatchExactly));
    combo->setVisible(checked);
}

void StatCounterLinePropertyDialog::updateSumLabel()
{
    if (m_working.sumFormula.isEmpty()) {
        m_ui->label_sum->setText(m_noSumText);
        return;
    }
    QString name;
    OpenCollectionInterface *collection = m_guiProxy ? m_guiProxy->openCollection() : nullptr;
    for (const DBTableFieldData &column : StatFields::sharedColumns(collection, currentTables())) {
        if (column.name().compare(m_working.sumFormula, Qt::CaseInsensitive) == 0) {
            name = column.displayName();
            break;
        }
    }
    m_ui->label_sum->setText(tr("Compute total sum on : %1").arg(name));
}

void StatCounterLinePropertyDialog::editSumFormula()
{
    // The price fields offered are those of the masks chosen now, saved or not.
    StatCounterLineData choice;
    choice.copyFrom(&m_working);
    const DBFilterData current = m_ui->widget_db_filter->currentFilterData();
    choice.filter.copyFrom(&current);
    StatEditSumFormulaDialog dialog(this, m_guiProxy, &choice);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_working.sumFormula = choice.sumFormula;
    updateSumLabel();
}

void StatCounterLinePropertyDialog::accept()
{
    m_working.label.setText(m_ui->edit_counter_label->text().simplified());
    m_working.fieldCustomCounting.clear();
    if (m_ui->cb_customize_element_counting->isChecked())
        m_working.fieldCustomCounting = m_ui->cb_customize_field_counting->currentData().toString();
    if (!m_ui->widget_db_filter->saveFilterData())
        return;
    if (m_line)
        m_line->copyFrom(&m_working);
    QDialog::accept();
}
