#include "colorcontrolpicker.h"

#include "bwlocalization.h"
#include "debuglog.h"
#include "dialogseam.h"

#include <QColorDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QtDebug>

ColorControlPicker::ColorControlPicker(QWidget *parent, const QColor &color, bool alpha, const char *name)
    : QToolButton(parent)
{
    setObjectName(name ? QString::fromLatin1(name) : QString());
    m_dialogAlpha = alpha;
    connect(this, &QToolButton::clicked, this, &ColorControlPicker::onChooseColor);
    m_motif.load(QStringLiteral(":/color_picker/img_transparent_motif.png"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(BwLocalization::translate("QColorDialog", "Select color"));
    setHasAlphaChoice(true);
    setAcceptDrops(true);
    setColor(color);
}

// No colour counts as opaque: otherwise a picker that never went through the dialog keeps
// 0 %, and a colour dropped on it with keep alpha on arrives fully transparent.
int ColorControlPicker::percentOf(const QColor &color)
{
    return color.isValid() ? qRound(color.alphaF() * 100) : 100;
}

void ColorControlPicker::setHasAlphaChoice(bool on)
{
    m_keepAlpha = on;
    m_dialogAlpha = on;
    m_opacity = m_noColor ? 100 : percentOf(m_color);
}

void ColorControlPicker::applyColor(const QColor &color)
{
    m_noColor = !color.isValid();
    m_color = m_noColor ? QColor(0, 0, 0, 0) : color;
    update();
}

void ColorControlPicker::setColor(const QColor &color)
{
    applyColor(color);
    m_opacity = percentOf(color);
}

void ColorControlPicker::setColorAlpha(int alpha)
{
    m_color.setAlpha(alpha);
    update();
}

void ColorControlPicker::onChooseColor()
{
    const QColor chosen = DialogSeam::getColor(this, m_color, QString(), m_dialogAlpha);
    if (!chosen.isValid())
        return;
    m_opacity = chosen.alpha() * 100 / 255;
    onColorChanged(chosen);
}

void ColorControlPicker::onColorDialogSelected()
{
    if (auto *dialog = qobject_cast<QColorDialog *>(sender()))
        qCDebug(tarviskDiagnostics) << "col=" << dialog->currentColor();
}

void ColorControlPicker::onColorChanged(const QColor &color)
{
    QColor result = color;
    if (m_keepAlpha && result.isValid())
        result.setAlpha(m_opacity * 255 / 100);
    applyColor(result);
    emit colorChanged(result);
}

void ColorControlPicker::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (!isEnabled())
        return;
    QPainter painter(this);
    const QRect swatch(3, 3, width() - 7, height() - 7);
    painter.drawTiledPixmap(swatch, m_motif);
    painter.fillRect(swatch, m_color);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    if (m_noColor)
        painter.drawLine(swatch.topLeft(), swatch.bottomRight());
    painter.drawRect(swatch);
}

void ColorControlPicker::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasColor())
        event->acceptProposedAction();
}

void ColorControlPicker::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasColor())
        return;
    QColor dropped = qvariant_cast<QColor>(event->mimeData()->colorData());
    if (!m_keepAlpha && dropped.isValid())
        dropped.setAlpha(255);
    onColorChanged(dropped);
    event->acceptProposedAction();
}
