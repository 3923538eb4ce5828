/*
 * Lets the user pick the record tables a filter covers, with a check box that stands for all of
 * them. The constructor lists the tables of the proxy's table factory under their mask titles and
 * selects the ones passed in. Each row carries its table name as user data, because the visible
 * text is a title and the rows are sorted. Accepting turns the selected rows back into table
 * names; since an empty result means all masks, an empty selection is refused unless the box is
 * checked.
 */
#include "dbtablechooserdialog.h"

#include "dbtablefactory.h"
#include "dialogseam.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "panelcontrollerinterface.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace
{

QString maskTitle(PanelControllerInterface *proxy, const QString &table)
{
    // Proxy, factory and mask may each be missing; the result is then an empty string, which both
    // callers test for to put their "Unknown mask" text in its place.
    MaskLayoutFactory *masks = proxy ? proxy->maskFactory() : nullptr;
    MaskLayoutData *mask = masks ? masks->mask(table) : nullptr;
    return mask ? mask->title(true) : QString();
}

} // namespace

DBTableChooserDialog::DBTableChooserDialog(QWidget *parent, PanelControllerInterface *proxy, const QStringList &tables)
    : QDialog(parent), m_proxy(proxy), m_tables(tables)
{
    resize(381, 261);
    setMinimumSize(250, 200);
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_cb_choose_all_masks =
        new QCheckBox(QCoreApplication::translate("DBTableChooserDialog", "Choose all collection masks"), this);
    m_cb_choose_all_masks->setObjectName(QStringLiteral("cb_choose_all_masks"));
    m_cb_choose_all_masks->setStyleSheet(QStringLiteral("*{font-size:11px;font-weight:normal;}"));
    m_verticalLayout->addWidget(m_cb_choose_all_masks);
    m_listTables = new QListWidget(this);
    m_listTables->setObjectName(QStringLiteral("listTables"));
    m_listTables->setSelectionMode(QAbstractItemView::MultiSelection);
    m_listTables->setSortingEnabled(true);
    m_verticalLayout->addWidget(m_listTables);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_verticalLayout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &DBTableChooserDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &DBTableChooserDialog::reject);
    setWindowTitle(tr("Choose masks used in your filter"));

    if (DBTableFactory *factory = proxy ? proxy->tableFactory() : nullptr)
        m_allTables = factory->tableNames();
    // The toggled signal is not connected yet, so this direct call is what brings the list's
    // enabled state in line with the box.
    onToggledCbAllMasks(tables.isEmpty());
    for (const QString &table : qAsConst(m_allTables)) {
        QString text = maskTitle(proxy, table);
        // A table no mask describes still needs a row the user can read.
        if (text.isEmpty())
            text = tr("%1 [%2]").arg(table, tr("Unknown mask"));
        auto *row = new QListWidgetItem(text, m_listTables);
        row->setData(Qt::UserRole, table);
        // A passed table that the factory does not list gets no row, so it is gone from the result
        // after OK.
        row->setSelected(tables.contains(table, Qt::CaseSensitive));
    }
    connect(m_cb_choose_all_masks, &QCheckBox::toggled, this, &DBTableChooserDialog::onToggledCbAllMasks);
    connect(m_listTables, &QListWidget::itemDoubleClicked, this, &DBTableChooserDialog::onItemDoubleClicked);
    setFixedSize(size());
}

void DBTableChooserDialog::onToggledCbAllMasks(bool checked)
{
    // When the box itself sent the signal, it already has this value and emits nothing more, so
    // the slot does not run again.
    m_cb_choose_all_masks->setChecked(checked);
    m_listTables->setEnabled(!checked);
}

void DBTableChooserDialog::onItemDoubleClicked(QListWidgetItem *item)
{
    Q_UNUSED(item)
    accept();
}

void DBTableChooserDialog::accept()
{
    // Stays empty while the box is checked, even if rows of the disabled list are still selected.
    QStringList chosen;
    if (!m_cb_choose_all_masks->isChecked()) {
        for (int row = 0; row < m_listTables->count(); ++row)
            if (m_listTables->item(row)->isSelected())
                chosen << m_listTables->item(row)->data(Qt::UserRole).toString();
        if (chosen.isEmpty()) {
            // The dialog stays open and m_tables keeps the list it was given.
            DialogSeam::information(this, QString(), tr("You have to choose a object type"));
            return;
        }
    }
    m_tables = chosen;
    QDialog::accept();
}

QStringList DBTableChooserDialog::tablesDescription(PanelControllerInterface *proxy, const QStringList &tables)
{
    if (!proxy)
        return {};
    if (tables.isEmpty())
        return {tr("You have to choose a object type")};
    QStringList texts;
    for (const QString &table : tables) {
        const QString title = maskTitle(proxy, table);
        // A table "bird" without a mask title gives "bird [Unknown mask]".
        texts << (title.isEmpty() ? table + QStringLiteral(" [") + tr("Unknown mask") + QStringLiteral("]") : title);
    }
    return texts;
}
