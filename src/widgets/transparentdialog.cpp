/*
 * Shows a picture as a frameless window, paints its shadow and moves the window with the mouse.
 * Both constructors go through setUp(), which decides once whether the desktop can show
 * transparency. The shadow comes with the first show event; from then on the picture sits inside a
 * margin, and setPixmap() sizes the dialog to the shadow frame instead of the bare picture. A drag
 * lives in m_dragOrigin from press to release.
 */
#include "transparentdialog.h"

#include "draggablewidget.h"
#include "effectfilter.h"
#include "generalutil.h"
#include "systemutil.h"
#include "windowcompositing.h"
#include "windowpositionsync.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QtDebug>

namespace
{
// Marks that no drag is under way; a press inside the dialog has no negative coordinates.
const QPoint noDrag(-1, -1);
}

TransparentDialog::TransparentDialog(QWidget *parent) : QDialog(parent)
{
    setUp();
}

TransparentDialog::TransparentDialog(const QPixmap &pixmap, QWidget *parent) : QDialog(parent)
{
    setUp();
    if (!pixmap.isNull())
        setPixmap(pixmap);
}

void TransparentDialog::setUp()
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    WindowPositionSync::track(this);
    // Without a compositing window manager the transparent parts show black: the dialog is
    // then opaque and casts no shadow.
    m_translucent = WindowCompositing::isAvailable();
    if (m_translucent)
        setAttribute(Qt::WA_TranslucentBackground);
}

void TransparentDialog::setPixmap(const QPixmap &pixmap)
{
    // Equal keys mean the same shared pixel data, so setting the current picture again does
    // nothing. The same holds for a null picture on a dialog that has none yet.
    if (pixmap.cacheKey() == m_background.cacheKey())
        return;
    // A resize must never let the quit-on-last-window rule end the program.
    const bool quitOnLast = QApplication::quitOnLastWindowClosed();
    const bool quitOnClose = testAttribute(Qt::WA_QuitOnClose);
    QApplication::setQuitOnLastWindowClosed(false);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Set before the resize, because shadowFrame() builds the frame, and so its size, from
    // m_background.
    m_background = pixmap;
    // A missing picture keeps the size: a window of no size could not be found again.
    if (!pixmap.isNull())
        resize(m_shadow ? shadowFrame().size() : pixmap.size());
    QApplication::setQuitOnLastWindowClosed(quitOnLast);
    setAttribute(Qt::WA_QuitOnClose, quitOnClose);
}

void TransparentDialog::setPixmap(const QString &fileName)
{
    const QPixmap pixmap = QPixmap::fromImage(SystemUtil::readImage(fileName));
    if (pixmap.isNull())
        qWarning() << "void TransparentDialog::setPixmap(const QString&)"
                   << "Can't load pixmap" << fileName;
    setPixmap(pixmap);
}

int TransparentDialog::shadowWidth() const
{
    return m_shadow ? EffectFilter::defaultShadowSize() : 0;
}

QPixmap TransparentDialog::shadowFrame() const
{
    if (!m_shadow)
        return QPixmap();
    return EffectFilter::createShadowFrame(m_background, false, EffectFilter::defaultShadowSize(),
                                           EffectFilter::defaultShadowColor());
}

void TransparentDialog::setShadowEnabled(bool enabled)
{
    // Passes the address of m_shadow, the flag by which shadowWidth(), shadowFrame() and
    // paintEvent() go.
    GeneralUtil::adjustShadowMargins(this, &m_shadow, enabled, EffectFilter::defaultShadowSize());
}

void TransparentDialog::done(int result)
{
    QDialog::done(result);
}

void TransparentDialog::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
    m_dragOrigin = noDrag;
    // The left button must be the only one down: pressing a second button during a drag ends it,
    // as the origin has just been cleared.
    if (m_draggable && event->modifiers() == Qt::NoModifier && event->buttons() == Qt::LeftButton)
        m_dragOrigin = event->pos();
}

void TransparentDialog::mouseMoveEvent(QMouseEvent *event)
{
    QDialog::mouseMoveEvent(event);
    if (!m_draggable || m_dragOrigin == noDrag)
        return;
    // When the platform takes over the move, the origin is dropped so that later mouse moves do
    // not shift the window a second time.
    if (DraggableWidget::startPlatformMove(window())) {
        m_dragOrigin = noDrag;
        return;
    }
    // A press at (30, 20) and a cursor now at (530, 420) on the screen put the window at (500,
    // 400), so the grabbed point stays under the cursor.
    window()->move(event->globalPos() - m_dragOrigin);
}

void TransparentDialog::mouseReleaseEvent(QMouseEvent *event)
{
    QDialog::mouseReleaseEvent(event);
    m_dragOrigin = noDrag;
}

void TransparentDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // On an opaque window the transparent parts of the picture need a ground, so the window colour
    // goes down first.
    if (!m_translucent)
        painter.fillRect(rect(), palette().brush(QPalette::Window));
    if (!m_shadow) {
        painter.drawPixmap(0, 0, m_background);
        return;
    }
    // The frame is built anew from the picture at each paint. The picture then goes over it, moved
    // right and down by the shadow size.
    painter.drawPixmap(0, 0, shadowFrame());
    painter.drawPixmap(EffectFilter::defaultShadowSize(), EffectFilter::defaultShadowSize(), m_background);
}

void TransparentDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Later shows leave the shadow alone: the dialog does not grow again, and a shadow switched
    // off after the first show stays off.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (m_translucent)
        setShadowEnabled(true);
}
