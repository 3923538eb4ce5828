/*
 * Paints the items of a panel's views: the card with its cover, loan band and gloss, the highlight
 * of selected items, the eye, and the count and title of groups. drawThumbnail looks up the
 * picture and, for a record, settles the loan state from the model before drawItem paints the
 * card. drawItem needs nothing but its arguments, so the image loader uses it too. A label takes
 * three steps: labelRect measures the box, fillLabel sets the look, and drawLabel fits the text
 * and paints it.
 */
#include "itemsrenderer.h"

#include "abstractwkwidget.h"
#include "categorysortingdata.h"
#include "dbrequestinfo.h"
#include "generalutil.h"
#include "masklayoutloanitemdata.h"
#include "sqlmodel.h"
#include "thumbnailoptions.h"
#include "thumbnailpixmapcache.h"
#include "viewpanelcontext.h"
#include "viewselectioninterface.h"
#include "viewsplitterdisplaydata.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QRadialGradient>
#include <QTextOption>
#include <QtDebug>

namespace
{

// Loaded once, in whichever thread paints first; QImage may be read from any thread.
const QImage &loanIcon(bool late)
{
    static const QImage onTime(QStringLiteral(":/views/puce-pret.png"));
    static const QImage lateIcon(QStringLiteral(":/views/puce-pret_out.png"));
    return late ? lateIcon : onTime;
}

QColor withAlpha(const QColor &color, double alpha)
{
    QColor c = color;
    c.setAlphaF(alpha);
    return c;
}

} // namespace

// The manager makes the renderer its child: the renderer does not know the manager's class.
ItemsRenderer::ItemsRenderer(ItemsManager *manager) : m_manager(manager) {}

// A missing view counts as type -1, and type 2 gets no overlays. A record can show just the eye; a
// group also shows its count and, in type 1, its title. The eye is painted last, so it lies on
// top.
void ItemsRenderer::drawOverlays(const ItemsRendererProperties &p) const
{
    const int type = p.view ? p.view->viewType() : -1;
    if (type == 2)
        return;
    if (!p.groupIndexes) {
        if (p.showEye)
            drawEye(p);
        return;
    }
    if (type == 1)
        drawGroupTitle(p);
    drawGroupCount(p);
    if (p.showEye)
        drawEye(p);
}

void ItemsRenderer::drawSelection(const ItemsRendererProperties &p) const
{
    QColor color(QStringLiteral("#21447e"));
    if (p.selected)
        drawHighlight(p, color);
    // Without a collection or a current view, active stays null and the faint mark below may still
    // be drawn.
    ViewSelectionInterface *collection = ViewSelectionInterface::of(p.view ? p.view->collectionWidget() : nullptr);
    AbstractWKWidget *active = collection ? collection->currentView() : nullptr;
    // The faint mark shows the records of the groups selected in another, grouped view.
    if (active && !(active->groupedItemsManager() && active != p.view))
        return;
    // A group is judged by its first record; an item with neither an index nor a group has nothing
    // to mark.
    QPersistentModelIndex record;
    if (p.index)
        record = *p.index;
    else if (p.groupIndexes && !p.groupIndexes->isEmpty())
        record = p.groupIndexes->first();
    else
        return;
    // An item that is itself selected already has the full highlight, so the faint one is not laid
    // over it.
    if (record.data(Qt::UserRole + 2).toBool() && !p.selected) {
        color.setAlphaF(color.alphaF() * 0.45);
        drawHighlight(p, color);
    }
}

void ItemsRenderer::drawHighlight(const ItemsRendererProperties &p, const QColor &color) const
{
    QPainter *painter = p.painter;
    // Just the render hints are put back at the end; the pen and the gradient brush stay set for
    // whatever is painted next.
    painter->setPen(Qt::NoPen);
    const QRectF r(p.rect.x() + 1, p.rect.y() + 1, p.rect.width(), p.rect.height());
    QLinearGradient gradient(r.right(), r.top(), r.right(), r.bottom());
    gradient.setColorAt(0, color);
    // withAlpha replaces the opacity instead of multiplying it, so both marks end at 0.3: the full
    // one runs from 1 down to 0.3, the faint one from 0.45.
    gradient.setColorAt(1, withAlpha(color, 0.3));
    const QPainter::RenderHints hints = painter->renderHints();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(gradient);
    painter->drawRoundedRect(r, 6, 6, Qt::AbsoluteSize);
    painter->setRenderHints(hints);
}

