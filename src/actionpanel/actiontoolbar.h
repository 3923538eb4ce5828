#ifndef ACTIONTOOLBAR_H
#define ACTIONTOOLBAR_H

#include "actiontoolbarinterface.h"

#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QToolBar>

class GUI_actionPanel;
class GUI_element;
class PanelControllerInterface;
#include "searchedit.h"
#include "stylizedbutton.h"

// A stretchable gap of the tool bar; with a fixed width, a margin.
class Spacer : public QWidget
{
    Q_OBJECT
public:
    explicit Spacer(QWidget *parent);
};

// The main window's tool bar above the record views: six buttons for the common record
// commands, the designer-mode button, the title of what the views show and the global search
// field. Its content is a panel that it fills itself; a button activates its element through
// the controller, as a click on a panel item does.
class ActionToolBar : public QToolBar, public ActionToolBarInterface
{
    Q_OBJECT
public:
    ActionToolBar(QWidget *parent, PanelControllerInterface *proxy, GUI_actionPanel *panel);
    ~ActionToolBar() override;

    void buildButtons();
    void addElement(GUI_element *element);
    void addElements(const QList<GUI_element *> &elements);
    void setDesignerModeAction(QAction *action);
    void connectSearchField();
    void setTitle(const QString &title) override;
    void resizeToWidth(int width);
    void setWebImportButtonVisible(bool visible);
    void updateButtons();

    SearchEdit *searchField() const { return m_searchField; }
    StylizedButton *customizeButton() const { return m_customizeButton; }
    StylizedButton *viewButton() const { return m_viewButton; }
    StylizedButton *removeButton() const { return m_removeButton; }
    StylizedButton *webImportButton() const { return m_webImportButton; }
    StylizedButton *publishButton() const { return m_publishButton; }
    StylizedButton *designerButton() const { return m_designerButton; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QPixmap backgroundPixmap() const;
    QSize sizeHint() const override;

public slots:
    void onGlobalViewChanged(int view);
    void setDesignerModeEnabled(bool enabled);
    void toolbarTriggerAction(bool checked);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void retranslateButtons();

    GUI_actionPanel *m_panel;
    PanelControllerInterface *m_proxy;
    QPointer<SearchEdit> m_searchField;
    QPointer<StylizedButton> m_customizeButton;
    QPointer<StylizedButton> m_viewButton;
    QPointer<StylizedButton> m_removeButton;
    QPointer<StylizedButton> m_webImportButton;
    QPointer<StylizedButton> m_publishButton;
    QPointer<StylizedButton> m_designerButton;
    QPointer<QLabel> m_titleLabel;
    QPointer<QAction> m_webImportAction;
    // The shortcut of each element the constructor made.
    QHash<const GUI_element *, QKeySequence> m_shortcuts;
    // The untranslated label and its context of each element the constructor made, for a language switch.
    QHash<const GUI_element *, QPair<const char *, const char *>> m_labels;
    bool m_searchConnected = false;
};

#endif // ACTIONTOOLBAR_H
