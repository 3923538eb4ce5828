#ifndef FIELDSTRINGWIDGET_H
#define FIELDSTRINGWIDGET_H

#include "commonfieldwidget.h"

#include "advancedtexteditwidget.h"
#include "multilineeditwidget.h"
#include "readonlytextfield.h"
#include "stylizedbutton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRectF>

class MaskLayoutFieldStringData;

// The editor of a text field, one class for its four kinds: a line edit (normal text, and
// the first value of a one-line multi-valued field with its button), the multi-value editor
// (a taller multi-valued field), a combo box (predefined values) or the rich text editor
// (free text), built once by initialize. The value is held as one text in the stored form.
// On the card a read-only view shows the value outside edit mode.
class FieldStringWidget : public CommonFieldWidget
{
    Q_OBJECT
public:
    explicit FieldStringWidget(QWidget *parent = nullptr);

    bool validate() override;
    void setValid(bool valid) override;
    void applyRendererContext() override;
    void initialize() override;
    void setValue(const QVariant &value) override;
    void setEditMode(bool edit) override;
    QVariant value() const override;
    QWidget *editorWidget() const override;
    void focusEditor() override;
    void saveValue(DBRecordSnapshot &record, QStringList &columns) override;

    void layoutEditors();
    void hideMultilineButton();
    QStringList autoCompletionCodes() const;
    QString displayText() const;

    // The children, null until initialize builds the ones of the kind.
    QLineEdit *lineEdit() const { return m_lineEdit; }
    QComboBox *comboBox() const { return m_comboBox; }
    AdvancedTextEditWidget *freeTextEdit() const { return m_freeTextEdit; }
    ReadOnlyTextField *displayField() const { return m_displayField; }
    MultilineEditWidget *multiValueEditor() const { return m_multiValueEditor; }
    StylizedButton *multiValueButton() const { return m_multiValueButton; }
    QRectF lineRect() const { return m_lineRect; }
    QRectF badgeRect() const { return m_badgeRect; }

public slots:
    void showMultilineWidget();
    void onMultilineTextChanged();
    void onComboBoxChanged(int index);
    void onTextChanged(const QString &text);
    void onFreeTextChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MaskLayoutFieldStringData *stringItem() const;
    QRectF innerArea() const;
    ReadOnlyTextField *createDisplayField();

    QPointer<AdvancedTextEditWidget> m_freeTextEdit;
    QPointer<QLineEdit> m_lineEdit;
    QPointer<ReadOnlyTextField> m_displayField;
    QPointer<MultilineEditWidget> m_multiValueEditor;
    QPointer<QComboBox> m_comboBox;
    QString m_currentText;
    QPointer<StylizedButton> m_multiValueButton;
    QRectF m_lineRect;
    QRectF m_badgeRect;
    bool m_buttonHidden = false;
};

#endif // FIELDSTRINGWIDGET_H
