#ifndef FIELDEANWIDGET_H
#define FIELDEANWIDGET_H

#include "commonfieldwidget.h"

#include <QLineEdit>
#include <QPointer>

// The editor of a barcode field: a plain line edit. Any text is stored as typed; the only
// rule is that a mandatory field may not be left empty.
class FieldEANWidget : public CommonFieldWidget
{
    Q_OBJECT
public:
    explicit FieldEANWidget(QWidget *parent = nullptr);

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
    // A mandatory field refuses an empty or blank text and gives the editor the focus.
    bool isAcceptable(const QVariant &value) const;

public slots:
    void onTextChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QLineEdit> m_lineEdit;
    QString m_currentText;
};

#endif // FIELDEANWIDGET_H
