#include "statcontentwidget.h"

#include "dbfactory.h"
#include "dbnames.h"
#include "dbsqlutil.h"
#include "dbtabledata.h"
#include "dbtablefactory.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldstringdata.h"
#include "panelcontrollerinterface.h"
#include "repartitiondiagrampropertydialog.h"
#include "statcompdata.h"
#include "statdistributionthread.h"
#include "statfields.h"
#include "statpalettedata.h"
#include "statpiewidget.h"
#include "stattablewidget.h"
#include "textcollator.h"

#include <QHBoxLayout>
#include <QHash>
#include <QVBoxLayout>

#include <algorithm>

StatContentWidget::StatContentWidget(QWidget *parent, PanelControllerInterface *guiProxy, QObject *context)
    : DynComponentWidget(parent, guiProxy), m_context(context), m_colours(StatPaletteData::defaultPalette().colorList())
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_pie = new StatPieWidget(this);
    m_pie->setObjectName(QStringLiteral("distribution_pie"));
    row->addWidget(m_pie, 1);
    contentLayout()->addLayout(row, 1);
}

StatContentWidget::~StatContentWidget()
{
    // A count never outlives the component.
    for (const QPointer<StatDistributionThread> &thread : qAsConst(m_threads))
        if (thread)
            thread->requestStop();
    for (const QPointer<StatDistributionThread> &thread : qAsConst(m_threads))
        delete thread.data();
}

StatCompData *StatContentWidget::distributionData() const
{
    return qobject_cast<StatCompData *>(componentData());
}

void StatContentWidget::loadData(DynComponentData *data)
{
    DynComponentWidget::loadData(data);
    if (!m_table) {
        m_table = new StatTableWidget(this, m_context, distributionData());
        m_table->setObjectName(QStringLiteral("distribution_table"));
        if (auto *row = qobject_cast<QHBoxLayout *>(contentLayout()->itemAt(0)->layout()))
            row->insertWidget(0, m_table, 2);
        connect(m_table, qOverload<>(&StatTableWidget::selectionChanged), this, &StatContentWidget::onSelectionChanged);
    }
    updateDistribution();
}

QString StatContentWidget::countSql() const
{
    const StatCompData *data = distributionData();
    DBTableFactory *tables = guiProxy() ? guiProxy()->tableFactory() : nullptr;
    if (!data || !tables || !DBSqlUtil::isValidSqlName(data->field))
        return QString();
    const QString column = DBSqlUtil::quoteIdentifier(data->field);
    QStringList selects;
    for (const QString &table : StatFields::existingTables(guiProxy()->openCollection(), data->tables)) {
        const DBTableData *definition = tables->table(table);
        const QString value = definition && definition->hasField(data->field) ? column : QStringLiteral("NULL");
        selects << QLatin1String("SELECT ") + value + QLatin1String(", COUNT(*) from ") +
                       DBSqlUtil::quoteIdentifier(table) + QLatin1String(" WHERE ") + DBNames::trashTagColumn +
                       QLatin1String(" is NULL GROUP BY 1");
    }
    return selects.join(QLatin1String(" UNION ALL "));
}

void StatContentWidget::updateDistribution()
{
    m_threads.removeAll(QPointer<StatDistributionThread>());
    for (const QPointer<StatDistributionThread> &thread : qAsConst(m_threads)) {
        disconnect(thread, nullptr, this, nullptr);
        thread->requestStop();
    }
    const StatCompData *data = distributionData();
    DBFactory *database = guiProxy() ? guiProxy()->dbFactory() : nullptr;
    if (!data || !database || !m_table)
        return;
    int kind = StatDistributionThread::PlainValues;
    DBTableFactory *tables = guiProxy()->tableFactory();
    const QStringList shown = StatFields::existingTables(guiProxy()->openCollection(), data->tables);
    for (const QString &table : shown) {
        DBTableFieldData column;
        if (!tables->findField(table, data->field, &column))
            continue;
        if (column.type() == DBTableFieldData::Date)
            kind = StatDistributionThread::DateValues;
        else if (column.type() == DBTableFieldData::DateTime)
            kind = StatDistributionThread::DateTimeValues;
        else if (auto *text = qobject_cast<MaskLayoutFieldStringData *>(column.maskItem()))
            kind = text->isMultivalued() ? StatDistributionThread::MultipleValues : kind;
        break;
    }
    auto *thread = new StatDistributionThread(nullptr, database->databasePath(), countSql(), kind, data->dateFormat);
    connect(thread, &StatDistributionThread::valuesCounted, this, &StatContentWidget::onValuesCounted);
    // A connection of the thread's own would open the path the collection's folder left (and
    // find nothing, or another file there): the collection's own connection still reads it.
    if (!database->isInPlace()) {
        thread->runOn(database->database());
        delete thread;
        return;
    }
    m_threads.append(thread);
    thread->start(QThread::LowPriority);
}

