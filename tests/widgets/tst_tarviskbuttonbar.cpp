/*
 * Exercises a button bar: the order of its layout, the theme and colours its buttons get, the size
 * grip and the removal of buttons. Order is checked through layoutOf(), which turns the layout
 * into a string, so one comparison covers both the sequence and the number of items. Each test
 * builds its own bar, and just the size grip test shows a window, since it reads geometry that a
 * live layout has to produce.
 */
#include "stylizedsizegrip.h"
#include "tarviskbuttonbar.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QtTest>

namespace
{

// The layout as letters: S a stretch, G the size grip, else the button's text.
QString layoutOf(const TarviskButtonBar &bar)
{
    QString result;
    QLayout *layout = bar.layout();
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        // A spacer item has no widget, so it is told apart first. A widget of any other class than
        // the two below would add no letter.
        if (item->spacerItem())
            result += 'S';
        else if (qobject_cast<StylizedSizeGrip *>(item->widget()))
            result += 'G';
        else if (auto *button = qobject_cast<StylizedButton *>(item->widget()))
            result += button->text().isEmpty() ? QString('I') : button->text();
    }
    return result;
}

} // namespace

class TestTarviskButtonBar : public QObject
{
    Q_OBJECT

private slots:
    void layoutOrder();
    void themesAndColours();
    void sizeGripVisibility();
    void removeButton();
};

void TestTarviskButtonBar::layoutOrder()
{
    TarviskButtonBar bar;
    QCOMPARE(bar.type(), TarviskDraggableBar::DarkBottomBar);
    QCOMPARE(bar.layout()->contentsMargins(), QMargins(3, 4, 3, 4));
    QCOMPARE(layoutOf(bar), QString("SG"));
    bar.addButton("A");
    bar.addButton("B");
    // New buttons go in front of the grip, which stays last: SG becomes SABG.
    QCOMPARE(layoutOf(bar), QString("SABG"));
    bar.addStretch();
    bar.addButton("C");
    bar.addIconButton(QIcon());
    QCOMPARE(layoutOf(bar), QString("SABSCIG"));
    // Stretches and the grip do not count as buttons: A, B, C and the icon button make 4.
    QCOMPARE(bar.buttons().size(), 4);
    QCOMPARE(bar.minimumSizeHint().height(), 54);
}

void TestTarviskButtonBar::themesAndColours()
{
    TarviskButtonBar bar;
    StylizedButton *text = bar.addButton("Cancel");
    QCOMPARE(text->theme(), QString(":/searchengine/text-button"));
    QVERIFY(text->adjustToContents());
    QCOMPARE(text->textColor(StylizedButton::Normal), QColor(Qt::white));
    QCOMPARE(text->textColor(StylizedButton::Hovered), QColor(Qt::black));
    QCOMPARE(text->textColor(StylizedButton::Pressed), QColor(Qt::black));
    QCOMPARE(text->textColor(StylizedButton::Disabled), QColor(Qt::gray));
    // Qt polishes a widget before its first show. This one is not shown, so it is polished by hand
    // before its font is read.
    text->ensurePolished();
    QCOMPARE(text->font().pixelSize(), 11);

    // An icon button keeps the button's own colours and size.
    StylizedButton *icon = bar.addIconButton(QIcon());
    QVERIFY(!icon->adjustToContents());
    QCOMPARE(icon->textColors(), StylizedButton().textColors());

    // Settings reach only buttons added afterwards; an explicit theme wins.
    bar.setButtonTheme(":/print/button");
    bar.setButtonTextColors({{StylizedButton::Normal, Qt::yellow}});
    QCOMPARE(text->theme(), QString(":/searchengine/text-button"));
    QCOMPARE(bar.addButton("Print")->theme(), QString(":/print/button"));
    QCOMPARE(bar.buttons().last()->textColor(StylizedButton::Normal), QColor(Qt::yellow));
    QCOMPARE(bar.addButton("Visit", ":/html_export/button-visit-theme")->theme(),
             QString(":/html_export/button-visit-theme"));

    // An existing button keeps its own theme unless one is given.
    auto *own = new StylizedButton;
    own->loadTheme(":/views/button-theme");
    QCOMPARE(bar.addButton(own), own);
    QCOMPARE(own->theme(), QString(":/views/button-theme"));
    // Being the parent, the bar now also deletes the button.
    QCOMPARE(own->parent(), &bar);
}

void TestTarviskButtonBar::sizeGripVisibility()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new TarviskButtonBar(&window);
    layout->addWidget(bar);
    StylizedButton *last = bar->addButton("Ok");
    window.resize(300, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(bar->sizeGrip()->size(), QSize(13, 13));
    QCOMPARE(bar->sizeGrip()->dragThreshold(), 1);
    const int withGrip = last->geometry().right();
    bar->setSizeGripVisible(false);
    QVERIFY(!bar->isSizeGripVisible());
    // right() is the last pixel column inside, and the layout's right margin is 3, so a bar 200
    // wide would end its last button at 200 - 1 - 3 = 196. The relayout may arrive through the
    // event loop, hence the retrying comparison.
    QTRY_COMPARE(last->geometry().right(), bar->width() - 1 - 3);
    QVERIFY(last->geometry().right() > withGrip);
    bar->setSizeGripVisible(true);
    QTRY_COMPARE(last->geometry().right(), withGrip);
}

void TestTarviskButtonBar::removeButton()
{
    TarviskButtonBar bar;
    QPointer<StylizedButton> added = bar.addButton("A");
    StylizedButton stranger;
    bar.removeButton(&stranger);
    bar.removeButton(nullptr);
    QCOMPARE(bar.buttons().size(), 1);
    bar.removeButton(added);
    // QPointer turns null when its object dies. No event loop runs in between, so the button must
    // be deleted within removeButton() itself.
    QVERIFY(!added);
    QCOMPARE(layoutOf(bar), QString("SG"));
}

QTEST_MAIN(TestTarviskButtonBar)
#include "tst_tarviskbuttonbar.moc"
