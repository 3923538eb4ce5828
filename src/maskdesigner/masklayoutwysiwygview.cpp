#include "masklayoutwysiwygview.h"

#include "backgroundsheet.h"
#include "fieldsheet_check.h"
#include "fieldsheet_cotation.h"
#include "fieldsheet_date.h"
#include "fieldsheet_ean.h"
#include "fieldsheet_image.h"
#include "fieldsheet_loan.h"
#include "fieldsheet_number.h"
#include "fieldsheet_rank.h"
#include "fieldsheet_string.h"
#include "maskgeometrysheet.h"
#include "masklayoutwysiwygscene.h"
#include "tabitemsheet.h"
#include "wysiwygcomponent.h"
#include "wysiwygpropertypanel.h"

namespace
{

// The inspector lives in the designer's inspector box, 270 to 400 pixels wide: it takes what
// the sheets' forms need (221 pixels and the inspector's margins), no more.
constexpr int inspectorMinimumWidth = 240;

} // namespace

MaskLayoutWysiwygView::MaskLayoutWysiwygView(QWidget *parent) : WysiwygView(parent)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void MaskLayoutWysiwygView::setDesigner(MaskDesignerInterface *designer)
{
    m_designer = designer;
}

MaskDesignerInterface *MaskLayoutWysiwygView::designer() const
{
    return m_designer;
}

void MaskLayoutWysiwygView::initializeScene(QWidget *inspectorParent)
{
    setInspectorParent(inspectorParent);
    QObject *owner = parent() ? parent() : this;
    setWysiwygScene(new MaskLayoutWysiwygScene(owner, m_designer));
}

MaskLayoutWysiwygScene *MaskLayoutWysiwygView::maskScene() const
{
    return qobject_cast<MaskLayoutWysiwygScene *>(scene());
}

void MaskLayoutWysiwygView::createInspectorSheets()
{
    WysiwygInspector *panel = inspector();
    if (!panel)
        return;
    panel->setMinimumWidth(inspectorMinimumWidth);
    panel->addSheet(new InspectorField_cotation(panel));
    panel->addSheet(new InspectorField_check(panel));
    panel->addSheet(new InspectorField_rank(panel));
    panel->addSheet(new InspectorField_string(panel));
    panel->addSheet(new InspectorField_loan(panel));
    panel->addSheet(new InspectorField_number(panel));
    panel->addSheet(new InspectorField_ean(panel));
    panel->addSheet(new InspectorField_date(panel));
    panel->addSheet(new InspectorTabItemGeneral(panel));
    panel->addSheet(new InspectorField_image(panel));
    panel->addSheet(new InspectorBackground(panel));
    panel->addSheet(new InspectorGeometry(panel));
    // A selection report without rebinding still reads each working copy afresh, and reading
    // re-creates the mask item (and its list of tabs) that the sheets' editors are bound into:
    // the sheets follow at once, so that no editor is left writing into a deleted item.
    if (WysiwygScene *page = wysiwygScene()) {
        connect(page, &WysiwygScene::selectionChanged, panel,
                [panel](const QList<WysiwygComponent *> &components, bool rebind) {
                    if (!rebind)
                        panel->slot_selectionChanged(components, true);
                });
    }
}
