#include "actionpanelwindowbuilder.h"

#include "actionpanelview.h"
#include "controllersignals.h"
#include "designersplitter.h"
#include "globalviewpanel.h"
#include "gui_actiongraphicsview.h"
#include "gui_splitter.h"
#include "gui_viewpanel.h"
#include "panelcontrollerinterface.h"

#include <QPointer>
#include <QSplitter>

void ActionPanelWindowBuilder::registerWidgetCreators()
{
    GUI_panel::registerWidgetCreator(
        QStringLiteral("GUI_panel"),
        [](GUI_panel *, QWidget *parent, PanelControllerInterface *) { return new QWidget(parent); });
    GUI_panel::registerWidgetCreator(
        QStringLiteral("GUI_actionPanel"),
        [](GUI_panel *, QWidget *parent, PanelControllerInterface *) { return new QWidget(parent); });
    GUI_panel::registerWidgetCreator(QStringLiteral("GUI_splitter"),
                                     [](GUI_panel *panel, QWidget *parent, PanelControllerInterface *proxy) {
                                         return createSplitterWidget(static_cast<GUI_splitter *>(panel), parent, proxy);
                                     });
    GUI_panel::registerWidgetCreator(
        QStringLiteral("GUI_viewPanel"),
        [](GUI_panel *, QWidget *parent, PanelControllerInterface *proxy) -> QWidget * {
            auto *viewPanel = new GlobalViewPanel(parent, proxy ? proxy->viewController() : nullptr);
            if (auto *source = qobject_cast<ControllerSignals *>(proxy ? proxy->signalSource() : nullptr))
                QObject::connect(viewPanel, &GlobalViewPanel::viewChanged, source,
                                 &ControllerSignals::globalViewChanged);
            return viewPanel;
        });
    GUI_panel::registerWidgetCreator(
        QStringLiteral("GUI_actionGraphicsView"), [](GUI_panel *panel, QWidget *parent, PanelControllerInterface *proxy) {
            return new ActionPanelView(parent, proxy, static_cast<GUI_actionGraphicsView *>(panel));
        });
}

QWidget *ActionPanelWindowBuilder::createSplitterWidget(GUI_splitter *element, QWidget *parent,
                                                        PanelControllerInterface *proxy)
{
    // The window's own splitter: thin handles, dragged sizes written back into the element.
    QSplitter *splitter = new DesignerSplitter(parent, element);
    splitter->setOrientation(element->orientation());
    const QList<GUI_panel *> panels = element->panels();
    for (GUI_panel *panel : panels) {
        QWidget *child = panel->createWidget(splitter, proxy);
        if (!child)
            continue;
        splitter->addWidget(child);
        splitter->setCollapsible(splitter->indexOf(child), false);
        if (qobject_cast<GUI_actionGraphicsView *>(panel)) {
            if (element->orientation() == Qt::Horizontal)
                child->setMaximumSize(200, 100000);
            else
                child->setMaximumSize(100000, 35);
        }
    }
    // The sizes come from the user's registry file: absurd ones leave the default split.
    if (MacSplitter::fitsSizes(splitter, element->sizes())) {
        // Sizes given to a splitter smaller than them are lost: it first takes their room,
        // and its window then scales them with it.
        qint64 total = qint64(splitter->handleWidth()) * (splitter->count() - 1);
        for (int size : element->sizes())
            total += size;
        const int length = int(qMin<qint64>(total, QWIDGETSIZE_MAX));
        if (element->orientation() == Qt::Horizontal)
            splitter->resize(length, splitter->height());
        else
            splitter->resize(splitter->width(), length);
        splitter->setSizes(element->sizes());
    }
    return splitter;
}
