/*
 * Lets the base class paint the table, then draws the red frame over it on the viewport. The
 * setters store a row and repaint; setting a model resets both rows to -1.
 */
#include "exceltableview.h"

#include "excelmodel.h"

#include <QHeaderView>
#include <QPainter>

ExcelTableView::ExcelTableView(QWidget *parent) : QTableView(parent)
{
    setModel(new ExcelModel(this));
}

void ExcelTableView::setModel(QAbstractItemModel *model)
{
    m_startingRow = -1;
    m_endingRow = -1;
    QTableView::setModel(model);
}

ExcelModel *ExcelTableView::excelModel() const
{
    return qobject_cast<ExcelModel *>(model());
}

void ExcelTableView::setStartingRow(int row)
{
    m_startingRow = row;
    update();
    // The frame is painted on the viewport, a widget of its own that needs its own update.
    viewport()->update();
}

void ExcelTableView::setEndingRow(int row)
{
    m_endingRow = row;
    update();
    viewport()->update();
}

void ExcelTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (!model() || model()->rowCount() == 0)
        return;
    int first = m_startingRow == -1 ? 0 : m_startingRow;
    int last = m_endingRow == -1 ? verticalHeader()->count() - 1 : m_endingRow;
    // The two ends may be set in either order.
    if (last < first)
        qSwap(first, last);
    // Positions are relative to the viewport, so the frame scrolls with its rows.
    const int top = rowViewportPosition(first);
    const int bottom = rowViewportPosition(last) + rowHeight(last) - 1;
    const int left = columnViewportPosition(0);
    const int width = horizontalHeader()->length() - 1;
    QPainter painter(viewport());
    painter.setPen(QColor(Qt::red));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(left, top, width, bottom - top).adjusted(0, 0, -1, -1));
}
