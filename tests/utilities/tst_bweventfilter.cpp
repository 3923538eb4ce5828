/*
 * Checks an application-wide event filter that hands wheel turns to a widget's parent, calls a
 * named method when an event arrives, and carries out editing shortcuts during ShortcutOverride.
 * The filter is a single shared object, so each test builds its own widgets and registers them.
 * Events are sent straight to a widget when only the filter's answer matters. They go through
 * turnWheel() or QTest::keyClick() when Qt's own handling afterwards, such as passing the event to
 * parents or running shortcuts, is part of what is checked.
 */
#include "bweventfilter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

namespace
{

// A parent that counts the wheel events reaching it. The base class is still called because it
// ignores the event, which lets Qt offer it further up as it would for a plain widget.
class WheelRecorder : public QWidget
{
public:
    using QWidget::QWidget;
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        ++wheels;
        QWidget::wheelEvent(event);
    }
};

// Starts at the first of three items, so a wheel turn that the combo box handles itself shows as
// index 1. Without a parent, the caller owns the result.
QComboBox *comboWithItems(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    combo->setCurrentIndex(0);
    return combo;
}

// An angle of -120 is one notch of an ordinary wheel, turned towards the user; a combo box answers
// it by moving one item down.
QWheelEvent wheelDown()
{
    return QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
}

// Delivered the way the platform delivers a real wheel turn, so that Qt passes an
// ignored event up the parents.
void turnWheel(QWidget *widget)
{
    QWheelEvent event = wheelDown();
    // sendEvent() would mark the event as not spontaneous, so the flag is set by hand and notify()
    // is called directly.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
}

// Sends only the ShortcutOverride that comes before a key press, never the press itself. An edit
// seen afterwards therefore can't come from the editor's normal key handling.
bool sendShortcut(QObject *object, const QKeySequence &sequence)
{
    // The first entry of the sequence holds the key and its modifiers in one number. Masking
    // splits it: Ctrl+V becomes Key_V and ControlModifier.
    const int combined = sequence[0];
    QKeyEvent event(QEvent::ShortcutOverride, combined & ~Qt::KeyboardModifierMask,
                    Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
    return QApplication::sendEvent(object, &event);
}

// Handlers for shortcuts are looked up by a key sequence inside a QVariant, so the standard key is
// turned into the platform's sequence first.
QVariant keys(QKeySequence::StandardKey key)
{
    return QVariant::fromValue(QKeySequence(key));
}

} // namespace

// The filter lives as long as the application, so registrations could carry over from one test to
// the next. The tests rely on a registration ending with its widget, which
// destroyedObjectsAreForgotten() checks.
class TestBwEventFilter : public QObject
{
    Q_OBJECT

private slots:
    void instanceBelongsToTheApplication();
    void wheelHandedToParent_data();
    void wheelHandedToParent();
    void wheelScrollsTheAreaOnce();
    void topLevelWidgetConsumesWheel();
    void destroyedObjectsAreForgotten();
    void destroyedTargetLetsEventsPass();
    void methodInvokedOnTarget();
    void selectAllShortcut();
    void deleteShortcut_data();
    void deleteShortcut();
    void copyAndPasteShortcuts();
    void pressedShortcutEditsOnce_data();
    void pressedShortcutEditsOnce();
    void shortcutOtherKeyConsumedOnly();
    void editShortcutsRegistration();
    void editFallbackOtherMethods();
};

void TestBwEventFilter::instanceBelongsToTheApplication()
{
    BwEventFilter *filter = BwEventFilter::instance();
    QVERIFY(filter);
    QCOMPARE(filter, BwEventFilter::instance());
    // Being a child of the application, the filter is deleted with it and needs no other owner.
    QCOMPARE(filter->parent(), QCoreApplication::instance());
}

// The index and the wheel count belong together: the turn either moves the combo box to item 1 or
// reaches the parent once, but not both.
void TestBwEventFilter::wheelHandedToParent_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<int>("times");
    QTest::addColumn<bool>("spontaneous");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("parentWheels");
    QTest::newRow("not registered: the combo box changes") << false << 1 << false << 1 << 0;
    QTest::newRow("registered: the parent gets it") << true << 1 << false << 0 << 1;
    QTest::newRow("registered twice: still once") << true << 2 << false << 0 << 1;
    // Nobody above accepts it: Qt must not hand it to the parent a second time.
    QTest::newRow("real wheel: the parent gets it once") << true << 1 << true << 0 << 1;
}

