#include "compositionchangenotifier.h"

#include "windowglass.h"

CompositionChangeNotifier::CompositionChangeNotifier() : QWidget(nullptr) {}

void CompositionChangeNotifier::registerWindow(QWidget *window)
{
    m_windows.append(window);
}

void CompositionChangeNotifier::compositionChanged()
{
    const bool enabled = isDwmCompositionEnabled();
    for (const QPointer<QWidget> &window : qAsConst(m_windows)) {
        if (!window)
            continue;
        window->setAttribute(Qt::WA_NoSystemBackground, enabled);
        window->update();
    }
}
