#include "genericpropertieseditorwidget.h"

#include "abstractsearchdriver.h"
#include "genericproperties.h"
#include "searchdriverfactory.h"
#include "searchdriverlinks.h"
#include "searchdriverparameters.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QSpacerItem>

namespace
{
// The editor every generic backend gets from the registry.
const bool registered = [] {
    SearchDriverFactory::setGenericEditor(&GenericPropertiesEditorWidget::staticMetaObject);
    return true;
}();
} // namespace

GenericPropertiesEditorWidget::GenericPropertiesEditorWidget(QWidget *parent)
    : SearchDriverPropertiesEditorWidget(parent)
{
    setupUi(this);
    lInformations->hide();
    m_grid = new QGridLayout(saKeyContents);
    Q_UNUSED(registered)
}

GenericPropertiesEditorWidget::~GenericPropertiesEditorWidget() = default;

void GenericPropertiesEditorWidget::setProperties(SearchDriverProperties *properties)
{
    m_properties = qobject_cast<GenericProperties *>(properties);
    if (!m_properties)
        return;
    m_driver.reset(SearchDriverFactory::createDriver(m_properties->type()));
    const SearchDriverParameters *parameters = qobject_cast<SearchDriverParameters *>(m_driver.get());
    const QMap<QString, QString> values = m_properties->values();
    int row = 0;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const QString &key = it.key();
        if (key.compare(QLatin1String("backend"), Qt::CaseInsensitive) == 0) {
            gbKey->setTitle(it.value());
        } else if (key.compare(QLatin1String("reg-url"), Qt::CaseInsensitive) == 0) {
            SearchDriverLinks::makeLink(lInformations, it.value(), lInformations->text());
            lInformations->show();
        } else {
            auto *label =
                new QLabel(QCoreApplication::translate("GenericSearchDriver", key.toUtf8().constData()), saKeyContents);
            label->setObjectName(key);
            QWidget *editor = nullptr;
            if (parameters && parameters->parameterType(key) == QVariant::StringList) {
                auto *combo = new QComboBox(saKeyContents);
                const QStringList choices = parameters->parameterChoices(key);
                for (const QString &choice : choices)
                    combo->addItem(choice, choice);
                combo->setCurrentIndex(
                    combo->findData(it.value(), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
                editor = combo;
            } else {
                auto *edit = new QLineEdit(it.value(), saKeyContents);
                // Secrets are never shown in clear.
                if (GenericProperties::isSecretKey(key))
                    edit->setEchoMode(QLineEdit::Password);
                editor = edit;
            }
            editor->setObjectName(key);
            m_grid->addWidget(label, row, 0);
            m_grid->addWidget(editor, row, 1);
            ++row;
        }
    }
    if (row == 0)
        m_grid->addWidget(new QLabel(tr("Nothing to configure."), saKeyContents), 0, 0);
    else
        m_grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding), row, 0, 1, 2);
}

void GenericPropertiesEditorWidget::saveProperties()
{
    if (!m_properties)
        return;
    const QList<QLineEdit *> edits = saKeyContents->findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits)
        m_properties->setValue(edit->objectName(), edit->text());
    const QList<QComboBox *> combos = saKeyContents->findChildren<QComboBox *>();
    for (QComboBox *combo : combos)
        m_properties->setValue(combo->objectName(),
                               combo->currentIndex() < 0 ? QString() : combo->currentData().toString());
}
