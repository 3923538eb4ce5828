/*
 * Registers the widget creator for "GUI_splitter" during static initialization and keeps an
 * element's sizes in step with its widget. Creation is handed to the window builder, while the two
 * slots copy sizes() into the element as long as it exists.
 */
#include "designersplitter.h"

#include "actionpanelwindowbuilder.h"
#include "gui_actiongraphicsview.h"
#include "gui_splitter.h"

namespace
{

// Every splitter of a layout is built as one of these.
const bool registered = [] {
    GUI_panel::registerWidgetCreator(
        QStringLiteral("GUI_splitter"),
        [](GUI_panel *panel, QWidget *parent, PanelControllerInterface *proxy) -> QWidget * {
            // The cast is unchecked: this creator may be called only for panels that really are a
            // GUI_splitter.
            return DesignerSplitter::create(static_cast<GUI_splitter *>(panel), parent, proxy);
        });
    return true;
}();

} // namespace

DesignerSplitter::DesignerSplitter(QWidget *parent, GUI_splitter *element) : MacSplitter(parent), m_element(element)
{
    setThinHandles(true);
    connect(this, &QSplitter::splitterMoved, this, &DesignerSplitter::onSplitterMoved);
    if (element)
        connect(element, &GUI_splitter::sizesAboutToBeStored, this, &DesignerSplitter::storeShownSizes);
}

QWidget *DesignerSplitter::create(GUI_splitter *element, QWidget *parent, PanelControllerInterface *proxy)
{
    return ActionPanelWindowBuilder::createSplitterWidget(element, parent, proxy);
}

void DesignerSplitter::onSplitterMoved(int position, int index)
{
    Q_UNUSED(position)
    Q_UNUSED(index)
    if (m_element)
        m_element->setSizes(sizes());
}

void DesignerSplitter::storeShownSizes()
{
    // Sizes can also change without a drag, as when the window is resized, so they are read again
    // here.
    if (m_element && isVisible())
        m_element->setSizes(sizes());
}
