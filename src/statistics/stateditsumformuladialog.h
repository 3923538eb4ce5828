#ifndef STATEDITSUMFORMULADIALOG_H
#define STATEDITSUMFORMULADIALOG_H

#include <QDialog>

#include <memory>

class PanelControllerInterface;
class StatCounterLineData;

namespace Ui
{
class StatEditSumFormulaDialog;
}

// What a counter line adds up: nothing, or one price field that all the tables of its
// filter share. Writes the line's "sum_formula" on OK.
class StatEditSumFormulaDialog : public QDialog
{
    Q_OBJECT
public:
    StatEditSumFormulaDialog(QWidget *parent, PanelControllerInterface *guiProxy, StatCounterLineData *line);
    ~StatEditSumFormulaDialog() override;

public slots:
    void accept() override;

private:
    std::unique_ptr<Ui::StatEditSumFormulaDialog> m_ui;
    PanelControllerInterface *m_guiProxy;
    StatCounterLineData *m_line;
};

#endif // STATEDITSUMFORMULADIALOG_H
