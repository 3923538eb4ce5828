#include "mainwindowstatusbar.h"
#include "statusbarlabel.h"

#include <QMainWindow>
#include <QSizeGrip>
#include <QTranslator>
#include <QtTest>

class tst_MainWindowStatusBar : public QObject
{
    Q_OBJECT
private slots:
    void composesLine_data();
    void composesLine();
    void paintsBackgroundOnly();
    void longLineStaysOnOneLine();
    void followsLanguageSwitch_data();
    void followsLanguageSwitch();
};

namespace
{

// The bar's texts in a language of the test's own: each text behind a marker.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "MainWindowStatusBar") != 0)
            return QString();
        return QStringLiteral("<<") + QString::fromUtf8(sourceText);
    }
};

} // namespace

void tst_MainWindowStatusBar::composesLine_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("total");
    QTest::addColumn<QStringList>("sortTitles");
    QTest::addColumn<QString>("line");

    QTest::newRow("empty view") << 0 << 0 << QStringList() << "0 element(s)";
    QTest::newRow("one of one") << 1 << 1 << QStringList() << "1 / 1 element(s)";
    QTest::newRow("negative selection") << -3 << 12 << QStringList() << "12 element(s)";
    QTest::newRow("no grouping of digits") << 1000 << 1234567 << QStringList() << "1000 / 1234567 element(s)";
    QTest::newRow("one sort column") << 0 << 120 << QStringList{"Title"} << "120 element(s) sorted by Title";
    QTest::newRow("two sort columns") << 3 << 120 << QStringList{"Title", "Year"}
                                      << "3 / 120 element(s) sorted by Title / Year";
}

void tst_MainWindowStatusBar::composesLine()
{
    QFETCH(int, selected);
    QFETCH(int, total);
    QFETCH(QStringList, sortTitles);
    QFETCH(QString, line);

    MainWindowStatusBar bar;
    MainWindowStatusBarInterface &face = bar;
    face.setItemsInformation(selected, total, sortTitles);
    QCOMPARE(bar.itemsText(), line);
    face.clear();
    QCOMPARE(bar.itemsText(), QString());
}

// The bar's own pixels, the label's text aside: the tiled gradient, top row to bottom row.
void tst_MainWindowStatusBar::paintsBackgroundOnly()
{
    QMainWindow window;
    auto *bar = new MainWindowStatusBar(&window);
    window.setStatusBar(bar);
    window.resize(500, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(bar->sizeHint().height(), 18);

    bar->setItemsInformation(2, 40, {QStringLiteral("Title")});
    bar->clear();
    const QImage image = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage background = bar->backgroundPixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(background.size(), QSize(1, 18));
    QCOMPARE(background.pixelColor(0, 0), QColor(0xec, 0xed, 0xed));
    QCOMPARE(background.pixelColor(0, 17), QColor(0xac, 0xae, 0xaf));
    // One gradient from top to bottom, whatever height the window gives the bar.
    const QImage column = background.scaled(1, image.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The window's size grip, a child of its own, sits at the right end.
    const auto *grip = bar->findChild<QSizeGrip *>();
    const int end = grip && grip->isVisible() ? grip->x() : image.width();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < end; x += 7)
            QVERIFY2(image.pixel(x, y) == column.pixel(0, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

void tst_MainWindowStatusBar::longLineStaysOnOneLine()
{
    MainWindowStatusBar bar;
    bar.resize(160, 18);
    QStringList titles;
    for (int i = 0; i < 12; ++i)
        titles << QStringLiteral("Column %1").arg(i);
    bar.setItemsInformation(5, 900, titles);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QVERIFY(bar.height() < 2 * bar.fontMetrics().height());
    // The text is cut to the label, right of its 20-pixel margin, and keeps to the one line.
    const QImage image = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage background = bar.backgroundPixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage column = background.scaled(1, image.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != column.pixel(0, y)) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    QVERIFY(right > left);
    QVERIFY2(left >= 20, QByteArray::number(left).constData());
    QVERIFY(right < bar.width());
    // Elided text nearly fills what it is given.
    QVERIFY2(right - left > (bar.width() - 20) / 2, QByteArray::number(right - left).constData());
}

void tst_MainWindowStatusBar::followsLanguageSwitch_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("sortTitles");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("switched");

    QTest::newRow("count") << 0 << QStringList() << "12 element(s)"
                           << "<<12 element(s)";
    QTest::newRow("selection and sort") << 1 << QStringList{"Title"} << "1 / 12 element(s) sorted by Title"
                                        << "<<1 / 12 element(s) <<sorted by Title";
}

// The line is written again in the new language, and again in English after the way back.
void tst_MainWindowStatusBar::followsLanguageSwitch()
{
    QFETCH(int, selected);
    QFETCH(QStringList, sortTitles);
    QFETCH(QString, english);
    QFETCH(QString, switched);

    MainWindowStatusBar bar;
    bar.setItemsInformation(selected, 12, sortTitles);
    QCOMPARE(bar.itemsText(), english);
    // A cleared bar stays empty.
    MainWindowStatusBar cleared;
    cleared.setItemsInformation(selected, 12, sortTitles);
    cleared.clear();
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QTRY_COMPARE(bar.itemsText(), switched);
    QCOMPARE(cleared.itemsText(), QString());
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    QTRY_COMPARE(bar.itemsText(), english);
}

QTEST_MAIN(tst_MainWindowStatusBar)
#include "tst_mainwindowstatusbar.moc"
