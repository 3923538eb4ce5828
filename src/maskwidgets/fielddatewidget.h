#ifndef FIELDDATEWIDGET_H
#define FIELDDATEWIDGET_H

#include "commonfieldwidget.h"

#include "datetimeeditcustom.h"

#include <QDate>
#include <QPointer>

// The editor of a date field: the program's date edit in the field's format. A loaded date
// is shown without being read back from its text, so an untouched field keeps it exactly,
// whatever its format shows of it.
class FieldDateWidget : public CommonFieldWidget
{
    Q_OBJECT
public:
    explicit FieldDateWidget(QWidget *parent = nullptr);

    bool validate() override;
    void setValid(bool valid) override;
    void applyRendererContext() override;
    void setValue(const QVariant &value) override;
    void setEditMode(bool edit) override;
    QVariant displayData(int role) const override;
    QVariant value() const override;
    QWidget *editorWidget() const override;
    void focusEditor() override;

    DateTimeEditCustom *dateEdit() const { return m_dateEdit; }
    QDate currentDate() const { return m_currentDate; }

public slots:
    void onValueChanged(const QDate &date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString format() const;

    QPointer<DateTimeEditCustom> m_dateEdit;
    QDate m_currentDate;
};

#endif // FIELDDATEWIDGET_H
