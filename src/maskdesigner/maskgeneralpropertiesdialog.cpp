#include "maskgeneralpropertiesdialog.h"

#include "ui_maskgeneralpropertiesdialog.h"

#include "bweventfilter.h"
#include "categorysortingdialog.h"
#include "dbtablefactory.h"
#include "dialogseam.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "masklayoutitemdata.h"
#include "masklayoutwysiwygwidget.h"
#include "opencollectioninterface.h"
#include "thematicsfactory.h"

#include <QCoreApplication>

namespace
{

constexpr int smallestFontSize = 10;
constexpr int largestFontSize = 24;

void selectData(QComboBox *combo, const QVariant &data)
{
    // No entry of that value: none is selected, and the stored value is kept on acceptance.
    combo->setCurrentIndex(combo->findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// The combo shows the family the system gives for the stored one ("Arial" shows as its
// metric-compatible substitute): the stored name stays unless the user picks another family.
QString chosenFamily(const QFontComboBox *combo, const QString &shown, const QString &stored)
{
    const QString family = combo->currentFont().family();
    return family == shown ? stored : family;
}

int chosenSize(const QComboBox *combo, int stored)
{
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : stored;
}

} // namespace

MaskGeneralPropertiesDialog::MaskGeneralPropertiesDialog(QWidget *parent, OpenCollectionInterface *proxy,
                                                         MaskLayoutData *mask, MaskLayoutWysiwygWidget *designer)
    : QDialog(parent)
    , m_mask(mask)
    , m_proxy(proxy)
    , m_ui(std::make_unique<Ui::MaskGeneralPropertiesDialog>())
    , m_designer(designer)
{
    m_ui->setupUi(this);
    Ui::MaskGeneralPropertiesDialog &ui = *m_ui;
    if (mask) {
        m_width = mask->size().width();
        m_height = mask->size().height();
        m_theme.copyFrom(&mask->theme());
        m_thematic = mask->thematic();
    }

    for (QComboBox *combo : {ui.cb_width, ui.cb_height}) {
        for (int size = largestPageSize; size >= smallestPageSize; size -= pageSizeStep)
            combo->addItem(QString::number(size), size);
    }
    selectData(ui.cb_width, m_width);
    selectData(ui.cb_height, m_height);
    for (QComboBox *combo : {ui.cb_width, ui.cb_height}) {
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &MaskGeneralPropertiesDialog::sceneSizeChanged);
        BwEventFilter::instance()->registerWheelEvents(combo);
    }

    ui.color_bg_field->bindColor(&m_theme.col_bg_field);
    ui.color_title_field->bindColor(&m_theme.col_text_label_field);
    ui.color_value_field->bindColor(&m_theme.col_text_value_field);
    ui.color_border_field->bindColor(&m_theme.col_border_field);
    ui.color_glossy_field->bindColor(&m_theme.col_glossy_field);

    for (QComboBox *combo : {ui.field_label_font_size, ui.field_value_font_size}) {
        for (int size = smallestFontSize; size <= largestFontSize; ++size)
            combo->addItem(QString::number(size), size);
    }
    ui.field_label_font_family->setCurrentFont(QFont(m_theme.font_family_label));
    selectData(ui.field_label_font_size, m_theme.font_size_label);
    ui.field_value_font_family->setCurrentFont(QFont(m_theme.font_family_field_value));
    selectData(ui.field_value_font_size, m_theme.font_size_field_value);
    m_shownLabelFamily = ui.field_label_font_family->currentFont().family();
    m_shownValueFamily = ui.field_value_font_family->currentFont().family();

    ui.bg_image->setImageReference(proxy, 1, &m_theme.bg_image);
    ui.gradient_bg_box->bindGradient(nullptr, &m_theme.bg_gradient);
    ui.gradient_bg_box->setHasAlphaChoice(false);

    ThematicsFactory::fillThematicCombo(ui.cb_thematics, m_thematic);
    connect(ui.cb_thematics, qOverload<int>(&QComboBox::activated), this,
            &MaskGeneralPropertiesDialog::onThematicChanged);

    ui.label_category_sorting->setText(QCoreApplication::translate("ViewCustomizationDialog", "Category sorting"));
    connect(ui.bt_category_sorting, &QToolButton::clicked, this, &MaskGeneralPropertiesDialog::onCategorySorting);

    if (designer)
        designer->fillDescriptionFieldCombo(ui.cb_description_field, mask);
    // A description field that stands on no page is not offered: it stays until the user picks
    // another entry.
    connect(ui.cb_description_field, qOverload<int>(&QComboBox::activated), this,
            [this] { m_descriptionFieldChosen = true; });

    updateCategorySortingLabel(mask);
    setFixedSize(size());
}

MaskGeneralPropertiesDialog::~MaskGeneralPropertiesDialog() = default;

void MaskGeneralPropertiesDialog::sceneSizeChanged(int index)
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo || index < 0)
        return;
    const int value = combo->itemData(index).toInt();
    if (combo == m_ui->cb_width)
        m_width = value;
    else if (combo == m_ui->cb_height)
        m_height = value;
}

