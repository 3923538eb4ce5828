#include "loadingwaitingwidget.h"

#include <QQuickWidget>
#include <QUrl>

namespace
{

void makeTransparent(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, Qt::transparent);
    widget->setPalette(palette);
}

} // namespace

LoadingWaitingWidget::LoadingWaitingWidget(QWidget *parent) : QWidget(parent, Qt::FramelessWindowHint)
{
    makeTransparent(this);
    setAutoFillBackground(true);
}

LoadingWaitingWidget::~LoadingWaitingWidget()
{
    stop();
}

QQuickWidget *LoadingWaitingWidget::spinnerView() const
{
    return m_spinnerView;
}

void LoadingWaitingWidget::start()
{
    if (!m_spinnerView) {
        auto *view = new QQuickWidget(this);
        view->setMinimumSize(20, 20);
        view->setMaximumSize(70, 70);
        view->setAttribute(Qt::WA_TranslucentBackground);
        view->setStyleSheet(QStringLiteral("background:transparent;"));
        makeTransparent(view);
        view->setClearColor(Qt::transparent);
        view->setResizeMode(QQuickWidget::SizeRootObjectToView);
        view->setSource(QUrl(QStringLiteral("qrc:/qml/Loading.qml")));
        m_spinnerView = view;
    }
    layoutSpinner();
    m_started = 1;
}

void LoadingWaitingWidget::stop()
{
    if (m_spinnerView) {
        // The scene graph frees the nodes of a removed item at its next frame only: without
        // that frame the picture's texture would outlive the view.
        m_spinnerView->setSource(QUrl());
        m_spinnerView->grabFramebuffer();
    }
    delete m_spinnerView.data();
    m_started = 0;
}

void LoadingWaitingWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSpinner();
}

void LoadingWaitingWidget::layoutSpinner()
{
    if (!m_spinnerView)
        return;
    const int side = qMin(width(), height());
    m_spinnerView->resize(side, side);
    QRect square(0, 0, side, side);
    square.moveCenter(QPoint((width() - 1) / 2, (height() - 1) / 2));
    m_spinnerView->move(square.topLeft());
    m_spinnerView->show();
}
