#include "intelligentlistdialog.h"

#include "itemdialogpainting.h"
#include "pendingfilteringwidget.h"
#include "pendingimagepicker.h"
#include "tarviskbuttonbar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

IntelligentListDialog::IntelligentListDialog(QWidget *parent, PanelControllerInterface *proxy, GUI_actionFilter *filter)
    : GenericItemDialog(parent, proxy), ui(new ItemDialogForm), m_filter(filter)
{
    m_copy.copyFrom(filter);
    ui->setupUi(this, "IntelligentListDialog");
    // The filter editor takes the height of a taller window.
    ui->wTop->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    ui->wImage->setFixedSize(72, 72);
    ui->imageLayout->setContentsMargins(0, 0, 0, 0);
    ui->bt_image->setMinimumSize(0, 0);
    ui->bt_image->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    ui->bt_image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_wBottom = new QWidget(this);
    m_wBottom->setObjectName(QStringLiteral("wBottom"));
    m_wBottom->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *bottom = new QHBoxLayout(m_wBottom);
    bottom->setObjectName(QStringLiteral("horizontalLayout_4"));
    bottom->setSpacing(0);
    bottom->setContentsMargins(12, 0, 12, 12);
    auto *editor = new PendingFilteringWidget(m_wBottom);
    editor->setObjectName(QStringLiteral("widget_db_filter"));
    editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    bottom->addWidget(editor);
    m_filterEditor = editor;
    ui->mainLayout->insertWidget(2, m_wBottom);
    setMinimumWidth(600);
    resize(700, 500);

    ui->bt_image->setDefaultPixmap(ItemDialogPainting::defaultItemPicture());
    ui->bt_image->setPaintFlag(false);
    ui->bt_image->setImage(proxy, 0, &m_copy.pixmap);
    ui->addButtons(this, "IntelligentListDialog");
    ui->wTop->installEventFilter(this);
    ui->wImage->installEventFilter(this);

    setWindowTitle(titleFor(filter->typeName()));
    ui->editName->setText(m_copy.labelText());
    ui->cb_counter->setChecked(m_copy.has_counter);
    m_filterEditor->setFilterData(proxy, &m_copy.filter);
}

IntelligentListDialog::~IntelligentListDialog()
{
    delete ui;
}

bool IntelligentListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (ItemDialogPainting::paint(ui->wTop, ui->wImage, watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void IntelligentListDialog::accept()
{
    m_copy.label.setText(cleanName(ui->editName->text()));
    m_copy.has_counter = ui->cb_counter->isChecked();
    // An invalid condition keeps the dialog open; the editor shows which.
    if (!m_filterEditor->filterData())
        return;
    setDump(m_copy.toXml(QStringLiteral("dump"), true, false));
    QDialog::accept();
}
