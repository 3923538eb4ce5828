#ifndef ACTIONTOOLBARINTERFACE_H
#define ACTIONTOOLBARINTERFACE_H

#include <QString>

// The main window's action tool bar as the views see it. Implemented by ActionToolBar.
class ActionToolBarInterface
{
public:
    virtual ~ActionToolBarInterface() = default;

    virtual void setTitle(const QString &title) = 0;
};

#endif // ACTIONTOOLBARINTERFACE_H
