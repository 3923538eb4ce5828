#include "loadingwidget.h"

#include "abstractwkwidget.h"
#include "loadingwaitingwidget.h"
#include "sqlmodel.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

LoadingWidget::LoadingWidget(SQLModel *model, AbstractWKWidget *view)
    : QFrame(view), m_timer(new QTimer(this)), m_model(model), m_view(view)
{
    m_timer->setInterval(1000);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), QColor(255, 255, 255, 200));
    setPalette(palette);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    m_spinner = new LoadingWaitingWidget(this);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    QFont font = m_label->font();
    font.setPointSizeF(qMax<qreal>(1, font.pointSizeF() - 2));
    m_label->setFont(font);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_spinner, 0, Qt::AlignCenter);
    layout->addWidget(m_label, 0);
    hide();

    if (view && view->viewType() == 0) {
        m_spinner->setFixedSize(64, 64);
        setFixedSize(100, 80);
    } else {
        m_spinner->setFixedSize(24, 24);
        setFixedSize(60, 50);
    }

    connect(m_timer, &QTimer::timeout, this, &LoadingWidget::timer_timeout);
    if (model) {
        connect(model, &SQLModel::searching, this, &LoadingWidget::model_searching);
        connect(model, &SQLModel::rowCountChanged, this, &LoadingWidget::model_rowCountChanged);
    }
    if (view) {
        view->installEventFilter(this);
        reposition(view->geometry());
    }
}

void LoadingWidget::model_searching(bool searching)
{
    if (searching) {
        if (!m_spinner->isStarted())
            m_spinner->start();
        m_timer->start();
        return;
    }
    if (m_spinner->isStarted())
        m_spinner->stop();
    hide();
}

void LoadingWidget::timer_timeout()
{
    m_timer->stop();
    if (m_spinner->isStarted())
        show();
}

void LoadingWidget::model_rowCountChanged(int, int newCount)
{
    m_label->setText(tr("Loading: %1").arg(newCount));
}

bool LoadingWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Resize)
        reposition(m_view->geometry());
    return QFrame::eventFilter(watched, event);
}

void LoadingWidget::reposition(const QRect &viewGeometry)
{
    const bool shown = isVisible();
    if (shown)
        m_spinner->stop();
    const QPoint topRight = m_view->mapFromParent(viewGeometry.topRight());
    const QPoint centre = m_view->mapFromParent(
        QPoint((viewGeometry.left() + viewGeometry.right()) / 2, (viewGeometry.top() + viewGeometry.bottom()) / 2));
    QRect rect = geometry();
    if (m_view->viewType() != 0)
        rect.moveTopRight(topRight);
    else
        rect.moveCenter(centre);
    move(rect.topLeft());
    if (shown)
        m_spinner->start();
}
