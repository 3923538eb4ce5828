#include "generaldesignerpropertiesdialog.h"

#include "dbdata.h"
#include "dbfactory.h"
#include "dialogseam.h"
#include "recordcontrollerinterface.h"
#include "ui_generaldesignerpropertiesdialog.h"

GeneralDesignerPropertiesDialog::GeneralDesignerPropertiesDialog(RecordControllerInterface *proxy, QWidget *parent)
    : QDialog(parent), m_ui(new Ui_GeneralDesignerPropertiesDialog), m_proxy(proxy)
{
    m_ui->setupUi(this);
    load();
    connect(m_ui->cbSqlLimit, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] {
        m_unshownLimit = -1;
        guiModified();
    });
    // Turning the limit on or off is a change too: Close must not drop it unasked.
    connect(m_ui->cb_has_sql_limit_result, &QGroupBox::toggled, this, &GeneralDesignerPropertiesDialog::guiModified);
}

GeneralDesignerPropertiesDialog::~GeneralDesignerPropertiesDialog()
{
    delete m_ui;
}

DBData *GeneralDesignerPropertiesDialog::database() const
{
    DBFactory *factory = m_proxy ? m_proxy->dbFactory() : nullptr;
    return factory ? factory->dbData() : nullptr;
}

void GeneralDesignerPropertiesDialog::load()
{
    const DBData *settings = database();
    const int limit = settings ? settings->sqlRequestLimit : -1;
    const bool limited = limit >= 0;
    m_ui->cb_has_sql_limit_result->setChecked(limited);
    m_unshownLimit = -1;
    if (limited) {
        m_ui->cbSqlLimit->setValue(limit);
        if (m_ui->cbSqlLimit->value() != limit)
            m_unshownLimit = limit;
    }
    m_modified = false;
}

void GeneralDesignerPropertiesDialog::save(bool ask)
{
    if (ask && m_modified &&
        DialogSeam::question(this, QString(), tr("Do you want to save changes ?"), QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::Yes) != QMessageBox::Yes) {
        m_modified = false;
        return;
    }
    DBData *settings = database();
    if (!settings)
        return;
    if (m_ui->cb_has_sql_limit_result->isChecked()) {
        settings->sqlRequestLimit = m_unshownLimit >= 0 ? m_unshownLimit : m_ui->cbSqlLimit->value();
        settings->displayDialogWhenSqlResultOutLimit = true;
    } else {
        settings->sqlRequestLimit = -1;
    }
    m_modified = false;
    m_proxy->sendViewRequest(true, QString());
}

void GeneralDesignerPropertiesDialog::guiModified()
{
    m_modified = true;
}

void GeneralDesignerPropertiesDialog::accept()
{
    save(false);
    QDialog::accept();
}

void GeneralDesignerPropertiesDialog::reject()
{
    if (m_modified)
        save(true);
    QDialog::reject();
}
