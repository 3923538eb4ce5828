#include "newtabdialog.h"

#include "dbfactory.h"
#include "dbsqlutil.h"
#include "dialogseam.h"
#include "masklayoutitemdata.h"

#include <QCoreApplication>

namespace
{

constexpr int minimumCodeLength = 4;
const QString reservedPrefix = QStringLiteral("reserved_");
const QStringList forbiddenParts{QStringLiteral("___")};

QString fieldDialogText(const char *text)
{
    return QCoreApplication::translate("NewMaskFieldDialog", text);
}

} // namespace

NewTabDialog::NewTabDialog(const QStringList &existingCodes, OpenCollectionInterface *collection, QWidget *parent)
    : QDialog(parent), m_existingCodes(existingCodes), m_collection(collection)
{
    m_form.setupUi(this);
    m_form.lType->setText(QCoreApplication::translate("inspect_tab_item_generalClass", "Associated field"));
    m_form.lTitle->setText(QCoreApplication::translate("inspect_tab_item_generalClass", "Tab title"));
    m_form.cbType->addItem(QCoreApplication::translate("InspectorTabItemGeneral", "tab_type_text"),
                           QStringLiteral("#textfield"));
    m_form.cbType->addItem(QCoreApplication::translate("InspectorTabItemGeneral", "tab_type_gallery"),
                           QStringLiteral("#gallery"));
    m_form.cbType->addItem(QCoreApplication::translate("InspectorTabItemGeneral", "tab_type_files"),
                           QStringLiteral("#files"));
    m_form.cbType->setCurrentIndex(0);
    setFixedSize(size());
}

NewTabDialog::~NewTabDialog() = default;

QString NewTabDialog::tabType() const
{
    return m_form.cbType->currentData().toString();
}

QString NewTabDialog::tabTitle() const
{
    return m_form.leTitle->text().simplified();
}

bool NewTabDialog::isTextFieldType() const
{
    return tabType().compare(QLatin1String("#textfield"), Qt::CaseInsensitive) == 0;
}

bool NewTabDialog::isGalleryType() const
{
    return tabType().compare(QLatin1String("#gallery"), Qt::CaseInsensitive) == 0;
}

bool NewTabDialog::isFilesType() const
{
    return tabType().compare(QLatin1String("#files"), Qt::CaseInsensitive) == 0;
}

void NewTabDialog::refuse(const QString &text, QWidget *focus)
{
    DialogSeam::information(this, QString(), text);
    focus->setFocus(Qt::OtherFocusReason);
}

void NewTabDialog::accept()
{
    const QString title = tabTitle();
    // The derivation never gives an empty code (a blank title gives "_"), so the title says.
    const QString code = title.isEmpty() ? QString() : DBFactory::normalizeSqlName(title);
    if (code.isEmpty()) {
        refuse(fieldDialogText("Field is empty !"), m_form.leTitle);
        return;
    }
    if (m_form.cbType->currentIndex() < 0) {
        refuse(tr("choose_tab_type"), m_form.cbType);
        return;
    }
    // Every tab's code is stored in the mask, which is refused at load when the name rule
    // does not take it.
    if (!MaskLayoutItemData::isValidFieldCode(code)) {
        refuse(DBSqlUtil::sqlNameError(code, DBSqlUtil::NameUse::Column), m_form.leTitle);
        return;
    }
    if (!isTextFieldType()) {
        QDialog::accept();
        return;
    }
    if (code.size() < minimumCodeLength) {
        refuse(fieldDialogText("Field have to contains at least %1 characters").arg(minimumCodeLength), m_form.leTitle);
        return;
    }
    if (code.startsWith(reservedPrefix, Qt::CaseInsensitive)) {
        refuse(fieldDialogText("Field code can't contain '%1'").arg(reservedPrefix), m_form.leTitle);
        return;
    }
    for (const QString &part : forbiddenParts) {
        if (code.contains(part, Qt::CaseInsensitive)) {
            refuse(fieldDialogText("Field code can't contain '%1'").arg(part), m_form.leTitle);
            return;
        }
    }
    if (m_existingCodes.contains(code, Qt::CaseInsensitive)) {
        refuse(fieldDialogText("Field code already exists !"), m_form.leTitle);
        return;
    }
    QDialog::accept();
}

void NewTabDialog::on_cbType_currentIndexChanged(int index)
{
    Q_UNUSED(index)
}
