#include "wysimodulecommon.h"

#include "itemrenderercontext.h"
#include "maskdesignerinterface.h"
#include "masklayoutitemdata.h"
#include "masklayoutwysiwygscene.h"
#include "wysidatacommon.h"
#include "wysiwygcomponent.h"
#include "wysiwygcomponentbutton.h"

#include <QIcon>
#include <QPainter>

WysiModuleCommon::WysiModuleCommon() = default;

MaskLayoutItemData *WysiModuleCommon::itemData() const
{
    auto *record = qobject_cast<WysiDataCommon *>(data());
    return record ? record->itemData() : nullptr;
}

MaskDesignerInterface *WysiModuleCommon::designer() const
{
    auto *scene = component() ? qobject_cast<MaskLayoutWysiwygScene *>(component()->wysiwygScene()) : nullptr;
    return scene ? scene->designer() : nullptr;
}

ItemRendererContext *WysiModuleCommon::rendererContext() const
{
    MaskDesignerInterface *window = designer();
    return window ? window->rendererContext() : nullptr;
}

QString WysiModuleCommon::title() const
{
    return m_title;
}

QStringList WysiModuleCommon::sheetNames() const
{
    return m_sheetNames;
}

void WysiModuleCommon::initializeComponent(bool isNew)
{
    MaskLayoutItemData *item = itemData();
    if (item && component())
        component()->setMinimumSize(item->defaultSize());
    // Only the framework's own new-element path passes true; the designer adds and loads with false.
    if (isNew && data())
        data()->geometry.size = QSize(130, 30);
    if (!item) {
        m_title = QStringLiteral("*");
        return;
    }
    // The mask items have no inspector title of their own.
    m_title.clear();
    m_sheetNames = item->inspectorSheets();
    item->geometry() = data()->geometry;
}

void WysiModuleCommon::paintContent(QPainter *painter)
{
    const MaskLayoutItemData *item = itemData();
    if (!item)
        return;
    ItemRendererContext *designerContext = rendererContext();
    // No editor stands over an item on a page, so the item draws itself as the card shows a
    // record: in edit mode a check box would leave its look to an editor and draw nothing.
    ItemRendererContext shown;
    if (designerContext) {
        shown.theme = designerContext->theme;
        shown.widget = designerContext->widget;
        shown.sampleValues = true;
    }
    item->paint(painter, contentRect(), item->sampleValue(), designerContext ? &shown : nullptr);
    painter->setClipping(false);
}

QList<WysiwygComponentButton *> WysiModuleCommon::componentButtons()
{
    auto *button = new WysiwygComponentButton(this, "action_remove");
    button->setIcon(QIcon(QStringLiteral(":/wysiwyg_framework/icone_delete.png")));
    return {button};
}

QStringList WysiModuleCommon::inspectorSheetNames() const
{
    return m_sheetNames + QStringList{QStringLiteral("InspectorGeometry")};
}

QString WysiModuleCommon::inspectorTitle() const
{
    return m_title;
}

void WysiModuleCommon::action_remove()
{
    WysiwygModuleGeneric::action_remove();
}

QRect WysiModuleCommon::contentRect() const
{
    const QSize size = component() ? component()->geometry().size : QSize();
    return QRect(QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1));
}
