#include "intelligentlistdialog.h"

#include "dbfilteringwidget.h"
#include "itemdialogpainting.h"
#include "tarviskbuttonbar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

IntelligentListDialog::IntelligentListDialog(QWidget *parent, PanelControllerInterface *proxy, GUI_actionFilter *filter)
    : GenericItemDialog(parent, proxy), m_ui(new ItemDialogForm), m_filter(filter)
{
    m_copy.copyFrom(filter);
    m_ui->setupUi(this, "IntelligentListDialog");
    // The filter editor takes the height of a taller window.
    m_ui->wTop->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_ui->wImage->setFixedSize(72, 72);
    m_ui->imageLayout->setContentsMargins(0, 0, 0, 0);
    m_ui->bt_image->setMinimumSize(0, 0);
    m_ui->bt_image->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_ui->bt_image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_wBottom = new QWidget(this);
    m_wBottom->setObjectName(QStringLiteral("wBottom"));
    m_wBottom->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *bottom = new QHBoxLayout(m_wBottom);
    bottom->setObjectName(QStringLiteral("horizontalLayout_4"));
    bottom->setSpacing(0);
    bottom->setContentsMargins(12, 0, 12, 12);
    auto *editor = new DBFilteringWidget(m_wBottom);
    editor->setObjectName(QStringLiteral("widget_db_filter"));
    editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    bottom->addWidget(editor);
    m_filterEditor = editor;
    m_ui->mainLayout->insertWidget(2, m_wBottom);
    setMinimumWidth(600);
    resize(700, 500);

    m_ui->bindImage(proxy, &m_copy.pixmap, ItemDialogPainting::defaultItemPicture());
    m_ui->addButtons(this, "IntelligentListDialog");
    m_ui->wTop->installEventFilter(this);
    m_ui->wImage->installEventFilter(this);

    setWindowTitle(titleFor(filter->typeName()));
    m_ui->editName->setText(m_copy.labelText());
    m_ui->cb_counter->setChecked(m_copy.has_counter);
    m_filterEditor->setFilterData(proxy, &m_copy.filter);
}

IntelligentListDialog::~IntelligentListDialog()
{
    delete m_ui;
}

bool IntelligentListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (ItemDialogPainting::paint(m_ui->wTop, m_ui->wImage, watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void IntelligentListDialog::accept()
{
    m_copy.label.setText(cleanName(m_ui->editName->text()));
    m_copy.has_counter = m_ui->cb_counter->isChecked();
    // An invalid condition keeps the dialog open; the editor shows which.
    if (!m_filterEditor->saveFilterData())
        return;
    setDump(m_copy.toXml(QStringLiteral("dump"), true, false));
    QDialog::accept();
}
