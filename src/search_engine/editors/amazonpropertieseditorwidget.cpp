#include "amazonpropertieseditorwidget.h"

#include "amazonproperties.h"
#include "searchdriverlinks.h"

AmazonPropertiesEditorWidget::AmazonPropertiesEditorWidget(QWidget *parent) : SearchDriverPropertiesEditorWidget(parent)
{
    setupUi(this);
    SearchDriverLinks::makeLink(lInformations, homePage(), lInformations->text());
}

QString AmazonPropertiesEditorWidget::homePage()
{
    return QStringLiteral("https://aws.amazon.com/");
}

void AmazonPropertiesEditorWidget::setProperties(SearchDriverProperties *properties)
{
    m_properties = qobject_cast<AmazonProperties *>(properties);
    leKey->setText(m_properties ? m_properties->key() : QString());
    leSecretKey->setText(m_properties ? m_properties->secretKey() : QString());
    leAccountId->setText(m_properties ? m_properties->accountId() : QString());
}

void AmazonPropertiesEditorWidget::saveProperties()
{
    if (!m_properties)
        return;
    m_properties->setKey(leKey->text());
    m_properties->setSecretKey(leSecretKey->text());
    m_properties->setAccountId(leAccountId->text());
}
