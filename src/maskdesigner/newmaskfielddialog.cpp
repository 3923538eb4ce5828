#include "newmaskfielddialog.h"

#include "dbfactory.h"
#include "dbsqlutil.h"
#include "dialogseam.h"
#include "masklayoutitemdata.h"

namespace
{

constexpr int maximumNameLength = 25;
constexpr int minimumCodeLength = 2;
const QString reservedPrefix = QStringLiteral("reserved_");
const QString tripleUnderscore = QStringLiteral("___");
const QString idColumn = QStringLiteral("id");

// The code as the name reads: lower case, "_" for every character but letters and digits.
// DBFactory::normalizeSqlName goes on to move such a code off the program's own names ("id"
// becomes "id_"), so the checks read this form and tell the user why instead.
QString plainCode(const QString &name)
{
    QString code;
    for (const uint c : name.toLower().simplified().toUcs4())
        code += QChar::isLetterOrNumber(c) ? QString::fromUcs4(&c, 1) : QStringLiteral("_");
    return code;
}

} // namespace

NewMaskFieldDialog::NewMaskFieldDialog(QWidget *parent, OpenCollectionInterface *guiProxy,
                                       const QStringList &existingCodes)
    : QDialog(parent), m_existingCodes(existingCodes)
{
    Q_UNUSED(guiProxy)
    m_form.setupUi(this);
    m_form.edit_code->setMaxLength(maximumNameLength);
    m_form.label_field_name->setText(tr("Name of field"));
    connect(m_form.buttonBox, &QDialogButtonBox::accepted, this, &NewMaskFieldDialog::accept);
    connect(m_form.buttonBox, &QDialogButtonBox::rejected, this, &NewMaskFieldDialog::reject);
    setFixedSize(size());
}

NewMaskFieldDialog::~NewMaskFieldDialog() = default;

QString NewMaskFieldDialog::refusal() const
{
    const QString plain = plainCode(m_fieldName);
    if (plain.size() < minimumCodeLength)
        return tr("Field have to contains at least %1 characters").arg(minimumCodeLength);
    if (plain.startsWith(reservedPrefix, Qt::CaseInsensitive))
        return tr("Field code can't contain '%1'").arg(reservedPrefix);
    if (plain.contains(tripleUnderscore))
        return tr("Field code can't contain '%1'").arg(tripleUnderscore);
    if (plain.compare(idColumn, Qt::CaseInsensitive) == 0)
        return tr("Field code can't be '%1'").arg(idColumn);
    // The field's column is the code the designer derives, which may differ from the plain one.
    const QString code = DBFactory::normalizeSqlName(m_fieldName);
    if (m_existingCodes.contains(code, Qt::CaseInsensitive))
        return tr("Field code already exists !");
    // The code names a column in the SQL the program builds.
    const QString error = DBSqlUtil::sqlNameError(code, DBSqlUtil::NameUse::Column);
    if (!error.isEmpty())
        return error;
    if (!MaskLayoutItemData::isValidFieldCode(code))
        return tr("Field code can't be '%1'").arg(code);
    return QString();
}

void NewMaskFieldDialog::accept()
{
    m_fieldName = m_form.edit_code->text().simplified();
    const QString text = refusal();
    if (!text.isEmpty()) {
        DialogSeam::information(this, QString(), text);
        m_form.edit_code->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::accept();
}
