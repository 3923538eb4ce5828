#include "bdgestpropertieseditorwidget.h"

#include "bdgestproperties.h"
#include "searchdriverlinks.h"

BDGestPropertiesEditorWidget::BDGestPropertiesEditorWidget(QWidget *parent) : SearchDriverPropertiesEditorWidget(parent)
{
    setupUi(this);
    cb_type_key->addItem(tr("Choose type of soft using 'bedetheque'"), QString());
    cb_type_key->addItem(QStringLiteral("BDGest7"), QStringLiteral("BDGest7"));
    cb_type_key->addItem(QStringLiteral("iBede"), QStringLiteral("iBede"));
    SearchDriverLinks::makeLink(lInformations, homePage(), lInformations->text());
}

QString BDGestPropertiesEditorWidget::homePage()
{
    return QStringLiteral("https://www.bdgest.com/");
}

void BDGestPropertiesEditorWidget::setProperties(SearchDriverProperties *properties)
{
    m_properties = qobject_cast<BDGestProperties *>(properties);
    leKey->setText(m_properties ? m_properties->key() : QString());
    cb_type_key->setCurrentIndex(m_properties ? cb_type_key->findData(m_properties->keyType(), Qt::UserRole,
                                                                      Qt::MatchExactly | Qt::MatchCaseSensitive)
                                              : -1);
}

void BDGestPropertiesEditorWidget::saveProperties()
{
    if (!m_properties)
        return;
    m_properties->setKey(leKey->text());
    m_properties->setKeyType(cb_type_key->currentIndex() < 0 ? QString() : cb_type_key->currentData().toString());
}
