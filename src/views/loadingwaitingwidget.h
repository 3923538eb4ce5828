#ifndef LOADINGWAITINGWIDGET_H
#define LOADINGWAITINGWIDGET_H

#include <QPointer>
#include <QWidget>

class QQuickWidget;

// A small transparent spinner ("qrc:/qml/Loading.qml"). Its QML view is built the first
// time a started spinner is on screen and then kept, hidden while stopped: a spinner that
// is never shown costs nothing, and one that starts again costs no new view.
class LoadingWaitingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingWaitingWidget(QWidget *parent = nullptr);
    ~LoadingWaitingWidget() override;

    void start();
    void stop();
    int isStarted() const { return m_started; }
    // The QML view once built, null before.
    QQuickWidget *spinnerView() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildSpinner();
    void layoutSpinner();
    void setTurning(bool turning);

    QPointer<QQuickWidget> m_spinnerView;
    int m_started = 0;
};

#endif // LOADINGWAITINGWIDGET_H
