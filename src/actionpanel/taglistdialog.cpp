#include "taglistdialog.h"

#include "itemdialogpainting.h"
#include "pendingimagepicker.h"
#include "tarviskbuttonbar.h"

#include <QCheckBox>
#include <QLineEdit>

TagListDialog::TagListDialog(QWidget *parent, PanelControllerInterface *proxy, GUI_tagList *list)
    : GenericItemDialog(parent, proxy), ui(new ItemDialogForm), m_list(list)
{
    m_listCopy.copyFrom(list);
    initUi(&m_listCopy);
    setWindowTitle(titleFor(list->typeName()));
    ui->cb_counter->setChecked(m_listCopy.has_counter);
    ui->wFrameTop3->show();
}

TagListDialog::TagListDialog(QWidget *parent, PanelControllerInterface *proxy, GUI_actionCustomView *view)
    : GenericItemDialog(parent, proxy), ui(new ItemDialogForm), m_view(view)
{
    m_viewCopy.copyFrom(view);
    initUi(&m_viewCopy);
    setWindowTitle(titleFor(view->typeName()));
    // A custom view has no counter setting.
    ui->wFrameTop3->hide();
}

TagListDialog::~TagListDialog()
{
    delete ui;
}

void TagListDialog::initUi(GUI_actionItem *copy)
{
    ui->setupUi(this, "TagListDialog");
    resize(731, 230);
    ui->bt_image->setDefaultPixmap(ItemDialogPainting::defaultItemPicture());
    ui->bt_image->setPaintFlag(false);
    ui->bt_image->setImage(proxy(), 0, &copy->pixmap);
    ui->tbbBottom->setSizeGripVisible(false);
    ui->addButtons(this, "TagListDialog");
    ui->wTop->installEventFilter(this);
    ui->wImage->installEventFilter(this);
    ui->editName->setText(copy->labelText());
}

bool TagListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (ItemDialogPainting::paint(ui->wTop, ui->wImage, watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TagListDialog::accept()
{
    const QString name = cleanName(ui->editName->text());
    if (m_list) {
        m_listCopy.label.setText(name);
        m_listCopy.has_counter = ui->cb_counter->isChecked();
        setDump(m_listCopy.toXml(QStringLiteral("dump"), true, false));
    } else {
        m_viewCopy.label.setText(name);
        setDump(m_viewCopy.toXml(QStringLiteral("dump"), true, false));
    }
    QDialog::accept();
}
