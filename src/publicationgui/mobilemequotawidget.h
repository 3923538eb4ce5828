#ifndef MOBILEMEQUOTAWIDGET_H
#define MOBILEMEQUOTAWIDGET_H

#include <QWidget>

class QLabel;

// A storage quota bar: a grey bar with a green fill over the used share, and the scale 0, half
// and the maximum below it as size texts.
class MobileMeQuotaWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MobileMeQuotaWidget(QWidget *parent = nullptr);

    qint64 maximum() const { return m_max; }
    qint64 value() const { return m_value; }

public slots:
    void update();
    void setMax(qint64 max);
    void setValue(qint64 value);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_left;
    QLabel *m_center;
    QLabel *m_right;
    QLabel *m_bar;
    QLabel *m_fill;
    qint64 m_max = 0;
    qint64 m_value = 0;
};

#endif // MOBILEMEQUOTAWIDGET_H
