#ifndef GUILOCALIZATIONSETTINGS_H
#define GUILOCALIZATIONSETTINGS_H

#include "xmlobjectmapping.h"

#include <QString>

// The languages of a collection: the one whose text a localised string falls back to.
class GuiLocalizationSettings : public XmlObjectMapping
{
    Q_OBJECT
public:
    GuiLocalizationSettings();

    void mapFields(XmlObjectMappingContext &context) override;

    QString defaultLanguage() const { return m_defaultLanguage; }
    void setDefaultLanguage(const QString &language) { m_defaultLanguage = language; }

private:
    QString m_defaultLanguage;
};

#endif // GUILOCALIZATIONSETTINGS_H
