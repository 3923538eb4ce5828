/*
 * Routes events of registered objects either to a named method or to the parent widget.
 * addEventHandler() stores a record under its event type and installs this object as the filter;
 * eventFilter() then looks up the records of the arriving type and acts on those of the watched
 * object. The shortcut functions register for ShortcutOverride, which Qt sends ahead of the
 * matching KeyPress, and m_performed carries the handled key from one to the other. Records hold
 * raw pointers, so objectDestroyed() must drop them as soon as either object dies.
 */
#include "bweventfilter.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

// Decides what counts as a duplicate in addEventHandler(): one object may have several records for
// a type as long as any other field differs.
bool BwEventFilter::EventHandlerRecord::operator==(const EventHandlerRecord &other) const
{
    return type == other.type && object == other.object && target == other.target && method == other.method &&
           argument == other.argument;
}

BwEventFilter::BwEventFilter(QObject *parent) : QObject(parent) {}

BwEventFilter::~BwEventFilter() = default;

BwEventFilter *BwEventFilter::instance()
{
    // Lives as long as the application object; a later application gets a new one.
    static QPointer<BwEventFilter> filter;
    if (!filter)
        filter = new BwEventFilter(QCoreApplication::instance());
    return filter;
}

void BwEventFilter::addEventHandler(int type, QObject *object, const QString &method, const QVariant &argument,
                                    QObject *target)
{
    if (!object)
        return;
    EventHandlerRecord record;
    record.type = type;
    record.object = object;
    record.target = target;
    record.method = method;
    record.argument = argument;
    QList<EventHandlerRecord> &records = m_handlers[type];
    // Without this check, installing the shortcuts twice on the same form would run each edit
    // twice per key.
    if (records.contains(record))
        return;
    records.append(record);
    // Qt keeps a filter only once per object, so several records for one object still lead to a
    // single eventFilter() call per event.
    object->installEventFilter(this);
    // The unique connection keeps an object with many records from triggering the cleanup once for
    // each of them.
    connect(object, &QObject::destroyed, this, &BwEventFilter::objectDestroyed, Qt::UniqueConnection);
    if (target)
        connect(target, &QObject::destroyed, this, &BwEventFilter::objectDestroyed, Qt::UniqueConnection);
}

void BwEventFilter::registerEvent(int type, QObject *object)
{
    addEventHandler(type, object, QString(), QVariant(), nullptr);
}

void BwEventFilter::registerWheelEvents(QObject *object)
{
    registerEvent(QEvent::Wheel, object);
}

// Matches the object in both roles, so the inner editor of a spin box is found although the spin
// box is the one watched. The argument must be equal too: the default invalid one finds only
// records without a key sequence.
bool BwEventFilter::hasHandler(int type, QObject *object, const QVariant &argument) const
{
    for (const EventHandlerRecord &record : m_handlers.value(type))
        if ((record.object == object || record.target == object) && record.argument == argument)
            return true;
    return false;
}

bool BwEventFilter::focusWidgetHasHandler(int type, const QVariant &argument) const
{
    QWidget *focus = QApplication::focusWidget();
    return focus && hasHandler(type, focus, argument);
}

// Returning true keeps the event from the watched object. Key bookkeeping comes first, then the
// records in the order of their registration.
bool BwEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The timestamp ties the press to its override: an auto-repeated press has a later one and
        // gets an override of its own, so it is not mistaken for the handled key.
        const bool performed = event->type() == QEvent::KeyPress && m_performed.object == watched &&
                               m_performed.key == key->key() && m_performed.modifiers == key->modifiers() &&
                               m_performed.timestamp == key->timestamp();
        // Cleared on any key event seen here, so one performed shortcut swallows at most one key
        // press.
        m_performed = PerformedKey();
        if (performed)
            return true;
    }
    bool consumed = false;
    // A copy: an invoked method may register or destroy objects.
    const QList<EventHandlerRecord> records = m_handlers.value(event->type());
    for (const EventHandlerRecord &record : records) {
        if (record.object != watched)
            continue;
        consumed = true;
        // Shortcuts on spin boxes and editable combo boxes watch the outer widget but run the
        // method on its inner editor.
        QObject *target = record.target ? record.target : watched;
        if (record.method.isEmpty()) {
            // An object that is no widget or has no parent has nowhere to pass the event, which
            // then simply ends here.
            if (watched->isWidgetType() && watched->parent()) {
                // notify, not sendEvent: sendEvent would clear the spontaneous flag that lets
                // the parent pass an ignored wheel event further up to its scroll area.
                QCoreApplication::instance()->notify(watched->parent(), event);
                // Handled: the application must not also hand it up from the widget.
                event->accept();
            }
        } else if (!record.argument.isValid()) {
            invoke(target, record.method);
        } else if (record.argument.userType() == qMetaTypeId<QKeySequence>() &&
                   event->type() == QEvent::ShortcutOverride) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Key and modifiers are combined as QKeySequence encodes them: Ctrl+C is 0x43 |
            // 0x04000000 = 0x04000043.
            const QKeySequence pressed(key->key() | int(key->modifiers()));
            if (record.argument.value<QKeySequence>().matches(pressed) != QKeySequence::NoMatch) {
                // Accepted, so that no application shortcut on the same key runs as well.
                event->accept();
                // Remembered for the KeyPress that Qt sends next because the override was
                // accepted; the check at the top recognizes it by these four values.
                m_performed.object = watched;
                m_performed.key = key->key();
                m_performed.modifiers = key->modifiers();
                m_performed.timestamp = key->timestamp();
                invoke(target, record.method);
            }
        }
    }
    return consumed ? true : QObject::eventFilter(watched, event);
}

