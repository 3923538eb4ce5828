#include "generalutil.h"

#include "effectfilter.h"
#include "systemutil.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QStyle>
#include <QWidget>
#include <QtMath>

#include <cmath>

namespace
{

// Grey level of the grey conversion and the tint: weights 11, 16 and 5 out of 32.
inline int weightedGray(QRgb rgb)
{
    return (11 * qRed(rgb) + 16 * qGreen(rgb) + 5 * qBlue(rgb)) >> 5;
}

// The per-pixel colour functions read plain (not premultiplied) colours.
void toStraightWords(QImage &image)
{
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

bool isWordFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Replaces the colour of every pixel, keeping its alpha.
template <typename Recolour> void recolourKeepingAlpha(QImage &image, Recolour recolour)
{
    if (image.isNull())
        return;
    toStraightWords(image);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = (recolour(line[x]) & 0x00ffffffu) | (line[x] & 0xff000000u);
    }
}

} // namespace

bool GeneralUtil::setImageOpacity(QImage &image, double opacity)
{
    return EffectFilter::setOpacity(image, opacity);
}

void GeneralUtil::toGrayscale(QImage &image)
{
    if (image.isNull())
        return;
    if (image.depth() <= 8) {
        // Grey and alpha formats have no colour table and nothing to convert.
        if (image.colorCount() == 0)
            return;
        QVector<QRgb> table = image.colorTable();
        for (QRgb &entry : table) {
            if (qAlpha(entry) == 0)
                continue;
            const QRgb colour = (entry & 0x00ffffffu) == 0 ? QColor(Qt::darkGray).rgb() : entry;
            const int g = weightedGray(colour);
            entry = qRgba(g, g, g, 255);
        }
        image.setColorTable(table);
        return;
    }
    // Other layouts (16 or 24 bits, other byte orders) would be misread as words.
    if (!isWordFormat(image.format()))
        toStraightWords(image);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int g = weightedGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
}

void GeneralUtil::makeDisabledImage(QImage &image)
{
    toGrayscale(image);
    setImageOpacity(image, 0.5);
}

void GeneralUtil::makeDisabledPixmap(QPixmap &pixmap)
{
    QImage image = pixmap.toImage();
    makeDisabledImage(image);
    pixmap = QPixmap::fromImage(image);
}

void GeneralUtil::tintImageByGray(QImage &image, const QColor &color)
{
    const int red = color.red(), green = color.green(), blue = color.blue();
    recolourKeepingAlpha(image, [=](QRgb rgb) {
        const int g = weightedGray(rgb);
        return qRgb(red * g / 255, green * g / 255, blue * g / 255);
    });
}

void GeneralUtil::lightenImage(QImage &image, int factor)
{
    if (factor <= 0)
        return;
    recolourKeepingAlpha(image, [=](QRgb rgb) { return QColor(rgb).lighter(factor).rgb(); });
}

