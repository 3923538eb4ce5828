#include "wysiwygcomponent.h"
#include "wysiwygcomponentbutton.h"
#include "wysiwygscene.h"
#include "wysiwygtestsupport.h"

#include <QPainter>
#include <QtTest>

namespace
{
// A component record the class registry does not know.
class WysiDataUnregistered : public WysiDataRectangle
{
    Q_OBJECT
};
} // namespace

// The design component: its outline and extent, stacking, how it applies geometries and
// dumps, what it paints, and its action buttons.
class TestWysiwygComponent : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void outlineAndBoundingRect_data();
    void outlineAndBoundingRect();
    void workingCopy();
    void stackingValue_data();
    void stackingValue();
    void applyingGeometryTellsOfSizeChanges_data();
    void applyingGeometryTellsOfSizeChanges();
    void restoreDataReloadsTheRecord();
    void editingIsReportedOnChangeOnly();
    void templateTakesNoPart();
    void frames_data();
    void frames();
    void placeholderWithoutRecord();
    void buttonGrowsItsIconUnderTheMouse();
    void buttonCallsItsSlotOnceOnRelease();
    void buttonRemovingItsComponentOutlivesItsRelease();

private:
    QImage paintComponent(WysiwygComponent *component);
};

void TestWysiwygComponent::init()
{
    WysiModuleRectangle::defaults() = WysiRectangleSwitches();
    WysiModuleRectangle::actionCalls() = 0;
}

void TestWysiwygComponent::cleanup()
{
    WysiModuleRectangle::defaults() = WysiRectangleSwitches();
}

void TestWysiwygComponent::outlineAndBoundingRect_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QRectF>("outline");
    QTest::addColumn<QPointF>("firstCorner");
    QTest::addColumn<QRectF>("bounding");

    QTest::newRow("100x40 turned 90") << QSize(100, 40) << 90 << QRectF(0, 0, 40, 100) << QPointF(40, 0)
                                      << QRectF(-10, -10, 90, 153);
    QTest::newRow("100x100 upright: 0.33 h + 10 below")
        << QSize(100, 100) << 0 << QRectF(0, 0, 100, 100) << QPointF(0, 0) << QRectF(-10, -10, 150, 153);
    QTest::newRow("20x20: 60 - h below") << QSize(20, 20) << 0 << QRectF(0, 0, 20, 20) << QPointF(0, 0)
                                         << QRectF(-10, -10, 70, 76.6);
    QTest::newRow("100x40 turned 180") << QSize(100, 40) << 180 << QRectF(0, 0, 100, 40) << QPointF(100, 40)
                                       << QRectF(-10, -10, 150, 83.2);
    QTest::newRow("100x40 turned 270") << QSize(100, 40) << 270 << QRectF(0, 0, 40, 100) << QPointF(0, 100)
                                       << QRectF(-10, -10, 90, 153);
}

void TestWysiwygComponent::outlineAndBoundingRect()
{
    QFETCH(QSize, size);
    QFETCH(int, rotation);
    QFETCH(QRectF, outline);
    QFETCH(QPointF, firstCorner);
    QFETCH(QRectF, bounding);

    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(QPoint(30, 20), size), 0, rotation);
    QVERIFY(component);
    QCOMPARE(component->pos(), QPointF(30, 20));
    QCOMPARE(component->outlineRect(), outline);
    QCOMPARE(component->outlinePolygon().size(), 5);
    const QPointF corner = component->outlinePolygon().first();
    QVERIFY2(qAbs(corner.x() - firstCorner.x()) < 1e-9 && qAbs(corner.y() - firstCorner.y()) < 1e-9,
             qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
    const QRectF r = component->boundingRect();
    QCOMPARE(r.topLeft(), bounding.topLeft());
    QCOMPARE(r.width(), bounding.width());
    QVERIFY2(qAbs(r.height() - bounding.height()) < 1e-9, qPrintable(QString::number(r.height())));
    QCOMPARE(component->shape().boundingRect(), outline);
}

