#include "extendedheaderview.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

class TestExtendedHeaderView : public QObject
{
    Q_OBJECT

private slots:
    void unclickableSection();
};

void TestExtendedHeaderView::unclickableSection()
{
    QStandardItemModel model(3, 3);
    QTreeView view;
    auto *header = new ExtendedHeaderView(Qt::Horizontal, &view);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    view.setHeader(header);
    view.setModel(&model);
    view.setSortingEnabled(true);
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    header->setSortIndicator(1, Qt::AscendingOrder);
    QVERIFY(header->sectionFlag(0));
    header->setSectionFlag(0, false);
    QVERIFY(!header->sectionFlag(0));
    QSignalSpy clicked(header, &QHeaderView::sectionClicked);
    auto centre = [header](int section) {
        return QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                      header->height() / 2);
    };
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre(0));
    QVERIFY(clicked.isEmpty());
    QCOMPARE(header->sortIndicatorSection(), 1);
    // The pointer moves on to the next section, as a user's does.
    QMouseEvent move(QEvent::MouseMove, centre(2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre(2));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().toInt(), 2);
    QCOMPARE(header->sortIndicatorSection(), 2);
    // A press and a release elsewhere is no click: it goes to the header as usual.
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre(0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre(0) + QPoint(1, 0));
    QCOMPARE(clicked.size(), 2);
}

QTEST_MAIN(TestExtendedHeaderView)
#include "tst_extendedheaderview.moc"
