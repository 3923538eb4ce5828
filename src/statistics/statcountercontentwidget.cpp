#include "statcountercontentwidget.h"

#include "statcountercompdata.h"
#include "statcounterpropertydialog.h"
#include "statcountertablewidget.h"
#include "stylizedbutton.h"
#include "stylizedbuttongroup.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

StatCounterContentWidget::StatCounterContentWidget(QWidget *parent, PanelControllerInterface *guiProxy)
    : DynComponentWidget(parent, guiProxy)
{
    m_table = new StatCounterTableWidget(this, guiProxy);
    m_table->setObjectName(QStringLiteral("counters_table"));
    contentLayout()->addWidget(m_table, 1);

    m_buttons = new StylizedButtonGroup(this);
    m_buttons->setObjectName(QStringLiteral("counters_buttons"));
    const auto button = [this](const char *name, const QString &icon) {
        auto *created = new StylizedButton(m_buttons);
        created->setObjectName(QLatin1String(name));
        created->loadTheme(QStringLiteral(":/customization/bt-toolbar-mini"));
        created->setIcon(QIcon(icon));
        m_buttons->addButton(created);
        return created;
    };
    m_add = button("bt_add_counter", QStringLiteral(":/button-icons/add.png"));
    m_remove = button("bt_remove_counter", QStringLiteral(":/button-icons/remove.png"));
    m_edit = button("bt_edit_counter", QStringLiteral(":/button-icons/edit.png"));
    m_up = button("bt_up_counter", QStringLiteral(":/button-icons/up.png"));
    m_down = button("bt_down_counter", QStringLiteral(":/button-icons/down.png"));
    retranslate();
    auto *row = new QHBoxLayout;
    row->addWidget(m_buttons);
    row->addStretch();
    contentLayout()->addLayout(row);

    connect(m_add, &StylizedButton::clicked, m_table, &StatCounterTableWidget::onAddCounter);
    connect(m_remove, &StylizedButton::clicked, m_table, &StatCounterTableWidget::onRemoveCounter);
    connect(m_edit, &StylizedButton::clicked, m_table, &StatCounterTableWidget::onEditCounter);
    connect(m_up, &StylizedButton::clicked, m_table, &StatCounterTableWidget::onMoveUpCounter);
    connect(m_down, &StylizedButton::clicked, m_table, &StatCounterTableWidget::onMoveDownCounter);
    connect(m_table, &StatCounterTableWidget::modified, this, &StatCounterContentWidget::onModified);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &StatCounterContentWidget::itemSelectionChanged);
    itemSelectionChanged();
}

StatCounterCompData *StatCounterContentWidget::counterData() const
{
    return qobject_cast<StatCounterCompData *>(componentData());
}

void StatCounterContentWidget::loadData(DynComponentData *data)
{
    DynComponentWidget::loadData(data);
    m_table->loadCounters(counterData());
}

void StatCounterContentWidget::saveData()
{
    DynComponentWidget::saveData();
    m_table->saveCounters(counterData());
}

void StatCounterContentWidget::onModified()
{
    // The record follows the table at once, so that the page's next save holds the change.
    m_table->saveCounters(counterData());
    emit modified();
}

void StatCounterContentWidget::itemSelectionChanged()
{
    const bool selected = !m_table->selectedItems().isEmpty();
    m_remove->setEnabled(selected);
    m_edit->setEnabled(selected);
    m_up->setEnabled(selected);
    m_down->setEnabled(selected);
}

void StatCounterContentWidget::retranslate()
{
    m_add->setToolTip(tr("Add counter"));
    m_remove->setToolTip(tr("Delete counter"));
    m_edit->setToolTip(tr("Counter parameters"));
    m_up->setToolTip(tr("Up"));
    m_down->setToolTip(tr("Down"));
}

void StatCounterContentWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    DynComponentWidget::changeEvent(event);
}

bool StatCounterContentWidget::runSettingsDialog()
{
    StatCounterPropertyDialog dialog(this, guiProxy(), counterData());
    return dialog.exec() == QDialog::Accepted;
}
