#include "actionsearchitem.h"

#include "actionpanelview.h"
#include "gui_actiongraphicsview.h"
#include "panelcontrollerinterface.h"
#include "searchedit.h"
#include "searchedit_win.h"

#include <QEvent>

ActionSearchItem::ActionSearchItem(ActionPanelView *view, GUI_element *element, QWidget *parent)
    : ActionItemCommon(view, element, parent)
{
    m_searchEdit = new SearchEdit(this, tr("Search") + QStringLiteral("..."));
    if (view && view->proxy()) {
        PanelControllerInterface *guiProxy = view->proxy();
        guiProxy->registerSearchField(m_searchEdit);
        connect(m_searchEdit.data(), &SearchEdit::textEdited, this,
                [guiProxy](const QString &text) { guiProxy->onGlobalTextSearchChanged(text); });
    }
}

void ActionSearchItem::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_searchEdit)
        m_searchEdit->edit()->setPromptText(tr("Search") + QStringLiteral("..."));
    ActionItemCommon::changeEvent(event);
}

void ActionSearchItem::updateLayout()
{
    if (!m_panelView)
        return;
    const QRect viewport = m_panelView->viewportRect();
    const int sh = m_searchEdit ? m_searchEdit->sizeHint().height() : 0;
    GUI_actionGraphicsView *look = m_panelView->look();
    if (!isHorizontal())
        setGeometry(0, 0, viewport.width(), qMin(sh, look ? look->searchItemHeight : 70));
    else
        setGeometry(0, 0, look ? look->base_width_item : 180, viewport.height());
    if (m_searchEdit) {
        const int w = qMin(width(), 140);
        m_editRect = QRect(0, 0, int(0.9 * w), sh);
        m_editRect.moveCenter(rect().center());
        m_searchEdit->setGeometry(m_editRect);
    }
}
