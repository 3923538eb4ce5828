#ifndef GENERALUTIL_H
#define GENERALUTIL_H

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QMap>
#include <QRegExp>
#include <QString>
#include <QStringList>

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMargins>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

class QKeyEvent;
class QPainter;
class QWidget;

// Stateless helpers used program-wide. Split by concern:
//   generalutil.cpp         text, number and colour functions
//   generalutil_image.cpp   image tinting and painting functions
//   generalutil_window.cpp  window geometry and key functions
class GeneralUtil
{
public:
    GeneralUtil() = delete;

    // --- Text, number and colour functions (generalutil.cpp) ---

    // Texts decoded twice (UTF-8 bytes read as Latin-1) are mended by the repair,
    // which callers apply only when the test says so.
    static QString repairUtf8(const QString &text);
    static QString utf8AsLatin1(const QString &text);
    static bool looksDoubleEncoded(const QString &text);

    // Cuts (does not round) to the given decimals; never more than eleven, and never
    // more than a double holds, so large amounts keep their cents.
    static QString formatDecimal(double value, int decimals, const QLocale &locale);
    // Reads "1 234,56", "1,234.56", "1'234.5"...; false on a repeated separator or a
    // failed conversion (destination 0 then), or without a destination.
    static bool toDouble(const QString &text, double *destination);

    // Short base-36 identifier of the time; not unique within a millisecond.
    static QString timeStampId();
    static QString timeStampId(const QDateTime &at);

    // "rrggbb" or "rrggbbaa", lower case; a leading "#" is accepted when reading.
    static QColor colorFromString(const QString &text);
    static QString colorToString(const QColor &color, bool withAlpha);

    static QString removeAccents(const QString &text);
    static QString newUuid();
    static QString uniqueName(const QStringList &existing, const QString &base, const QString &extension);
    static QString uniqueNameWithSuffix(const QStringList &existing, const QString &base, const QString &suffix);
    static bool isValidEmail(const QString &text);

    // Keys are used as patterns, not escaped.
    static QString keysPattern(const QMap<QString, QString> &map);
    static QString replaceMatches(const QRegExp &pattern, const QMap<QString, QString> &map, const QString &text);
    static QString replaceKeys(const QMap<QString, QString> &map, const QString &text);
    static int compareText(const QString &a, const QString &b);

    // What a cell, a caption or a tool tip shows of a text: its first characters, then an
    // ellipsis when there is more (a surrogate pair stays whole). Laying a text out costs its
    // whole length, megabytes as well, however little of it shows.
    static QString shownPart(const QString &text, int characters);
    // Characters enough to fill the lines of that width in pixels (a glyph takes half a pixel
    // at least), and never fewer than a long line holds: the bound to give shownPart().
    static int shownCharacters(int width, int lines = 1);

    // --- Image tinting and painting functions (generalutil_image.cpp) ---
    // Functions on QImage may run in any thread; those taking a pixmap, a widget or
    // asking the application style run in the GUI thread.

    // Multiplies alpha (and the premultiplied colour) by the opacity, clamped to 0..1.
    static bool setImageOpacity(QImage &image, double opacity);
    static void toGrayscale(QImage &image);
    static void makeDisabledImage(QImage &image);
    static void makeDisabledPixmap(QPixmap &pixmap);
    // White parts take the colour, black parts stay black; alpha is kept.
    static void tintImageByGray(QImage &image, const QColor &color);
    static void lightenImage(QImage &image, int factor);
    static QImage imageOnColor(const QImage &image, const QColor &color, double opacity);
    // Draws folder + overlayName over folder + baseName and saves folder + outputName as PNG.
    static bool composeImageFiles(const QString &folder, const QString &baseName, const QString &overlayName,
                                  const QString &outputName);
    // The fractions of the width and height that stay straight: 1 no rounding, 0 an ellipse.
    static QPainterPath roundedPathByFractions(const QRectF &rect, double straightX, double straightY);
    static QPainterPath roundedRectPath(const QRectF &rect, int radius);
    static void drawRoundedRect(QPainter *painter, const QRect &rect, int radius);
    static void drawRoundedRectByFractions(QPainter *painter, const QRect &rect, double straightX, double straightY);
    static void drawEllipsePath(QPainter *painter, const QRect &rect);
    static void drawInsetRect(QPainter *painter, const QRect &rect, const QColor &color, int penWidth);
    static QRect shadowRect(const QRect &rect, const QImage &source, QImage &target, int angle);
    static void setWidgetFont(QWidget *widget, int pixelSize, bool bold);
    static double pixelsToPoints(double value);
    static bool isPointSizeOfPixels(double pixels, double points);
    static QFont fontInPoints(const QFont &font);
    static QIcon standardIcon(int kind);
    static int grayLevel(QRgb rgb);
    // Fits size into target keeping its proportions; false when they already matched.
    static bool fitSizeKeepingAspect(QSize &size, const QSize &target);
    // True when rect lies inside bounds; otherwise adds to offset the shift that brings it in.
    static bool keepInside(const QRect &bounds, const QRect &rect, QPoint &offset);
    static bool keepInside(const QRectF &bounds, const QRectF &rect, QPointF &offset);
    // Where y = slope * x + intercept crosses the border of (0, 0)-(width, height).
    static void lineRectIntersections(double slope, double intercept, double width, double height, QPointF &first,
                                      QPointF &second);

    // --- Window geometry and key functions (generalutil_window.cpp) ---
    // GUI thread only. A saved geometry pairs the frame position with the client size.

    static QMargins frameMargins(const QWidget *window);
    static void centerOnScreen(QWidget *window, QWidget *reference);
    static void fitToScreen(QWidget *window, const QSize &size);
    // screen is an index into QGuiApplication::screens(); -1 or an unknown index means the primary screen.
    static void restoreWindowGeometry(QWidget *window, const QRect &saved, const QRect &fallback, int screen = -1);
    static QRect windowGeometryToSave(const QWidget *window);
    // The geometry saved for a maximized window: (-1, -1) sized -1 x -1.
    static QRect maximizedMarker();
    static void adjustShadowMargins(QWidget *widget, bool *shadowOn, bool enable, int shadow);
    static void freezeSize(QWidget *widget);
    static bool isCtrlD(const QKeyEvent *event);
    static bool isDeleteKey(const QKeyEvent *event);
};

#endif // GENERALUTIL_H
