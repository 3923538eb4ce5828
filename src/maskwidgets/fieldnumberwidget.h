#ifndef FIELDNUMBERWIDGET_H
#define FIELDNUMBERWIDGET_H

#include "commonfieldwidget.h"

#include <QLineEdit>
#include <QPointer>

class QDoubleValidator;

// The editor of a number field: a line edit in the system locale over the painted frame.
// Magnitudes up to 9999999999 are accepted. A loaded number is kept whole until the user
// edits it; the editor shows it with the field's decimals.
class FieldNumberWidget : public CommonFieldWidget
{
    Q_OBJECT
public:
    explicit FieldNumberWidget(QWidget *parent = nullptr);

    bool validate() override;
    void setValid(bool valid) override;
    void applyRendererContext() override;
    void setValue(const QVariant &value) override;
    void loadValue(const DBRecordSnapshot &record) override;
    void setEditMode(bool edit) override;
    QVariant value() const override;
    QWidget *editorWidget() const override;
    void focusEditor() override;
    void saveValue(DBRecordSnapshot &record, QStringList &columns) override;

    QLineEdit *lineEdit() const { return m_lineEdit; }

    static double maxValue() { return 9999999999.0; }
    // A typed number; ok is false for no number, and for one beyond the limit (clamped).
    static double parseNumber(const QString &text, bool *ok);

public slots:
    void onTextChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString editorText(double value) const;
    void showEditorText(const QString &text);

    QPointer<QLineEdit> m_lineEdit;
    double m_currentValue = 0;
    bool m_hasValue = false;
    QDoubleValidator *m_validator = nullptr;
};

#endif // FIELDNUMBERWIDGET_H