void MaskGeneralPropertiesDialog::onThematicChanged(int index)
{
    if (!m_mask)
        return;
    QComboBox *combo = m_ui->cb_thematics;
    const QString thematic = combo->itemData(index).toString();
    QString question = tr(
        "Are you sure you want to change thematic\nThis can affect import/export and online database info retrieving");
    MaskLayoutFactory *masks = m_proxy ? m_proxy->maskFactory() : nullptr;
    const QStringList names = masks ? masks->masksWithThematic(thematic) : QStringList();
    if (!names.isEmpty()) {
        QStringList titles;
        for (const QString &name : names) {
            const MaskLayoutData *other = masks->mask(name);
            titles << (other ? other->title(true) : name);
        }
        question += QStringLiteral("\n\n") +
                    tr("Mask(s) '%1' are already associated with this thematic", nullptr, int(names.size()))
                        .arg(titles.join(QStringLiteral(" ,")));
    }
    DialogSeam::MessageRequest request;
    request.kind = DialogSeam::MessageKind::Warning;
    request.text = question;
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    request.defaultButton = QMessageBox::No;
    if (DialogSeam::message(this, request) == QMessageBox::Yes)
        m_thematic = thematic;
    else
        selectData(combo, m_thematic);
}

void MaskGeneralPropertiesDialog::onCategorySorting()
{
    if (!m_mask)
        return;
    if (!CategorySortingDialog::editMaskCategorySorting(this, m_proxy, m_mask))
        return;
    m_categorySortingChanged = true;
    updateCategorySortingLabel(m_mask);
}

void MaskGeneralPropertiesDialog::updateCategorySortingLabel(MaskLayoutData *mask)
{
    QLabel *label = m_ui->label_sorting_categories;
    label->setText(QCoreApplication::translate("ViewCustomizationDialog", "No sorting categories"));
    DBTableFactory *tables = m_proxy ? m_proxy->tableFactory() : nullptr;
    if (!mask || !tables)
        return;
    QStringList names;
    for (const QString &category : mask->defaultCategorySorting().categories()) {
        DBTableFieldData field;
        if (!tables->findField(mask->name(), category, &field))
            continue;
        // The table's fields lose their items when the designer saves (the masks are read
        // again): the mask's own item then gives the label.
        const MaskLayoutItemData *item = field.maskItem() ? field.maskItem() : mask->item(category);
        QString name = item ? item->columnLabel(category) : QString();
        if (name.isEmpty())
            name = field.displayName();
        // The columns every table has come back without a description: their name stands.
        names << (name.isEmpty() ? category : name);
    }
    if (!names.isEmpty())
        label->setText(QStringLiteral("( ") + names.join(QStringLiteral(", ")) + QStringLiteral(" )"));
}

void MaskGeneralPropertiesDialog::accept()
{
    if (m_mask) {
        Ui::MaskGeneralPropertiesDialog &ui = *m_ui;
        m_theme.font_family_label =
            chosenFamily(ui.field_label_font_family, m_shownLabelFamily, m_theme.font_family_label);
        m_theme.font_size_label = chosenSize(ui.field_label_font_size, m_theme.font_size_label);
        m_theme.font_family_field_value =
            chosenFamily(ui.field_value_font_family, m_shownValueFamily, m_theme.font_family_field_value);
        m_theme.font_size_field_value = chosenSize(ui.field_value_font_size, m_theme.font_size_field_value);
        m_mask->setSize(QSize(m_width, m_height));
        m_mask->setThematic(m_thematic);
        m_mask->theme().copyFrom(&m_theme);
        QComboBox *description = ui.cb_description_field;
        if (m_descriptionFieldChosen || description->findData(m_mask->descriptionField()) >= 0)
            m_mask->setDescriptionField(description->currentIndex() >= 0 ? description->currentData().toString()
                                                                         : QString());
    }
    QDialog::accept();
}
