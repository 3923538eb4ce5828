#include "statcounterpropertydialog.h"

#include "ui_statcounterpropertydialog.h"

#include <QLineEdit>

StatCounterPropertyDialog::StatCounterPropertyDialog(QWidget *parent, PanelControllerInterface *guiProxy,
                                                     StatCounterCompData *record)
    : QDialog(parent), m_ui(std::make_unique<Ui::StatCounterPropertyDialog>()), m_guiProxy(guiProxy), m_record(record)
{
    if (record)
        m_working.copyFrom(record);
    m_ui->setupUi(this);
    setWindowTitle(tr("Stat counter general settings"));
    m_ui->edit_title->setText(m_working.title.text(true));
    setFixedSize(size());
}

StatCounterPropertyDialog::~StatCounterPropertyDialog() = default;

void StatCounterPropertyDialog::accept()
{
    m_working.title.setText(m_ui->edit_title->text());
    if (m_record)
        m_record->copyFrom(&m_working);
    QDialog::accept();
}
