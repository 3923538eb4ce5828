/*
 * Fills, serializes and illustrates the content of a record drag. setItemsFromIds() turns a
 * multimap of ids by table into one item per table, and mapFields() passes these items to the XML
 * mapping together with the view type and grouped column. createDragPixmap() is independent of
 * that data and works from the paths and count it is given.
 */
#include "viewselectiondump.h"

#include "imagetraitments.h"
#include "thumbnailoptions.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

ViewSelectionDump::ViewSelectionDump() = default;

void ViewSelectionDump::mapFields(XmlObjectMappingContext &context)
{
    mapInt(context, QStringLiteral("ViewType"), &m_viewType);
    mapInt(context, QStringLiteral("GroupedColumn"), &m_groupedColumn);
    mapObject(context, QStringLiteral("items"), &m_items);
}

void ViewSelectionDump::setItemsFromIds(const QMultiMap<QString, qint64> &idsByTable)
{
    m_items.vector.clear();
    // uniqueKeys() gives each table once in ascending order, however many ids it has, hence one
    // item per table.
    const QStringList tables = idsByTable.uniqueKeys();
    m_items.vector.reserve(tables.size());
    for (const QString &table : tables) {
        // The map gives a key's values newest first.
        QList<qint64> ids = idsByTable.values(table);
        std::reverse(ids.begin(), ids.end());
        m_items.append(ViewSelectionDumpItem(ids, table));
    }
}

QPixmap ViewSelectionDump::createDragPixmap(const QStringList &imagePaths, int count, const QString &collectionFolder)
{
    // No view and no records: the pile shows no loan band.
    const ThumbnailOptions options;
    QImage pile = ImageTraitments::groupImage(imagePaths, QSize(70, 70), &options, collectionFolder);
    // A painter cannot draw on a null pixmap, so without a pile a transparent 70 x 70 base carries
    // the badge alone.
    if (pile.isNull()) {
        pile = QImage(70, 70, QImage::Format_ARGB32_Premultiplied);
        pile.fill(Qt::transparent);
    }
    QPixmap pixmap = QPixmap::fromImage(pile);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPointSize(10);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    const QString text = QString::number(count);
    const QFontMetricsF metrics(font);
    const int w = int(std::floor(metrics.horizontalAdvance(text) + 0.5));
    const int h = int(std::floor(metrics.height() + 0.5));
    QRect badge(0, 0, w + 3, h + 1);
    qreal radius = 5;
    // A short number gets a square badge: with w = 8 and h = 16, 11 < 17 makes it 17 x 17, and
    // radius 15 exceeds half the side, which rounds it to a circle.
    if (w + 3 < h + 1) {
        badge.setWidth(h + 1);
        radius = 15;
    }
    badge.moveBottomRight(QPoint(pixmap.width() - 1, pixmap.height() - 1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.drawRoundedRect(badge, radius, radius, Qt::AbsoluteSize);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    painter.drawText(badge, Qt::AlignCenter, text);
    return pixmap;
}
