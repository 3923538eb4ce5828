/*
 * Draws and edits the mapping table's cells as combo boxes: column 1 takes a mask field and column
 * 2 its separator, while other columns are painted by QStyledItemDelegate and get no editor.
 * Painting reads the row's state through the custom roles of ExcelFieldMappingModel. For an edit,
 * createEditor fills a MenuComboBox, setEditorData puts the stored value in it and setModelData
 * hands the result back under Qt::EditRole. The event filter steps in when such an editor gains
 * focus.
 */
#include "excelfieldmappingdelegate.h"

#include "dbtablefielddata.h"
#include "excelfieldmappingmodel.h"
#include "masklayoutloanitemdata.h"
#include "menucombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

ExcelFieldMappingDelegate::ExcelFieldMappingDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QStringList ExcelFieldMappingDelegate::separatorChoices()
{
    // The import turns these escapes into control characters before it splits a cell: the second
    // entry is four characters here and splits on two.
    return {QStringLiteral("\\n"), QStringLiteral("\\r\\n"), QStringLiteral("\\r"), QStringLiteral(";")};
}

void ExcelFieldMappingDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    // The model answers these roles for the whole row, so a column 2 cell can ask about the field
    // chosen in column 1.
    const bool acceptsSeparator = index.data(ExcelFieldMappingModel::AcceptsSeparatorRole).toBool();
    const QString separator = index.data(ExcelFieldMappingModel::SeparatorRole).toString();
    const QVariant fieldVariant = index.data(ExcelFieldMappingModel::FieldDataRole);
    const DBTableFieldData field =
        fieldVariant.canConvert<DBTableFieldData>() ? fieldVariant.value<DBTableFieldData>() : DBTableFieldData();
    const QString name = field.name();
    if (index.column() == 1) {
        const QString text = name.isEmpty() ? tr("excel-import: Select a field...") : field.displayName();
        drawComboCell(painter, option, index, text);
        return;
    }
    if (index.column() == 2) {
        if (name.isEmpty() || !acceptsSeparator) {
            // The same painter goes on to the next cells, so the pen change must not outlive this
            // one.
            painter->save();
            painter->setPen(Qt::NoPen);
            painter->fillRect(option.rect, QBrush(Qt::yellow, Qt::BDiagPattern));
            painter->restore();
            return;
        }
        drawComboCell(painter, option, index,
                      separator.isEmpty() ? tr("excel-import: Select a separator...") : separator);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

void ExcelFieldMappingDelegate::drawComboCell(QPainter *painter, const QStyleOptionViewItem &option,
                                              const QModelIndex &, const QString &text) const
{
    const QWidget *widget = option.widget;
    // The view's own style comes first, so that the cell matches the widgets around it; without a
    // widget the application's style serves.
    QStyle *style = widget ? widget->style() : QApplication::style();
    QStyleOptionComboBox combo;
    combo.state = option.state;
    combo.direction = option.direction;
    combo.rect = option.rect;
    combo.fontMetrics = option.fontMetrics;
    combo.palette = option.palette;
    combo.currentText = text;
    style->drawComplexControl(QStyle::CC_ComboBox, &combo, painter, widget);
    // CC_ComboBox draws the frame and the arrow but no text, hence this second call for the label.
    style->drawControl(QStyle::CE_ComboBoxLabel, &combo, painter, widget);
}

QWidget *ExcelFieldMappingDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                 const QModelIndex &index) const
{
    // Null when the index comes from another model, such as a proxy: the field list is then empty
    // and column 2 gets no editor.
    const auto *model = qobject_cast<const ExcelFieldMappingModel *>(index.model());
    if (index.column() == 1) {
        auto *combo = new MenuComboBox(parent);
        combo->setFocusPolicy(Qt::StrongFocus);
        const QList<DBTableFieldData> fields = model ? model->importableFields() : QList<DBTableFieldData>();
        const QString modified = reservedDateLastModificationField().name();
        const QString loan = MaskLayoutLoanItemData::loanEnabledColumn();
        for (const DBTableFieldData &field : fields) {
            if (field.name() == modified || field.name() == loan)
                combo->insertSeparator(combo->count());
            // The user sees the display name; the field name travels as item data, which
            // setEditorData and setModelData use.
            combo->addItem(field.displayName(), field.name());
        }
        // The blank first line lets the user undo a choice: its invalid data reaches the model as
        // an empty name, which the import skips.
        if (combo->count() > 0)
            combo->insertItem(0, QString(), QVariant());
        return combo;
    }
    if (index.column() == 2 && model && model->acceptsSeparator(index)) {
        auto *combo = new MenuComboBox(parent);
        combo->setFocusPolicy(Qt::StrongFocus);
        combo->setEditable(true);
        combo->addItems(separatorChoices());
        // Filling an empty combo box selects its first item, which would suggest a separator
        // nobody chose.
        combo->setCurrentIndex(-1);
        return combo;
    }
    return nullptr;
}

void ExcelFieldMappingDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (index.column() == 1) {
        if (combo) {
            const QString name = index.data(ExcelFieldMappingModel::FieldNameRole).toString();
            int current = -1;
            for (int i = 0; i < combo->count(); ++i) {
                const QVariant data = combo->itemData(i);
                // The blank line and the separator lines hold no data, which reads as an empty
                // string: without isValid() they would match the empty name of an unmapped row.
                // Such a row ends with index -1.
                if (data.isValid() && data.toString() == name) {
                    current = i;
                    break;
                }
            }
            combo->setCurrentIndex(current);
        }
        return;
    }
    if (index.column() == 2) {
        if (combo)
            combo->setEditText(index.data(ExcelFieldMappingModel::SeparatorRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ExcelFieldMappingDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (index.column() == 1) {
        if (combo)
            model->setData(index, combo->currentData().toString(), Qt::EditRole);
        return;
    }
    if (index.column() == 2) {
        // The text rather than the index, so that a separator typed by hand is taken too.
        if (combo)
            model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool ExcelFieldMappingDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && object->inherits("QComboBox")) {
        auto *combo = static_cast<QComboBox *>(object);
        const QVariant property = combo->property("property_popup_is_visible");
        const bool shown = property.isValid() ? property.toBool() : combo->view()->isVisible();
        // A left button still down means that a click brought the focus, not the keyboard. The
        // editable separator box is left out, so that a click there leads to typing.
        if (QApplication::mouseButtons() == Qt::LeftButton && !combo->isEditable() && !shown) {
            // Posted rather than sent, so that the combo box finishes its focus change before the
            // press opens the list; the event queue takes ownership of the event.
            QCoreApplication::postEvent(combo, new QMouseEvent(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton,
                                                               Qt::LeftButton, Qt::NoModifier));
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
