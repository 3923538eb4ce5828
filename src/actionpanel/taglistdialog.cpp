/*
 * Edits the name, the picture and, for a simple list, the counter of a panel item. Each
 * constructor copies its item and hands the copy to initUi, which builds the form on it. On
 * acceptance the name and the counter go into that copy, whose XML is passed to setDump; the item
 * itself is not written here.
 */
#include "taglistdialog.h"

#include "itemdialogpainting.h"
#include "tarviskbuttonbar.h"

#include <QCheckBox>
#include <QLineEdit>

TagListDialog::TagListDialog(QWidget *parent, PanelControllerInterface *proxy, GUI_tagList *list)
    : GenericItemDialog(parent, proxy), m_ui(new ItemDialogForm), m_list(list)
{
    // Must come before initUi, which takes the text of the name field from the copy.
    m_listCopy.copyFrom(list);
    initUi(&m_listCopy);
    setWindowTitle(titleFor(list->typeName()));
    m_ui->cb_counter->setChecked(m_listCopy.has_counter);
    m_ui->wFrameTop3->show();
}

TagListDialog::TagListDialog(QWidget *parent, PanelControllerInterface *proxy, GUI_actionCustomView *view)
    : GenericItemDialog(parent, proxy), m_ui(new ItemDialogForm), m_view(view)
{
    m_viewCopy.copyFrom(view);
    initUi(&m_viewCopy);
    setWindowTitle(titleFor(view->typeName()));
    // A custom view has no counter setting.
    m_ui->wFrameTop3->hide();
}

TagListDialog::~TagListDialog()
{
    delete m_ui;
}

void TagListDialog::initUi(GUI_actionItem *copy)
{
    m_ui->setupUi(this, "TagListDialog");
    resize(731, 230);
    // The picker gets the address of the copy's picture, which is why accept collects only the
    // name and the counter.
    m_ui->bindImage(proxy(), &copy->pixmap, ItemDialogPainting::defaultItemPicture());
    m_ui->tbbBottom->setSizeGripVisible(false);
    m_ui->addButtons(this, "TagListDialog");
    m_ui->wTop->installEventFilter(this);
    m_ui->wImage->installEventFilter(this);
    m_ui->editName->setText(copy->labelText());
}

bool TagListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (ItemDialogPainting::paint(m_ui->wTop, m_ui->wImage, watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TagListDialog::accept()
{
    const QString name = cleanName(m_ui->editName->text());
    if (m_list) {
        m_listCopy.label.setText(name);
        m_listCopy.has_counter = m_ui->cb_counter->isChecked();
        setDump(m_listCopy.toXml(QStringLiteral("dump"), true, false));
    } else {
        m_viewCopy.label.setText(name);
        setDump(m_viewCopy.toXml(QStringLiteral("dump"), true, false));
    }
    QDialog::accept();
}
