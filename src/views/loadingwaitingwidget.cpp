#include "loadingwaitingwidget.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QUrl>

namespace
{

void makeBackgroundTransparent(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, Qt::transparent);
    widget->setPalette(palette);
}

// One engine for every spinner: each view with its own would load and compile QtQuick anew.
QQmlEngine *spinnerEngine()
{
    static QPointer<QQmlEngine> engine;
    if (!engine)
        engine = new QQmlEngine(QCoreApplication::instance());
    return engine;
}

} // namespace

LoadingWaitingWidget::LoadingWaitingWidget(QWidget *parent) : QWidget(parent, Qt::FramelessWindowHint)
{
    makeBackgroundTransparent(this);
    setAutoFillBackground(true);
}

LoadingWaitingWidget::~LoadingWaitingWidget()
{
    if (m_spinnerView) {
        // The scene graph frees the nodes of a removed item at its next frame only: without
        // that frame the picture's texture would outlive the view.
        m_spinnerView->setSource(QUrl());
        m_spinnerView->grabFramebuffer();
    }
    delete m_spinnerView.data();
}

QQuickWidget *LoadingWaitingWidget::spinnerView() const
{
    return m_spinnerView;
}

void LoadingWaitingWidget::start()
{
    m_started = 1;
    // Off screen the view would only cost its engine: it is built once the spinner shows.
    if (isVisible())
        buildSpinner();
    layoutSpinner();
}

void LoadingWaitingWidget::stop()
{
    m_started = 0;
    if (m_spinnerView) {
        setTurning(false);
        m_spinnerView->hide();
    }
}

void LoadingWaitingWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started && !m_spinnerView) {
        buildSpinner();
        layoutSpinner();
    }
}

void LoadingWaitingWidget::buildSpinner()
{
    if (m_spinnerView)
        return;
    auto *view = new QQuickWidget(spinnerEngine(), this);
    view->setMinimumSize(20, 20);
    view->setMaximumSize(70, 70);
    view->setAttribute(Qt::WA_TranslucentBackground);
    view->setStyleSheet(QStringLiteral("background:transparent;"));
    makeBackgroundTransparent(view);
    view->setClearColor(Qt::transparent);
    view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/qml/Loading.qml")));
    m_spinnerView = view;
}

// A stopped spinner keeps its view but no timer; each start turns from the first step.
void LoadingWaitingWidget::setTurning(bool turning)
{
    if (QQuickItem *root = m_spinnerView ? m_spinnerView->rootObject() : nullptr)
        root->setProperty("turning", turning);
}

void LoadingWaitingWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSpinner();
}

void LoadingWaitingWidget::layoutSpinner()
{
    if (!m_spinnerView || !m_started)
        return;
    const int side = qMin(width(), height());
    m_spinnerView->resize(side, side);
    QRect square(0, 0, side, side);
    square.moveCenter(QPoint((width() - 1) / 2, (height() - 1) / 2));
    m_spinnerView->move(square.topLeft());
    setTurning(true);
    m_spinnerView->show();
}
