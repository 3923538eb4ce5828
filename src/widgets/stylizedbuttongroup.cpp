/*
 * Lines up themed buttons without gaps and tells each which end or middle piece to draw. The
 * layout, the QButtonGroup and m_members hold the same buttons and must change together: join adds
 * to the three, removeButton takes out of them, and buttonDeleted tidies up when a button is
 * destroyed elsewhere. Each of these ends in updateButtonStyles, since one change can turn a
 * neighbour into an end piece. Clicks, presses and releases pass from the QButtonGroup to the
 * frame's own signals, once by id and once by button.
 */
#include "stylizedbuttongroup.h"

#include "stylizedbutton.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QMenu>

StylizedButtonGroup::StylizedButtonGroup(QWidget *parent, Qt::Orientation orientation)
    : QFrame(parent), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)), m_group(new QButtonGroup(this))
{
    // Maximum makes sizeHint the upper limit, so a surrounding layout does not stretch the row
    // beyond its buttons.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // QButtonGroup starts out exclusive; here several buttons may be checked at once until
    // setExclusive(true).
    m_group->setExclusive(false);
    // Needs m_layout, which also stores the orientation, so it cannot run before the layout
    // exists.
    setOrientation(orientation);

    connect(m_group, &QButtonGroup::idClicked, this, QOverload<int>::of(&StylizedButtonGroup::buttonClicked));
    connect(m_group, &QButtonGroup::idPressed, this, QOverload<int>::of(&StylizedButtonGroup::buttonPressed));
    connect(m_group, &QButtonGroup::idReleased, this, QOverload<int>::of(&StylizedButtonGroup::buttonReleased));
    connect(m_group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &StylizedButtonGroup::group_buttonClicked);
    connect(m_group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonPressed), this,
            &StylizedButtonGroup::group_buttonPressed);
    connect(m_group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonReleased), this,
            &StylizedButtonGroup::group_buttonReleased);
}

// Were the signals still connected, each child deleted by the QWidget destructor would call
// buttonDeleted on a member list that is already gone.
StylizedButtonGroup::~StylizedButtonGroup()
{
    // The buttons die with the frame, after this part of the group is gone.
    for (const Member &member : qAsConst(m_members))
        disconnect(member.object, &QObject::destroyed, this, &StylizedButtonGroup::buttonDeleted);
}

// The single way in for buttons. Null and a button already in the row are ignored, so a button has
// at most one entry.
void StylizedButtonGroup::join(int index, StylizedButton *button)
{
    if (!button || buttons().contains(button))
        return;
    // With three members, an index of -1 becomes 0 and one of 10 becomes 3. The clamped index
    // serves both the layout and m_members, which keeps their order equal.
    index = qBound(0, index, m_members.size());
    // The layout also makes the frame the button's parent, so from here on the frame deletes it.
    m_layout->insertWidget(index, button);
    m_members.insert(index, {button, button});
    // No id is given, so QButtonGroup assigns a negative one; callers who work with ids set their
    // own through setId.
    m_group->addButton(button);
    connect(button, &QObject::destroyed, this, &StylizedButtonGroup::buttonDeleted);
    updateButtonStyles();
}

void StylizedButtonGroup::addButton(StylizedButton *button)
{
    join(m_members.size(), button);
}

void StylizedButtonGroup::addButtons(const QList<StylizedButton *> &buttons)
{
    for (StylizedButton *button : buttons)
        addButton(button);
}

void StylizedButtonGroup::insertButton(int index, StylizedButton *button)
{
    join(index, button);
}

// Takes the button out without deleting it: it ends up without a parent, and so it belongs to the
// caller.
void StylizedButtonGroup::removeButton(StylizedButton *button)
{
    if (!button || !buttons().contains(button))
        return;
    // The button may outlive its place in the row, and its later deletion must no longer reach
    // this group.
    disconnect(button, &QObject::destroyed, this, &StylizedButtonGroup::buttonDeleted);
    forget(button);
    m_group->removeButton(button);
    m_layout->removeWidget(button);
    button->setParent(nullptr);
    updateButtonStyles();
}

void StylizedButtonGroup::removeAction(QAction *action)
{
    // buttons() builds a separate list, so removeButton can edit m_members while this loop runs.
    for (StylizedButton *button : buttons())
        if (button->defaultAction() == action)
            removeButton(button);
}

int StylizedButtonGroup::count() const
{
    return buttons().size();
}

StylizedButton *StylizedButtonGroup::button(int index) const
{
    // An index outside the row gives null.
    return buttons().value(index, nullptr);
}

QList<StylizedButton *> StylizedButtonGroup::buttons() const
{
    QList<StylizedButton *> result;
    for (const Member &member : m_members)
        result.append(member.button);
    return result;
}

// Deletes the buttons, unlike removeButton, which hands them back. Pointers to them held elsewhere
// are invalid afterwards.
void StylizedButtonGroup::clear()
{
    // A copy: each deletion reaches buttonDeleted, which edits the list.
    const QList<StylizedButton *> doomed = buttons();
    for (StylizedButton *button : doomed)
        delete button;
    m_members.clear();
}

void StylizedButtonGroup::buttonDeleted(QObject *object)
{
    // From a destroyed signal the object is no longer a button and has left the toolkit's
    // group by itself: it is only compared, never used.
    if (auto *button = qobject_cast<StylizedButton *>(object))
        m_group->removeButton(button);
    // Must come before updateButtonStyles, which calls into each remaining member and would
    // otherwise touch the dying button.
    forget(object);
    updateButtonStyles();
}

