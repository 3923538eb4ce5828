#ifndef PICKERGRADIENTWIDGET_H
#define PICKERGRADIENTWIDGET_H

#include "gradianteditorwidget.h"
#include "pickercolorwidget.h"

#include <QPointer>
#include <QWidget>

class GradientXmlProperties;
class QBoxLayout;
class QCheckBox;
class QHBoxLayout;

// The editor of one gradient record as the designer's sheets show it: "Has gradient" above
// a row of the first colour's picker, the square gradient editor and the second colour's
// picker. Every user change is written into the bound record, then reported with changed()
// and the record's XML text.
class PickerGradientWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PickerGradientWidget(QWidget *parent = nullptr);
    ~PickerGradientWidget() override;

    // Each argument may be null: an external first picker replaces the own one, a record
    // replaces the own record (the caller keeps both alive). Shows the record without a
    // signal and without touching it.
    void bindGradient(PickerColorWidget *firstPicker, GradientXmlProperties *gradient);
    void setHasAlphaChoice(bool on);
    void insertWidget(QWidget *widget, int index);

    bool isChecked() const;
    QString text() const;
    void setText(const QString &text);

    GradientXmlProperties *gradient() const { return m_gradient; }
    GradiantEditorWidget *editor() const { return m_editor; }
    PickerColorWidget *firstPicker() const { return m_firstPicker; }
    PickerColorWidget *secondPicker() const { return m_secondPicker; }

    QSize sizeHint() const override;

public slots:
    void setXmlValue(const QString &xml);
    void setChecked(bool checked);
    void onCheckChanged(bool checked);
    void color1Changed();
    void onGradientChanged();

signals:
    void changed();
    void valueXmlChanged(const QString &xml);
    void clicked(bool checked = false);
    void toggled(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyCheck(bool checked);
    void emitChanged();

    GradientXmlProperties *m_gradient = nullptr;
    GradientXmlProperties *m_ownGradient = nullptr;
    QPointer<QCheckBox> m_checkBox;
    QPointer<GradiantEditorWidget> m_editor;
    QPointer<PickerColorWidget> m_secondPicker;
    QBoxLayout *m_mainLayout = nullptr;
    QHBoxLayout *m_pickerRow = nullptr;
    bool m_alphaChoice = true;
    PickerColorWidget *m_firstPicker = nullptr;
};

#endif // PICKERGRADIENTWIDGET_H