// Only methods known to the meta-object system, such as slots, can be called by name, and only
// without parameters. An editor class with its own del() slot is therefore served by that slot and
// not by the fallback.
void BwEventFilter::invoke(QObject *target, const QString &method)
{
    const QByteArray name = method.toLocal8Bit();
    // Looked up first, so that editors without the method go to the fallback quietly.
    const QByteArray signature = name + "()";
    const bool known = target->metaObject()->indexOfMethod(signature.constData()) >= 0;
    if (!known || !QMetaObject::invokeMethod(target, name.constData(), Qt::AutoConnection))
        runEditFallback(target, method);
}

bool BwEventFilter::runEditFallback(QObject *target, const QString &method)
{
    if (!target || method != QLatin1String("del"))
        return false;
    if (auto *line = qobject_cast<QLineEdit *>(target)) {
        line->del();
        return true;
    }
    if (auto *text = qobject_cast<QTextEdit *>(target)) {
        // textCursor() returns a copy, so the changed cursor is set back. deleteChar() removes the
        // selection if there is one, otherwise the character after the cursor.
        QTextCursor cursor = text->textCursor();
        cursor.deleteChar();
        text->setTextCursor(cursor);
        return true;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(target)) {
        QTextCursor cursor = plain->textCursor();
        cursor.deleteChar();
        plain->setTextCursor(cursor);
        return true;
    }
    return false;
}

// When destroyed() arrives, the derived parts of the object are already gone, so the pointer is
// only compared and never used.
void BwEventFilter::objectDestroyed(QObject *object)
{
    for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
        QList<EventHandlerRecord> &records = it.value();
        // Backwards, so that a removal does not shift the records still to be checked.
        for (int i = records.size() - 1; i >= 0; --i)
            if (records.at(i).object == object || records.at(i).target == object)
                records.removeAt(i);
    }
}

// Registers one standard shortcut for the editors that exist below root at this moment; root
// itself and widgets added later are not covered. selectAll also includes item views, which have a
// slot of that name.
void BwEventFilter::installShortcut(QWidget *root, int standardKey, const QString &method, bool selectAll)
{
    if (!root)
        return;
    // Takes only the platform's first binding for the key; further bindings of the same action are
    // not registered.
    const QVariant sequence = QVariant::fromValue(QKeySequence(QKeySequence::StandardKey(standardKey)));
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (selectAll && widget->inherits("QAbstractItemView")) {
            addEventHandler(QEvent::ShortcutOverride, widget, method, sequence, nullptr);
            continue;
        }
        if (!widget->inherits("QLineEdit") && !widget->inherits("QTextEdit") && !widget->inherits("QPlainTextEdit"))
            continue;
        QObject *object = widget;
        QObject *target = nullptr;
        QObject *parent = widget->parent();
        // The inner editor hands its focus to the spin box or combo box around it, so key events
        // arrive there and that outer widget has to be watched.
        if (parent && parent->inherits("QAbstractSpinBox")) {
            object = parent;
            // The spin box's own selectAll also keeps its prefix and suffix out.
            target = selectAll ? nullptr : widget;
        } else if (auto *combo = qobject_cast<QComboBox *>(parent)) {
            if (!combo->isEditable())
                continue;
            object = combo;
            // Also for selectAll, because a combo box, unlike a spin box, has no such slot of its
            // own.
            target = widget;
        }
        addEventHandler(QEvent::ShortcutOverride, object, method, sequence, target);
    }
}

void BwEventFilter::installEditShortcuts(QWidget *root)
{
    installUndoShortcut(root);
    installRedoShortcut(root);
    installCopyShortcut(root);
    installCutShortcut(root);
    installPasteShortcut(root);
    installSelectAllShortcut(root);
    installDeleteShortcut(root);
}

void BwEventFilter::installUndoShortcut(QWidget *root)
{
    installShortcut(root, QKeySequence::Undo, QStringLiteral("undo"), false);
}

void BwEventFilter::installRedoShortcut(QWidget *root)
{
    installShortcut(root, QKeySequence::Redo, QStringLiteral("redo"), false);
}

void BwEventFilter::installCutShortcut(QWidget *root)
{
    installShortcut(root, QKeySequence::Cut, QStringLiteral("cut"), false);
}

void BwEventFilter::installCopyShortcut(QWidget *root)
{
    installShortcut(root, QKeySequence::Copy, QStringLiteral("copy"), false);
}

void BwEventFilter::installPasteShortcut(QWidget *root)
{
    installShortcut(root, QKeySequence::Paste, QStringLiteral("paste"), false);
}

void BwEventFilter::installSelectAllShortcut(QWidget *root)
{
    installShortcut(root, QKeySequence::SelectAll, QStringLiteral("selectAll"), true);
}

void BwEventFilter::installDeleteShortcut(QWidget *root)
{
    installShortcut(root, QKeySequence::Delete, QStringLiteral("del"), false);
}
