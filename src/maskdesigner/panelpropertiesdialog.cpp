#include "panelpropertiesdialog.h"

#include "actionpanelview.h"
#include "panelcontrollerinterface.h"

PanelPropertiesDialog::PanelPropertiesDialog(QWidget *parent, OpenCollectionInterface *proxy,
                                             GUI_actionGraphicsView *look)
    : QDialog(parent), m_look(look), m_proxy(proxy)
{
    m_ui.setupUi(this);
    if (look)
        m_copy.copyFrom(look);
    // The panel's ground shows no colour through it.
    m_ui.bg_color->setHasAlphaChoice(false);
    m_ui.bg_color_gradient->setHasAlphaChoice(false);
    m_ui.bg_color->bindColor(&m_copy.bg_color);
    m_ui.bg_color_gradient->bindColor(&m_copy.bg_color_gradient);
    m_ui.bg_selected_item_color->bindColor(&m_copy.bg_selected_item_color);
    m_ui.text_color_1->bindColor(&m_copy.text_color1);
    m_ui.text_color_2->bindColor(&m_copy.text_color2);
    m_ui.bg_color_number_box->bindColor(&m_copy.bg_number_box_color);
    m_ui.text_color_number_box->bindColor(&m_copy.text_number_box_color);
    m_ui.bt_image->setImageReference(proxy, 2, &m_copy.picture);
    setFixedSize(size());
}

PanelPropertiesDialog::~PanelPropertiesDialog() = default;

void PanelPropertiesDialog::installMaker()
{
    ActionPanelView::setPanelPropertiesDialogMaker(
        [](QWidget *parent, PanelControllerInterface *proxy, GUI_actionGraphicsView *look) -> QDialog * {
            return new PanelPropertiesDialog(parent, proxy ? proxy->openCollection() : nullptr, look);
        });
}

void PanelPropertiesDialog::accept()
{
    if (m_look) {
        m_look->bg_color = m_copy.bg_color;
        m_look->bg_color_gradient = m_copy.bg_color_gradient;
        m_look->bg_selected_item_color = m_copy.bg_selected_item_color;
        m_look->text_color1 = m_copy.text_color1;
        m_look->text_color2 = m_copy.text_color2;
        m_look->bg_number_box_color = m_copy.bg_number_box_color;
        m_look->text_number_box_color = m_copy.text_number_box_color;
        m_look->picture = m_copy.picture;
    }
    QDialog::accept();
}
