#include "colorsampler.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QToolTip>

QColor ColorSampler::colorAt(const QPoint &globalPosition)
{
    QScreen *screen = QGuiApplication::screenAt(globalPosition);
    if (!screen)
        return QColor();
    const QPoint local = globalPosition - screen->geometry().topLeft();
    const QPixmap sample = screen->grabWindow(0, local.x(), local.y(), 1, 1);
    if (sample.isNull())
        return QColor();
    QColor colour = sample.toImage().pixelColor(0, 0);
    colour.setAlpha(255);
    return colour;
}

QString ColorSampler::sampleTipText(const QColor &color, const QPoint &globalPosition, const QString &caption)
{
    QString boldCaption = caption;
    boldCaption.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
    return QStringLiteral("<span style=\"background-color:%1;\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</span>&nbsp;"
                          "<span><b>%2</b><br>%1 (x:%3 y:%4)</span>")
        .arg(color.name(), boldCaption)
        .arg(globalPosition.x())
        .arg(globalPosition.y());
}

void ColorSampler::showSampleTip(const QPoint &globalPosition, const QColor &color, const QString &caption,
                                 QWidget *widget)
{
    QToolTip::showText(globalPosition, sampleTipText(color, globalPosition, caption), widget);
}
