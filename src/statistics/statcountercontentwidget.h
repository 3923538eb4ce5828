#ifndef STATCOUNTERCONTENTWIDGET_H
#define STATCOUNTERCONTENTWIDGET_H

#include "dyncomponentwidget.h"

class StatCounterCompData;
class StatCounterTableWidget;
class StylizedButton;
class StylizedButtonGroup;

// A counter component on the statistics page: its counters table and the buttons that add,
// remove, edit and move counters.
class StatCounterContentWidget : public DynComponentWidget
{
    Q_OBJECT
public:
    StatCounterContentWidget(QWidget *parent, PanelControllerInterface *guiProxy);

    void loadData(DynComponentData *data) override;
    void saveData() override;
    StatCounterTableWidget *table() const { return m_table; }
    StatCounterCompData *counterData() const;

public slots:
    void onModified();
    void itemSelectionChanged();

protected:
    bool runSettingsDialog() override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    StatCounterTableWidget *m_table;
    StylizedButtonGroup *m_buttons;
    StylizedButton *m_add;
    StylizedButton *m_remove;
    StylizedButton *m_edit;
    StylizedButton *m_up;
    StylizedButton *m_down;
};

#endif // STATCOUNTERCONTENTWIDGET_H