void ItemsRenderer::drawThumbnail(const ItemsRendererProperties &p) const
{
    QPainter *painter = p.painter;
    ThumbnailPixmapCache *cache = ThumbnailPixmapCache::instance(20480);
    QPixmap pixmap;
    const bool cached = cache->find(p.cacheKey, pixmap);
    ThumbnailOptions options;
    // A group's picture comes already composed and is painted without a card, so the loan state is
    // looked up for single records only.
    if (!p.isGroup) {
        options.viewContext = p.view ? p.view->viewWidgetContext() : nullptr;
        if (p.index)
            options.indexes << *p.index;
        settleLoanState(options);
    }
    const QPoint centre = p.rect.center().toPoint();
    // A cached group picture is drawn at its own size around the item's centre, without scaling.
    if (cached && p.isGroup) {
        QRect target(QPoint(0, 0), QSize(pixmap.width() - 1, pixmap.height() - 1));
        target.moveCenter(centre);
        painter->drawPixmap(target.topLeft(), pixmap);
        return;
    }
    // A record's card is the picture area whatever it holds, so that the tiles line up: its
    // cover, or the default picture while there is none, keeps its shape inside.
    QRect target = QRectF(p.imageRect.x(), p.imageRect.y(), p.imageRect.width() - 1, p.imageRect.height() - 1).toRect();
    // The size comes from imageRect but the centre from the whole item rectangle.
    target.moveCenter(centre);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (cached) {
        drawItem(painter, target, nullptr, &pixmap, options, Qt::KeepAspectRatio);
        return;
    }
    // Nothing is cached under this key yet, so the view's default picture fills in. Without a view
    // the image is null and a record shows an empty card.
    const QImage image = p.view ? p.view->resizedImage(QStringLiteral("default"), target.size()) : QImage();
    if (p.isGroup)
        painter->drawImage(target.topLeft(), image);
    else
        drawItem(painter, target, &image, nullptr, options, Qt::KeepAspectRatio);
}

void ItemsRenderer::drawEye(const ItemsRendererProperties &p) const
{
    QPainter *painter = p.painter;
    painter->save();
    const QString key = QStringLiteral(":/views/eye.png");
    QPixmap eye;
    // The pixmap is loaded from the resource once and then shared through Qt's pixmap cache; if
    // the cache has evicted it, it is loaded again.
    if (!QPixmapCache::find(key, &eye)) {
        if (!eye.load(key)) {
            qWarning() << "void ItemsRenderer::drawEye(const ItemsRenderer::ItemsRendererProperties&)"
                       << "Can't find eye pixmap";
            // This early way out must also undo the save above, or the painter's state stack would
            // stay unbalanced.
            painter->restore();
            return;
        }
        QPixmapCache::insert(key, eye);
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect target(qRound(p.eyeRect.x()), qRound(p.eyeRect.y()), qRound(p.eyeRect.width()),
                       qRound(p.eyeRect.height()));
    painter->drawPixmap(target, eye);
    painter->restore();
}

// The layers go from bottom to top: white ground, grey frame, picture, loan band, gloss. The order
// matters, since the gloss has to shine over both the picture and the band.
void ItemsRenderer::drawItem(QPainter *painter, const QRect &rect, const QImage *image, const QPixmap *pixmap,
                             const ThumbnailOptions &options, Qt::AspectRatioMode mode)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // Leaves one pixel on each side for the frame.
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    painter->fillRect(rect, Qt::white);
    painter->setPen(QPen(Qt::gray, 1));
    painter->drawRect(rect);
    // Fits a picture into the inner area and centres it: with KeepAspectRatio, a 200 x 100 picture
    // in an inner area of 98 x 98 becomes 98 x 49. An empty size has no shape to keep and gets the
    // whole area.
    const auto place = [&inner, mode](const QSize &size) {
        if (mode == Qt::IgnoreAspectRatio || size.isEmpty())
            return inner;
        QRect fitted(QPoint(0, 0), size.scaled(inner.size(), mode));
        fitted.moveCenter(inner.center());
        return fitted;
    };
    if (pixmap)
        painter->drawPixmap(place(pixmap->size()), *pixmap);
    if (image)
        painter->drawImage(place(image->size()), *image, QRect(0, 0, image->width(), image->height()));
    if (options.lent)
        drawLoanBand(painter, rect, inner, options.late);

    // The gloss: a soft light from above the top of the picture.
    const int h = inner.height();
    const QPointF centre(int((inner.left() + inner.right()) / 2.0), int(inner.top() - 0.3 * h));
    // With an inner height of 100 the centre lies 30 above the top edge and the radius is 70, so
    // the light fades out 40 below the edge.
    QRadialGradient gloss(centre, 0.7 * h);
    gloss.setColorAt(0, withAlpha(Qt::white, 0.6));
    gloss.setColorAt(0.5, withAlpha(Qt::white, 0.3));
    gloss.setColorAt(1, withAlpha(Qt::white, 0));
    painter->fillRect(inner, gloss);
}

