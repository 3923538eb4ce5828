#ifndef STATCOUNTERLINEPROPERTYDIALOG_H
#define STATCOUNTERLINEPROPERTYDIALOG_H

#include "statcounterlinedata.h"

#include <QDialog>

#include <memory>

class PanelControllerInterface;

namespace Ui
{
class StatCounterLinePropertyDialog;
}

// "Stat Counter Settings": one counter line's label, filter, counting field and sum, edited
// on a working copy that OK writes back once the filter editor accepts every value.
class StatCounterLinePropertyDialog : public QDialog
{
    Q_OBJECT
public:
    StatCounterLinePropertyDialog(QWidget *parent, PanelControllerInterface *guiProxy, StatCounterLineData *line);
    ~StatCounterLinePropertyDialog() override;

public slots:
    void accept() override;
    void editSumFormula();
    // Offers the number fields that the chosen masks share; a field chosen meanwhile stays
    // chosen while it is offered, and the combo shows while the box is checked.
    void updateComboBoxQuantityField();

private:
    void updateSumLabel();
    QStringList currentTables() const;

    std::unique_ptr<Ui::StatCounterLinePropertyDialog> m_ui;
    StatCounterLineData m_working;
    StatCounterLineData *m_line;
    PanelControllerInterface *m_guiProxy;
    QString m_noSumText;
    bool m_built = false;
};

#endif // STATCOUNTERLINEPROPERTYDIALOG_H
