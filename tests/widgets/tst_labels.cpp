/*
 * Checks how three kinds of label lay out and paint themselves: one that shortens its text to fit,
 * a rounded badge, and a tab that can draw a strip over a panel below it. The text tests compare
 * the displayed string and the size hints with what the label's own font metrics give, so they
 * don't depend on a particular font. The painting tests grab a widget into an image and compare
 * single pixels, so their coordinates follow from the sizes set in the same test.
 */
#include "elidedlabel.h"
#include "maclabel.h"
#include "stylizedbutton.h"
#include "tablabel.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QtTest>

class TestLabels : public QObject
{
    Q_OBJECT

private slots:
    void eliding_data();
    void eliding();
    void elideModeWaitsForAResize();
    void elidedSizeHint();
    void badge();
    void tabAndItsStrip();
};

void TestLabels::eliding_data()
{
    // A null string in shownLines marks a line that must come out shortened. An empty line is
    // written as "", which is empty but not null, so the two can be told apart.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shownLines");
    QTest::addColumn<bool>("elided");

    const QString longLine = "A title far too long for the label's width, it goes on and on";
    QTest::newRow("fits") << "Books" << QStringList{"Books"} << false;
    // Each line is shortened on its own: the long first line leaves "Short" untouched, yet the
    // label as a whole counts as elided.
    QTest::newRow("first line too wide, second fits")
        << longLine + "\nShort" << QStringList{QString(), "Short"} << true;
    QTest::newRow("empty lines kept") << "One\n\nTwo" << QStringList{"One", "", "Two"} << false;
}

void TestLabels::eliding()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shownLines);
    QFETCH(bool, elided);

    ElidedLabel label;
    label.setToolTipShown(true);
    // The width of 120 is used again in the expected texts below, so the numbers have to change
    // together.
    label.resize(120, 40);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    label.setText(text);
    QCOMPARE(label.fullText(), text);
    QCOMPARE(label.isElided(), elided);
    const QStringList lines = label.text().split('\n');
    const QFontMetrics metrics(label.font());
    QCOMPARE(lines.size(), shownLines.size());
    for (int i = 0; i < lines.size(); ++i) {
        // An elided line is the metrics' own short form; others stay as they are.
        const QString full = text.split('\n').at(i);
        const QString expected =
            shownLines.at(i).isNull() ? metrics.elidedText(full, Qt::ElideRight, 120) : shownLines.at(i);
        QCOMPARE(lines.at(i), expected);
        QVERIFY(metrics.horizontalAdvance(lines.at(i)) <= 120);
    }
    // The tool tip offers the full text only while some of it is cut off.
    QCOMPARE(label.toolTip(), elided ? text : QString());

    // Wide enough again: the whole text, no tool tip.
    label.resize(2000, 40);
    QCOMPARE(label.text(), text);
    QVERIFY(label.toolTip().isEmpty());
    label.clear();
    QVERIFY(label.fullText().isEmpty() && label.text().isEmpty());
}

void TestLabels::elideModeWaitsForAResize()
{
    ElidedLabel label;
    label.resize(100, 30);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    label.setText("Collection of science fiction novels and short stories");
    const QString right = label.text();
    QVERIFY(right.endsWith(QChar(0x2026)));
    label.setElideMode(Qt::ElideLeft);
    QCOMPARE(label.elideMode(), Qt::ElideLeft);
    // Changing the mode stores it but leaves the displayed text alone; the ellipsis changes sides
    // only with the next resize.
    QCOMPARE(label.text(), right);
    // One pixel is enough, but the size has to differ, since setting the same size again sends no
    // resize event.
    label.resize(101, 30);
    QVERIFY(label.text().startsWith(QChar(0x2026)));
}