void ItemsRenderer::drawLoanBand(QPainter *painter, const QRect &rect, const QRect &inner, bool late)
{
    const QColor colour(late ? QStringLiteral("#d40000") : QStringLiteral("#ff8e00"));
    const QImage &icon = loanIcon(late);
    const QString text = late ? tr("Lended late") : tr("Lended");
    // The sizes below are taken from the on-time icon in both states, so a late band has the same
    // layout as an ordinary one.
    const QImage &onTime = loanIcon(false);

    const int m = qMax(rect.width(), rect.height());
    // A fifth of the longer side, but no more than the icon's height plus 4 and no less than 15: a
    // longer side of 50 gives 10, which is raised to 15.
    const int bandH = qMax(15, qMin(int(0.2 * m), onTime.height() + 4));
    // The corners of a QRect are inclusive, so the + 1 makes the band exactly bandH high.
    const QRect B(QPoint(inner.left(), inner.bottom() - bandH + 1), QPoint(inner.right(), inner.bottom()));
    const int a = qMin(int(0.9 * bandH), onTime.width());
    QRect I(0, 0, a, a);
    I.moveCenter(B.center());
    I.moveLeft(B.left() + 3);
    // S is the coloured strip behind the icon, G the shaded last five pixels of it and T the room
    // for the text. With B starting at 0 and an icon side of 18, the icon covers 3 to 20, S 0 to
    // 28, G 24 to 28, and T starts at 32.
    const QRect S(QPoint(B.left(), B.top()), QPoint(I.right() + 8, B.bottom()));
    const QRect G(QPoint(I.right() + 4, B.top()), QPoint(I.right() + 8, B.bottom()));
    const QRect T(QPoint(qMin(G.right() + 4, B.right()), B.top()), QPoint(B.right(), B.bottom()));

    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->fillRect(B, withAlpha(Qt::black, 0.8));
    painter->setPen(withAlpha(Qt::white, 0.4));
    painter->drawLine(B.topLeft(), B.topRight());
    painter->fillRect(S, colour);
    // The strip darkens towards its right end.
    QLinearGradient shadow(G.right(), B.top(), G.left(), B.top());
    shadow.setColorAt(0, withAlpha(Qt::black, 0.3));
    shadow.setColorAt(1, withAlpha(Qt::black, 0));
    painter->fillRect(G, shadow);
    painter->drawImage(I, icon);

    // The text is drawn whole or not at all; on a narrow card the strip's colour and the icon
    // alone tell the state.
    const QRect needed = painter->boundingRect(QRectF(T), text, QTextOption()).toRect();
    if (T.contains(needed)) {
        painter->setPen(Qt::white);
        painter->setClipRect(T);
        painter->drawText(T, Qt::AlignVCenter, text);
        painter->setClipping(false);
    }
}

void ItemsRenderer::settleLoanState(ThumbnailOptions &options)
{
    // Cleared first, so that each early return below leaves the record unmarked, even if the
    // options held older values.
    options.lent = false;
    options.late = false;
    if (!options.showsLoanState())
        return;
    const ViewPanelContext *panel = options.viewContext->panelContext;
    if (!panel || !panel->model || !panel->requestInfo)
        return;
    // Just the first index counts; drawThumbnail passes no more than one.
    const SQLEngineRecord *record = panel->model->recordAt(options.indexes.first().row());
    if (!record)
        return;
    const QString table = record->value(DBRequestInfo::tableColumn).toString();
    if (!panel->requestInfo->tableEntry(table, false))
        return;
    // The loan column is looked up in the record's own table; a negative result means there is no
    // state to read.
    const int column = panel->requestInfo->columnIndexOf(table, MaskLayoutLoanItemData::loanEnabledColumn());
    if (column < 0)
        return;
    const QVariant state = record->value(column);
    options.lent = MaskLayoutLoanItemData::isLent(state);
    options.late = MaskLayoutLoanItemData::lateDays(state) > 0;
}

