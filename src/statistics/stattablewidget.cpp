#include "stattablewidget.h"

#include "statcompdata.h"
#include "statheaderview.h"
#include "statisticslook.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPixmap>

namespace
{

// Sorts by the number in the user role, whatever the text shows.
class NumberItem : public QTableWidgetItem
{
public:
    NumberItem(const QString &text, double number) : QTableWidgetItem(text) { setData(Qt::UserRole, number); }
    bool operator<(const QTableWidgetItem &other) const override
    {
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

const int SliceRole = Qt::UserRole + 1;

} // namespace

StatTableWidget::StatTableWidget(QWidget *parent, QObject *context, StatCompData *data) : QTableWidget(parent)
{
    StatisticsLook::applyWindowsStyle(this);
    setFrameStyle(0);
    setMinimumWidth(250);
    setHorizontalHeader(new StatHeaderView(Qt::Horizontal, this));
    setVerticalHeader(new StatHeaderView(Qt::Vertical, this));
    m_context = context;
    m_data = data;
    setColumnCount(4);
    retranslate();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setCornerButtonEnabled(false);
    setSortingEnabled(true);
    QHeaderView *header = horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, 40);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(2, 60);
    header->setSectionResizeMode(3, QHeaderView::Fixed);
    header->resizeSection(3, 70);
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, &StatTableWidget::onRowChanged);
    connect(this, &QTableWidget::itemSelectionChanged, this, qOverload<>(&StatTableWidget::selectionChanged));
    StatisticsLook::applyTablePalette(this);
    StatisticsLook::styleScrollBars(this);
}

void StatTableWidget::retranslate()
{
    // The colour column needs no name; the others say what they hold.
    setHorizontalHeaderLabels({QString(), tr("Value"), tr("Count"), tr("Share")});
}

void StatTableWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QTableWidget::changeEvent(event);
}

void StatTableWidget::setRows(const QList<Row> &rows)
{
    setSortingEnabled(false);
    clearContents();
    setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        QPixmap swatch(14, 14);
        swatch.fill(row.color);
        auto *colour = new NumberItem(QString(), i);
        colour->setIcon(QIcon(swatch));
        colour->setData(SliceRole, i);
        colour->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        setItem(i, 0, colour);
        auto *value = new QTableWidgetItem(row.value);
        value->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        setItem(i, 1, value);
        auto *count = new NumberItem(QString::number(row.count), double(row.count));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        setItem(i, 2, count);
        auto *share = new NumberItem(QLocale().toString(row.share, 'f', 1) + QStringLiteral(" %"), row.share);
        share->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        share->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        setItem(i, 3, share);
    }
    setSortingEnabled(true);
}

QString StatTableWidget::valueAt(int row) const
{
    const QTableWidgetItem *cell = item(row, 1);
    return cell ? cell->text() : QString();
}

int StatTableWidget::sliceOfRow(int row) const
{
    const QTableWidgetItem *cell = item(row, 0);
    return cell ? cell->data(SliceRole).toInt() : -1;
}

void StatTableWidget::onCellChanged(int row, int column)
{
    Q_UNUSED(column)
    onRowChanged(row);
}

void StatTableWidget::onRowChanged(int row)
{
    if (row >= 0 && row < rowCount())
        selectRow(row);
}

void StatTableWidget::updateGeometries()
{
    QTableWidget::updateGeometries();
    if (QAbstractButton *corner = findChild<QAbstractButton *>())
        corner->hide();
}
