/*
 * Drives a group of buttons through its public calls and checks that each member's Left, Center,
 * Right or Single style follows its place whenever the membership changes. Ownership runs through
 * the tests too: members still in a group are left to it, while removed ones come back without a
 * parent and are deleted by hand. The slots share no state, since each builds its own group on the
 * stack, so they can run in any order or alone.
 */
#include "stylizedbutton.h"
#include "stylizedbuttongroup.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace
{

using Styles = QList<StylizedButton::Style>;

// Reads the styles in the order of buttons(), so one comparison checks both the order and the
// style of each place.
Styles styles(const StylizedButtonGroup &group)
{
    Styles result;
    for (StylizedButton *button : group.buttons())
        result << button->buttonStyle();
    return result;
}

} // namespace

class TestStylizedButtonGroup : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these private slots through the meta-object, so a test declared outside this
    // section would not run.
    void positionsFollowMembership();
    void insertAtFront();
    void deletedMemberLeavesTheGroup();
    void clearDeletesEveryButton();
    void verticalSizeHint();
    void buttonsFromActions();
    void relaysClicks();
    void lookups();
};

void TestStylizedButtonGroup::positionsFollowMembership()
{
    StylizedButtonGroup group;
    auto *a = new StylizedButton, *b = new StylizedButton, *c = new StylizedButton;
    group.addButtons({a, b, c});
    group.addButton(b); // already in: ignored
    QCOMPARE(group.count(), 3);
    // The inner parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE(styles(group), (Styles{StylizedButton::Left, StylizedButton::Center, StylizedButton::Right}));

    // Taking the last one turns b from Center into Right; taking a as well then leaves b alone, so
    // it becomes Single.
    group.removeButton(c);
    QCOMPARE(c->parent(), nullptr);
    QCOMPARE(styles(group), (Styles{StylizedButton::Left, StylizedButton::Right}));
    group.removeButton(a);
    QCOMPARE(styles(group), (Styles{StylizedButton::Single}));
    group.removeButton(a); // not in: nothing
    QCOMPARE(group.count(), 1);
    // Both were handed back without a parent, so nothing else deletes them. b is still a member
    // and stays with the group.
    delete a;
    delete c;
}

void TestStylizedButtonGroup::insertAtFront()
{
    StylizedButtonGroup group;
    auto *a = new StylizedButton, *b = new StylizedButton, *front = new StylizedButton;
    group.addButtons({a, b});
    // The newcomer takes Left from a, which becomes Center, while b keeps Right.
    group.insertButton(0, front);
    QCOMPARE(group.buttons(), (QList<StylizedButton *>{front, a, b}));
    QCOMPARE(styles(group), (Styles{StylizedButton::Left, StylizedButton::Center, StylizedButton::Right}));
}

void TestStylizedButtonGroup::deletedMemberLeavesTheGroup()
{
    StylizedButtonGroup group;
    auto *a = new StylizedButton, *b = new StylizedButton, *c = new StylizedButton;
    group.addButtons({a, b, c});
    // Deleted without removeButton(), so the group has to notice by itself and restyle b from
    // Center to Right.
    delete c;
    QCOMPARE(group.count(), 2);
    QCOMPARE(styles(group), (Styles{StylizedButton::Left, StylizedButton::Right}));
    // Nothing left pointing at the deleted button: painting and clearing stay sound.
    group.grab();
    group.clear();
    QCOMPARE(group.count(), 0);
}

void TestStylizedButtonGroup::clearDeletesEveryButton()
{
    StylizedButtonGroup group;
    // A QPointer turns null when its object dies, so the check below never touches freed memory.
    // No event loop runs in between, so the deletion has to be immediate.
    QPointer<StylizedButton> a = new StylizedButton, b = new StylizedButton;
    group.addButtons({a, b});
    group.clear();
    QVERIFY(!a && !b);
    QCOMPARE(group.sizeHint(), QSize(0, 0));
}

