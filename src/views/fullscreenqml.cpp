#include "fullscreenqml.h"

#include "customqdeclarativeview2.h"
#include "debuglog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QQmlContext>
#include <QScreen>
#include <QVBoxLayout>

namespace
{

void makeTransparent(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Window, Qt::transparent);
    widget->setPalette(palette);
}

} // namespace

FullScreenQML::FullScreenQML(QWidget *openedFrom)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    makeTransparent(this);
    setAutoFillBackground(true);

    QScreen *screen = openedFrom ? openedFrom->window()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->geometry());

    m_view = new CustomQDeclarativeView2(this);
    m_view->setAttribute(Qt::WA_TranslucentBackground);
    m_view->setStyleSheet(QStringLiteral("background:transparent;"));
    makeTransparent(m_view);
    m_view->setClearColor(Qt::transparent);
    m_view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    m_view->rootContext()->setContextProperty(QStringLiteral("controller"), this);
}

FullScreenQML::~FullScreenQML()
{
    releaseScene();
}

void FullScreenQML::releaseScene()
{
    if (!m_view || m_view->source().isEmpty())
        return;
    // The scene graph frees the nodes of removed items at its next frame only.
    m_view->setSource(QUrl());
    m_view->grabFramebuffer();
}

bool FullScreenQML::isMac() const
{
    return false;
}

void FullScreenQML::debug(const QString &text) const
{
    qCDebug(tarviskDiagnostics) << "FullScreenQML::debug ";
    qCDebug(tarviskDiagnostics) << text;
}

int FullScreenQML::controllerWidth() const
{
    return m_view ? m_view->width() : 0;
}

void FullScreenQML::closeWindow()
{
    // The QML may be calling from one of its own handlers: its scene ends with the window,
    // which deletes itself (and the view) once control is back in the event loop.
    close();
}

int FullScreenQML::controllerHeight() const
{
    return m_view ? m_view->height() : 0;
}

QString FullScreenQML::controllerTitle() const
{
    return windowTitle();
}

void FullScreenQML::paintEvent(QPaintEvent *)
{
    // What lies behind shows through, darkened.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(0.4 * 255)));
}

void FullScreenQML::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FullScreenQML::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
}