void TestBwEventFilter::wheelHandedToParent()
{
    QFETCH(bool, registered);
    QFETCH(int, times);
    QFETCH(bool, spontaneous);
    QFETCH(int, index);
    QFETCH(int, parentWheels);
    WheelRecorder parent;
    QComboBox *combo = comboWithItems(&parent);
    // The condition includes the flag, so the unregistered row skips the loop. With two
    // registrations, a second handler would raise the parent's count to 2.
    for (int i = 0; registered && i < times; ++i)
        BwEventFilter::instance()->registerWheelEvents(combo);
    QCOMPARE(BwEventFilter::instance()->hasHandler(QEvent::Wheel, combo), registered);

    if (spontaneous) {
        turnWheel(combo);
    } else {
        QWheelEvent event = wheelDown();
        QApplication::sendEvent(combo, &event);
    }
    QCOMPARE(combo->currentIndex(), index);
    QCOMPARE(parent.wheels, parentWheels);
}

void TestBwEventFilter::wheelScrollsTheAreaOnce()
{
    QScrollArea area;
    auto *content = new QWidget;
    // Far taller than the 200 pixels of the area, so the scroll bar has room to move and neither
    // turn is cut off at its end.
    content->setFixedSize(200, 3000);
    QComboBox *combo = comboWithItems(content);
    combo->move(10, 10);
    auto *label = new QLabel(QStringLiteral("text"), content);
    label->move(10, 60);
    area.setWidget(content);
    area.resize(220, 200);
    area.show();
    // The scroll range is only settled once the window has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QScrollBar *bar = area.verticalScrollBar();

    // A label doesn't use the wheel, so this turn measures how far one event scrolls the area by
    // Qt's normal route.
    turnWheel(label);
    const int step = bar->value();
    QVERIFY(step > 0);

    // Back to the top, so both turns start from the same place. If the area received the second
    // turn twice, the bar would pass the measured step.
    bar->setValue(0);
    BwEventFilter::instance()->registerWheelEvents(combo);
    turnWheel(combo);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(bar->value(), step);
}

// With no parent to hand the event to, the filter must still keep it from the combo box: it's
// reported as handled and the index stays at 0.
void TestBwEventFilter::topLevelWidgetConsumesWheel()
{
    QScopedPointer<QComboBox> combo(comboWithItems(nullptr));
    BwEventFilter::instance()->registerWheelEvents(combo.data());
    QWheelEvent event = wheelDown();
    QVERIFY(QApplication::sendEvent(combo.data(), &event));
    QCOMPARE(combo->currentIndex(), 0);
}

void TestBwEventFilter::destroyedObjectsAreForgotten()
{
    WheelRecorder parent;
    QComboBox *first = comboWithItems(&parent);
    QComboBox *second = comboWithItems(&parent);
    BwEventFilter *filter = BwEventFilter::instance();
    filter->registerWheelEvents(first);
    filter->registerWheelEvents(second);
    delete first;
    // The object is gone, so the pointer serves only as an address to look up and must not be
    // followed.
    QVERIFY(!filter->hasHandler(QEvent::Wheel, first));
    // Removing one widget's registration must leave the other's working, which the wheel turn
    // below confirms.
    QVERIFY(filter->hasHandler(QEvent::Wheel, second));
    QWheelEvent event = wheelDown();
    QApplication::sendEvent(second, &event);
    QCOMPARE(second->currentIndex(), 0);
    QCOMPARE(parent.wheels, 1);
}

