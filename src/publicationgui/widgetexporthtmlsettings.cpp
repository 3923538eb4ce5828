/*
 * Lets the user pick which fields of one mask are published, and writes the choice back into that
 * mask's settings. setMask() loads the settings into m_working and fills the pickers; picking a
 * detail field updates m_working at once, while the two result fields and the check boxes are read
 * from the widgets in commit(). The pickers show a field's display name and carry its column name
 * as item data, which is what gets stored. Collection, mask and settings are borrowed pointers and
 * must stay alive while they are bound here.
 */
#include "widgetexporthtmlsettings.h"

#include "bweventfilter.h"
#include "dbtablefactory.h"
#include "maskfieldquery.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutitemdata.h"
#include "masklayoutloanitemdata.h"
#include "masklayouttabitemdata.h"
#include "opencollectioninterface.h"
#include "ui_widgetexporthtmlsettings.h"

#include <QComboBox>

WidgetExportHtmlSettings::WidgetExportHtmlSettings(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WidgetExportHtmlSettings>())
{
    ui->setupUi(this);
    // activated() fires on a user's choice and not on setCurrentIndex(), so setMask() has to call
    // the handler itself to build the list.
    connect(ui->cb_nb_fields, QOverload<int>::of(&QComboBox::activated), this,
            &WidgetExportHtmlSettings::onNbHtmlFieldChanged);
}

WidgetExportHtmlSettings::~WidgetExportHtmlSettings() = default;

// Gathers the fields of the mask, the columns of its tab items and the two reserved dates, sorted
// together at the end. The list is empty while no mask or no mask factory is at hand.
QList<DBTableFieldData> WidgetExportHtmlSettings::maskFields() const
{
    QList<DBTableFieldData> fields;
    MaskLayoutFactory *masks = m_collection ? m_collection->maskFactory() : nullptr;
    if (!m_mask || !masks)
        return fields;
    MaskFieldQuery query(MaskFieldQuery::FilterMode);
    query.tables = QStringList{m_mask->name()};
    const QList<MaskLayoutItemData *> copies = masks->sharedFields(query);
    fields = DBTableFactory::maskFields(copies, true, true);
    // The copies from sharedFields() are released here, once their descriptors have been taken
    // into the list.
    qDeleteAll(copies);
    for (MaskLayoutTabItemData *tab : m_mask->tabItems())
        fields.append(tab->columnDescriptors());
    fields.append(reservedDateCreationField());
    fields.append(reservedDateLastModificationField());
    DBTableFactory::sortTableFields(fields);
    return fields;
}

// The blank first entry stands for "no field". A separator goes in front of the modification date
// and of the loan column; separators take up an index too, so entries have to be looked up by data
// and not by their position in the field list.
void WidgetExportHtmlSettings::fillFieldCombo(QComboBox *combo, const QList<DBTableFieldData> &fields) const
{
    combo->clear();
    combo->addItem(QString(), QString());
    const QString modified = reservedDateLastModificationField().name();
    const QString loan = MaskLayoutLoanItemData::loanEnabledColumn();
    for (const DBTableFieldData &field : fields) {
        if (field.name() == modified || field.name() == loan)
            combo->insertSeparator(combo->count());
        combo->addItem(field.displayName(), field.name());
    }
}