void StatContentWidget::onValuesCounted(const QStringList &values, const QList<qint64> &counts, bool ok)
{
    m_values = values;
    m_counts = counts;
    m_countOk = ok;
    m_counted = true;
    const StatCompData *data = distributionData();
    if (!data || !m_table)
        return;
    // Stored values read as the field shows them; those that read alike are one row.
    MaskLayoutItemData *item = nullptr;
    if (MaskLayoutFactory *masks = guiProxy() ? guiProxy()->maskFactory() : nullptr) {
        for (const QString &table : StatFields::existingTables(guiProxy()->openCollection(), data->tables)) {
            if (MaskLayoutData *mask = masks->mask(table))
                item = mask->item(data->field);
            if (item)
                break;
        }
    }
    const bool dates = item && item->isDateField();
    QStringList texts;
    QList<qint64> merged;
    QHash<QString, int> indexes;
    qint64 total = 0;
    for (int i = 0; ok && i < values.size(); ++i) {
        QString text = values.at(i);
        // An unset check box reads "No", as on the card.
        if (item && !dates)
            text = item->displayData(text, Qt::DisplayRole).toString();
        if (text.isEmpty())
            text = tr("No value");
        total += counts.value(i);
        const auto found = indexes.constFind(text);
        if (found != indexes.constEnd()) {
            merged[found.value()] += counts.value(i);
            continue;
        }
        indexes.insert(text, texts.size());
        texts << text;
        merged << counts.value(i);
    }
    QList<int> order;
    for (int i = 0; i < texts.size(); ++i)
        order << i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (merged.at(a) != merged.at(b))
            return merged.at(a) > merged.at(b);
        return TextCollator::compare(texts.at(a), texts.at(b)) < 0;
    });
    QList<StatTableWidget::Row> rows;
    QList<qint64> slices;
    QList<QColor> colours;
    for (int i = 0; i < order.size(); ++i) {
        StatTableWidget::Row row;
        row.color = m_colours.isEmpty() ? QColor(56, 117, 215) : m_colours.at(i % m_colours.size());
        row.value = texts.at(order.at(i));
        row.count = merged.at(order.at(i));
        row.share = total > 0 ? double(row.count) * 100.0 / double(total) : 0;
        rows << row;
        slices << row.count;
        colours << row.color;
    }
    m_table->setRows(rows);
    m_pie->setSlices(slices, colours);
    emit distributionUpdated();
}

void StatContentWidget::onSelectionChanged()
{
    const QList<QTableWidgetItem *> selection = m_table ? m_table->selectedItems() : QList<QTableWidgetItem *>();
    m_pie->setSelectedSlice(selection.isEmpty() ? -1 : m_table->sliceOfRow(selection.first()->row()));
}

void StatContentWidget::changeEvent(QEvent *event)
{
    DynComponentWidget::changeEvent(event);
    // The table's own header follows by itself; the rows are made here.
    if (event->type() == QEvent::LanguageChange && m_counted) {
        const QStringList values = m_values;
        const QList<qint64> counts = m_counts;
        onValuesCounted(values, counts, m_countOk);
    }
}

bool StatContentWidget::runSettingsDialog()
{
    RepartitionDiagramPropertyDialog dialog(this, guiProxy(), distributionData());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    updateDistribution();
    return true;
}
