#ifndef STATCOUNTERPROPERTYDIALOG_H
#define STATCOUNTERPROPERTYDIALOG_H

#include "statcountercompdata.h"

#include <QDialog>

#include <memory>

class PanelControllerInterface;

namespace Ui
{
class StatCounterPropertyDialog;
}

// The title of a counter component, in the interface language; the other languages' titles
// stay. Written into the component's record on OK only.
class StatCounterPropertyDialog : public QDialog
{
    Q_OBJECT
public:
    StatCounterPropertyDialog(QWidget *parent, PanelControllerInterface *guiProxy, StatCounterCompData *record);
    ~StatCounterPropertyDialog() override;

public slots:
    void accept() override;

private:
    std::unique_ptr<Ui::StatCounterPropertyDialog> m_ui;
    PanelControllerInterface *m_guiProxy;
    StatCounterCompData *m_record;
    StatCounterCompData m_working;
};

#endif // STATCOUNTERPROPERTYDIALOG_H