void TestBwEventFilter::destroyedTargetLetsEventsPass()
{
    QWidget parent;
    QComboBox *combo = comboWithItems(&parent);
    auto *target = new QLineEdit(QStringLiteral("text"), &parent);
    BwEventFilter *filter = BwEventFilter::instance();
    // The event is watched on the combo box, but the method is called on the line edit.
    // hasHandler() answers for the target as well as for the watched object.
    filter->addEventHandler(QEvent::Wheel, combo, QStringLiteral("clear"), QVariant(), target);
    QVERIFY(filter->hasHandler(QEvent::Wheel, target));

    QWheelEvent first = wheelDown();
    QApplication::sendEvent(combo, &first);
    // The handler ran instead of the combo box's own reaction, so the index didn't move while the
    // target was emptied.
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(target->text().isEmpty());

    // Deleting the target must also remove the handler on the combo box, which is still alive. The
    // next wheel turn then reaches it as usual and moves it from 0 to 1.
    delete target;
    QVERIFY(!filter->hasHandler(QEvent::Wheel, combo));
    // A new event is used because the first one carries the accepted state left by its delivery.
    QWheelEvent second = wheelDown();
    QApplication::sendEvent(combo, &second);
    QCOMPARE(combo->currentIndex(), 1);
}

void TestBwEventFilter::methodInvokedOnTarget()
{
    QWidget parent;
    QComboBox *combo = comboWithItems(&parent);
    // Without a target, the method is called on the watched object itself. clear() leaves no
    // items, whereas an ordinary wheel turn would keep all three.
    BwEventFilter::instance()->addEventHandler(QEvent::Wheel, combo, QStringLiteral("clear"), QVariant());
    QWheelEvent event = wheelDown();
    QApplication::sendEvent(combo, &event);
    QCOMPARE(combo->count(), 0);
}

void TestBwEventFilter::selectAllShortcut()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *spin = new QSpinBox;
    spin->setRange(0, 1000);
    spin->setSuffix(QStringLiteral(" kg"));
    spin->setValue(123);
    auto *list = new QListWidget;
    // The default mode allows one selected row only, so selecting all three needs this one.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    layout->addWidget(spin);
    layout->addWidget(list);
    // Installed after the layout has made both editors children of the form, since the shortcut is
    // requested for the form and not for each editor.
    BwEventFilter::instance()->installSelectAllShortcut(&form);

    QVERIFY(sendShortcut(spin, QKeySequence(QKeySequence::SelectAll)));
    // The selection is held by the line edit inside the spin box. It must cover the number and
    // leave out the suffix " kg".
    QCOMPARE(spin->findChild<QLineEdit *>()->selectedText(), QStringLiteral("123"));
    QVERIFY(sendShortcut(list, QKeySequence(QKeySequence::SelectAll)));
    QCOMPARE(list->selectedItems().size(), 3);
}

// A length of 0 means no selection, with the cursor before the "a", so one character goes. A
// length of 3 selects "abc" and leaves "d".
void TestBwEventFilter::deleteShortcut_data()
{
    QTest::addColumn<bool>("plain");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("expected");
    QTest::newRow("line edit: character after the cursor") << true << 0 << QStringLiteral("bcd");
    QTest::newRow("line edit: the selection") << true << 2 << QStringLiteral("cd");
    QTest::newRow("text edit: character after the cursor") << false << 0 << QStringLiteral("bcd");
    QTest::newRow("text edit: the selection") << false << 3 << QStringLiteral("d");
}

void TestBwEventFilter::deleteShortcut()
{
    QFETCH(bool, plain);
    QFETCH(int, selectionLength);
    QFETCH(QString, expected);
    QWidget form;
    auto *line = new QLineEdit(QStringLiteral("abcd"), &form);
    auto *text = new QTextEdit(&form);
    text->setPlainText(QStringLiteral("abcd"));
    BwEventFilter::instance()->installDeleteShortcut(&form);
    if (plain) {
        if (selectionLength)
            line->setSelection(0, selectionLength);
        else
            line->setCursorPosition(0);
        sendShortcut(line, QKeySequence(QKeySequence::Delete));
        QCOMPARE(line->text(), expected);
    } else {
        QTextCursor cursor(text->document());
        // A new cursor has its anchor at 0, and KeepAnchor leaves it there, so moving to 3 selects
        // three characters and moving to 0 selects none.
        cursor.setPosition(selectionLength, QTextCursor::KeepAnchor);
        // The cursor made here is separate from the editor's own, so the selection counts only
        // after it is set.
        text->setTextCursor(cursor);
        sendShortcut(text, QKeySequence(QKeySequence::Delete));
        QCOMPARE(text->toPlainText(), expected);
    }
}

