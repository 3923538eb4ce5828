#include "cotationhistoricdialog.h"

#include "currencyutil.h"
#include "dateformatutil.h"
#include "masklayoutfieldcotationdata.h"
#include "ui_cotationhistoricdialog.h"

#include <QHeaderView>
#include <QLocale>

CotationHistoricDialog::CotationHistoricDialog(QWidget *parent, MaskLayoutFieldCotationData *field,
                                               const QList<CotationHistoricEntry> &entries)
    : QDialog(parent), m_entries(entries), m_field(field), m_ui(new Ui_CotationHistoricDialog)
{
    m_ui->setupUi(this);
    m_ui->list->setColumnCount(2);
    for (const CotationHistoricEntry &entry : qAsConst(m_entries))
        m_ui->list->addTopLevelItem(new CotationHistoricItem(field, entry));
    // Long date formats would be cut at the default width.
    const int defaultWidth = m_ui->list->header()->sectionSize(0);
    m_ui->list->resizeColumnToContents(0);
    if (m_ui->list->header()->sectionSize(0) < defaultWidth)
        m_ui->list->header()->resizeSection(0, defaultWidth);
}

CotationHistoricDialog::~CotationHistoricDialog()
{
    delete m_ui;
}

QTreeWidget *CotationHistoricDialog::list() const
{
    return m_ui->list;
}

CotationHistoricItem::CotationHistoricItem(MaskLayoutFieldCotationData *field, const CotationHistoricEntry &entry)
    : m_date(entry.date), m_valueText(entry.value), m_field(field)
{
    setText(0, QLocale().toString(m_date, DateFormatUtil::localeShortDateTimeFormat()));
    m_amount = 0;
    CurrencyUtil::parsePrice(m_valueText, &m_amount, &m_currency);
    setText(1, CurrencyUtil::formatPrice(m_amount, m_currency, CurrencyUtil::systemLocale()));
}

bool CotationHistoricItem::operator<(const QTreeWidgetItem &other) const
{
    const auto *row = dynamic_cast<const CotationHistoricItem *>(&other);
    if (!row)
        return QTreeWidgetItem::operator<(other);
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    if (column == 0)
        return m_date.toSecsSinceEpoch() < row->m_date.toSecsSinceEpoch();
    if (column == 1)
        return m_amount < row->m_amount;
    return false;
}
