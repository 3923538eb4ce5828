#ifndef FIELDCOTATIONWIDGET_H
#define FIELDCOTATIONWIDGET_H

#include "commonfieldwidget.h"
#include "cotationhistoricentry.h"
#include "stylizedbutton.h"

#include <QLineEdit>
#include <QList>
#include <QPointer>

// The editor of a value rating: the price in a line edit and, once the history holds two
// entries, a button that opens it. A saved value goes into the history as the field's
// frequency says. An untouched field writes back the very text it loaded.
class FieldCotationWidget : public CommonFieldWidget
{
    Q_OBJECT
public:
    explicit FieldCotationWidget(QWidget *parent = nullptr);

    bool validate() override;
    void setValid(bool valid) override;
    void applyRendererContext() override;
    void setValue(const QVariant &value) override;
    void loadValue(const DBRecordSnapshot &record) override;
    void setEditMode(bool edit) override;
    QVariant displayData(int role) const override;
    QVariant value() const override;
    QWidget *editorWidget() const override;
    void focusEditor() override;
    void saveValue(DBRecordSnapshot &record, QStringList &columns) override;

    QLineEdit *lineEdit() const { return m_lineEdit; }
    StylizedButton *historyButton() const { return m_historyButton; }
    QList<CotationHistoricEntry> history() const { return m_history; }
    bool hasHistoryToShow() const;
    void layoutEditors();

public slots:
    void onShowCotation();
    void onTextChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void parseText(const QString &text);
    // The storage form of the edited price; the field's currency when none was given.
    QString storedText() const;
    QString currencyCode() const;

    QPointer<StylizedButton> m_historyButton;
    QPointer<QLineEdit> m_lineEdit;
    double m_amount = 0;
    QList<CotationHistoricEntry> m_history;
    bool m_hasValue = false;
    QString m_currency;
    QString m_loadedText;
    bool m_edited = false;
};

#endif // FIELDCOTATIONWIDGET_H
