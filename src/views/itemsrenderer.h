#ifndef ITEMSRENDERER_H
#define ITEMSRENDERER_H

#include "persistentmodelindexlist.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSize>

class AbstractWKWidget;
class ItemsManager;
class QImage;
class QPainter;
class QPixmap;
struct ThumbnailOptions;

// Paints what the record views put on and around their pictures: the white card with its loan
// band and gloss, the selection highlights, the eye and the labels of group items. It keeps no
// painting state; each painter gets the item in a properties record. drawItem runs in the
// image loader's worker too, so it touches only the painter and the values it is given.
class ItemsRenderer : public QObject
{
    Q_OBJECT

public:
    struct ItemsRendererProperties {
        AbstractWKWidget *view = nullptr;
        QPainter *painter = nullptr;
        QPersistentModelIndexList *groupIndexes = nullptr;
        QPersistentModelIndex *index = nullptr;
        QString cacheKey;
        QRectF rect;
        QRectF imageRect;
        int gridMargin = 0;
        int gridSpacing = 0;
        int gridValue = 0;
        QSize itemSize{-1, -1};
        double zoomLevel = 0;
        bool selected = false;
        bool isSingle = false;
        bool isGroup = false;
        bool selectedAgain = false;
        int selectionCount = 0;
        int groupChildrenCount = 0;
        bool showEye = false;
        QRectF eyeRect;
    };

    // A group item's count badge (kind 1: the font shrinks before the text is elided) or
    // title (kind 2: only elided).
    struct LabelProperties {
        ItemsRendererProperties item;
        int kind = 0;
        QRectF rect;
        QString text;
        QFont font;
        QColor textColor;
        QColor outlineColor;
        QColor topColor;
        QColor bottomColor;
        int alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        QPointF offset;
        double radiusX = 0;
        double radiusY = 0;
        double paddingX = 0;
        double paddingY = 0;
    };

    explicit ItemsRenderer(ItemsManager *manager);

    void drawOverlays(const ItemsRendererProperties &p) const;
    void drawSelection(const ItemsRendererProperties &p) const;
    void drawHighlight(const ItemsRendererProperties &p, const QColor &color) const;
    void drawThumbnail(const ItemsRendererProperties &p) const;
    void drawEye(const ItemsRendererProperties &p) const;
    // The card, the picture, the loan band and the gloss. Callers give an image or a pixmap;
    // in the image loader's worker only an image. The loan band follows the options' settled
    // loan state. With Qt::KeepAspectRatio the picture keeps its shape in the middle of the
    // card; otherwise it fills the card.
    static void drawItem(QPainter *painter, const QRect &rect, const QImage *image, const QPixmap *pixmap,
                         const ThumbnailOptions &options, Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio);
    // Reads the loan state of the options' single record from its panel's model into them
    // (GUI thread): no loan without a view, for a group, or without exactly one live record.
    static void settleLoanState(ThumbnailOptions &options);

    static QRect labelRect(int kind, const QRectF &area, double paddingX, double paddingY, const QString &text,
                           const QFont &font, Qt::Alignment alignment);
    static void drawLabel(const LabelProperties &label);
    void drawGroupTitle(const ItemsRendererProperties &p) const;
    void drawGroupCount(const ItemsRendererProperties &p) const;
    // Bold "Arial" of the labels, sized by the item's height.
    static QFont labelFont(double itemHeight);

private:
    static void drawLoanBand(QPainter *painter, const QRect &rect, const QRect &inner, bool late);
    static void fillLabel(LabelProperties &label, int kind, const QRect &rect, const QString &text, const QFont &font,
                          double paddingX);

    ItemsManager *m_manager;
};

#endif // ITEMSRENDERER_H
