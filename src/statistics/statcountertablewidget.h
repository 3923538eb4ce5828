#ifndef STATCOUNTERTABLEWIDGET_H
#define STATCOUNTERTABLEWIDGET_H

#include <QList>
#include <QPointer>
#include <QTableWidget>

class AsyncCounterRequestThread;
class PanelControllerInterface;
class StatCounterCompData;
class StatCounterLineData;

// The counters of a counter component: one row per counter line, its label on the left and
// its result on the right. The label cell keeps the line's XML (user role), the one copy of
// the line while it is in the table and the key its results come back under: a result goes
// to every row that still holds its key, and is dropped when none does. Each computation runs
// in a thread of its own; the table stops and waits for those still running when it goes.
// Lines are edited in designer mode only.
class StatCounterTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    StatCounterTableWidget(QWidget *parent, PanelControllerInterface *guiProxy);
    ~StatCounterTableWidget() override;

    void loadCounters(StatCounterCompData *data);
    void saveCounters(StatCounterCompData *data) const;
    QString counterXml(int row) const;
    // The line's counter statement, for the collection's tables.
    QString buildCounterSql(const StatCounterLineData *line) const;
    void insertCounterRow(StatCounterLineData *line, int row, bool select);
    void refreshRow(int row);
    // The computations started and not ended yet.
    int runningCounterCount() const;

signals:
    void selectionChanged();
    // A counter was added, edited or removed: the component's record needs saving.
    void modified();

protected:
    // The table's own selection handler shares the signal's name; the signal must not hide it.
    using QTableWidget::selectionChanged;

public slots:
    void on_sql_results_received(const QString &key, qint64 count, double sum, const QString &currency, bool summed);
    void updateCounters();
    void updateCounter(int row);
    void onCellDoubleClicked(int row, int column);
    void onAddCounter();
    void onRemoveCounter();
    void onEditCounter();
    void onMoveUpCounter();
    void onMoveDownCounter();
    void onCellChanged(int row, int column);
    void onRowChanged(int row);

protected slots:
    void updateGeometries() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // A language switch: the labels in the new language.
    void changeEvent(QEvent *event) override;

private:
    // The line of the row, rebuilt from its XML; null when it does not rebuild to one.
    StatCounterLineData *lineOf(int row) const;
    // Opens the line dialog on the selected row; true when it was accepted.
    bool editSelectedCounter();

    PanelControllerInterface *m_guiProxy;
    QList<QPointer<AsyncCounterRequestThread>> m_threads;
};

#endif // STATCOUNTERTABLEWIDGET_H
