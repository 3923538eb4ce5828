#include "searchdriverpropertieswidget.h"

#include "collectionspace.h"
#include "debuglog.h"
#include "itemlistediting.h"
#include "searchdriverproperties.h"
#include "searchdriverpropertieseditordialog.h"

#include <QEvent>
#include <QSignalBlocker>

SearchDriverPropertiesWidget::SearchDriverPropertiesWidget(QWidget *parent)
    : QWidget(parent), m_form(new Ui::SearchDriverPropertiesWidget)
{
    m_form->setupUi(this);
    m_form->sbEdit->setIcon(QIcon(QStringLiteral(":/button-icons/edit.png")));
    m_form->sbUp->setIcon(QIcon(QStringLiteral(":/button-icons/up.png")));
    m_form->sbDown->setIcon(QIcon(QStringLiteral(":/button-icons/down.png")));
    m_form->sbgActions->setOrientation(Qt::Vertical);
    for (StylizedButton *button : {m_form->sbEdit, m_form->sbUp, m_form->sbDown}) {
        button->loadTheme(QStringLiteral(":/customization/bt-toolbar-mini"));
        m_form->sbgActions->addButton(button);
    }
    on_lwBackends_itemSelectionChanged();
    connect(m_form->cb_show_all_web_import_plugin, &QCheckBox::toggled, this,
            &SearchDriverPropertiesWidget::onToggledShowAllPlugin);
}

SearchDriverPropertiesWidget::~SearchDriverPropertiesWidget()
{
    delete m_form;
}

void SearchDriverPropertiesWidget::setDriverInfos(CollectionSpace *space,
                                                  const QList<SearchDriverFactory::Infos> &infos)
{
    m_space = space;
    for (const SearchDriverFactory::Infos &info : infos)
        m_infosByType.insert(info.type, info);
}

void SearchDriverPropertiesWidget::setBackendsProperties(const XmlObjectMappingList &properties)
{
    m_working.clear();
    m_working.setAutoDelete(true);
    m_recordsByType.clear();
    for (XmlObjectMapping *item : properties.items) {
        auto *record = qobject_cast<SearchDriverProperties *>(item ? item->clone() : nullptr);
        if (!record)
            continue;
        m_working.append(record);
        if (m_infosByType.contains(record->type()))
            m_recordsByType.insert(record->type(), record);
    }
    for (auto it = m_infosByType.constBegin(); it != m_infosByType.constEnd(); ++it) {
        if (m_recordsByType.contains(it.key()))
            continue;
        SearchDriverProperties *record = SearchDriverFactory::createProperties(it.key());
        if (!record)
            continue;
        qCDebug(tarviskDiagnostics, "A default settings record was added for the search driver %s (%s at %p).",
                qPrintable(it.value().name), record->metaObject()->className(), static_cast<void *>(record));
        m_working.append(record);
        m_recordsByType.insert(it.key(), record);
    }
    refreshBackendList();
}

void SearchDriverPropertiesWidget::saveBackendsProperties(XmlObjectMappingList &properties) const
{
    properties.clear();
    for (XmlObjectMapping *item : m_working.items)
        properties.append(item->clone());
}

void SearchDriverPropertiesWidget::refreshBackendList()
{
    m_shown.clear();
    const QSet<QString> thematics = m_space ? m_space->thematics() : QSet<QString>();
    for (XmlObjectMapping *item : qAsConst(m_working.items)) {
        auto *record = static_cast<SearchDriverProperties *>(item);
        bool compliant = false;
        const QStringList served = SearchDriverFactory::driverThematics(record);
        for (const QString &thematic : served) {
            for (const QString &own : thematics)
                compliant = compliant || thematic.compare(own, Qt::CaseInsensitive) == 0;
        }
        if (m_showAll || compliant)
            m_shown.append(record);
    }
    m_form->label_web_import_plugin_compliant_with_coll->setVisible(m_shown.isEmpty());
    const QSignalBlocker blocker(m_form->lwBackends);
    m_form->lwBackends->clear();
    for (SearchDriverProperties *record : qAsConst(m_shown)) {
        if (!m_infosByType.contains(record->type()))
            continue;
        const SearchDriverFactory::Infos infos = m_infosByType.value(record->type());
        auto *row = new QListWidgetItem(infos.name, m_form->lwBackends);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(record->isEnabled() ? Qt::Checked : Qt::Unchecked);
        row->setData(Qt::UserRole, QVariant::fromValue(infos));
    }
    on_lwBackends_itemSelectionChanged();
    updateServiceNotes();
}

