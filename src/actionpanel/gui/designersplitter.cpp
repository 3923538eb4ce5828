/*
 * Builds the splitter widget of an element together with the widgets of its panels, and writes
 * dragged sizes back into the element. The creator registered at static initialization leads to
 * create, which needs a non-null element.
 */
#include "designersplitter.h"

#include "gui_actiongraphicsview.h"
#include "gui_splitter.h"

namespace
{

// Every splitter of a layout is built as one of these.
const bool registered = [] {
    GUI_panel::registerWidgetCreator(
        QStringLiteral("GUI_splitter"), [](GUI_panel *panel, QWidget *parent, GuiProxyInterface *proxy) -> QWidget * {
            return DesignerSplitter::create(static_cast<GUI_splitter *>(panel), parent, proxy);
        });
    return true;
}();

} // namespace

DesignerSplitter::DesignerSplitter(QWidget *parent, GUI_splitter *element) : MacSplitter(parent), m_element(element)
{
    setThinHandles(true);
    connect(this, &QSplitter::splitterMoved, this, &DesignerSplitter::onSplitterMoved);
}

QWidget *DesignerSplitter::create(GUI_splitter *element, QWidget *parent, GuiProxyInterface *proxy)
{
    auto *splitter = new DesignerSplitter(parent, element);
    splitter->setOrientation(element->orientation());
    const QList<GUI_panel *> panels = element->panels();
    for (GUI_panel *panel : panels) {
        QWidget *child = panel->createWidget(splitter, proxy);
        // A panel without a widget is skipped, which leaves the splitter with fewer children than
        // the element has panels.
        if (!child)
            continue;
        splitter->addWidget(child);
        splitter->setCollapsible(splitter->indexOf(child), false);
        // The cap applies along the split: at most 200 wide side by side, at most 35 high when
        // stacked.
        if (qobject_cast<GUI_actionGraphicsView *>(panel)) {
            if (element->orientation() == Qt::Horizontal)
                child->setMaximumSize(200, 100000);
            else
                child->setMaximumSize(100000, 35);
        }
    }
    const QList<int> sizes = element->sizes();
    // Sizes are matched by position. With three panels of which the second has no widget, count()
    // is 2 and the stored sizes are not applied, as the third panel would get the second's.
    if (sizes.size() == panels.size() && splitter->count() == panels.size())
        splitter->setSizes(sizes);
    return splitter;
}

void DesignerSplitter::onSplitterMoved(int position, int index)
{
    Q_UNUSED(position)
    Q_UNUSED(index)
    if (m_element)
        m_element->setSizes(sizes());
}
