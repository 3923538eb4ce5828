#ifndef LOADINGWIDGET_H
#define LOADINGWIDGET_H

#include <QFrame>

class AbstractWKWidget;
class LoadingWaitingWidget;
class QLabel;
class QTimer;
class SQLModel;

// The overlay a view carries while its panel's query runs: a translucent frame with a
// spinner and "Loading: %1" (the rows loaded so far), shown only when the query lasts
// longer than a second, at the view's top-right corner (its centre for a cover flow).
class LoadingWidget : public QFrame
{
    Q_OBJECT
public:
    LoadingWidget(SQLModel *model, AbstractWKWidget *view);

    LoadingWaitingWidget *spinner() const { return m_spinner; }
    QLabel *label() const { return m_label; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void model_searching(bool searching);
    void timer_timeout();
    void model_rowCountChanged(int oldCount, int newCount);

private:
    void reposition(const QRect &viewGeometry);

    QTimer *m_timer;
    SQLModel *m_model;
    AbstractWKWidget *m_view;
    LoadingWaitingWidget *m_spinner;
    QLabel *m_label;
};

#endif // LOADINGWIDGET_H