QFont ItemsRenderer::labelFont(double itemHeight)
{
    QFont font(QStringLiteral("Arial"));
    // A tenth of the item's height, held between 20 and 25, gives font sizes from 12 to 15 pixels:
    // a height of 230 gives 23 and then 13.
    const int s = int(qMax(20.0, qMin(0.1 * itemHeight, 25.0)));
    font.setPixelSize(int(s * 0.6));
    font.setWeight(75);
    return font;
}

QRect ItemsRenderer::labelRect(int kind, const QRectF &area, double paddingX, double paddingY, const QString &text,
                               const QFont &font, Qt::Alignment alignment)
{
    const QFontMetricsF metrics(font);
    double h = metrics.height() + 2 * paddingY;
    // Measured as far as the label can show it: a longer text is laid out whole.
    double w =
        metrics.horizontalAdvance(GeneralUtil::shownPart(text, GeneralUtil::shownCharacters(int(area.width())))) +
        2 * paddingX;
    // The height ends between 20 and 25 whatever the font.
    if (h > 25)
        h = 25;
    else if (h <= 20)
        h = 20;
    // The width is at least the height, so a short text gets a square box, which drawLabel paints
    // as a circle: a digit 7 wide with padding 8 needs 23 and gets 25 in a box 25 high.
    w = qMax(h, qMin(w, area.width()));
    if (kind == 1 && w != h)
        w = qMin(w, 50.0);
    QRect label(0, 0, int(w), int(h));
    // Each test moves the box along one axis only, so a horizontal and a vertical flag combine
    // freely; an axis without a flag stays at 0.
    if (alignment & Qt::AlignLeft)
        label.moveLeft(int(area.x()));
    if (alignment & Qt::AlignRight)
        label.moveRight(int(area.x() + area.width()));
    if (alignment & Qt::AlignHCenter)
        label.moveCenter(QPoint(int(area.x() + area.width() / 2), label.center().y()));
    if (alignment & Qt::AlignTop)
        label.moveTop(int(area.y()));
    if (alignment & Qt::AlignBottom)
        label.moveBottom(int(area.y() + area.height()));
    if (alignment & Qt::AlignVCenter)
        label.moveCenter(QPoint(label.center().x(), int(area.y() + area.height() / 2)));
    return label;
}

void ItemsRenderer::drawLabel(const LabelProperties &label)
{
    static const QString ellipsis(QChar(0x2026));
    const QString t =
        GeneralUtil::shownPart(label.text, GeneralUtil::shownCharacters(qRound(label.rect.width()))).simplified();
    // A text of nothing but white space is empty after simplified and gets no label.
    if (t.isEmpty())
        return;
    const QRect r(qRound(label.rect.x()), qRound(label.rect.y()), qRound(label.rect.width()),
                  qRound(label.rect.height()));
    // The text may run into the padding as far as the rounded ends allow. In a box 25 high the
    // radius is 12.5: a count with padding 8 keeps an inset of 8, a title with padding 25 one of
    // 12.
    const int inset = int(qMin(label.radiusX, label.paddingX));
    const int available = r.width() - 2 * inset;
    QFont font = label.font;
    QFontMetrics metrics(font);
    // A count would be misread if cut, so its font first shrinks, down to 9 pixels at the least,
    // before any text is elided.
    if (label.kind == 1) {
        while (font.pixelSize() > 9 && metrics.horizontalAdvance(t) > available) {
            font.setPixelSize(font.pixelSize() - 1);
            metrics = QFontMetrics(font);
        }
    }
    const QString shown =
        metrics.horizontalAdvance(t) > available ? metrics.elidedText(t, Qt::ElideRight, available) : t;
    // A cut text of at most three characters, ellipsis included, tells too little, so no label is
    // painted. A short text that fits whole is still shown.
    if (shown.isEmpty() || shown == ellipsis || (shown != t && shown.size() <= 3))
        return;

    QPainter *painter = label.item.painter;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(font);
    QLinearGradient fill(r.left(), r.top(), r.left(), r.bottom());
    fill.setColorAt(0, label.topColor);
    fill.setColorAt(1, label.bottomColor);
    painter->translate(label.offset);
    painter->setBrush(fill);
    painter->setPen(label.outlineColor);
    const QRect r2 = r.translated(-1, -1);
    if (r.width() == r.height())
        painter->drawEllipse(r2);
    else
        painter->drawRoundedRect(r2, label.radiusX, label.radiusY, Qt::AbsoluteSize);
    painter->setPen(label.textColor);
    painter->setBrush(Qt::NoBrush);
    painter->drawText(r2, label.alignment, shown);
    painter->restore();
}

