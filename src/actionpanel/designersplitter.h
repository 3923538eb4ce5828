#ifndef DESIGNERSPLITTER_H
#define DESIGNERSPLITTER_H

#include "gui_splitter.h"
#include "macsplitter.h"

#include <QPointer>

class PanelControllerInterface;

// The widget of a splitter of the collection's window: thin handles, and the sizes it shows
// written back into its element (which may go before the widget) when the user drags them
// and when they are stored at close.
class DesignerSplitter : public MacSplitter
{
    Q_OBJECT
public:
    DesignerSplitter(QWidget *parent, GUI_splitter *element);

    GUI_splitter *element() const { return m_element; }
    // The widget of the element with those of its panels, depth first.
    static QWidget *create(GUI_splitter *element, QWidget *parent, PanelControllerInterface *proxy);

public slots:
    void onSplitterMoved(int position, int index);
    // Only what is on screen is the user's split: a hidden splitter leaves the element's sizes.
    void storeShownSizes();

private:
    QPointer<GUI_splitter> m_element;
};

#endif // DESIGNERSPLITTER_H