void TestWysiwygComponent::workingCopy()
{
    WysiModuleRectangle module;
    auto *record = new WysiDataRectangle();
    record->label = QStringLiteral("first");
    module.setData(record);
    QVERIFY(module.auxiliaryData() && module.auxiliaryData() != record);
    QCOMPARE(*module.auxiliaryData(), *record);
    // Replacing the record replaces the copy; a class the registry does not know has none.
    module.setData(new WysiDataUnregistered());
    QVERIFY(module.data());
    QVERIFY(!module.auxiliaryData());
    module.setData(nullptr);
    QVERIFY(!module.data() && !module.auxiliaryData());
}

void TestWysiwygComponent::stackingValue_data()
{
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<qreal>("zValue");

    QTest::newRow("unselected") << true << false << qreal(5);
    QTest::newRow("selected") << true << true << qreal(5 + 1000000);
    QTest::newRow("template") << false << false << qreal(5 - 1000000);
    QTest::newRow("template asked to select") << false << true << qreal(5 - 1000000);
}

void TestWysiwygComponent::stackingValue()
{
    QFETCH(bool, interactive);
    QFETCH(bool, selected);
    QFETCH(qreal, zValue);

    WysiwygTestFixture fixture;
    const QString id = fixture.scene->createComponent(QStringLiteral("WysiDataRectangle"),
                                                      WysiwygTestSupport::rectangleDump(QRect(10, 10, 50, 50), 5),
                                                      interactive, QString(), false);
    WysiwygComponent *component = fixture.scene->componentById(id);
    QVERIFY(component);
    component->setSelected(selected);
    component->updateZValue();
    QCOMPARE(component->zValue(), zValue);
}

void TestWysiwygComponent::applyingGeometryTellsOfSizeChanges_data()
{
    QTest::addColumn<QSize>("newSize");
    QTest::addColumn<bool>("resizeInProgress");
    QTest::addColumn<QStringList>("calls");

    const QString updated = QStringLiteral("dataUpdated");
    QTest::newRow("moved only") << QSize(50, 40) << false << QStringList{updated};
    QTest::newRow("resized") << QSize(60, 40) << false << QStringList{updated, QStringLiteral("geometryChanged")};
    QTest::newRow("resized by a handle drag") << QSize(60, 40) << true << QStringList{updated};
}

void TestWysiwygComponent::applyingGeometryTellsOfSizeChanges()
{
    QFETCH(QSize, newSize);
    QFETCH(bool, resizeInProgress);
    QFETCH(QStringList, calls);

    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(10, 10, 50, 40));
    auto *module = static_cast<WysiModuleRectangle *>(component->module());
    module->calls.clear();
    component->setResizeInProgress(resizeInProgress);
    WysiCompGeometricData g = component->geometry();
    g.pos = QPoint(80, 90);
    g.size = newSize;
    component->setGeometry(g);
    QCOMPARE(module->calls, calls);
    QCOMPARE(component->pos(), QPointF(80, 90));
    QCOMPARE(component->data()->geometry, g);
    QCOMPARE(component->geometry(), g);
    QCOMPARE(component->outlineRect(), QRectF(QPointF(0, 0), QSizeF(newSize)));
}

void TestWysiwygComponent::restoreDataReloadsTheRecord()
{
    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(10, 10, 50, 40));
    auto *module = static_cast<WysiModuleRectangle *>(component->module());
    module->calls.clear();
    component->restoreData(WysiwygTestSupport::rectangleDump(QRect(70, 60, 30, 20), 8, 90, QStringLiteral("new")));

    auto *record = qobject_cast<WysiDataRectangle *>(component->data());
    QCOMPARE(record->label, QStringLiteral("new"));
    QCOMPARE(component->geometry().z, 8);
    QCOMPARE(component->pos(), QPointF(70, 60));
    QCOMPARE(component->outlineRect(), QRectF(0, 0, 20, 30));
    QCOMPARE(component->zValue(), qreal(8));
    QCOMPARE(module->calls, (QStringList{QStringLiteral("dataUpdated(dump)"), QStringLiteral("geometryChanged")}));
}

void TestWysiwygComponent::editingIsReportedOnChangeOnly()
{
    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(10, 10, 50, 40));
    auto *module = static_cast<WysiModuleRectangle *>(component->module());
    module->calls.clear();
    component->setEditing(false);
    component->setEditing(true);
    component->setEditing(true);
    QVERIFY(component->isEditing());
    component->setEditing(false);
    QCOMPARE(module->calls, (QStringList{QStringLiteral("startEditing(true)"), QStringLiteral("startEditing(false)")}));
}