// Sets the look shared by counts and titles. The item is left alone: the caller must assign it,
// because drawLabel takes the painter from there.
void ItemsRenderer::fillLabel(LabelProperties &label, int kind, const QRect &rect, const QString &text,
                              const QFont &font, double paddingX)
{
    label.kind = kind;
    label.rect = QRectF(rect);
    label.text = text;
    label.font = font;
    label.textColor = QColor(QStringLiteral("#cccccc"));
    label.outlineColor = QColor(QStringLiteral("#969696"));
    label.topColor = QColor(QStringLiteral("#333333"));
    label.bottomColor = QColor(QStringLiteral("#000000"));
    label.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    label.offset = QPointF(-0.5, -0.5);
    // Half the height as radius gives the label fully round ends.
    label.radiusX = rect.height() / 2.0;
    label.radiusY = rect.height() / 2.0;
    label.paddingX = paddingX;
    label.paddingY = 4;
}

void ItemsRenderer::drawGroupCount(const ItemsRendererProperties &p) const
{
    // A missing list counts as 0.
    const QString text = QString::number(p.groupIndexes ? p.groupIndexes->size() : 0);
    const QFont font = labelFont(p.rect.height());
    // drawGroupTitle measures this badge again with the same arguments to keep clear of it, so a
    // change here must be made there too.
    const QRect badge = labelRect(1, p.rect, 8, 4, text, font, Qt::AlignRight | Qt::AlignBottom);
    LabelProperties label;
    label.item = p;
    fillLabel(label, 1, badge, text, font, 8);
    drawLabel(label);
}

void ItemsRenderer::drawGroupTitle(const ItemsRendererProperties &p) const
{
    // Below zoom level 25 a group has no title, just its count.
    if (p.zoomLevel < 25 || !p.view || !p.groupIndexes || p.groupIndexes->isEmpty())
        return;
    const ViewWidgetContext *context = p.view->viewWidgetContext();
    const ViewPanelContext *panel = context->panelContext;
    if (!panel || !panel->model || !panel->requestInfo)
        return;
    // The title is the first record's value in the grouped column, so that record speaks for the
    // whole group.
    const SQLEngineRecord *record = panel->model->recordAt(p.groupIndexes->first().row());
    const int column = p.view->groupedColumn();
    if (!record || column < 0)
        return;
    // Without splitter data a default-made sorting is used, so displayText gets a valid object
    // either way.
    const CategorySortingData sorting =
        context->splitterData ? *context->splitterData->categorySortingData() : CategorySortingData();
    const QString title = panel->requestInfo->displayText(record->value(column), column, &sorting, false);
    QFont font = labelFont(p.rect.height());
    // The title keeps clear of the count badge on both sides.
    const QRect badge =
        labelRect(1, p.rect, 8, 4, QString::number(p.groupIndexes->size()), font, Qt::AlignRight | Qt::AlignBottom);
    // An item 200 wide with a badge 25 wide leaves 200 - 50 - 16 = 134 for the title.
    const int maxWidth = int(p.rect.width()) - 2 * badge.width() - 16;
    const QRect t = labelRect(2, p.rect, 25, 4, title, font, Qt::AlignHCenter | Qt::AlignBottom);
    // Narrowing keeps the middle of the measured box: a title of 180 cut to 134 loses the same on
    // both sides.
    const int width = qMin(maxWidth, t.width());
    const int centreX = t.left() + t.width() / 2;
    const int centreY = t.top() + t.height() / 2;
    const QRect rect(centreX - width / 2, centreY - t.height() / 2, width, t.height());
    // Under zoom level 35 the text gets smaller, within 9 to 13 pixels: 15 becomes 13 and 12
    // becomes 11. The box was measured before this, so its size does not change.
    if (p.zoomLevel < 35)
        font.setPixelSize(qMax(9, qMin(13, font.pixelSize() - 1)));
    LabelProperties label;
    label.item = p;
    fillLabel(label, 2, rect, title, font, 25);
    drawLabel(label);
}
