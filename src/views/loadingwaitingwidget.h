#ifndef LOADINGWAITINGWIDGET_H
#define LOADINGWAITINGWIDGET_H

#include <QPointer>
#include <QWidget>

class QQuickWidget;

// A small transparent spinner ("qrc:/qml/Loading.qml"). Its QML view exists only while the
// spinner is started, so an idle spinner costs nothing.
class LoadingWaitingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingWaitingWidget(QWidget *parent = nullptr);
    ~LoadingWaitingWidget() override;

    void start();
    void stop();
    int isStarted() const { return m_started; }
    // The QML view while started, null otherwise.
    QQuickWidget *spinnerView() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSpinner();

    QPointer<QQuickWidget> m_spinnerView;
    int m_started = 0;
};

#endif // LOADINGWAITINGWIDGET_H
