#include "masklayoutwysiwygview.h"

#include "inspectorgeometry.h"
#include "masklayoutwysiwygscene.h"
#include "wysiwygpropertypanel.h"

#include <QLabel>
#include <QLayout>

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
    panel->addSheet(new InspectorGeometry(panel));
    // The sheets of the fields, the decoration and the tab item are not built yet.
    auto *notice = new QLabel(tr("The other properties of the element are not available yet."), panel);
    notice->setObjectName(QStringLiteral("notAvailableNotice"));
    notice->setWordWrap(true);
    notice->setContentsMargins(8, 0, 8, 8);
    notice->setStyleSheet(QStringLiteral("*{font-size:11px;font-weight:normal;color:#505050}"));
    panel->layout()->addWidget(notice);
}
