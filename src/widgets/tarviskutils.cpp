/*
 * Draws shared panel decoration and supplies the matching colour and font. Both rounded frames
 * differ only in the rectangle they hand to drawRounded(), which leaves the painter as it found
 * it. The check for a development tree stands apart and compares folders on disk.
 */
#include "tarviskutils.h"

#include "widgetpixmaps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace
{

void drawRounded(QPainter *painter, const QRectF &rect, const QPen &pen, const QBrush &brush, int radius)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->drawRoundedRect(rect, radius, radius, Qt::AbsoluteSize);
    painter->restore();
}

} // namespace

void TarviskUtils::drawRoundedFrameAround(QPainter *painter, QWidget *widget, const QPen &pen, const QBrush &brush,
                                          int margin)
{
    const QRect g = widget->geometry();
    // A child of 100 x 40 at (20, 30) with margin 11 gets a frame of 102 x 62 at (19, 19).
    drawRounded(painter, QRectF(g.x() - 1, g.y() - margin, g.width() + 2, g.height() + 2 * margin), pen, brush, margin);
}

void TarviskUtils::drawRoundedFrame(QPainter *painter, QWidget *widget, const QPen &pen, const QBrush &brush,
                                    int radius)
{
    drawRounded(painter, QRectF(1, 1, widget->width() - 2, widget->height() - 2), pen, brush, radius);
}

void TarviskUtils::drawTopHeadBand(QPainter *painter, QWidget *widget)
{
    const QPixmap band = WidgetPixmaps::cached(QStringLiteral(":/filters/background1.png"),
                                               "static void TarviskUtils::drawTopHeadBand(QPainter*, QWidget*)");
    // A widget 60 high and a band 41 high give 29 - 20 = 9. A band taller than the widget starts
    // at a negative top and is cut off evenly.
    const int top = (widget->height() - 1) / 2 - (band.height() - 1) / 2;
    if (!band.isNull())
        painter->drawTiledPixmap(QRectF(0, top, widget->width(), band.height()), band, QPointF(0, 0));
}

QColor TarviskUtils::panelBackgroundColor()
{
    return QColor(QStringLiteral("#f0f2f9"));
}

QFont TarviskUtils::font(int size)
{
    QFont font(QStringLiteral("Arial"));
    // Rounded up: size 12 gives 16.2 and so 17 pixels.
    font.setPixelSize(int(std::ceil(size * 1.35)));
    return font;
}

bool isDevelopmentTree()
{
    const QString here = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    const QString built = QFileInfo(QStringLiteral(TARVISK_BUILD_BIN_DIR)).canonicalFilePath();
    // canonicalFilePath() is empty for a missing folder, so without the first test two missing
    // folders would count as equal.
    return !here.isEmpty() && here == built &&
           QFileInfo::exists(QStringLiteral(TARVISK_SOURCE_DIR) + QStringLiteral("/CMakeLists.txt"));
}
