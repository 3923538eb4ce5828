#include "categorysortingdialog.h"

#include "dbsearchcontext.h"
#include "dbtablefactory.h"
#include "maskfieldquery.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "opencollectioninterface.h"
#include "ui_categorysortingdialog.h"
#include "viewcontrollerinterface.h"

#include <QCoreApplication>

CategorySortingDialog::CategorySortingDialog(QWidget *parent, ViewControllerInterface *guiProxy,
                                             const CategorySortingData &sorting, const QStringList &tables,
                                             bool checkable, bool checked)
    : CategorySortingDialog(parent, guiProxy ? guiProxy->openCollection() : nullptr, guiProxy, sorting, tables,
                            checkable, checked)
{
}

CategorySortingDialog::CategorySortingDialog(QWidget *parent, OpenCollectionInterface *collection,
                                             ViewControllerInterface *guiProxy, const CategorySortingData &sorting,
                                             const QStringList &tables, bool checkable, bool checked)
    : QDialog(parent)
    , m_collection(collection)
    , m_guiProxy(guiProxy)
    , m_tables(tables)
    , m_form(new Ui_CategorySortingDialog)
{
    m_form->setupUi(this);
    setWindowTitle(QCoreApplication::translate("ViewCustomizationDialog", "Category sorting"));

    // The web import's latest items keep their own order.
    const DBSearchContext *request = m_guiProxy ? m_guiProxy->currentSearchContext() : nullptr;
    if (request && joinGuiIds(request->elements()) == QLatin1String("$web_import"))
        m_form->cb_ascendant_order->hide();

    m_sorting = sorting;
    fillCategoryCombos();
    if (!checkable) {
        m_form->groupBox->setCheckable(false);
        m_form->groupBox->setTitle(QString());
    } else {
        m_form->groupBox->setChecked(checked);
    }
    m_form->label_used_with_grouped_view->hide();
    m_form->cb_ascendant_order->setChecked(m_sorting.ascendant);
    updateGroupedFieldParameters(false);
}

bool CategorySortingDialog::editMaskCategorySorting(QWidget *parent, OpenCollectionInterface *collection,
                                                    MaskLayoutData *mask)
{
    if (!mask)
        return false;
    CategorySortingDialog dialog(parent, collection, nullptr, mask->defaultCategorySorting(), {mask->name().toLower()},
                                 false, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    mask->defaultCategorySorting() = dialog.categorySortingData();
    return true;
}

CategorySortingDialog::~CategorySortingDialog()
{
    delete m_form;
}

void CategorySortingDialog::setUsedInGroupedViewVisible(bool visible)
{
    m_form->label_used_with_grouped_view->setVisible(visible);
}

bool CategorySortingDialog::isCustomSortingEnabled() const
{
    return !m_form->groupBox->isCheckable() || m_form->groupBox->isChecked();
}

void CategorySortingDialog::fillGroupingFormatCombo(QComboBox *combo, int groupingFormat)
{
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    combo->addItem(QIcon(), QCoreApplication::translate("CategorySortingData", "Format date per month"),
                   int(CategorySortingData::GroupingPerMonth));
    combo->addItem(QIcon(), QCoreApplication::translate("CategorySortingData", "Format date per year"),
                   int(CategorySortingData::GroupingPerYear));
    combo->addItem(QIcon(), QCoreApplication::translate("CategorySortingData", "Format date per day"),
                   int(CategorySortingData::GroupingPerDay));
    const int format = groupingFormat == CategorySortingData::GroupingDefault
                           ? int(CategorySortingData::GroupingPerMonth)
                           : groupingFormat;
    combo->setCurrentIndex(combo->findData(format, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->blockSignals(blocked);
}

QComboBox *CategorySortingDialog::categoryCombo(int index) const
{
    return findChild<QComboBox *>(QStringLiteral("cb_categorized_field_%1").arg(index));
}

QList<DBTableFieldData> CategorySortingDialog::offeredFields() const
{
    QList<DBTableFieldData> fields;
    MaskLayoutFactory *masks = m_collection ? m_collection->maskFactory() : nullptr;
    if (masks && !m_tables.isEmpty()) {
        MaskFieldQuery query(MaskFieldQuery::FilterMode);
        query.tables = m_tables;
        fields = masks->fieldInfos(query);
    } else {
        fields << reservedDateCreationField() << reservedDateLastModificationField();
    }
    DBTableFactory::sortTableFields(fields);
    return fields;
}

void CategorySortingDialog::fillCategoryCombos()
{
    const QList<DBTableFieldData> fields = offeredFields();
    for (int i = 0; i < 3; ++i) {
        QComboBox *combo = categoryCombo(i);
        if (!combo)
            continue;
        connect(combo, QOverload<int>::of(&QComboBox::activated), this, &CategorySortingDialog::onChangeField,
                Qt::UniqueConnection);
        combo->clear();
        combo->addItem(QString(), -1);
        for (const DBTableFieldData &field : fields)
            combo->addItem(field.displayName(), field.name());
        if (i < m_sorting.categories().size()) {
            const int found =
                combo->findData(m_sorting.categories().at(i), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
            combo->setCurrentIndex(found >= 0 ? found : 0);
        }
    }
}

void CategorySortingDialog::onChangeField(int index)
{
    Q_UNUSED(index)
    updateGroupedFieldParameters(true);
}

void CategorySortingDialog::updateGroupedFieldParameters(bool byUser)
{
    QString first;
    for (int i = 0; i < 3 && first.isEmpty(); ++i) {
        QComboBox *combo = categoryCombo(i);
        if (!combo || combo->currentIndex() < 0)
            continue;
        const QVariant data = combo->currentData();
        if (data.type() == QVariant::Int && data.toInt() == -1)
            continue;
        first = data.toString();
    }

    bool isDate = false;
    if (!first.isEmpty()) {
        for (const DBTableFieldData &field : offeredFields()) {
            if (field.name() == first && field.isDate()) {
                isDate = true;
                break;
            }
        }
    }

    QComboBox *format = m_form->cb_grouped_field_format_date;
    if (!isDate) {
        if (byUser) {
            format->clear();
            m_sorting.grouping_format = CategorySortingData::GroupingPerMonth;
        }
        m_form->widget_param_grouped_view_field->hide();
        return;
    }
    if (byUser)
        m_sorting.grouping_format = format->currentIndex() >= 0 ? format->currentData().toInt() : 0;
    fillGroupingFormatCombo(format, m_sorting.grouping_format);
    m_form->widget_param_grouped_view_field->show();
}

void CategorySortingDialog::accept()
{
    QStringList categories;
    for (int i = 0; i < 3; ++i) {
        QComboBox *combo = categoryCombo(i);
        if (!combo || combo->currentIndex() < 0)
            continue;
        const QString name = combo->currentData().toString();
        if (!name.isEmpty() && name != QLatin1String("-1"))
            categories << name;
    }
    m_sorting.ascendant = m_form->cb_ascendant_order->isChecked();
    m_sorting.setCategories(categories);
    QComboBox *format = m_form->cb_grouped_field_format_date;
    m_sorting.grouping_format = format->currentIndex() >= 0 ? format->currentData().toInt() : 0;
    QDialog::accept();
}