void TestWysiwygComponent::templateTakesNoPart()
{
    WysiModuleRectangle::defaults().withButton = true;
    WysiwygTestFixture fixture;
    const QString id = fixture.scene->createComponent(QStringLiteral("WysiDataRectangle"),
                                                      WysiwygTestSupport::rectangleDump(QRect(10, 10, 50, 50)), false,
                                                      QString(), false);
    WysiwygComponent *component = fixture.scene->componentById(id);
    QVERIFY(component);
    QVERIFY(!component->isInteractive());
    QVERIFY(!(component->flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(!component->acceptHoverEvents());
    QVERIFY(!component->acceptDrops());
    QVERIFY(component->componentButtons().isEmpty());
    component->setSelected(true);
    QVERIFY(!component->isSelected());
}

QImage TestWysiwygComponent::paintComponent(WysiwygComponent *component)
{
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(20, 20);
    component->paint(&painter, nullptr, nullptr);
    return image;
}

void TestWysiwygComponent::frames_data()
{
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("orange");
    QTest::addColumn<bool>("dotted");

    QTest::newRow("unselected") << false << false << false << false << 0 << false << false;
    QTest::newRow("single") << false << true << false << false << 0 << false << true;
    QTest::newRow("one of two") << false << true << true << false << 0 << true << true;
    QTest::newRow("editing upright") << false << true << false << true << 0 << false << true;
    QTest::newRow("under the mouse") << true << false << false << false << 0 << true << false;
    QTest::newRow("selected under the mouse") << true << true << false << false << 0 << false << true;
    QTest::newRow("editing turned 45") << false << true << false << true << 45 << false << false;
}

void TestWysiwygComponent::frames()
{
    QFETCH(bool, hovered);
    QFETCH(bool, selected);
    QFETCH(bool, multiple);
    QFETCH(bool, editing);
    QFETCH(int, rotation);
    QFETCH(bool, orange);
    QFETCH(bool, dotted);

    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(10, 10, 100, 60), 0, rotation);
    auto *record = qobject_cast<WysiDataRectangle *>(component->data());
    record->color = Qt::white;
    if (hovered) {
        fixture.hover(QPointF(200, 200));
        fixture.hover(QPointF(50, 30));
        QTRY_VERIFY(component->isHovered());
    }
    component->setSelected(selected);
    component->setInMultipleSelection(multiple);
    component->setEditing(editing);
    const QImage image = paintComponent(component);
    image.save(QDir::temp().filePath(QStringLiteral("wysiwyg-frame-%1.png").arg(QTest::currentDataTag())));

    int orangePixels = 0;
    int greyPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The orange pen, also where antialiasing blends it with the white content.
            if (c.red() >= 240 && c.green() <= 180 && c.blue() <= 140)
                ++orangePixels;
            if (c == QColor(Qt::gray))
                ++greyPixels;
        }
    }
    QCOMPARE(orangePixels > 100, orange);
    // The faint yellow fill over the content shows only on an unselected component.
    QCOMPARE(image.pixelColor(70, 50).blue() < 245, hovered && !selected);
    QCOMPARE(greyPixels > 60, dotted);
    // Dotted: about half of the 320 pixels round the rectangle.
    QVERIFY(greyPixels < 260);
}