void TestBwEventFilter::copyAndPasteShortcuts()
{
    QWidget form;
    auto *source = new QLineEdit(QStringLiteral("hello"), &form);
    auto *destination = new QLineEdit(&form);
    BwEventFilter::instance()->installEditShortcuts(&form);
    // Copy takes only the selected text, so without this nothing would reach the clipboard for the
    // paste.
    source->selectAll();
    sendShortcut(source, QKeySequence(QKeySequence::Copy));
    sendShortcut(destination, QKeySequence(QKeySequence::Paste));
    QCOMPARE(destination->text(), QStringLiteral("hello"));
}

// The expected texts show a single edit. Done twice, Delete would leave "cd" instead of "bcd", and
// paste would give "XYXYabcd" instead of "XYabcd".
void TestBwEventFilter::pressedShortcutEditsOnce_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("windowShortcut");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Delete in a line edit")
        << QStringLiteral("line") << int(Qt::Key_Delete) << int(Qt::NoModifier) << false << QStringLiteral("bcd");
    QTest::newRow("paste in a line edit")
        << QStringLiteral("line") << int(Qt::Key_V) << int(Qt::ControlModifier) << false << QStringLiteral("XYabcd");
    QTest::newRow("paste in a line edit, window shortcut on the key")
        << QStringLiteral("line") << int(Qt::Key_V) << int(Qt::ControlModifier) << true << QStringLiteral("XYabcd");
    QTest::newRow("Delete in a text edit")
        << QStringLiteral("text") << int(Qt::Key_Delete) << int(Qt::NoModifier) << false << QStringLiteral("bcd");
    QTest::newRow("Delete in a text edit, window shortcut on the key")
        << QStringLiteral("text") << int(Qt::Key_Delete) << int(Qt::NoModifier) << true << QStringLiteral("bcd");
    QTest::newRow("paste in an editable combo box")
        << QStringLiteral("combo") << int(Qt::Key_V) << int(Qt::ControlModifier) << false << QStringLiteral("XYabcd");
    // Guards the other side: with the shortcuts installed and the action active, a key bound to
    // neither must still reach the editor.
    QTest::newRow("other keys still type")
        << QStringLiteral("line") << int(Qt::Key_Q) << int(Qt::NoModifier) << true << QStringLiteral("qabcd");
}

// A real key press: the override performs the edit, and neither the editor's own key
// handling nor an application shortcut on the same key may do it a second time.
void TestBwEventFilter::pressedShortcutEditsOnce()
{
    QFETCH(QString, editor);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, windowShortcut);
    QFETCH(QString, expected);
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *line = new QLineEdit(QStringLiteral("abcd"));
    auto *text = new QTextEdit;
    text->setPlainText(QStringLiteral("abcd"));
    auto *combo = new QComboBox;
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("abcd"));
    layout->addWidget(line);
    layout->addWidget(text);
    layout->addWidget(combo);
    int actionRuns = 0;
    auto *action = new QAction(&form);
    // The action uses the same keys as the filter, so it would run if the override didn't claim
    // them first.
    action->setShortcuts({QKeySequence(QKeySequence::Paste), QKeySequence(QKeySequence::Delete)});
    connect(action, &QAction::triggered, this, [&actionRuns] { ++actionRuns; });
    // Being a child of the form isn't enough: a shortcut only works once its action has been added
    // to a widget.
    if (windowShortcut)
        form.addAction(action);
    BwEventFilter::instance()->installEditShortcuts(&form);
    form.show();
    // Keyboard focus and window shortcuts both need an active window, so the key must not be sent
    // before this.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QApplication::clipboard()->setText(QStringLiteral("XY"));

    QWidget *focus = editor == QLatin1String("text")    ? static_cast<QWidget *>(text)
                     : editor == QLatin1String("combo") ? static_cast<QWidget *>(combo)
                                                        : line;
    focus->setFocus();
    // All three editors get their cursor at the start, so pasted or typed text lands before "abcd"
    // and Delete removes the "a".
    line->setCursorPosition(0);
    combo->lineEdit()->setCursorPosition(0);
    text->moveCursor(QTextCursor::Start);
    // keyClick() first offers the key as a shortcut and sends the press only if no shortcut took
    // it, as with a real keyboard. It goes to whichever widget has the focus, which the
    // application knows best for a combo box with an inner line edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QString result = editor == QLatin1String("text")    ? text->toPlainText()
                           : editor == QLatin1String("combo") ? combo->currentText()
                                                              : line->text();
    QCOMPARE(result, expected);
    // Zero runs are expected in each row, including those where the action is active.
    QCOMPARE(actionRuns, 0);
}