QImage GeneralUtil::imageOnColor(const QImage &image, const QColor &color, double opacity)
{
    const QColor background = color.isValid() ? color : QColor(0, 0, 0, 0);
    if (opacity <= 0 || opacity > 1)
        return QImage();
    QImage result(image.isNull() ? QSize(20, 20) : image.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(background);
    if (!image.isNull()) {
        QPainter painter(&result);
        painter.drawImage(0, 0, image);
    }
    setImageOpacity(result, opacity);
    return result;
}

bool GeneralUtil::composeImageFiles(const QString &folder, const QString &baseName, const QString &overlayName,
                                    const QString &outputName)
{
    const QImage overlay = SystemUtil::readImage(folder + overlayName);
    if (overlay.isNull())
        return false;
    QImage base = SystemUtil::readImage(folder + baseName);
    if (base.isNull())
        return false;
    if (base.format() != QImage::Format_ARGB32_Premultiplied)
        base = base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter(&base).drawImage(0, 0, overlay);
    // A failed write must leave an existing output file as it was. Unbuffered, because a
    // buffered QSaveFile can commit a short write and report success.
    QSaveFile file(folder + outputName);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && base.save(&file, "PNG") && file.commit();
}

QPainterPath GeneralUtil::roundedPathByFractions(const QRectF &rect, double straightX, double straightY)
{
    QPainterPath path;
    if (straightX == 1.0 && straightY == 1.0) {
        path.addRect(rect);
        return path;
    }
    const int w = int(rect.width()), h = int(rect.height());
    const int x = int(rect.left()), y = int(rect.top());
    const int sx = int(w * straightX * 0.5), sy = int(h * straightY * 0.5);
    const int rl = (w - 2 * sx) / 2;
    const int right = 2 * sx + rl;
    const int rr = w - right;
    const int rt = (h - 2 * sy) / 2;
    const int bottom = 2 * sy + rt;
    const int rb = h - bottom;
    path.moveTo(x + rl, y);
    path.arcTo(x + right - rr, y, 2 * rr, 2 * rt, 90, -90);
    path.arcTo(x + right - rr, y + bottom - rb, 2 * rr, 2 * rb, 0, -90);
    path.arcTo(x, y + bottom - rb, 2 * rl, 2 * rb, -90, -90);
    path.arcTo(x, y, 2 * rl, 2 * rt, -180, -90);
    return path;
}

QPainterPath GeneralUtil::roundedRectPath(const QRectF &rect, int radius)
{
    const double w = rect.width(), h = rect.height();
    // An empty rectangle has no proportions to round by.
    if (w <= 0 || h <= 0)
        return roundedPathByFractions(rect, 1, 1);
    const double d = qMin(2.0 * radius, qMin(w, h));
    return roundedPathByFractions(rect, (w - d) / w, (h - d) / h);
}

void GeneralUtil::drawRoundedRect(QPainter *painter, const QRect &rect, int radius)
{
    painter->drawPath(roundedRectPath(QRectF(rect.left(), rect.top(), rect.width(), rect.height()), radius));
}

void GeneralUtil::drawRoundedRectByFractions(QPainter *painter, const QRect &rect, double straightX, double straightY)
{
    painter->drawPath(
        roundedPathByFractions(QRectF(rect.left(), rect.top(), rect.width(), rect.height()), straightX, straightY));
}

void GeneralUtil::drawEllipsePath(QPainter *painter, const QRect &rect)
{
    drawRoundedRectByFractions(painter, rect, 0, 0);
}

void GeneralUtil::drawInsetRect(QPainter *painter, const QRect &rect, const QColor &color, int penWidth)
{
    const QPen oldPen = painter->pen();
    painter->setPen(QPen(QBrush(color), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    const int inner = penWidth / 2;
    const int outer = penWidth - inner;
    painter->drawRect(rect.adjusted(inner, inner, -outer, -outer));
    painter->setPen(oldPen);
}

QRect GeneralUtil::shadowRect(const QRect &rect, const QImage &source, QImage &target, int angle)
{
    target = source;
    const double a = (45 - angle) * 2 * M_PI / 360;
    const int dx = int(3 * std::cos(a));
    const int dy = int(3 * std::sin(a));
    return rect.adjusted(-6, -6, 6, 6).translated(dx, dy);
}

void GeneralUtil::setWidgetFont(QWidget *widget, int pixelSize, bool bold)
{
    if (!widget)
        return;
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    if (bold)
        font.setWeight(QFont::Bold);
    widget->setFont(font);
}

double GeneralUtil::pixelsToPoints(double value)
{
    return 3 * value * 0.25;
}

bool GeneralUtil::isPointSizeOfPixels(double pixels, double points)
{
    return points == pixelsToPoints(pixels);
}

QFont GeneralUtil::fontInPoints(const QFont &font)
{
    QFont result = font;
    // A font sized in pixels has no point size to convert.
    if (font.pointSizeF() > 0)
        result.setPointSizeF(pixelsToPoints(font.pointSizeF()));
    return result;
}

QIcon GeneralUtil::standardIcon(int kind)
{
    static const char *const files[] = {
        ":/images/standard_icon_delete.png",      ":/images/standard_icon_rename.png",
        ":/images/standard_icon_reload.png",      ":/images/standard_icon_textleft.png",
        ":/images/standard_icon_textcenter.png",  ":/images/standard_icon_textright.png",
        ":/images/standard_icon_textjustify.png",
    };
    if (kind >= 0 && kind < int(sizeof(files) / sizeof(files[0]))) {
        const QString file = QString::fromLatin1(files[kind]);
        // The images are optional resources: without them the icon stays null.
        return QFile::exists(file) ? QIcon(file) : QIcon();
    }
    if (kind == 7 && qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QIcon(QApplication::style()->standardPixmap(QStyle::SP_FileDialogNewFolder));
    return QIcon();
}

int GeneralUtil::grayLevel(QRgb rgb)
{
    return int(0.587 * qGreen(rgb) + 0.299 * qRed(rgb) + 0.114 * qBlue(rgb));
}

bool GeneralUtil::fitSizeKeepingAspect(QSize &size, const QSize &target)
{
    const qint64 w = size.width(), h = size.height();
    const qint64 tw = target.width(), th = target.height();
    if (w * th == h * tw) {
        size = target;
        return false;
    }
    // Without a width or height there are no proportions to keep.
    if (tw == 0 || th == 0 || w <= 0 || h <= 0) {
        size = target;
        return true;
    }
    const int nw = int(th * (double(w) / double(h)));
    const int nh = int(tw * (double(h) / double(w)));
    if (nw == tw || nh == th) {
        size = target;
        return true;
    }
    if (h * tw > w * th)
        size = QSize(qMax(nw, 1), int(th));
    else
        size = QSize(int(tw), qMax(nh, 1));
    return true;
}

bool GeneralUtil::keepInside(const QRect &bounds, const QRect &rect, QPoint &offset)
{
    if (bounds.contains(rect))
        return true;
    int dx = qMax(bounds.left() - rect.left(), 0);
    if (dx == 0)
        dx = -qMax(rect.right() - bounds.right(), 0);
    int dy = qMax(bounds.top() - rect.top(), 0);
    if (dy == 0)
        dy = -qMax(rect.bottom() - bounds.bottom(), 0);
    offset += QPoint(dx, dy);
    return false;
}

bool GeneralUtil::keepInside(const QRectF &bounds, const QRectF &rect, QPointF &offset)
{
    if (bounds.contains(rect))
        return true;
    double dx = qMax(bounds.left() - rect.left(), 0.0);
    if (dx == 0)
        dx = -qMax((rect.left() + rect.width()) - (bounds.left() + bounds.width()), 0.0);
    double dy = qMax(bounds.top() - rect.top(), 0.0);
    if (dy == 0)
        dy = -qMax((rect.top() + rect.height()) - (bounds.top() + bounds.height()), 0.0);
    offset += QPointF(dx, dy);
    return false;
}

void GeneralUtil::lineRectIntersections(double slope, double intercept, double width, double height, QPointF &first,
                                        QPointF &second)
{
    const double a = slope, b = intercept, w = width, h = height;
    if (!std::isfinite(a))
        return; // a vertical line has no intercept to place it
    if (a == 0) {
        first = QPointF(0, b);
        second = QPointF(w, b);
        return;
    }
    auto between = [](double v, double high) { return v >= 0 && v <= high; };
    const QPointF left(0, b), top(-b / a, 0), right(w, a * w + b), bottom((h - b) / a, h);

    if (between(left.y(), h))
        first = left;
    else if (between(top.x(), w))
        first = top;
    else if (between(right.y(), h))
        first = right;
    else
        first = bottom;

    if (right.y() != first.y() && between(right.y(), h))
        second = right;
    else if (bottom.x() != first.x() && between(bottom.x(), w))
        second = bottom;
    else if (left.y() != first.y() && between(left.y(), h))
        second = left;
    else
        second = top;
}
