#include "statcountertablewidget.h"

#include "asynccounterrequestthread.h"
#include "currencyutil.h"
#include "dbfactory.h"
#include "dialogseam.h"
#include "itemlistediting.h"
#include "panelcontrollerinterface.h"
#include "statcountercompdata.h"
#include "statcounterlinedata.h"
#include "statcounterlinepropertydialog.h"
#include "statcountersql.h"
#include "statheaderview.h"
#include "statisticslook.h"
#include "statsumformula.h"

#include <QAbstractButton>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <memory>

namespace
{

const QString DumpTag = QStringLiteral("dump");

QString lineXml(const StatCounterLineData *line)
{
    return line->toXml(DumpTag, true, true);
}

} // namespace

StatCounterTableWidget::StatCounterTableWidget(QWidget *parent, PanelControllerInterface *guiProxy)
    : QTableWidget(parent), m_guiProxy(guiProxy)
{
    StatisticsLook::applyWindowsStyle(this);
    setFrameStyle(0);
    setHorizontalHeader(new StatHeaderView(Qt::Horizontal, this));
    setVerticalHeader(new StatHeaderView(Qt::Vertical, this));
    setColumnCount(2);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setCornerButtonEnabled(false);
    setShowGrid(false);
    setHorizontalHeaderLabels({QString(), QString()});
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    horizontalHeader()->resizeSection(1, 150);
    horizontalHeader()->hide();
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, &StatCounterTableWidget::onRowChanged);
    connect(this, &QTableWidget::itemSelectionChanged, this, qOverload<>(&StatCounterTableWidget::selectionChanged));
    connect(this, &QTableWidget::cellDoubleClicked, this, &StatCounterTableWidget::onCellDoubleClicked);
    StatisticsLook::applyTablePalette(this);
    StatisticsLook::styleScrollBars(this);
}

StatCounterTableWidget::~StatCounterTableWidget()
{
    // A computation never outlives the table: each is told to stop, then awaited.
    for (const QPointer<AsyncCounterRequestThread> &thread : qAsConst(m_threads))
        if (thread)
            thread->requestStop();
    for (const QPointer<AsyncCounterRequestThread> &thread : qAsConst(m_threads))
        delete thread.data();
}

int StatCounterTableWidget::runningCounterCount() const
{
    int count = 0;
    for (const QPointer<AsyncCounterRequestThread> &thread : m_threads)
        if (thread && !thread->isFinished())
            ++count;
    return count;
}

QString StatCounterTableWidget::counterXml(int row) const
{
    const QTableWidgetItem *cell = item(row, 0);
    return cell ? cell->data(Qt::UserRole).toString() : QString();
}

StatCounterLineData *StatCounterTableWidget::lineOf(int row) const
{
    std::unique_ptr<XmlObjectMapping> record(XmlObjectMapping::createFromXml(counterXml(row)));
    if (auto *line = qobject_cast<StatCounterLineData *>(record.get())) {
        record.release();
        return line;
    }
    return nullptr;
}

QString StatCounterTableWidget::buildCounterSql(const StatCounterLineData *line) const
{
    return StatCounterSql::statement(m_guiProxy ? m_guiProxy->tableFactory() : nullptr, line);
}

void StatCounterTableWidget::loadCounters(StatCounterCompData *data)
{
    setRowCount(0);
    if (!data)
        return;
    for (StatCounterLineData *line : data->lines())
        insertCounterRow(line, rowCount(), false);
    updateCounters();
}

void StatCounterTableWidget::saveCounters(StatCounterCompData *data) const
{
    if (!data)
        return;
    data->counters.clear();
    for (int row = 0; row < rowCount(); ++row)
        if (StatCounterLineData *line = lineOf(row))
            data->appendLine(line);
}

void StatCounterTableWidget::insertCounterRow(StatCounterLineData *line, int row, bool select)
{
    if (!line)
        return;
    setRowCount(row + 1);
    auto *label = new QTableWidgetItem(line->label.displayText());
    label->setData(Qt::UserRole, lineXml(line));
    label->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    setItem(row, 0, label);
    auto *result = new QTableWidgetItem(tr("sum"));
    result->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    result->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    setItem(row, 1, result);
    scrollToItem(label);
    if (select) {
        clearSelection();
        setCurrentItem(label);
    }
    refreshRow(row);
}

void StatCounterTableWidget::refreshRow(int row)
{
    QTableWidgetItem *label = item(row, 0);
    if (!label)
        return;
    std::unique_ptr<StatCounterLineData> line(lineOf(row));
    if (!line)
        line = std::make_unique<StatCounterLineData>();
    label->setText(line->label.displayText());
    label->setData(Qt::UserRole, lineXml(line.get()));
}

void StatCounterTableWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        for (int row = 0; row < rowCount(); ++row)
            refreshRow(row);
    QTableWidget::changeEvent(event);
}

void StatCounterTableWidget::updateCounters()
{
    for (int row = 0; row < rowCount(); ++row)
        updateCounter(row);
}

