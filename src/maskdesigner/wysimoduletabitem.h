#ifndef WYSIMODULETABITEM_H
#define WYSIMODULETABITEM_H

#include "wysimodulecommon.h"

#include <functional>

class MaskLayoutTabItemData;

// The controller of a tab item on a designer page. The selected item shows its edit buttons:
// a click on a tab shows it (view state only), and the remove button, the current tab's arrows
// and the add button change the tabs, each change one undo step.
class WysiModuleTabItem : public WysiModuleCommon
{
    Q_OBJECT
public:
    WysiModuleTabItem();

    // The tab shown on the page; not saved.
    int currentTab() const;
    // The data record's item when it is a tab item; null otherwise.
    MaskLayoutTabItemData *tabItem() const;

    void dataUpdated(const QString &previousDump) override;
    bool mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    bool hoverMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void paintContent(QPainter *painter) override;
    QStringList inspectorSheetNames() const override;
    QString inspectorTitle() const override;

    // Asks for a new tab with the designer's new tab dialog: its type ("#textfield", "#gallery"
    // or "#files"), its title and, for a text tab, its field code. Cancelled: all three empty.
    void askNewTab(QString *type, QString *title, QString *code);

private:
    // The component shows its edit buttons: it is the one selected component.
    bool editable() const;
    // Runs edit on the tab item of a copy of the committed record and commits that copy through
    // the scene as one undo step; edit answers the tab shown afterwards.
    bool commitTabEdit(const QString &text, const std::function<int(MaskLayoutTabItemData &)> &edit);

    int m_currentTab = 0;
};

#endif // WYSIMODULETABITEM_H