void TestLabels::elidedSizeHint()
{
    ElidedLabel empty;
    QCOMPARE(empty.sizeHint().width(), 0);
    // An invalid size means no recommended minimum, so a layout may squeeze the label below its
    // text width.
    QCOMPARE(empty.minimumSizeHint(), QSize(-1, -1));

    // Inside a window the hint never asks for more than the window's width.
    QWidget window;
    window.resize(150, 50);
    auto *inside = new ElidedLabel(&window);
    inside->setText(QString(200, 'w'));
    // 200 letters are wider than the window, so the hint stops at 150. The short text after it
    // gets exactly its own width, with nothing added.
    QCOMPARE(inside->sizeHint().width(), 150);
    inside->setText("ab");
    QCOMPARE(inside->sizeHint().width(), inside->fontMetrics().horizontalAdvance("ab"));

    // A label that is its own window: three quarters of the screen at most.
    ElidedLabel top;
    top.setText(QString(2000, 'w'));
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    // Multiplied before dividing, in whole pixels: a screen 1920 wide gives 1440.
    QCOMPARE(top.sizeHint().width(), 3 * screenWidth / 4);
}

void TestLabels::badge()
{
    MacLabel badge("12");
    badge.resize(40, 20);
    QCOMPARE(badge.font().weight(), int(QFont::Bold));
    QCOMPARE(badge.contentsMargins(), QMargins(9, 2, 9, 2));
    const QImage enabled = badge.grab().toImage();
    // The fill at the side, inside the margin, away from the rounded corners.
    QCOMPARE(enabled.pixelColor(3, 10), QColor(164, 167, 176));
    badge.setEnabled(false);
    // Disabling the badge does not change its fill colour.
    QCOMPARE(badge.grab().toImage().pixelColor(3, 10), QColor(164, 167, 176));

    // An empty badge still paints its rounded rectangle over its whole size.
    QWidget holder;
    // Without an opaque background behind it, the corner pixel stays mostly transparent, which
    // shows that the rectangle is rounded. The middle can be tested here because there is no text
    // over it.
    holder.setAttribute(Qt::WA_TranslucentBackground);
    auto *empty = new MacLabel(&holder);
    empty->setGeometry(0, 0, 40, 20);
    holder.resize(40, 20);
    const QImage image = holder.grab().toImage();
    QCOMPARE(image.pixelColor(20, 10), QColor(164, 167, 176));
    QVERIFY(image.pixelColor(0, 0).alpha() < 128);
}

void TestLabels::tabAndItsStrip()
{
    QWidget page;
    page.resize(300, 200);
    auto *panel = new QWidget(&page);
    panel->setGeometry(0, 0, 300, 200);
    // Needed for the panel to paint its own palette colour, which the pixel checks use as
    // background.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor(90, 90, 120));
    panel->setPalette(p);
    // Created after the panel, so it is stacked above it. It covers x 20 to 179 and y 0 to 29.
    auto *tab = new TabLabel(&page);
    tab->label()->setText("Statistics");
    tab->setGeometry(20, 0, 160, 30);
    QCOMPARE(tab->layout()->contentsMargins(), QMargins(6, 6, 6, 0));

    // Without a followed panel: the white tab only.
    QImage image = page.grab().toImage();
    QCOMPARE(image.pixelColor(100, 28), QColor(Qt::white));
    QCOMPARE(image.pixelColor(100, 33), QColor(90, 90, 120));

    // Following the panel: a strip under the tab, as wide as the tab.
    tab->setWidget(panel);
    image = page.grab().toImage();
    // Rows 31 and 39 are light and row 45 is the panel again, so the strip ends between 39 and 45.
    // The checks are lower bounds rather than exact colours, with a looser one further down.
    // Column 19 lies just left of the tab and must stay untouched.
    QVERIFY(image.pixelColor(100, 31).red() > 250);
    QVERIFY(image.pixelColor(100, 39).red() > 230);
    QCOMPARE(image.pixelColor(19, 33), QColor(90, 90, 120));
    QCOMPARE(image.pixelColor(100, 45), QColor(90, 90, 120));

    // A null panel takes the strip away again.
    tab->setWidget(nullptr);
    image = page.grab().toImage();
    QCOMPARE(image.pixelColor(100, 33), QColor(90, 90, 120));
    QVERIFY(tab->button());
}

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"