void TestWysiwygComponent::placeholderWithoutRecord()
{
    WysiwygTestFixture fixture;
    auto *component = new WysiwygComponent(fixture.scene);
    auto *module = new WysiModuleRectangle();
    module->setComponent(component);
    component->initialize(module, true, false);
    component->setId(QStringLiteral("lost0"));
    WysiCompGeometricData g;
    g.size = QSize(120, 80);
    g.z = 7;
    component->setGeometry(g);
    QVERIFY(!component->data());

    const QImage image = paintComponent(component);
    image.save(QDir::temp().filePath(QStringLiteral("wysiwyg-placeholder.png")));
    // The black outline of the rectangle and some text inside; no content, no frames.
    QCOMPARE(image.pixelColor(20 + 60, 20).rgb(), QColor(Qt::black).rgb());
    QCOMPARE(image.pixelColor(20, 20 + 40).rgb(), QColor(Qt::black).rgb());
    int dark = 0;
    for (int y = 22; y < 98; ++y) {
        for (int x = 22; x < 138; ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    QVERIFY(dark > 20);
    delete component;
}

void TestWysiwygComponent::buttonGrowsItsIconUnderTheMouse()
{
    WysiModuleRectangle::defaults().withButton = true;
    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(10, 10, 100, 60));
    QCOMPARE(component->componentButtons().size(), 1);
    WysiwygComponentButton *button = component->componentButtons().first();
    QCOMPARE(button->type(), int(QGraphicsItem::UserType + 3));
    QCOMPARE(button->zValue(), qreal(1000000));
    QCOMPARE(button->rect(), QRectF(0, 0, 25, 25));
    QVERIFY(!button->isVisible());
    QPixmap green(25, 25);
    green.fill(QColor(0, 255, 0));
    button->setIcon(QIcon(green));
    button->setPos(200, 100);
    button->show();

    auto greenPixels = [button]() {
        QImage image(25, 25, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        button->paint(&painter, nullptr, nullptr);
        painter.end();
        int count = 0;
        for (int y = 0; y < 25; ++y) {
            for (int x = 0; x < 25; ++x)
                count += image.pixelColor(x, y) == QColor(0, 255, 0);
        }
        return count;
    };
    QCOMPARE(greenPixels(), 21 * 21);
    fixture.hover(QPointF(170, 90));
    fixture.hover(QPointF(212, 112));
    QTRY_VERIFY(button->isHovered());
    QCOMPARE(greenPixels(), 23 * 23);
    button->setIcon(QIcon(QStringLiteral(":/wysiwyg_framework/icone_delete.png")));
    QVERIFY(!button->icon().pixmap(25, 25).isNull());
    button->update();
    fixture.view->viewport()->grab().save(QDir::temp().filePath(QStringLiteral("wysiwyg-button-hovered.png")));
    button->setIcon(QIcon(green));
    fixture.hover(QPointF(170, 90));
    QTRY_VERIFY(!button->isHovered());
    QCOMPARE(greenPixels(), 21 * 21);
}

void TestWysiwygComponent::buttonCallsItsSlotOnceOnRelease()
{
    WysiModuleRectangle::defaults().withButton = true;
    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(10, 10, 100, 60));
    WysiwygComponentButton *button = component->componentButtons().first();
    button->setPos(200, 100);
    button->show();
    fixture.press(QPointF(212, 112));
    QCOMPARE(WysiModuleRectangle::actionCalls(), 0);
    QCOMPARE(fixture.scene->mouseGrabberItem(), button);
    fixture.release(QPointF(212, 112));
    QCOMPARE(WysiModuleRectangle::actionCalls(), 1);
}

void TestWysiwygComponent::buttonRemovingItsComponentOutlivesItsRelease()
{
    WysiModuleRectangle::defaults().withButton = true;
    WysiModuleRectangle::defaults().buttonSlot = "action_remove";
    WysiwygTestFixture fixture;
    WysiwygComponent *component = fixture.addRectangle(QRect(10, 10, 100, 60));
    const QString id = component->id();
    WysiwygComponentButton *button = component->componentButtons().first();
    button->setPos(200, 100);
    button->show();
    fixture.press(QPointF(212, 112));
    fixture.release(QPointF(212, 112));
    QVERIFY(!fixture.scene->componentById(id));
    QCOMPARE(fixture.scene->undoStack()->count(), 1);
    QCOMPARE(fixture.scene->undoStack()->undoText(), QStringLiteral("Remove 'WysiModuleRectangle' !"));
    WysiwygTestFixture::finishEvents();
    QVERIFY(WysiModuleRectangle::alive().isEmpty());
    for (QGraphicsItem *item : fixture.scene->items())
        QVERIFY(item->type() != WysiwygComponentButton::Type);

    fixture.scene->undo();
    QVERIFY(fixture.scene->componentById(id));
}

QTEST_MAIN(TestWysiwygComponent)
#include "tst_wysiwygcomponent.moc"
