#ifndef DBFILTERINGWIDGET_H
#define DBFILTERINGWIDGET_H

#include "dbfilterdata.h"

#include <QList>
#include <QWidget>

#include <memory>

class ConditionDBLineWidget;
class DBAtomicCondition;
class PanelControllerInterface;
class QVBoxLayout;

namespace Ui
{
class DBFilteringWidget;
}

// The editor of one saved filter: its masks, whether all of its conditions or one of them
// must hold, and its conditions, one ConditionDBLineWidget each. It edits a working copy of
// the filter it is given, which it writes back only through saveFilterData, once every value
// editor accepts its value: a dialog cancelled leaves the filter as it was. Nested condition
// sets get no row and are written back unchanged.
class DBFilteringWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DBFilteringWidget(QWidget *parent = nullptr);
    ~DBFilteringWidget() override;

    // Binds the filter and builds the editor on a copy of it; once per widget.
    void setFilterData(PanelControllerInterface *proxy, DBFilterData *filter);
    // False, with the first refusing value editor marked and focused, when a value is not
    // acceptable; otherwise writes the working filter into the bound one. False unbound.
    bool saveFilterData();
    // A copy of the working filter, as edited so far.
    DBFilterData currentFilterData() const { return m_working; }
    // The width before the masks' tab.
    void setTopIndent(int width);
    QList<ConditionDBLineWidget *> rows() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void onGlobalConditionOperatorChanged(int index);
    void onAddCondition();
    void onRemoveCondition();
    void onListTable();

signals:
    // The masks were chosen, or a condition added or removed.
    void modified();

private:
    ConditionDBLineWidget *createRow(DBAtomicCondition *condition);
    void updateTablesLabel();
    void updateOperatorVisibility();
    void updateFieldLists();

    std::unique_ptr<Ui::DBFilteringWidget> m_ui;
    DBFilterData *m_bound = nullptr;
    DBFilterData m_working;
    PanelControllerInterface *m_proxy = nullptr;
    QVBoxLayout *m_conditionsLayout = nullptr;
};

#endif // DBFILTERINGWIDGET_H