void StatCounterTableWidget::updateCounter(int row)
{
    const std::unique_ptr<StatCounterLineData> line(lineOf(row));
    DBFactory *database = m_guiProxy ? m_guiProxy->dbFactory() : nullptr;
    if (!line || !database)
        return;
    auto *thread = new AsyncCounterRequestThread(nullptr, database->databasePath(), buildCounterSql(line.get()),
                                                 counterXml(row), line->sumFormula);
    if (!line->fieldCustomCounting.isEmpty())
        thread->setCustomCounting(line->fieldCustomCounting, 1);
    connect(thread, &AsyncCounterRequestThread::sql_results_received, this,
            &StatCounterTableWidget::on_sql_results_received);
    // A connection of the thread's own would open the path the collection's folder left (and
    // find nothing, or another file there): the collection's own connection still reads it.
    if (!database->isInPlace()) {
        thread->runOn(database->database());
        delete thread;
        return;
    }
    // The ended ones leave the list as new ones come.
    m_threads.removeAll(QPointer<AsyncCounterRequestThread>());
    m_threads.append(thread);
    thread->start(QThread::InheritPriority);
}

void StatCounterTableWidget::on_sql_results_received(const QString &key, qint64 count, double sum,
                                                     const QString &currency, bool summed)
{
    QString text;
    if (count >= 0) {
        text = QString::number(count);
        if (summed && !std::isnan(sum) && sum >= 0) {
            const QString sumText = currency.isEmpty()
                                        ? QString::number(sum, 'g', 6)
                                        : CurrencyUtil::formatPrice(sum, currency, CurrencyUtil::systemLocale());
            if (!sumText.isEmpty())
                text += QStringLiteral(" : ") + sumText;
        }
    }
    for (int row = 0; row < rowCount(); ++row) {
        if (counterXml(row) != key)
            continue;
        if (QTableWidgetItem *result = item(row, 1))
            result->setText(text);
    }
}

void StatCounterTableWidget::onCellDoubleClicked(int row, int column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    onEditCounter();
}

void StatCounterTableWidget::onAddCounter()
{
    StatCounterLineData line;
    line.label.setText(tr("New counter"));
    const int row = rowCount();
    insertCounterRow(&line, row, true);
    if (!editSelectedCounter())
        updateCounter(row);
    emit modified();
}

bool StatCounterTableWidget::editSelectedCounter()
{
    if (!m_guiProxy || !m_guiProxy->isDesignerModeEnabled())
        return false;
    const QList<QTableWidgetItem *> selection = selectedItems();
    if (selection.isEmpty())
        return false;
    const int row = selection.first()->row();
    std::unique_ptr<StatCounterLineData> line(lineOf(row));
    if (!line)
        return false;
    StatCounterLineData working;
    working.copyFrom(line.get());
    line.reset();
    StatCounterLinePropertyDialog dialog(this, m_guiProxy, &working);
    if (dialog.exec() == 0)
        return false;
    if (QTableWidgetItem *label = item(row, 0))
        label->setData(Qt::UserRole, lineXml(&working));
    refreshRow(row);
    emit modified();
    updateCounter(row);
    return true;
}

void StatCounterTableWidget::onEditCounter()
{
    editSelectedCounter();
}

void StatCounterTableWidget::onRemoveCounter()
{
    const QMessageBox::StandardButton answer =
        DialogSeam::question(this, QString(), tr("Are you sure you want to delete this counter ?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::No)
        return;
    const QList<QTableWidgetItem *> selection = selectedItems();
    if (selection.isEmpty())
        return;
    removeRow(selection.first()->row());
    emit modified();
}

void StatCounterTableWidget::onMoveUpCounter()
{
    moveSelectedTableRowsUp(this);
}

void StatCounterTableWidget::onMoveDownCounter()
{
    moveSelectedTableRowsDown(this);
}

void StatCounterTableWidget::onCellChanged(int row, int column)
{
    Q_UNUSED(column)
    onRowChanged(row);
}

void StatCounterTableWidget::onRowChanged(int row)
{
    Q_UNUSED(row)
    emit selectionChanged();
}

void StatCounterTableWidget::updateGeometries()
{
    QTableWidget::updateGeometries();
    if (QAbstractButton *corner = findChild<QAbstractButton *>())
        corner->hide();
}

void StatCounterTableWidget::paintEvent(QPaintEvent *event)
{
    QTableWidget::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Current, QPalette::Mid));
    const QRect area = event->rect();
    const int left = qMax(area.left(), 0);
    const int right = qMin(area.right(), viewport()->width() - 1);
    int bottom = 0;
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (!isRowHidden(row)) {
            bottom = rowViewportPosition(row) + rowHeight(row) - 1;
            break;
        }
    }
    if (!horizontalHeader()->isVisible())
        painter.drawLine(0, 0, viewport()->width(), 0);
    for (int row = 0; row < rowCount(); ++row) {
        if (isRowHidden(row) || rowHeight(row) <= 0)
            continue;
        const int y = rowViewportPosition(row) + rowHeight(row) - 1;
        if (area.contains(QPoint(left, y)) || area.contains(QPoint(right, y)))
            painter.drawLine(left, y, right, y);
    }
    if (left == 0 && !verticalHeader()->isVisible())
        painter.drawLine(0, area.top(), 0, bottom);
    if (right == viewport()->width() - 1)
        painter.drawLine(right, area.top(), right, bottom);
}
