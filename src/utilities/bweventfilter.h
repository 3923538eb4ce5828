#ifndef BWEVENTFILTER_H
#define BWEVENTFILTER_H

#include <QEvent>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QWidget;

// The one process-wide filter that watches given objects for given event types. A
// registration either invokes a named method (optionally only for a key sequence) or,
// without a method, hands the event to the watched widget's parent instead: input
// widgets of forms use it so that the mouse wheel scrolls the form, not their value.
// Registrations go away when their object or target is destroyed. GUI thread only.
class BwEventFilter : public QObject
{
    Q_OBJECT

public:
    struct EventHandlerRecord {
        int type = QEvent::None;
        QObject *object = nullptr;
        QObject *target = nullptr; // null: the watched object itself
        QString method;            // empty: hand the event to the parent
        QVariant argument;         // invalid, or the QKeySequence that must be pressed

        bool operator==(const EventHandlerRecord &other) const;
    };

    static BwEventFilter *instance();
    ~BwEventFilter() override;

    void addEventHandler(int type, QObject *object, const QString &method, const QVariant &argument,
                         QObject *target = nullptr);
    void registerEvent(int type, QObject *object);
    void registerWheelEvents(QObject *object);
    bool hasHandler(int type, QObject *object, const QVariant &argument = QVariant()) const;
    bool focusWidgetHasHandler(int type, const QVariant &argument = QVariant()) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Performs "del" on line, text and plain-text editors, which have no such slot.
    bool runEditFallback(QObject *target, const QString &method);

    // Explicit edit shortcuts for the line, text and plain-text editors below root.
    void installEditShortcuts(QWidget *root);
    void installUndoShortcut(QWidget *root);
    void installRedoShortcut(QWidget *root);
    void installCutShortcut(QWidget *root);
    void installCopyShortcut(QWidget *root);
    void installPasteShortcut(QWidget *root);
    void installSelectAllShortcut(QWidget *root);
    void installDeleteShortcut(QWidget *root);

public slots:
    void objectDestroyed(QObject *object);

private:
    explicit BwEventFilter(QObject *parent);
    void invoke(QObject *target, const QString &method);
    void installShortcut(QWidget *root, int standardKey, const QString &method, bool selectAll);

    QMap<int, QList<EventHandlerRecord>> m_handlers;

    // The key whose shortcut was just performed: the key press that follows its
    // override must not reach the editor, which would do the same edit again.
    struct PerformedKey {
        QPointer<QObject> object;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        ulong timestamp = 0;
    };
    PerformedKey m_performed;
};

#endif // BWEVENTFILTER_H
