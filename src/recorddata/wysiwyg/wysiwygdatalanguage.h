#ifndef WYSIWYGDATALANGUAGE_H
#define WYSIWYGDATALANGUAGE_H

#include "xmlobjectmapping.h"

#include <QString>

// Per-language values of a design component; subclasses add the values themselves.
class WysiwygDataLanguage : public XmlObjectMapping
{
    Q_OBJECT
public:
    WysiwygDataLanguage();

    void mapFields(XmlObjectMappingContext &context) override;

    // A null and an empty code count as the same language.
    bool hasLanguage(const QString &language) const;

    QString lang;
};

#endif // WYSIWYGDATALANGUAGE_H
