#include "detailledview.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace
{

struct Dialog {
    QDialog window;
    DetailledView *section = nullptr;
    QPlainTextEdit *content = nullptr;
    Dialog()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Backing up the collection")));
        section = new DetailledView(&window);
        section->setObjectName(QStringLiteral("dvDetails"));
        layout->addWidget(section);
        content = new QPlainTextEdit;
        content->setMinimumHeight(120);
        section->setWidget(content);
        window.resize(320, 80);
    }
};

QToolButton *toggleOf(DetailledView *section)
{
    return section->findChild<QToolButton *>();
}

} // namespace

class TestDetailledView : public QObject
{
    Q_OBJECT

private slots:
    void expandingResizesTheWindow();
    void toggleBeforeShowing();
    void titleClickToggles();
    void withoutContentNoSignal();
    void replacedContentStaysOutside();
    void arrowPictures();
};

void TestDetailledView::expandingResizesTheWindow()
{
    Dialog dialog;
    dialog.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog.window));
    QVERIFY(dialog.content->isHidden());
    const int width = dialog.window.width();
    QSignalSpy changed(dialog.section, &DetailledView::detailledChanged);
    QTest::mouseClick(toggleOf(dialog.section), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QVERIFY(dialog.content->isVisible());
    QTRY_COMPARE(dialog.window.height(), dialog.window.minimumSizeHint().height() + 15);
    QCOMPARE(dialog.window.width(), width);
    const int expanded = dialog.window.height();

    QTest::mouseClick(toggleOf(dialog.section), Qt::LeftButton);
    QVERIFY(dialog.content->isHidden());
    QTRY_VERIFY(dialog.window.height() < expanded);
    QCOMPARE(dialog.window.height(), dialog.window.minimumSizeHint().height() + 15);
}

void TestDetailledView::toggleBeforeShowing()
{
    Dialog dialog;
    dialog.section->setDetailled(true);
    QCOMPARE(dialog.section->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QVERIFY(!dialog.content->isVisible());
    dialog.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog.window));
    QVERIFY(dialog.content->isVisible());
}

void TestDetailledView::titleClickToggles()
{
    Dialog dialog;
    dialog.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog.window));
    dialog.section->setTitle(QStringLiteral("More"));
    QLabel *title = dialog.section->findChild<QLabel *>();
    QCOMPARE(title->text(), QStringLiteral("More"));
    QTest::mouseClick(title, Qt::LeftButton);
    QVERIFY(dialog.section->isDetailled());
    QVERIFY(dialog.content->isVisible());
}

void TestDetailledView::withoutContentNoSignal()
{
    QDialog window;
    auto *section = new DetailledView(&window);
    (new QVBoxLayout(&window))->addWidget(section);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changed(section, &DetailledView::detailledChanged);
    section->setDetailled(true);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(section->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
}

void TestDetailledView::replacedContentStaysOutside()
{
    Dialog dialog;
    QWidget *first = dialog.content;
    auto *second = new QLabel(QStringLiteral("other"));
    dialog.section->setWidget(second);
    QCOMPARE(dialog.section->widget(), second);
    QCOMPARE(dialog.section->layout()->indexOf(first), -1);
    QVERIFY(dialog.section->layout()->indexOf(second) >= 0);
    // Still the section's child, where the layout put it: neither hidden nor deleted by the swap.
    QCOMPARE(first->parentWidget(), dialog.section);
}

void TestDetailledView::arrowPictures()
{
    Dialog dialog;
    dialog.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog.window));
    QToolButton *toggle = toggleOf(dialog.section);
    const QImage collapsed = toggle->grab().toImage();
    dialog.section->setDetailled(true);
    const QImage expanded = toggle->grab().toImage();
    QVERIFY(collapsed != expanded);
    QCOMPARE(QImage(":/DetailledView/down_arrow.png").size(), QSize(12, 12));
}

QTEST_MAIN(TestDetailledView)
#include "tst_detailledview.moc"