void TestBwEventFilter::shortcutOtherKeyConsumedOnly()
{
    QWidget form;
    auto *line = new QLineEdit(QStringLiteral("abcd"), &form);
    line->setCursorPosition(0);
    BwEventFilter::instance()->installDeleteShortcut(&form);
    // Only Delete was installed, yet the override for Ctrl+B is reported as handled. It must not
    // trigger the deletion: the "a" after the cursor stays.
    QVERIFY(sendShortcut(line, QKeySequence(Qt::CTRL + Qt::Key_B)));
    QCOMPARE(line->text(), QStringLiteral("abcd"));
}

void TestBwEventFilter::editShortcutsRegistration()
{
    QWidget form;
    auto *line = new QLineEdit(&form);
    auto *editable = new QComboBox(&form);
    editable->setEditable(true);
    // Not editable, so it has no text to edit and must get none of the seven shortcuts.
    auto *fixed = new QComboBox(&form);
    auto *spin = new QSpinBox(&form);
    BwEventFilter *filter = BwEventFilter::instance();
    filter->installEditShortcuts(&form);

    const QList<QKeySequence::StandardKey> standard = {
        QKeySequence::Undo,  QKeySequence::Redo,      QKeySequence::Cut,   QKeySequence::Copy,
        QKeySequence::Paste, QKeySequence::SelectAll, QKeySequence::Delete};
    for (QKeySequence::StandardKey key : standard) {
        QVERIFY(filter->hasHandler(QEvent::ShortcutOverride, line, keys(key)));
        // An editable combo box is watched for its line edit.
        QVERIFY(filter->hasHandler(QEvent::ShortcutOverride, editable, keys(key)));
        QVERIFY(filter->hasHandler(QEvent::ShortcutOverride, editable->lineEdit(), keys(key)));
        QVERIFY(filter->hasHandler(QEvent::ShortcutOverride, spin, keys(key)));
        QVERIFY(!filter->hasHandler(QEvent::ShortcutOverride, fixed, keys(key)));
    }
    // Handlers are stored with their key, so asking by event type alone finds none of them.
    QVERIFY(!filter->hasHandler(QEvent::ShortcutOverride, line));
    // The form was never shown, so none of its editors has the focus, although they all have
    // handlers for Copy.
    QVERIFY(!filter->focusWidgetHasHandler(QEvent::ShortcutOverride, keys(QKeySequence::Copy)));
}

// The fallback must report false when it did nothing: for a method it doesn't carry out, for a
// null widget and for a widget that isn't an editor.
void TestBwEventFilter::editFallbackOtherMethods()
{
    QLineEdit line(QStringLiteral("abc"));
    BwEventFilter *filter = BwEventFilter::instance();
    QVERIFY(!filter->runEditFallback(&line, QStringLiteral("paste")));
    QVERIFY(!filter->runEditFallback(nullptr, QStringLiteral("del")));
    QLabel label;
    QVERIFY(!filter->runEditFallback(&label, QStringLiteral("del")));
    // With the cursor after the "a", "del" removes the "b" behind it, so "abc" becomes "ac".
    line.setCursorPosition(1);
    QVERIFY(filter->runEditFallback(&line, QStringLiteral("del")));
    QCOMPARE(line.text(), QStringLiteral("ac"));
}

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestBwEventFilter)
#include "tst_bweventfilter.moc"
