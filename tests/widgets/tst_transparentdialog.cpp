/*
 * Exercises a dialog that takes its size from a picture. On a compositing desktop its first show
 * adds a shadow margin of 10 pixels on each side and moves the child widgets along; elsewhere it
 * stays opaque and without a margin. Whether the desktop composites is a forced, program-wide
 * answer: initTestCase() turns it on, and the last test sets it for each row and turns it on again
 * once the dialog is up. The pictures are made in code, so their sizes and colours are known
 * exactly.
 */
#include "transparentdialog.h"
#include "windowcompositing.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

QPixmap picture(const QSize &size, const QColor &colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

} // namespace

class TestTransparentDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstShowAddsTheShadowOnce();
    void samePictureChangesNothing();
    void unreadablePictureKeepsTheSize();
    void childrenMoveWithTheShadow();
    void neverQuitsTheApplication();
    void paintsPictureInsideItsShadow();
    void opaqueWithoutCompositing_data();
    void opaqueWithoutCompositing();
};

void TestTransparentDialog::initTestCase()
{
    // The cases above describe a compositing desktop, which the offscreen platform is not.
    WindowCompositing::force(WindowCompositing::AlwaysOn);
}

void TestTransparentDialog::firstShowAddsTheShadowOnce()
{
    TransparentDialog dialog(picture(QSize(400, 300), Qt::darkBlue));
    QCOMPARE(dialog.windowFlags(), Qt::Dialog | Qt::FramelessWindowHint);
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!dialog.testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(dialog.size(), QSize(400, 300));
    QCOMPARE(dialog.shadowWidth(), 0);
    // Before the first show there is neither a margin nor a rendered shadow, and the dialog is
    // exactly as large as its picture.
    QVERIFY(dialog.shadowFrame().isNull());
    dialog.move(300, 200);
    const QPoint before = dialog.pos();

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(420, 320));
    // The dialog moves up and left by the margin, from (300, 200) to (290, 190), so the picture
    // itself stays where the opener put it.
    QCOMPARE(dialog.pos(), before - QPoint(10, 10));
    QCOMPARE(dialog.shadowWidth(), 10);
    QCOMPARE(dialog.shadowFrame().size(), QSize(420, 320));

    dialog.hide();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The second show must not add the margin again, which would give 440 x 340.
    QCOMPARE(dialog.size(), QSize(420, 320));

    // A new picture takes its shadow margin along.
    dialog.setPixmap(picture(QSize(200, 100), Qt::red));
    // Once shown, a change of picture resizes the dialog at once: 200 + 20 by 100 + 20. Switching
    // the shadow off takes the 20 away again without a new show.
    QCOMPARE(dialog.size(), QSize(220, 120));
    dialog.setShadowEnabled(false);
    QCOMPARE(dialog.size(), QSize(200, 100));
    QCOMPARE(dialog.shadowWidth(), 0);
}

void TestTransparentDialog::samePictureChangesNothing()
{
    const QPixmap background = picture(QSize(120, 90), Qt::darkGreen);
    TransparentDialog dialog(background);
    // A size unlike the picture's serves as a marker: if setPixmap() took the same picture as new,
    // the dialog would jump back to 120 x 90.
    dialog.resize(50, 50);
    dialog.setPixmap(background);
    QCOMPARE(dialog.size(), QSize(50, 50));
    // Copies of a QPixmap share their cache key, so this tells that it is the same picture and not
    // just an equal one.
    QCOMPARE(dialog.pixmap().cacheKey(), background.cacheKey());
}

void TestTransparentDialog::unreadablePictureKeepsTheSize()
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.png");
    QVERIFY(picture(QSize(150, 80), Qt::yellow).save(good));
    const QString broken = dir.filePath("broken.png");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    TransparentDialog dialog;
    dialog.setPixmap(good);
    QCOMPARE(dialog.size(), QSize(150, 80));
    // Must come before the call that warns. Qt Test also fails the test if the announced message
    // does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Can't load pixmap.*broken.png"));
    dialog.setPixmap(broken);
    QVERIFY(dialog.pixmap().isNull());
    // A null pixmap has no size to offer, so the dialog keeps that of the last good picture
    // instead of shrinking to nothing.
    QCOMPARE(dialog.size(), QSize(150, 80));
}

void TestTransparentDialog::childrenMoveWithTheShadow()
{
    TransparentDialog dialog(picture(QSize(200, 150), Qt::gray));
    auto *label = new QLabel("Version", &dialog);
    label->move(30, 40);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The picture now starts at (10, 10) in the dialog, so a label placed at (30, 40) on it has to
    // move to (40, 50) to stay over the same spot.
    QCOMPARE(label->pos(), QPoint(40, 50));
    QCOMPARE(label->mapToGlobal(QPoint()), dialog.mapToGlobal(QPoint(40, 50)));
}