void TestStylizedButtonGroup::verticalSizeHint()
{
    StylizedButtonGroup group(nullptr, Qt::Vertical);
    auto *a = new StylizedButton, *b = new StylizedButton;
    group.addButtons({a, b});
    // The default theme's picture, turned for each button.
    const QSize one = StylizedButton::themePixmap(StylizedButton::Left, StylizedButton::Normal, a->theme())->size();
    QCOMPARE(a->orientation(), Qt::Vertical);
    // Turning swaps the sides, and the buttons stack along the long one: a picture of 30 x 20
    // would give 20 x 60 for two buttons here, and 60 x 20 once horizontal.
    QCOMPARE(group.sizeHint(), QSize(one.height(), 2 * one.width()));
    QCOMPARE(group.minimumSizeHint(), group.sizeHint());
    group.setOrientation(Qt::Horizontal);
    QCOMPARE(group.sizeHint(), QSize(2 * one.width(), one.height()));
}

void TestStylizedButtonGroup::buttonsFromActions()
{
    StylizedButtonGroup group;
    QAction plain("Plain");
    QAction withMenu("Menu");
    QMenu menu;
    withMenu.setMenu(&menu);
    withMenu.setToolTip("Tip");

    group.setTheme(":/customization/bt-toolbar-mini");
    StylizedButton *first = group.addAction(&plain);
    StylizedButton *second = group.addAction(&withMenu);
    QCOMPARE(first->defaultAction(), &plain);
    QCOMPARE(first->theme(), QString(":/customization/bt-toolbar-mini"));
    // An action with a menu is not made the default action. Its menu and tool tip are set on the
    // button instead, and a click opens the menu at once.
    QCOMPARE(second->defaultAction(), nullptr);
    QCOMPARE(second->menu(), &menu);
    QCOMPARE(second->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(second->toolTip(), QString("Tip"));

    // A new theme reaches only buttons made afterwards.
    group.setTheme(":/customization/bt-blue-theme");
    QCOMPARE(first->theme(), QString(":/customization/bt-toolbar-mini"));
    StylizedButton *third = group.insertAction(0, &plain);
    QCOMPARE(third->theme(), QString(":/customization/bt-blue-theme"));
    QCOMPARE(group.button(0), third);

    // The menu button has no default action, so removing its action finds nothing.
    group.removeAction(&withMenu);
    QCOMPARE(group.count(), 3);
    // The action was used twice, so both first and third leave and the count goes from 3 to 1.
    // They are taken out but not deleted, hence the deletes below.
    group.removeAction(&plain);
    QCOMPARE(group.buttons(), (QList<StylizedButton *>{second}));
    delete first;
    delete third;
}

void TestStylizedButtonGroup::relaysClicks()
{
    StylizedButtonGroup group;
    auto *a = new StylizedButton, *b = new StylizedButton;
    group.addButtons({a, b});
    group.setId(b, 7);
    // The spy can record the pointer argument only if its type is registered, so this comes before
    // the spies.
    qRegisterMetaType<StylizedButton *>();
    QSignalSpy byButton(&group, QOverload<StylizedButton *>::of(&StylizedButtonGroup::buttonClicked));
    QSignalSpy byId(&group, QOverload<int>::of(&StylizedButtonGroup::buttonClicked));
    b->click();
    QCOMPARE(byButton.count(), 1);
    QCOMPARE(byButton.at(0).at(0).value<StylizedButton *>(), b);
    QCOMPARE(byId.at(0).at(0).toInt(), 7);

    // Exclusivity acts on checkable buttons: checking b has to uncheck a, and b still reports the
    // id 7 given before.
    group.setExclusive(true);
    a->setCheckable(true);
    b->setCheckable(true);
    a->click();
    QCOMPARE(group.checkedButton(), a);
    b->click();
    QCOMPARE(group.checkedId(), 7);
    QVERIFY(!a->isChecked());
}

void TestStylizedButtonGroup::lookups()
{
    StylizedButtonGroup group;
    auto *a = new StylizedButton;
    group.addButton(a);
    QCOMPARE(group.button(0), a);
    // An index past either end gives null.
    QCOMPARE(group.button(1), nullptr);
    QCOMPARE(group.button(-1), nullptr);
    QCOMPARE(group.buttonForId(group.id(a)), a);
    QCOMPARE(group.buttonForId(12345), nullptr);
}

QTEST_MAIN(TestStylizedButtonGroup)
#include "tst_stylizedbuttongroup.moc"
