/*
 * Checks where FieldFrame puts its parts and what it leaves unpainted. Each test sets rect and,
 * when wanted, a context on a fresh frame, then either calls layout() and reads the computed
 * rectangles or draws into a transparent image and reads pixels. The context pointer chooses
 * between the themed geometry and a plain one, and its theme supplies the box fill.
 */
#include "fieldframe.h"
#include "itemrenderercontext.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

// The caption strip, box, inner area and gloss that painters and editors share.
class TestFieldFrame : public QObject
{
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void drawsNothingWithoutContext();
    void unsetFieldFillLeavesBoxUnpainted_data();
    void unsetFieldFillLeavesBoxUnpainted();
};

void TestFieldFrame::layout_data()
{
    QTest::addColumn<bool>("withContext");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRectF>("fieldBox");
    QTest::addColumn<QRectF>("innerArea");
    QTest::addColumn<double>("glossHeight");
    // The box starts 20.5 below the top and the inner area lies 6 further in on each side: 199 -
    // 12 = 187 and 29 - 12 = 17. The gloss is four tenths of the box height, 0.4 * 29 = 11.6. In
    // the tall row 0.4 * 100 would be 40, so 12 pins an upper limit.
    QTest::newRow("themed") << true << QRect(0, 0, 200, 50) << QRectF(0.5, 20.5, 199, 29) << QRectF(6.5, 26.5, 187, 17)
                            << 11.6;
    QTest::newRow("tall") << true << QRect(0, 0, 200, 121) << QRectF(0.5, 20.5, 199, 100) << QRectF(6.5, 26.5, 187, 88)
                          << 12.0;
    QTest::newRow("plain") << false << QRect(0, 0, 200, 50) << QRectF(0, 0, 199, 49) << QRectF(0, 0, 199, 49) << 0.0;
}

void TestFieldFrame::layout()
{
    QFETCH(bool, withContext);
    QFETCH(QRect, rect);
    QFETCH(QRectF, fieldBox);
    QFETCH(QRectF, innerArea);
    QFETCH(double, glossHeight);
    ItemRendererContext context;
    FieldFrame frame;
    frame.rect = rect;
    frame.context = withContext ? &context : nullptr;
    frame.layout();
    QCOMPARE(frame.fieldBox, fieldBox);
    QCOMPARE(frame.innerArea, innerArea);
    QVERIFY(qAbs(frame.glossRect.height() - glossHeight) < 1e-9);
    if (withContext && rect.height() == 50) {
        const QPolygonF gloss = frame.glossPath.toFillPolygon();
        QVERIFY(gloss.contains(QPointF(4.5, 21.0)));
        QVERIFY(gloss.contains(QPointF(195.5, 21.0)));
        // The gloss runs from y 21.0 to 21.0 + 11.6 = 32.6, so its outline must have a point at
        // that depth.
        QVERIFY(std::any_of(gloss.cbegin(), gloss.cend(),
                            [](const QPointF &p) { return qAbs(p.x() - 189.7) < 1e-6 && qAbs(p.y() - 32.6) < 1e-6; }));
    }
}

void TestFieldFrame::drawsNothingWithoutContext()
{
    QImage image(100, 50, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QImage blank = image;
    QPainter painter(&image);
    FieldFrame frame;
    frame.rect = image.rect();
    frame.label = QStringLiteral("Title");
    frame.drawBox(&painter);
    frame.drawGloss(&painter);
    painter.end();
    QCOMPARE(image, blank);
}

void TestFieldFrame::unsetFieldFillLeavesBoxUnpainted_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QRgb>("centre");
    QTest::newRow("never set") << QColor() << qRgba(0, 0, 0, 0);
    QTest::newRow("set") << QColor(10, 200, 30) << qRgb(10, 200, 30);
}

// A new mask's theme has no field fill: its boxes must not come out black.
void TestFieldFrame::unsetFieldFillLeavesBoxUnpainted()
{
    QFETCH(QColor, fill);
    QFETCH(QRgb, centre);
    QImage image(120, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    ItemRendererContext context;
    context.theme.col_bg_field = fill;
    QPainter painter(&image);
    FieldFrame frame;
    frame.rect = image.rect();
    frame.context = &context;
    // The caller need not run layout() before drawBox().
    frame.drawBox(&painter);
    painter.end();
    // The point (60, 45) is well inside the box, clear of the caption strip and the edges.
    QCOMPARE(image.pixel(60, 45), centre);
}

QTEST_MAIN(TestFieldFrame)
#include "tst_fieldframe.moc"
