#include "tableviewdefinitionwidget.h"

#include "bweventfilter.h"
#include "dbfactory.h"
#include "dbrecordsnapshot.h"
#include "dbsearchcontext.h"
#include "dbtablefactory.h"
#include "dbtablefielddata.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutitemdata.h"
#include "masklayoutloanitemdata.h"
#include "menucombobox.h"
#include "viewcontrollerinterface.h"
#include "viewsplitterdisplaydata.h"

#include <QHeaderView>
#include <QMenu>

TableViewDefinitionWidget::TableViewDefinitionWidget(QWidget *parent) : QTableWidget(parent) {}

TableViewDefinitionWidget::~TableViewDefinitionWidget() = default;

void TableViewDefinitionWidget::updateGeometries()
{
    fitColumns();
    QTableWidget::updateGeometries();
}

void TableViewDefinitionWidget::fitColumns()
{
    // The columns share the grid's width, so that a combo box at its right edge shows whole;
    // past what fits at the narrowest, the grid scrolls.
    const int count = columnCount();
    if (count == 0)
        return;
    const int width = qBound(minimumColumnWidth, viewport()->width() / count, horizontalHeader()->defaultSectionSize());
    for (int column = 0; column < count; ++column) {
        if (columnWidth(column) != width)
            setColumnWidth(column, width);
    }
}

void TableViewDefinitionWidget::setup(ViewControllerInterface *guiProxy, ViewSplitterDisplayData *state)
{
    m_guiProxy = guiProxy;
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBFactory *factory = guiProxy ? guiProxy->dbFactory() : nullptr;
    const DBTableFactory *tables = factory ? factory->tableFactory() : nullptr;
    const DBSearchContext *request = guiProxy ? guiProxy->currentSearchContext() : nullptr;
    m_tables = request && tables ? request->tables(tables) : QStringList();
    const int count = state ? qMax(0, state->def_columns_table_view.columnCount) : 0;

    clear();
    setColumnCount(count);
    setRowCount(m_tables.size());

    const MaskLayoutFactory *masks = guiProxy ? guiProxy->maskFactory() : nullptr;
    QStringList rowLabels;
    m_fieldsByTable.clear();
    for (const QString &table : qAsConst(m_tables)) {
        const MaskLayoutData *mask = masks ? masks->mask(table) : nullptr;
        rowLabels << (mask ? mask->title(true) : table);
        QStringList offered;
        if (mask) {
            for (const MaskLayoutItemData *item : mask->items()) {
                for (const DBTableFieldData &field : item->columnDescriptors()) {
                    if (field.isPlainField())
                        offered << field.name();
                }
            }
        }
        m_fieldsByTable.insert(table, offered);
    }
    setVerticalHeaderLabels(rowLabels);

    for (int row = 0; row < m_tables.size(); ++row) {
        const QString &table = m_tables.at(row);
        // Each column shows the field the definition resolves for the table there (not the
        // table's n-th distinct field), so that accepting the grid unchanged keeps it.
        const QStringList resolved = state ? state->def_columns_table_view.columnsForTable(table) : QStringList();

        QList<DBTableFieldData> fields;
        for (const QString &name : m_fieldsByTable.value(table)) {
            DBTableFieldData field;
            if (tables && tables->findField(table, name, &field) && field.isValid())
                fields << field;
        }
        fields << reservedDateCreationField() << reservedDateLastModificationField() << reservedWebImportSourceField()
               << reservedWebImportIdField() << reservedSizeAttachedFilesField();
        DBTableFactory::sortTableFields(fields);

        for (int column = 0; column < count; ++column) {
            auto *combo = new MenuComboBox(this);
            BwEventFilter::instance()->registerWheelEvents(combo);
            QFont font = combo->font();
            font.setPixelSize(11);
            combo->setFont(font);
            combo->addItem(QString(), QString());
            bool loanSeparator = false;
            bool reservedSeparator = false;
            for (const DBTableFieldData &field : qAsConst(fields)) {
                if (!loanSeparator && MaskLayoutLoanItemData::isLoanColumn(field.name())) {
                    combo->insertSeparator(combo->count());
                    loanSeparator = true;
                }
                if (!reservedSeparator && (field.name() == reservedSizeAttachedFilesName() ||
                                           field.name() == reservedDateLastModificationName())) {
                    combo->insertSeparator(combo->count());
                    reservedSeparator = true;
                }
                combo->addItem(field.displayName(), field.name());
            }
            const QString chosen = column < resolved.size() ? resolved.at(column) : QString();
            const int index = chosen.isEmpty() ? -1 : combo->findData(chosen, Qt::UserRole, Qt::MatchExactly);
            if (index >= 0)
                combo->setCurrentIndex(index);
            connect(combo, qOverload<int>(&QComboBox::activated), this, &TableViewDefinitionWidget::onActivateCell);
            setCellWidget(row, column, combo);
        }
    }
    updateHeaders(state);
}

QStringList TableViewDefinitionWidget::columns() const
{
    QStringList result;
    for (int column = 0; column < columnCount(); ++column) {
        QStringList parts;
        for (int row = 0; row < rowCount() && row < m_tables.size(); ++row) {
            const auto *combo = qobject_cast<const QComboBox *>(cellWidget(row, column));
            const QString field = combo ? combo->currentData().toString() : QString();
            parts << m_tables.at(row) + QLatin1Char('/') + field;
        }
        result << parts.join(QLatin1Char('|'));
    }
    return result;
}

void TableViewDefinitionWidget::updateHeaders(ViewSplitterDisplayData *)
{
    QStringList labels;
    for (int column = 0; column < columnCount(); ++column)
        labels << QString::number(column + 1);
    setHorizontalHeaderLabels(labels);
}

bool TableViewDefinitionWidget::findCell(QWidget *widget, int &row, int &column) const
{
    for (int c = 0; c < columnCount(); ++c) {
        for (int r = 0; r < rowCount(); ++r) {
            if (cellWidget(r, c) == widget) {
                row = r;
                column = c;
                return true;
            }
        }
    }
    return false;
}

void TableViewDefinitionWidget::onActivateCell(int)
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    int row = -1;
    int column = -1;
    if (!combo || !findCell(combo, row, column))
        return;
    alignColumn(row, column);
}

void TableViewDefinitionWidget::alignColumn(int row, int column)
{
    if (row < 0 || row >= m_tables.size())
        return;
    const auto *combo = qobject_cast<const QComboBox *>(cellWidget(row, column));
    const QString field = combo ? combo->currentData().toString() : QString();
    DBFactory *factory = m_guiProxy ? m_guiProxy->dbFactory() : nullptr;
    const DBTableFactory *tables = factory ? factory->tableFactory() : nullptr;
    if (field.isEmpty() || !tables || !tables->tablesHaveField(m_tables, field))
        return;
    for (int other = 0; other < rowCount(); ++other) {
        if (other == row)
            continue;
        if (auto *cell = qobject_cast<QComboBox *>(cellWidget(other, column))) {
            const int index = cell->findData(field, Qt::UserRole, Qt::MatchExactly);
            if (index >= 0)
                cell->setCurrentIndex(index);
        }
    }
}