void WidgetExportHtmlSettings::setMask(OpenCollectionInterface *collection, MaskLayoutData *mask,
                                       MaskHtmExportSettings *settings)
{
    show();
    m_collection = collection;
    m_mask = mask;
    m_source = settings;
    // Without settings the page shows the defaults, and commit() then refuses because m_source is
    // null.
    const MaskHtmExportSettings empty;
    m_working.copyFrom(settings ? settings : &empty);

    BwEventFilter *filter = BwEventFilter::instance();
    const QList<DBTableFieldData> fields = maskFields();
    const QList<QComboBox *> results{ui->cb_result_field1, ui->cb_result_field2};
    for (int i = 0; i < results.size(); ++i) {
        filter->registerWheelEvents(results[i]);
        fillFieldCombo(results[i], fields);
        // A stored name the mask no longer has gives index -1: the picker shows nothing and
        // commit() reads an empty name from it.
        results[i]->setCurrentIndex(results[i]->findData(m_working.result_field_names.value(i), Qt::UserRole,
                                                         Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    ui->cb_publish_attached_files->setChecked(m_working.publish_attached_files);
    ui->cb_publish_attached_images->setChecked(m_working.publish_attached_images);

    filter->registerWheelEvents(ui->cb_nb_fields);
    ui->cb_nb_fields->clear();
    for (int n = 1; n <= 15; ++n)
        ui->cb_nb_fields->addItem(QString::number(n), n);
    ui->cb_nb_fields->setCurrentIndex(ui->cb_nb_fields->findData(int(m_working.detailed_field_names.size())));
    // -1 asks for as many rows as there are stored names instead of the number in the count
    // picker.
    onNbHtmlFieldChanged(-1);
}

void WidgetExportHtmlSettings::onNbHtmlFieldChanged(int index)
{
    const int rows = index < 0 ? m_working.detailed_field_names.size() : ui->cb_nb_fields->itemData(index).toInt();
    const QList<DBTableFieldData> fields = maskFields();
    ui->list_html_fields->clear();
    ui->list_html_fields->setColumnCount(1);
    ui->list_html_fields->setRowCount(rows);
    BwEventFilter *filter = BwEventFilter::instance();
    for (int row = 0; row < rows; ++row) {
        auto *combo = new QComboBox(this);
        filter->registerWheelEvents(combo);
        fillFieldCombo(combo, fields);
        // value() gives an empty name past the end of the stored ones: with 3 names and a count of
        // 5, rows 3 and 4 stay on the blank entry.
        const int found = combo->findData(m_working.detailed_field_names.value(row), Qt::UserRole,
                                          Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found >= 0)
            combo->setCurrentIndex(found);
        connect(combo, QOverload<int>::of(&QComboBox::activated), this,
                &WidgetExportHtmlSettings::onDetailedFieldsChanged);
        ui->list_html_fields->setCellWidget(row, 0, combo);
    }
}

void WidgetExportHtmlSettings::onDetailedFieldsChanged(int)
{
    QStringList names;
    for (int row = 0; row < ui->list_html_fields->rowCount(); ++row) {
        auto *combo = qobject_cast<QComboBox *>(ui->list_html_fields->cellWidget(row, 0));
        names << (combo ? combo->currentData().toString() : QString());
    }
    // Blank rows at the end are dropped while gaps between names stay, so "a", "", "b", "", ""
    // becomes "a", "", "b". With all rows blank, one empty name is left.
    while (names.size() >= 2 && names.last().isEmpty())
        names.removeLast();
    m_working.detailed_field_names = names;
}

// True means the settings were written, not that they differ from before.
bool WidgetExportHtmlSettings::commit()
{
    if (!m_source || !m_mask)
        return false;
    m_working.result_field_names =
        QStringList{ui->cb_result_field1->currentData().toString(), ui->cb_result_field2->currentData().toString()};
    m_working.publish_attached_files = ui->cb_publish_attached_files->isChecked();
    m_working.publish_attached_images = ui->cb_publish_attached_images->isChecked();
    // Compared in the stored form, where empty names are gone: a choice that stores the same
    // settings keeps the id, so no published record file is renamed and sent again.
    MaskHtmExportSettings stored;
    stored.copyFrom(&m_working);
    if (!(stored == *m_source))
        stored.generatePublishId();
    m_source->copyFrom(&stored);
    // The working copy takes the id as well, so that a further commit() starts from the one just
    // stored.
    m_working.publish_id = stored.publish_id;
    return true;
}