void SearchDriverPropertiesWidget::updateServiceNotes()
{
    QStringList lines;
    for (int row = 0; row < m_form->lwBackends->count(); ++row) {
        const QString missing = SearchDriverFactory::missingFor(recordOf(m_form->lwBackends->item(row)), false);
        if (!missing.isEmpty())
            lines << missing;
    }
    m_form->lServiceNotes->setText(lines.join(QLatin1Char('\n')));
    m_form->lServiceNotes->setVisible(!lines.isEmpty());
}

SearchDriverProperties *SearchDriverPropertiesWidget::recordOf(const QListWidgetItem *item) const
{
    if (!item)
        return nullptr;
    return m_recordsByType.value(item->data(Qt::UserRole).value<SearchDriverFactory::Infos>().type);
}

void SearchDriverPropertiesWidget::onToggledShowAllPlugin(bool checked)
{
    m_showAll = checked;
    refreshBackendList();
}

void SearchDriverPropertiesWidget::on_lwBackends_itemSelectionChanged()
{
    m_form->sbEdit->setEnabled(!m_form->lwBackends->selectedItems().isEmpty());
    bool up = false;
    bool down = false;
    canMoveSelectedListItems(m_form->lwBackends, &up, &down);
    m_form->sbUp->setEnabled(up);
    m_form->sbDown->setEnabled(down);
}

void SearchDriverPropertiesWidget::on_lwBackends_itemDoubleClicked(QListWidgetItem *)
{
    m_form->sbEdit->click();
}

void SearchDriverPropertiesWidget::on_lwBackends_itemChanged(QListWidgetItem *item)
{
    if (SearchDriverProperties *record = recordOf(item))
        record->setEnabled(item->checkState() == Qt::Checked);
}

void SearchDriverPropertiesWidget::on_sbEdit_clicked()
{
    const QList<QListWidgetItem *> selected = m_form->lwBackends->selectedItems();
    SearchDriverProperties *record = selected.isEmpty() ? nullptr : recordOf(selected.first());
    if (!record)
        return;
    SearchDriverPropertiesEditorDialog dialog(record, this);
    dialog.exec();
    updateServiceNotes();
}

void SearchDriverPropertiesWidget::moveSelected(int step)
{
    const QList<QListWidgetItem *> selected = m_form->lwBackends->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = m_form->lwBackends->row(selected.first());
    const int other = row + step;
    if (other < 0 || other >= m_form->lwBackends->count())
        return;
    // The two shown records trade places; the hidden ones between them stay where they are.
    SearchDriverProperties *moved = recordOf(m_form->lwBackends->item(row));
    SearchDriverProperties *passed = recordOf(m_form->lwBackends->item(other));
    const int from = m_working.items.indexOf(moved);
    const int to = m_working.items.indexOf(passed);
    if (from >= 0 && to >= 0)
        m_working.items.swapItemsAt(from, to);
    const int shownFrom = m_shown.indexOf(moved);
    const int shownTo = m_shown.indexOf(passed);
    if (shownFrom >= 0 && shownTo >= 0)
        m_shown.swapItemsAt(shownFrom, shownTo);
    const QSignalBlocker blocker(m_form->lwBackends);
    if (step < 0)
        moveSelectedListItemsUp(m_form->lwBackends);
    else
        moveSelectedListItemsDown(m_form->lwBackends);
}

void SearchDriverPropertiesWidget::on_sbUp_clicked()
{
    moveSelected(-1);
    on_lwBackends_itemSelectionChanged();
    updateServiceNotes();
}

void SearchDriverPropertiesWidget::on_sbDown_clicked()
{
    moveSelected(1);
    on_lwBackends_itemSelectionChanged();
    updateServiceNotes();
}

void SearchDriverPropertiesWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_form->cb_show_all_web_import_plugin->setText(tr("Show all Web import plugin"));
        m_form->label_web_import_plugin_compliant_with_coll->setText(
            tr("No web import plugin compliant with this collection"));
        updateServiceNotes();
    }
}
