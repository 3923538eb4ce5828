#ifndef STATTABLEWIDGET_H
#define STATTABLEWIDGET_H

#include <QColor>
#include <QList>
#include <QPointer>
#include <QTableWidget>

class StatCompData;

// The table of a distribution component: one row per counted value, with its colour in the
// diagram, the value, its count and its share of the records.
class StatTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    struct Row {
        QColor color;
        QString value;
        qint64 count = 0;
        double share = 0;
    };

    StatTableWidget(QWidget *parent, QObject *context, StatCompData *data);

    // Replaces the rows (sorted as they come; the user may sort again by a header).
    void setRows(const QList<Row> &rows);
    // The value shown in a row; empty past the last one.
    QString valueAt(int row) const;
    // The diagram's index of the row's value (the rows keep it when sorted); -1 when none.
    int sliceOfRow(int row) const;

signals:
    void selectionChanged();

protected:
    // The table's own selection handler shares the signal's name; the signal must not hide it.
    using QTableWidget::selectionChanged;
    void changeEvent(QEvent *event) override;

public slots:
    void onCellChanged(int row, int column);
    void onRowChanged(int row);

protected slots:
    void updateGeometries() override;

private:
    void retranslate();

    QPointer<QObject> m_context;
    QPointer<StatCompData> m_data;
};

#endif // STATTABLEWIDGET_H
