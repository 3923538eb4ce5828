// Where the record card opens beside its main window. The first card of a process is centred
// over its host, so each case runs in a process of its own (tests/card/CMakeLists.txt).
#include "cardfixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace
{

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A main window with the collection's content below a strip, as the program's is.
struct MainWindow {
    QWidget window;
    QWidget *content = new QWidget(&window);

    explicit MainWindow(const QRect &geometry)
    {
        window.setGeometry(geometry);
        content->setGeometry(0, 40, geometry.width(), geometry.height() - 40);
    }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    QPoint contentCentre() const { return content->mapToGlobal(content->rect().center()); }
};

} // namespace

class TestCardPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placement();
    void hostPartlyOffScreen();

private:
    // The card made as an opening makes it: before the collection's window content exists.
    bool openCollection(CardFixture &f, MainWindow &main);
};

bool TestCardPlacement::openCollection(CardFixture &f, MainWindow &main)
{
    f.controller.central = nullptr;
    if (!f.setUp() || !main.show())
        return false;
    // A card that fits the test screen (800 x 600) with room to move.
    f.masks.mask(CardFixture::table())->setSize(QSize(340, 300));
    f.controller.central = main.content;
    return true;
}

void TestCardPlacement::placement()
{
    DialogAnswerer answers;
    CardFixture f;
    const QRect a = availableArea();
    MainWindow main(QRect(a.left() + 150, a.top() + 60, 520, 480));
    QVERIFY(openCollection(f, main));
    const qint64 first = f.insert({{"title", "Dune"}, {"ean", "0"}, {"shelf", "A1"}});
    const qint64 second = f.insert({{"title", "Emma"}, {"ean", "0"}, {"shelf", "A2"}});

    // Centred over the collection's content, above the main window.
    QVERIFY(f.show(first));
    CardCollectionWidget *card = f.card();
    QCOMPARE(card->parentWidget(), main.content);
    QVERIFY(card->windowHandle());
    QCOMPARE(card->windowHandle()->transientParent(), main.window.windowHandle());
    const QPoint centre = card->frameGeometry().center();
    QVERIFY2((centre - main.contentCentre()).manhattanLength() <= 1,
             qPrintable(QStringLiteral("card centred at (%1, %2), content at (%3, %4)")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(main.contentCentre().x())
                            .arg(main.contentCentre().y())));
    QVERIFY(a.contains(card->frameGeometry()));
    TestSupport::grabForReview(card, QStringLiteral("card-placed"));

    // Moved by the user, closed and shown again: where it was left.
    const QPoint left(a.left() + 30, a.top() + 20);
    card->move(left);
    QTest::keyClick(card, Qt::Key_Escape);
    QTRY_VERIFY(!card->isVisible());
    QVERIFY(f.show(second));
    QCOMPARE(card->pos(), left);
    // A new record from the main window while the card is open: the same card, still over
    // the main window.
    f.proxy->createNewCard(DBRecordSnapshot(CardFixture::table()));
    QCOMPARE(f.card(), card);
    QVERIFY(card->isVisible());
    QCOMPARE(card->windowHandle()->transientParent(), main.window.windowHandle());

    // Left partly off the screen: back inside its available area, as near as it fits.
    card->move(a.right() - 100, a.bottom() - 50);
    QTest::keyClick(card, Qt::Key_Escape);
    QTRY_VERIFY(!card->isVisible());
    QVERIFY(f.show(first));
    QVERIFY(a.contains(card->frameGeometry()));
    QCOMPARE(card->frameGeometry().right(), a.right());
    QCOMPARE(card->frameGeometry().bottom(), a.bottom());

    // The card of the next collection opens where this one was left, not centred again.
    const QPoint last = card->pos();
    f.proxy->destroyCardWidget();
    QVERIFY(!f.card());
    MainWindow next(QRect(a.left() + 40, a.top() + 30, 600, 500));
    QVERIFY(next.show());
    f.controller.central = next.content;
    QVERIFY(f.show(second));
    QCOMPARE(f.card()->parentWidget(), next.content);
    QCOMPARE(f.card()->pos(), last);
    QCOMPARE(f.card()->windowHandle()->transientParent(), next.window.windowHandle());
}

// A main window half off the screen's left edge: the card is centred over it as far as the
// available area allows.
void TestCardPlacement::hostPartlyOffScreen()
{
    DialogAnswerer answers;
    CardFixture f;
    const QRect a = availableArea();
    MainWindow main(QRect(a.left() - 300, a.top() + 50, 520, 480));
    QVERIFY(openCollection(f, main));
    const qint64 id = f.insert({{"title", "Dune"}, {"ean", "0"}, {"shelf", "A1"}});
    QVERIFY(f.show(id));
    CardCollectionWidget *card = f.card();
    QVERIFY(a.contains(card->frameGeometry()));
    QCOMPARE(card->frameGeometry().left(), a.left());
    QVERIFY(qAbs(card->frameGeometry().center().y() - main.contentCentre().y()) <= 1);
}

QTEST_MAIN(TestCardPlacement)
#include "tst_cardplacement.moc"
