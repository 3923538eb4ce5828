#ifndef COMPOSITIONCHANGENOTIFIER_H
#define COMPOSITIONCHANGENOTIFIER_H

#include <QList>
#include <QPointer>
#include <QWidget>

// Refreshes the windows that asked for glass when composition is switched on or off.
// Never shown. Here no glass request succeeds, so no window is ever registered and no
// system message announces a change.
class CompositionChangeNotifier : public QWidget
{
    Q_OBJECT

public:
    CompositionChangeNotifier();

    void registerWindow(QWidget *window);
    // What the composition-change message does: every registered window that still
    // exists takes the new state as its no-system-background attribute and repaints.
    void compositionChanged();

private:
    QList<QPointer<QWidget>> m_windows;
};

#endif // COMPOSITIONCHANGENOTIFIER_H
