// The strip of page tabs above the record card: names, sizes measured in the theme's
// fonts, and which tab a press lands on where their slanted sides overlap.
#include "cardfacetabwidget.h"
#include "cardfixture.h"

#include <QFontMetrics>
#include <QStackedWidget>
#include <QtTest>

namespace
{

QVariantMap valid()
{
    return {{"ean", "0"}, {"shelf", "A1"}};
}

GuiLocalizedSring label(const QString &text)
{
    GuiLocalizedSring value;
    value.setText(text);
    return value;
}

} // namespace

class TestCardFaceTabWidget : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void geometry();
    void pressOnOverlap();
    void fontsFollowTheme();
};

void TestCardFaceTabWidget::names_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("none") << QStringList() << QStringList{"Recto", "Verso"};
    QTest::newRow("second empty") << QStringList{"Front", ""} << QStringList{"Front", "Verso"};
    QTest::newRow("both") << QStringList{"Book", "Notes"} << QStringList{"Book", "Notes"};
    // Labels beyond the pages the items use are not shown.
    QTest::newRow("more labels than pages") << QStringList{"A", "B", "C"} << QStringList{"A", "B"};
}

void TestCardFaceTabWidget::names()
{
    QFETCH(QStringList, labels);
    QFETCH(QStringList, names);
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    for (const QString &text : labels)
        f.masks.mask(CardFixture::table())->pageLabels().append(label(text));
    QVERIFY(f.show(f.insert(valid())));
    QCOMPARE(f.card()->faceTabs()->names(), names);
    TestSupport::grabForReview(f.card()->faceTabs(),
                               QStringLiteral("face-tabs-") + QString::fromUtf8(QTest::currentDataTag()));
}

void TestCardFaceTabWidget::geometry()
{
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    const QString wide = QStringLiteral("A rather long page title");
    f.masks.mask(CardFixture::table())->pageLabels() = {label(QStringLiteral("I")), label(wide)};
    QVERIFY(f.show(f.insert(valid())));
    CardFaceTabWidget *tabs = f.card()->faceTabs();
    const int h = tabs->height();
    QCOMPARE(h, tabs->tabHeight());
    // The height comes from the theme the card starts with, before any mask is shown.
    const MaskLayoutTheme initial;
    QFont initialFont = tabs->font();
    initialFont.setFamily(initial.font_family_label);
    initialFont.setBold(true);
    initialFont.setPixelSize(int(1.2 * initial.font_size_label));
    QCOMPARE(tabs->tabHeight(), qMax(22, int(1.8 * QFontMetrics(initialFont).height())));
    const QFontMetrics bold(tabs->tabFont(true));
    const QList<QRect> rects = tabs->tabRects();
    QCOMPARE(rects.size(), 2);
    QCOMPARE(rects.at(0), QRect(0, 0, 100, h));
    const int gap = int(0.4 * tabs->tabHeight());
    QCOMPARE(rects.at(1).left(), 100 + gap);
    QCOMPARE(rects.at(1).width(), qMax(100, bold.horizontalAdvance(wide) + h));
    QVERIFY(rects.at(1).width() > 100);
}

// Tabs stand closer than their slanted sides reach: the end of the current first tab already
// belongs to the second one.
void TestCardFaceTabWidget::pressOnOverlap()
{
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    QVERIFY(f.show(f.insert(valid())));
    CardCollectionWidget *card = f.card();
    CardFaceTabWidget *tabs = card->faceTabs();
    const QList<QRect> rects = tabs->tabRects();
    const int h = rects.at(1).height();
    const int reach = rects.at(1).left() - h;
    QVERIFY(reach < rects.at(0).right());
    QCOMPARE(card->pages()->currentIndex(), 0);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, QPoint(reach - 1, h / 2));
    QCOMPARE(card->pages()->currentIndex(), 0);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, QPoint(reach, h / 2));
    QCOMPARE(card->pages()->currentIndex(), 1);
    QVERIFY(card->pages()->widget(1)->isVisible());
    TestSupport::grabForReview(card, QStringLiteral("card-second-page"));
    // Back to the first: anywhere on its own tab.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, rects.at(0).center());
    QCOMPARE(card->pages()->currentIndex(), 0);
}

// The theme's label size changes the fonts at once, the strip's height never, the widths at
// the next update.
void TestCardFaceTabWidget::fontsFollowTheme()
{
    DialogAnswerer answers;
    CardFixture f;
    QVERIFY(f.setUp());
    QVERIFY(f.show(f.insert(valid())));
    CardFaceTabWidget *tabs = f.card()->faceTabs();
    const int height = tabs->height();
    const QList<QRect> rects = tabs->tabRects();
    MaskLayoutTheme &theme = f.card()->rendererContext()->theme;
    theme.font_size_label = 30;
    QCOMPARE(tabs->tabFont(false).pixelSize(), 30);
    QCOMPARE(tabs->tabFont(true).pixelSize(), 36);
    QVERIFY(tabs->tabFont(true).bold());
    QVERIFY(!tabs->tabFont(false).bold());
    QCOMPARE(tabs->tabRects(), rects);
    QCOMPARE(tabs->height(), height);
}

QTEST_MAIN(TestCardFaceTabWidget)
#include "tst_cardfacetabwidget.moc"