void StylizedButtonGroup::forget(QObject *object)
{
    // Walks backwards so that a removal does not shift entries still to be visited. Only addresses
    // are compared, so the object may already be half destroyed.
    for (int i = m_members.size() - 1; i >= 0; --i)
        if (m_members.at(i).object == object)
            m_members.removeAt(i);
}

// The action must not be null. One with a menu has its texts and icon copied once, and a press
// opens the menu at once; any other becomes the default action, whose later changes the button
// follows.
StylizedButton *StylizedButtonGroup::createButton(QAction *action)
{
    auto *button = new StylizedButton(this);
    if (action->menu()) {
        button->setIcon(action->icon());
        button->setText(action->text());
        button->setToolTip(action->toolTip());
        button->setWhatsThis(action->whatsThis());
        button->setPopupMode(QToolButton::InstantPopup);
        button->setMenu(action->menu());
    } else {
        button->setDefaultAction(action);
    }
    // With no theme set for the group, the button keeps the one its own constructor loaded.
    if (!m_theme.isEmpty())
        button->loadTheme(m_theme);
    return button;
}

StylizedButton *StylizedButtonGroup::addAction(QAction *action)
{
    StylizedButton *button = createButton(action);
    addButton(button);
    return button;
}

// The index is clamped in join, and the returned button stays owned by the frame.
StylizedButton *StylizedButtonGroup::insertAction(int index, QAction *action)
{
    StylizedButton *button = createButton(action);
    insertButton(index, button);
    return button;
}

QList<StylizedButton *> StylizedButtonGroup::addActions(const QList<QAction *> &actions)
{
    QList<StylizedButton *> result;
    for (QAction *action : actions)
        result.append(addAction(action));
    return result;
}

void StylizedButtonGroup::setOrientation(Qt::Orientation orientation)
{
    if (orientation == Qt::Horizontal)
        m_layout->setDirection(QBoxLayout::LeftToRight);
    else if (orientation == Qt::Vertical)
        m_layout->setDirection(QBoxLayout::TopToBottom);
    // The buttons have to hear of the new direction too, since each turns its own picture and
    // size.
    updateButtonStyles();
}

Qt::Orientation StylizedButtonGroup::orientation() const
{
    // Read back from the layout, so there is no second copy of the orientation that could disagree
    // with it.
    const QBoxLayout::Direction direction = m_layout->direction();
    return direction == QBoxLayout::LeftToRight || direction == QBoxLayout::RightToLeft ? Qt::Horizontal : Qt::Vertical;
}

void StylizedButtonGroup::setAlignment(Qt::Alignment alignment)
{
    m_layout->setAlignment(alignment);
}

Qt::Alignment StylizedButtonGroup::alignment() const
{
    return m_layout->alignment();
}

int StylizedButtonGroup::checkedId() const
{
    return m_group->checkedId();
}

int StylizedButtonGroup::id(StylizedButton *button) const
{
    return m_group->id(button);
}

void StylizedButtonGroup::setId(StylizedButton *button, int id)
{
    m_group->setId(button, id);
}

void StylizedButtonGroup::setExclusive(bool exclusive)
{
    m_group->setExclusive(exclusive);
}

bool StylizedButtonGroup::exclusive() const
{
    return m_group->exclusive();
}

StylizedButton *StylizedButtonGroup::checkedButton() const
{
    // The cast passes null through, so no checked button gives null.
    return qobject_cast<StylizedButton *>(m_group->checkedButton());
}

StylizedButton *StylizedButtonGroup::buttonForId(int id) const
{
    return qobject_cast<StylizedButton *>(m_group->button(id));
}

// Three buttons get Left, Center and Right, two get Left and Right. One alone must be tested
// first, or index 0 would make it Left. In a column Left is the top button, because a vertical
// button draws its picture turned with the left end up.
void StylizedButtonGroup::updateButtonStyles()
{
    const QList<StylizedButton *> list = buttons();
    const Qt::Orientation o = orientation();
    for (int i = 0; i < list.size(); ++i) {
        StylizedButton::Style style = StylizedButton::Center;
        if (list.size() == 1)
            style = StylizedButton::Single;
        else if (i == 0)
            style = StylizedButton::Left;
        else if (i == list.size() - 1)
            style = StylizedButton::Right;
        list.at(i)->setOrientation(o);
        list.at(i)->setButtonStyle(style);
    }
    // New positions can bring pictures of other sizes, and the frame's own hint is built from
    // them.
    updateGeometry();
}

QSize StylizedButtonGroup::sizeHint() const
{
    const bool horizontal = orientation() == Qt::Horizontal;
    // Adds up along the row and takes the largest across it: hints of 30x20 and 40x24 give 70x24
    // in a row and 40x44 in a column. No gaps are added because the layout's margins and spacing
    // are 0.
    QSize result(0, 0);
    for (StylizedButton *button : buttons()) {
        const QSize hint = button->sizeHint();
        if (horizontal)
            result = QSize(result.width() + hint.width(), qMax(result.height(), hint.height()));
        else
            result = QSize(qMax(result.width(), hint.width()), result.height() + hint.height());
    }
    return result;
}

QSize StylizedButtonGroup::minimumSizeHint() const
{
    return sizeHint();
}

void StylizedButtonGroup::group_buttonClicked(QAbstractButton *button)
{
    // Buttons enter the QButtonGroup through join alone, so the cast back to StylizedButton holds
    // here and in the two slots below.
    emit buttonClicked(qobject_cast<StylizedButton *>(button));
}

void StylizedButtonGroup::group_buttonPressed(QAbstractButton *button)
{
    emit buttonPressed(qobject_cast<StylizedButton *>(button));
}

void StylizedButtonGroup::group_buttonReleased(QAbstractButton *button)
{
    emit buttonReleased(qobject_cast<StylizedButton *>(button));
}
