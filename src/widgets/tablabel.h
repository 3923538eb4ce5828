#ifndef TABLABEL_H
#define TABLABEL_H

#include <QPointer>
#include <QWidget>

class ElidedLabel;
class QHBoxLayout;
class StylizedButton;

// The white, top-rounded tab heading a panel: a button and a bold title. Following the
// panel below, it paints a short strip on it under the tab, so that both read as one.
class TabLabel : public QWidget
{
    Q_OBJECT

public:
    explicit TabLabel(QWidget *parent = nullptr);

    StylizedButton *button() const { return m_button; }
    ElidedLabel *label() const { return m_label; }
    // The widget must share the coordinates of the tab's parent.
    void setWidget(QWidget *widget);
    QWidget *widget() const { return m_widget; }
    void drawExtraGradient();

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QHBoxLayout *m_layout;
    StylizedButton *m_button;
    ElidedLabel *m_label;
    QPointer<QWidget> m_widget;
};

#endif // TABLABEL_H
