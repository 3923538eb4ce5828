#ifndef WKINFOWIDGET_H
#define WKINFOWIDGET_H

#include <QBrush>
#include <QLabel>

class QTimer;

// A translucent rounded text bubble laid over a widget for a moment.
class WKInfoWidget : public QLabel
{
    Q_OBJECT
public:
    explicit WKInfoWidget(QWidget *parent = nullptr);

    void setBorderBrush(const QBrush &brush);
    QBrush borderBrush() const { return m_borderBrush; }
    void setBackgroundBrush(const QBrush &brush);
    QBrush backgroundBrush() const { return m_backgroundBrush; }
    QTimer *hideTimer() const { return m_hideTimer; }

    QSize sizeHint() const override;

public slots:
    // Shows the text centred over the widget and hides it after msec (never below 1). An
    // empty text, or rich text without visible text, only hides the bubble.
    virtual void showInfos(const QString &text, QWidget *over, int msec);
    void showInfos(const QString &text, QWidget *over);
    void delayedHide(int msec);
    void delayedHide();
    virtual void timer_timeout();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *m_hideTimer;
    QBrush m_borderBrush;
    QBrush m_backgroundBrush;
};

#endif // WKINFOWIDGET_H
