/*
 * Checks the icons made for panel items and filters from picture files in a temporary folder. Each
 * row writes a picture where it needs one, stores its name in the element and asks for the icon
 * through a fixture whose images folder is that temporary one. The sizes offered per icon mode are
 * compared, and an invalid expected size stands for a null icon.
 */
#include "gui_actionfilter.h"
#include "gui_actionitem.h"
#include "panelfixture.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Image references are files of the collection's pictures folder, here a folder of the test.
class PictureProxy : public PanelFixture
{
public:
    // Set in the body because the member folder exists only by then. The slash is added since
    // path() returns none at the end.
    PictureProxy() { imagesFolder = folder.path() + QLatin1Char('/'); }
    // Deletes the directory and the pictures in it when the proxy goes, so each row starts with an
    // empty folder.
    QTemporaryDir folder;
};

QString writePicture(const QTemporaryDir &folder, const QString &name, const QSize &size)
{
    // A clear margin, where the shadow and the glow show.
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Leaves 12 pixels free on each side: a 100 by 60 picture gets a red area of 76 by 36.
    painter.fillRect(QRect(QPoint(0, 0), size).adjusted(12, 12, -12, -12), QColor(200, 40, 40));
    painter.end();
    image.save(folder.filePath(name));
    return name;
}
} // namespace

// The pictures of panel items.
class TestItemPictures : public QObject
{
    Q_OBJECT
private slots:
    void itemIcon_data();
    void itemIcon();
    void filterTile_data();
    void filterTile();
};

void TestItemPictures::itemIcon_data()
{
    QTest::addColumn<QString>("picture"); // "" none, "gone" a reference out of its folder
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QSize>("iconSize");
    // Scaled to a width of 170 with its proportions kept: 400 by 200 times 0.425 gives 170 by 85.
    // The small picture in the next row keeps its size and is not enlarged.
    QTest::newRow("large") << "large.png" << QSize(400, 200) << QSize(170, 85);
    QTest::newRow("small") << "small.png" << QSize(100, 60) << QSize(100, 60);
    QTest::newRow("no picture") << "" << QSize() << QSize();
    QTest::newRow("out of its folder") << "../x.png" << QSize(50, 50) << QSize();
}

void TestItemPictures::itemIcon()
{
    QFETCH(QString, picture);
    QFETCH(QSize, imageSize);
    QFETCH(QSize, iconSize);
    PictureProxy proxy;
    GUI_actionItem item;
    // Nothing is written for the reference with two dots, as the file would land outside the
    // temporary folder.
    if (imageSize.isValid() && !picture.contains(QLatin1String("..")))
        writePicture(proxy.folder, picture, imageSize);
    item.pixmap = picture;
    const QIcon plain = GUI_actionItem::icon(&proxy, &item, false);
    QCOMPARE(plain.isNull(), !iconSize.isValid());
    if (plain.isNull())
        return;
    // value(0) gives an invalid size for an empty list, so an icon without sizes fails the
    // comparison instead of crashing.
    QCOMPARE(plain.availableSizes(QIcon::Normal).value(0), iconSize);
    QCOMPARE(plain.pixmap(iconSize, QIcon::Normal).toImage(), plain.pixmap(iconSize, QIcon::Active).toImage());
    // With effects the two modes differ: a shadow and a glow.
    const QIcon effects = GUI_actionItem::icon(&proxy, &item, true);
    QVERIFY(effects.pixmap(iconSize, QIcon::Normal).toImage() != effects.pixmap(iconSize, QIcon::Active).toImage());
}

void TestItemPictures::filterTile_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QRect>("bound");
    QTest::addColumn<QSize>("modeSize");
    QTest::newRow("own picture in a 120 bound") << "tile.png" << QRect(0, 0, 120, 120) << QSize(120, 120);
    // Without a bound the tile comes out larger than the picture, which is 150 by 150; with a
    // bound of 120 it is shrunk to fit.
    QTest::newRow("own picture, no bound") << "tile.png" << QRect() << QSize(180, 180);
    QTest::newRow("missing file") << "missing.png" << QRect(0, 0, 120, 120) << QSize();
}

void TestItemPictures::filterTile()
{
    QFETCH(QString, picture);
    QFETCH(QRect, bound);
    QFETCH(QSize, modeSize);
    PictureProxy proxy;
    // Written for every row. The missing row names another file, so its null icon comes from the
    // name and not from an empty folder.
    writePicture(proxy.folder, QStringLiteral("tile.png"), QSize(150, 150));
    GUI_actionFilter filter;
    filter.pixmap = picture;
    const QIcon icon = GUI_actionFilter::filterIcon(&filter, &proxy, Qt::red, bound);
    QCOMPARE(icon.isNull(), !modeSize.isValid());
    if (icon.isNull())
        return;
    const QList<QSize> normal = icon.availableSizes(QIcon::Normal);
    const QList<QSize> active = icon.availableSizes(QIcon::Active);
    QCOMPARE(normal.value(0), modeSize);
    // Normal and active have to offer the same size, so that a tile does not jump when its mode
    // changes.
    QCOMPARE(active.value(0), modeSize);
}

QTEST_MAIN(TestItemPictures)
#include "tst_itempictures.moc"
