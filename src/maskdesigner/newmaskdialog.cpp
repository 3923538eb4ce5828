#include "newmaskdialog.h"

#include "ui_newmaskdialog.h"

#include "dbfactory.h"
#include "dbsqlutil.h"
#include "dialogseam.h"
#include "firstmaskdialog.h"
#include "masklayoutfactory.h"
#include "opencollectioninterface.h"

NewMaskDialog::NewMaskDialog(QWidget *parent, bool checkUnique, const QString &initialText,
                             OpenCollectionInterface *proxy, bool offerTemplates)
    : QDialog(parent)
    , m_checkUnique(checkUnique)
    , m_offerTemplates(offerTemplates)
    , m_proxy(proxy)
    , m_ui(std::make_unique<Ui::NewMaskDialog>())
{
    m_ui->setupUi(this);
    m_ui->edit_name->setText(initialText.simplified());
    if (m_offerTemplates) {
        FirstMaskDialog::fillMaskTemplates(m_ui->cb_template_mask);
    } else {
        m_ui->label_3->hide();
        m_ui->cb_template_mask->hide();
    }
    setFixedSize(size());
}

NewMaskDialog::~NewMaskDialog() = default;

int NewMaskDialog::minimumNameLength()
{
    return FirstMaskDialog::minimumNameLength;
}

QString NewMaskDialog::refusal() const
{
    if (m_maskName.size() < minimumNameLength())
        return tr("Mask name must contains at least %1 characters").arg(minimumNameLength());
    // A renamed mask keeps its table: only a new table name must be free.
    if (!m_checkUnique)
        return QString();
    const QString tableName = DBFactory::normalizeSqlName(m_maskName);
    const MaskLayoutFactory *masks = m_proxy ? m_proxy->maskFactory() : nullptr;
    if (masks && masks->maskNames().contains(tableName, Qt::CaseInsensitive))
        return tr("Name already exists !");
    // The name becomes a table in the SQL the program builds, and a file.
    return DBSqlUtil::sqlNameError(tableName, DBSqlUtil::NameUse::Table);
}

void NewMaskDialog::accept()
{
    m_maskName = m_ui->edit_name->text().trimmed();
    if (m_offerTemplates)
        m_maskTemplate = m_ui->cb_template_mask->currentData().toString();
    const QString text = refusal();
    if (!text.isEmpty()) {
        DialogSeam::information(this, QString(), text);
        m_ui->edit_name->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::accept();
}
