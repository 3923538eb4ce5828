#ifndef STATCONTENTWIDGET_H
#define STATCONTENTWIDGET_H

#include "dyncomponentwidget.h"

#include <QColor>
#include <QList>
#include <QPointer>

class StatCompData;
class StatDistributionThread;
class StatPieWidget;
class StatTableWidget;

// A distribution component on the statistics page: the values of one field over its tables,
// counted in a worker thread, listed in its table beside a pie.
class StatContentWidget : public DynComponentWidget
{
    Q_OBJECT
public:
    StatContentWidget(QWidget *parent, PanelControllerInterface *guiProxy, QObject *context);
    ~StatContentWidget() override;

    void loadData(DynComponentData *data) override;
    StatCompData *distributionData() const;
    // The colours of the rows and slices, in turn.
    void setColors(const QList<QColor> &colours) { m_colours = colours; }
    StatTableWidget *table() const { return m_table; }
    StatPieWidget *pie() const { return m_pie; }
    // The statement of the count: each stored value of the field with its number of records.
    QString countSql() const;

public slots:
    // Counts again.
    void updateDistribution();
    void onSelectionChanged();

signals:
    // The table holds the new count.
    void distributionUpdated();

protected:
    bool runSettingsDialog() override;
    // A language switch: the rows read again in the new language, numbers in its locale.
    void changeEvent(QEvent *event) override;

private slots:
    void onValuesCounted(const QStringList &values, const QList<qint64> &counts, bool ok);

private:
    QObject *m_context;
    StatTableWidget *m_table = nullptr;
    StatPieWidget *m_pie;
    QList<QColor> m_colours;
    // The last count, shown again in the language the interface switches to.
    QStringList m_values;
    QList<qint64> m_counts;
    bool m_counted = false;
    bool m_countOk = false;
    // The current count last; earlier ones, stopped, until they end.
    QList<QPointer<StatDistributionThread>> m_threads;
};

#endif // STATCONTENTWIDGET_H
