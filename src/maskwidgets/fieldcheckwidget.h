#ifndef FIELDCHECKWIDGET_H
#define FIELDCHECKWIDGET_H

#include "commonfieldwidget.h"

#include <QCheckBox>
#include <QPointer>

// The editor of a check field: a check box labelled with the field's label, shown in edit
// mode; outside it the item paints the same box. Stores 1 or 0.
class FieldCheckWidget : public CommonFieldWidget
{
    Q_OBJECT
public:
    explicit FieldCheckWidget(QWidget *parent = nullptr);

    void applyRendererContext() override;
    void setValue(const QVariant &value) override;
    void setEditMode(bool edit) override;
    QVariant value() const override;
    QWidget *editorWidget() const override;

    QCheckBox *checkBox() const { return m_checkBox; }

public slots:
    void onValueChanged(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QCheckBox> m_checkBox;
    bool m_checked = false;
};

#endif // FIELDCHECKWIDGET_H
