/*
 * Checks a combo box that opens its items as a menu. Each popup test fills a box, creates a driver
 * whose callback receives the open popup, and then calls showPopup(). The callback inspects the
 * menu or sends it keys, and the results are compared once showPopup() has returned. A dynamic
 * property on the box tells whether the popup is open, and the tests expect it to be false again
 * however the menu was closed.
 */
#include "menucombobox.h"
#include "popupdriver.h"

#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

class TestMenuComboBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void menuShowsTheItems();
    void choosing_data();
    void choosing();
    void escapeChoosesNothing();
    void emptyBoxOpensNothing();
    void toolTipIsTheCurrentText();

private:
    void fill(MenuComboBox &box);
};

void TestMenuComboBox::init()
{
    // This attribute belongs to the whole application, so it is set again before each test
    // function.
    QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus, false);
}

void TestMenuComboBox::fill(MenuComboBox &box)
{
    QPixmap red(16, 16);
    red.fill(Qt::red);
    box.addItem(QIcon(red), QStringLiteral("Title"));
    box.addItem(QStringLiteral("Author"));
    // The separator takes an index of its own and pushes "Author" from 1 to 2. The final order is
    // 0 "Title" with an icon, 1 separator, 2 "Author", 3 "Publisher…", and the tests use these
    // numbers.
    box.insertSeparator(1);
    box.addItem(QStringLiteral("Publisher with a rather long name"));
    box.setCurrentIndex(2);
    box.resize(80, 24);
    // Away from the screen's edges, where the menu would be pushed back on screen.
    box.move(QGuiApplication::primaryScreen()->availableGeometry().center());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
}

void TestMenuComboBox::menuShowsTheItems()
{
    MenuComboBox box;
    fill(box);
    // What the open menu showed: one letter per entry, I icon, S separator, C checked, . other.
    QString entries;
    bool visibleWhileOpen = false;
    bool currentIsActive = false;
    QRect menuPlace;
    // The driver has to exist before showPopup(), and the callback writes into the locals above by
    // reference.
    PopupDriver driver([&](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        QVERIFY(menu);
        for (QAction *action : menu->actions())
            entries += action->isSeparator() ? 'S' : action->isChecked() ? 'C' : !action->icon().isNull() ? 'I' : '.';
        currentIsActive = menu->activeAction() == menu->actions().value(2);
        visibleWhileOpen = box.property("property_popup_is_visible").toBool();
        menuPlace = menu->geometry();
        menu->close();
    });
    box.showPopup();
    QVERIFY(driver.sawPopup());
    QVERIFY(!driver.timedOut());
    QVERIFY(visibleWhileOpen);
    QCOMPARE(box.property("property_popup_is_visible").toBool(), false);
    QCOMPARE(entries, QStringLiteral("ISC."));
    QVERIFY(currentIsActive);
    // Centred over the box.
    const QPoint boxCentre = box.mapToGlobal(box.rect().center());
    // A deviation of up to 4 pixels is accepted on either axis.
    QVERIFY(qAbs(menuPlace.center().x() - boxCentre.x()) <= 4);
    QVERIFY(qAbs(menuPlace.center().y() - boxCentre.y()) <= 4);
}

void TestMenuComboBox::choosing_data()
{
    QTest::addColumn<int>("choice");
    // The numbers serve both as places in the menu and as indexes in the box, which works because
    // the separator is an entry in both.
    QTest::newRow("another item") << 3;
    QTest::newRow("the current item again") << 2;
}

void TestMenuComboBox::choosing()
{
    QFETCH(int, choice);
    MenuComboBox box;
    fill(box);
    // The overload is named because the signal also exists with a string argument.
    QSignalSpy activated(&box, QOverload<int>::of(&QComboBox::activated));
    QSignalSpy activatedText(&box, &QComboBox::textActivated);
    QSignalSpy highlighted(&box, QOverload<int>::of(&QComboBox::highlighted));
    PopupDriver driver([&](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        QAction *action = menu->actions().at(choice);
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    box.showPopup();
    QVERIFY(driver.sawPopup());
    // Choosing the current item again must also be reported exactly once, although the index does
    // not change.
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), choice);
    QCOMPARE(activatedText.at(0).at(0).toString(), box.itemText(choice));
    QCOMPARE(box.currentIndex(), choice);
    // How often highlighting is reported is left open; once is enough.
    QVERIFY(!highlighted.isEmpty());
    QCOMPARE(box.property("property_popup_is_visible").toBool(), false);
}

void TestMenuComboBox::escapeChoosesNothing()
{
    MenuComboBox box;
    fill(box);
    QSignalSpy activated(&box, QOverload<int>::of(&QComboBox::activated));
    PopupDriver driver([&](QWidget *popup) { QTest::keyClick(popup, Qt::Key_Escape); });
    box.showPopup();
    QVERIFY(driver.sawPopup());
    QVERIFY(!driver.timedOut());
    QCOMPARE(activated.count(), 0);
    // The index set when the box was filled is still in place.
    QCOMPARE(box.currentIndex(), 2);
    QCOMPARE(box.property("property_popup_is_visible").toBool(), false);
}

void TestMenuComboBox::emptyBoxOpensNothing()
{
    MenuComboBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // A real click rather than showPopup(), so the path from the mouse is covered as well.
    QTest::mouseClick(&box, Qt::LeftButton);
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(box.property("property_popup_is_visible").toBool(), false);
}

void TestMenuComboBox::toolTipIsTheCurrentText()
{
    MenuComboBox box;
    fill(box);
    box.setCurrentIndex(3);
    // Sent directly instead of hovering and waiting. The second point is the same position in
    // screen coordinates.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&box, &help);
    // Waits for the tip, which need not be visible as soon as the event returns.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Publisher with a rather long name"));
    // Hidden again so that the tip does not outlast this test.
    QToolTip::hideText();
}

QTEST_MAIN(TestMenuComboBox)
#include "tst_menucombobox.moc"
