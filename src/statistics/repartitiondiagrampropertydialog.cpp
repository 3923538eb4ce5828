#include "repartitiondiagrampropertydialog.h"

#include "dbtablechooserdialog.h"
#include "elidedlabel.h"
#include "masklayoutloanitemdata.h"
#include "panelcontrollerinterface.h"
#include "statfields.h"
#include "stylizedbutton.h"
#include "tablabel.h"
#include "tarviskbuttonbar.h"
#include "tarvisktitlebar.h"
#include "textcollator.h"
#include "ui_repartitiondiagrampropertydialog.h"

#include <algorithm>

namespace
{
const int DateRole = Qt::UserRole + 1;
} // namespace

RepartitionDiagramPropertyDialog::RepartitionDiagramPropertyDialog(QWidget *parent, PanelControllerInterface *guiProxy,
                                                                   StatCompData *record)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::RepartitionDiagramPropertyDialog>())
    , m_guiProxy(guiProxy)
    , m_record(record)
{
    m_ui->setupUi(this);
    if (record)
        m_working.copyFrom(record);
    m_ui->ttbTop->setButtons(TarviskTitleBar::CloseButton | TarviskTitleBar::MaximizeButton);
    m_ui->ttbTop->setWindow(this);
    setWindowTitle(tr("Stat Diagram Settings"));
    m_ui->tlMasks->setWidget(m_ui->wContainer);
    m_ui->tlMasks->button()->loadTheme(QStringLiteral(":/filters/button-filters"));
    m_ui->tlMasks->button()->setToolTip(
        QCoreApplication::translate("DBTableChooserDialog", "Choose masks used in your filter"));
    connect(m_ui->tlMasks->button(), &StylizedButton::clicked, this, &RepartitionDiagramPropertyDialog::onListTable);
    for (int i = 0; i < m_ui->hlTop->count(); ++i)
        if (QWidget *shown = m_ui->hlTop->itemAt(i)->widget())
            m_ui->hlTop->setAlignment(shown, Qt::AlignLeft | Qt::AlignBottom);
    StylizedButton *cancel = m_ui->tbbBottom->addButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    StylizedButton *ok = m_ui->tbbBottom->addButton(tr("Ok"));
    ok->setObjectName(QStringLiteral("okButton"));
    connect(cancel, &StylizedButton::clicked, this, &RepartitionDiagramPropertyDialog::reject);
    connect(ok, &StylizedButton::clicked, this, &RepartitionDiagramPropertyDialog::accept);

    m_ui->edit_title->setText(m_working.title.text(true));
    const QStringList formats = dateFormats();
    const QStringList names = {tr("By year"), tr("By month"), tr("By day")};
    for (int i = 0; i < formats.size(); ++i)
        m_ui->cb_grouped_field_format_date->addItem(names.value(i), formats.at(i));
    const int format = m_ui->cb_grouped_field_format_date->findData(m_working.dateFormat);
    m_ui->cb_grouped_field_format_date->setCurrentIndex(qMax(format, 0));
    connect(m_ui->cb_field_repartition, QOverload<int>::of(&QComboBox::activated), this,
            &RepartitionDiagramPropertyDialog::onFieldActivated);
    updateTablesLabel();
    fillFields();
}

RepartitionDiagramPropertyDialog::~RepartitionDiagramPropertyDialog() = default;

QStringList RepartitionDiagramPropertyDialog::dateFormats()
{
    return {QStringLiteral("yyyy"), QStringLiteral("yyyy-MM"), QStringLiteral("yyyy-MM-dd")};
}

QList<DBTableFieldData> RepartitionDiagramPropertyDialog::offeredColumns(PanelControllerInterface *guiProxy,
                                                                         const StatCompData &record)
{
    QList<DBTableFieldData> offered;
    OpenCollectionInterface *collection = guiProxy ? guiProxy->openCollection() : nullptr;
    for (const DBTableFieldData &column :
         StatFields::sharedColumns(collection, StatFields::existingTables(collection, record.tables))) {
        // The loan state is computed by the statements, not stored.
        if (column.name() != MaskLayoutLoanItemData::loanEnabledColumn())
            offered.append(column);
    }
    return offered;
}

void RepartitionDiagramPropertyDialog::presetField(PanelControllerInterface *guiProxy, StatCompData *record)
{
    if (!record || !record->field.isEmpty())
        return;
    const QList<DBTableFieldData> offered = offeredColumns(guiProxy, *record);
    if (offered.isEmpty())
        return;
    record->field = offered.first().name();
    record->dateFormat = offered.first().isDate() ? dateFormats().first() : QString();
}

void RepartitionDiagramPropertyDialog::updateTablesLabel()
{
    OpenCollectionInterface *collection = m_guiProxy ? m_guiProxy->openCollection() : nullptr;
    const QStringList texts =
        DBTableChooserDialog::tablesDescription(m_guiProxy, StatFields::existingTables(collection, m_working.tables));
    m_ui->tlMasks->label()->setText(texts.join(QLatin1String(", ")));
    m_ui->tlMasks->label()->setToolTip(texts.join(QLatin1Char('\n')));
}

void RepartitionDiagramPropertyDialog::fillFields()
{
    const QString current = m_ui->cb_field_repartition->count() > 0
                                ? m_ui->cb_field_repartition->currentData().toString()
                                : m_working.field;
    m_ui->cb_field_repartition->clear();
    // By the names shown, in the user's order; the loan's columns after the others, as every
    // field list has them.
    QList<DBTableFieldData> columns = offeredColumns(m_guiProxy, m_working);
    std::stable_sort(columns.begin(), columns.end(), [](const DBTableFieldData &a, const DBTableFieldData &b) {
        const bool loanA = MaskLayoutLoanItemData::isLoanColumn(a.name());
        const bool loanB = MaskLayoutLoanItemData::isLoanColumn(b.name());
        if (loanA || loanB)
            return loanA && loanB ? DBTableFieldData::displayOrderLess(a, b) : loanB;
        return TextCollator::compare(a.displayName(), b.displayName()) < 0;
    });
    for (const DBTableFieldData &column : columns) {
        m_ui->cb_field_repartition->addItem(column.displayName(), column.name());
        m_ui->cb_field_repartition->setItemData(m_ui->cb_field_repartition->count() - 1, column.isDate(), DateRole);
    }
    const int index = m_ui->cb_field_repartition->findData(current);
    m_ui->cb_field_repartition->setCurrentIndex(index >= 0 ? index : 0);
    onFieldActivated(m_ui->cb_field_repartition->currentIndex());
}

void RepartitionDiagramPropertyDialog::onFieldActivated(int index)
{
    m_ui->widget_format_date_field->setVisible(m_ui->cb_field_repartition->itemData(index, DateRole).toBool());
}

void RepartitionDiagramPropertyDialog::onListTable()
{
    DBTableChooserDialog dialog(this, m_guiProxy, m_working.tables);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_working.tables = dialog.selectedTables();
    updateTablesLabel();
    fillFields();
}

void RepartitionDiagramPropertyDialog::accept()
{
    m_working.title.setText(m_ui->edit_title->text().simplified());
    m_working.field = m_ui->cb_field_repartition->currentData().toString();
    const bool date = m_ui->cb_field_repartition->currentData(DateRole).toBool();
    m_working.dateFormat = date ? m_ui->cb_grouped_field_format_date->currentData().toString() : QString();
    if (m_record)
        m_record->copyFrom(&m_working);
    QDialog::accept();
}
