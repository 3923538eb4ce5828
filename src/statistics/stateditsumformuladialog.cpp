#include "stateditsumformuladialog.h"

#include "masklayoutitemdata.h"
#include "panelcontrollerinterface.h"
#include "statcounterlinedata.h"
#include "statfields.h"
#include "ui_stateditsumformuladialog.h"

StatEditSumFormulaDialog::StatEditSumFormulaDialog(QWidget *parent, PanelControllerInterface *guiProxy,
                                                   StatCounterLineData *line)
    : QDialog(parent), m_ui(std::make_unique<Ui::StatEditSumFormulaDialog>()), m_guiProxy(guiProxy), m_line(line)
{
    m_ui->setupUi(this);
    const QStringList tables = line && guiProxy ? line->filter.validTableList(guiProxy->tableFactory()) : QStringList();
    m_ui->cb_field_sum->addItem(tr("Do not calculate total price"), QString());
    const QList<DBTableFieldData> prices =
        StatFields::sharedColumns(guiProxy ? guiProxy->openCollection() : nullptr, tables,
                                  [](const MaskLayoutItemData *item) { return item->isCotationField(); });
    for (const DBTableFieldData &column : prices)
        m_ui->cb_field_sum->addItem(column.displayName(), column.name());
    if (line) {
        const int current = m_ui->cb_field_sum->findData(line->sumFormula, Qt::UserRole, Qt::MatchExactly);
        if (current >= 0)
            m_ui->cb_field_sum->setCurrentIndex(current);
    }
}

StatEditSumFormulaDialog::~StatEditSumFormulaDialog() = default;

void StatEditSumFormulaDialog::accept()
{
    if (m_line)
        m_line->sumFormula = m_ui->cb_field_sum->currentData().toString();
    QDialog::accept();
}
