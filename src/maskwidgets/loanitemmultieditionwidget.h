#ifndef LOANITEMMULTIEDITIONWIDGET_H
#define LOANITEMMULTIEDITIONWIDGET_H

#include "loanitemwidget.h"

#include "stylizedbutton.h"

#include <QPointer>
#include <QRect>

// The loan of the multiple-record editor: one button opens the loan dialog, one marks every
// edited record as returned; the editor then writes the same loan into each record.
class LoanItemMultiEditionWidget : public LoanItemWidget
{
    Q_OBJECT
public:
    explicit LoanItemMultiEditionWidget(QWidget *parent = nullptr);

    void initialize() override;
    void loadValue(const DBRecordSnapshot &record) override;

    void setReturnEnabled(bool enabled);
    void updateReturnButton();
    StylizedButton *dialogButton() const { return m_dialogButton; }
    StylizedButton *returnButton() const { return m_returnButton; }

public slots:
    void onLoanReturn();
    void openLoanDialog();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect m_dialogButtonRect;
    QRect m_returnButtonRect;
    QPointer<StylizedButton> m_dialogButton;
    QPointer<StylizedButton> m_returnButton;
};

#endif // LOANITEMMULTIEDITIONWIDGET_H
