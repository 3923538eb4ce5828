#ifndef COLLECTIONSPACECONTROLLERINTERFACE_H
#define COLLECTIONSPACECONTROLLERINTERFACE_H

class GUI_splitter;
class GuiLocalizationContext;
class QWidget;

// The controller as the collection space sees it when it opens, saves and closes a
// collection. Implemented by GuiProxy.
class CollectionSpaceControllerInterface
{
public:
    virtual ~CollectionSpaceControllerInterface() = default;

    // Hands the pass to the masks, every element of the layout and the statistics pages.
    virtual void localize(GuiLocalizationContext &context) = 0;
    // Before the collection is saved and closed: designer mode off, search state emptied,
    // the views and statistics pages commit their state, the card and web-import windows
    // go. Pictures no longer used are purged by the collection space itself, after saving.
    virtual void resetForClose() = 0;
    // Stores the web import window's choices into the collection's settings.
    virtual void saveWebImportSettings() = 0;
    // Once the collection is saved: the views let go of the collection's rows.
    virtual void clearViews() = 0;
    // A new owner of the record card for the opened collection, its card hidden.
    virtual void renewCardCollectionProxy() = 0;

    // The widget of the layout's central panel, as the window builder makes it for this
    // controller; null when it makes none.
    virtual QWidget *createCentralWidget(GUI_splitter *panel, QWidget *parent) = 0;
    // The widget built from the layout's central panel; null while there is none.
    virtual QWidget *centralWidget() const = 0;
    virtual void setCentralWidget(QWidget *widget) = 0;
};

#endif // COLLECTIONSPACECONTROLLERINTERFACE_H
