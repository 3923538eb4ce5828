#ifndef CONDITIONDBLINEWIDGET_H
#define CONDITIONDBLINEWIDGET_H

#include "commonfieldwidget.h"

#include <QPointer>
#include <QWidget>

class DBAtomicCondition;
class DBFilterData;
class DBTableFieldData;
class MaskLayoutItemData;
class PanelControllerInterface;
class QComboBox;
class QHBoxLayout;

// One condition of the filter editor: its field, its comparator and its value, edited in
// place on the filter's condition. The field's mask item offers the comparators and the
// value editor. The editor fills the field list (setFieldList) and removes the row when it
// asks to go (sig_removed).
class ConditionDBLineWidget : public QWidget
{
    Q_OBJECT
public:
    ConditionDBLineWidget(QWidget *parent, DBFilterData *filter, PanelControllerInterface *proxy,
                          DBAtomicCondition *condition);

    DBAtomicCondition *condition() const { return m_condition; }
    QComboBox *fieldCombo() const { return m_fieldCombo; }
    QComboBox *operatorCombo() const { return m_operatorCombo; }
    // The editor of the value; null when the field has none.
    CommonFieldWidget *valueEditor() const { return m_valueEditor; }
    // What fills the value's place: the editor, an empty placeholder, or null before a field.
    QWidget *valueSlot() const { return m_valueSlot; }
    int serialNumber() const { return m_serialNumber; }

    // The field's item in the first mask of the filter's tables that has it; null when none.
    MaskLayoutItemData *maskItem(const QString &code) const;
    // The tables whose masks the row consults: the filter's tables that exist and suit it.
    QStringList tables() const;
    // Fills the field list with the columns (in their order, separators before the loan
    // columns and before the attached files or dates), selects the condition's field again
    // and shows its value.
    void setFieldList(const QList<DBTableFieldData> &columns);

public slots:
    void onFieldNameChanged(int index);
    void onDeleteCondition();
    void onOperatorChanged(int index);
    void onValueChanged();

signals:
    void sig_removed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setValueSlot(QWidget *widget);

    DBAtomicCondition *m_condition;
    QComboBox *m_fieldCombo;
    QComboBox *m_operatorCombo;
    QPointer<QWidget> m_valueSlot;
    QPointer<CommonFieldWidget> m_valueEditor;
    QHBoxLayout *m_layout;
    int m_serialNumber;
    PanelControllerInterface *m_proxy;
    DBFilterData *m_filter;
};

#endif // CONDITIONDBLINEWIDGET_H
