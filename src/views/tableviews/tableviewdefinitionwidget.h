#ifndef TABLEVIEWDEFINITIONWIDGET_H
#define TABLEVIEWDEFINITIONWIDGET_H

#include <QMap>
#include <QStringList>
#include <QTableWidget>

class ViewControllerInterface;
class ViewSplitterDisplayData;

// The grid in which the user edits a panel's default table columns: one row per table of
// the current request, one grid column per table column, and in every cell a combo box of
// the row table's fields. A field every row table has, chosen in one row, is chosen in the
// other rows of its column too.
class TableViewDefinitionWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit TableViewDefinitionWidget(QWidget *parent = nullptr);
    ~TableViewDefinitionWidget() override;

    // The narrowest a column gets before the grid scrolls instead.
    static constexpr int minimumColumnWidth = 80;

    // Rebuilds the grid for the current request and the state's definition.
    void setup(ViewControllerInterface *guiProxy, ViewSplitterDisplayData *state);
    // One definition per grid column: "table/field" of every row, joined by "|".
    QStringList columns() const;
    void updateHeaders(ViewSplitterDisplayData *state);
    bool findCell(QWidget *widget, int &row, int &column) const;

    QStringList tables() const { return m_tables; }
    QMap<QString, QStringList> fieldsByTable() const { return m_fieldsByTable; }

public slots:
    void onActivateCell(int index);

protected slots:
    void updateGeometries() override;

private:
    void alignColumn(int row, int column);
    void fitColumns();

    ViewControllerInterface *m_guiProxy = nullptr;
    QStringList m_tables;
    QMap<QString, QStringList> m_fieldsByTable;
};

#endif // TABLEVIEWDEFINITIONWIDGET_H