void TestTransparentDialog::neverQuitsTheApplication()
{
    // With this on, Qt may end the application when the last ordinary window closes, which is the
    // case the dialog has to stay out of.
    QApplication::setQuitOnLastWindowClosed(true);
    QSignalSpy quit(qApp, &QCoreApplication::aboutToQuit);
    {
        TransparentDialog dialog(picture(QSize(100, 100), Qt::gray));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.setPixmap(picture(QSize(60, 60), Qt::red));
        dialog.close();
        // Delivers what close() may have posted before the dialog is destroyed.
        QCoreApplication::processEvents();
    }
    // The dialog must rely on its own attribute and leave this application-wide setting as it was.
    QVERIFY(QApplication::quitOnLastWindowClosed());
    QCOMPARE(quit.count(), 0);
}

void TestTransparentDialog::paintsPictureInsideItsShadow()
{
    // A round picture: its corners stay transparent, its shadow follows the silhouette.
    QPixmap round(100, 100);
    // A new QPixmap has undefined content, so the corners must be cleared before the circle is
    // drawn.
    round.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is handed to the dialog.
        QPainter painter(&round);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(30, 120, 200));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(0, 0, 100, 100);
    }
    TransparentDialog dialog(round);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage image = dialog.grab().toImage();
    QCOMPARE(image.size(), QSize(120, 120));
    QCOMPARE(image.pixelColor(60, 60), QColor(30, 120, 200));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    // With the margin of 10 this is (2, 2) of the picture, about 68 pixels from the centre and so
    // outside the circle of radius 50.
    QCOMPARE(image.pixelColor(12, 12).alpha(), 0);
    // The picture ends at row 109, so row 113 is in the margin below the circle, where a shadow
    // must be neither missing nor solid.
    const int shadow = image.pixelColor(60, 113).alpha();
    QVERIFY2(shadow > 0 && shadow < 255, qPrintable(QString::number(shadow)));
}

void TestTransparentDialog::opaqueWithoutCompositing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("composited");

    QTest::newRow("compositing desktop") << int(WindowCompositing::AlwaysOn) << true;
    QTest::newRow("no compositing manager") << int(WindowCompositing::AlwaysOff) << false;
    // Here the platform's own answer is used, so this row expects the tests to run on the
    // offscreen platform.
    QTest::newRow("offscreen platform") << int(WindowCompositing::PlatformAnswer) << false;
}

void TestTransparentDialog::opaqueWithoutCompositing()
{
    QFETCH(int, answer);
    QFETCH(bool, composited);
    WindowCompositing::force(WindowCompositing::Answer(answer));
    QCOMPARE(WindowCompositing::isAvailable(), composited);

    // A round picture: where nothing composites, its transparent corners would show black.
    QPixmap round(100, 100);
    round.fill(Qt::transparent);
    {
        QPainter painter(&round);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(30, 120, 200));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(0, 0, 100, 100);
    }
    TransparentDialog dialog(round);
    auto *label = new QLabel(QStringLiteral("On top"), &dialog);
    label->move(30, 40);
    dialog.move(300, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Restored before the checks below, since a failing one leaves the function at once. The
    // dialog must keep what it settled on when it was shown.
    WindowCompositing::force(WindowCompositing::AlwaysOn);

    QCOMPARE(dialog.testAttribute(Qt::WA_TranslucentBackground), composited);
    QCOMPARE(dialog.isTranslucent(), composited);
    // With a margin of 10 the size is 120 x 120, the position (290, 190) and the label at (40,
    // 50). With 0 all three stay as they were set.
    const int margin = composited ? 10 : 0;
    QCOMPARE(dialog.shadowWidth(), margin);
    QCOMPARE(dialog.size(), QSize(100, 100) + 2 * QSize(margin, margin));
    QCOMPARE(dialog.pos(), QPoint(300, 200) - QPoint(margin, margin));
    QCOMPARE(label->pos(), QPoint(30, 40) + QPoint(margin, margin));
    const QImage image = dialog.grab().toImage();
    // No check reads this file. Both opaque rows use the same name, so the later one overwrites
    // the earlier.
    image.save(QDir::temp().filePath(QStringLiteral("tarvisk_transparentdialog_%1.png")
                                         .arg(composited ? QStringLiteral("composited") : QStringLiteral("opaque"))));
    QCOMPARE(image.pixelColor(50 + margin, 50 + margin), QColor(30, 120, 200));
    // With compositing this pixel is in the outer corner of the margin. Without, it is in the
    // picture's own transparent corner, which the dialog has to fill.
    const QColor corner = image.pixelColor(1, 1);
    if (composited) {
        QCOMPARE(corner.alpha(), 0);
    } else {
        // Opaque, in the window's own colour rather than black.
        QCOMPARE(corner.alpha(), 255);
        QCOMPARE(corner, dialog.palette().color(QPalette::Window));
    }
}

QTEST_MAIN(TestTransparentDialog)
#include "tst_transparentdialog.moc"
