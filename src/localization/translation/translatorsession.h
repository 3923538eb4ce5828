#ifndef TRANSLATORSESSION_H
#define TRANSLATORSESSION_H

#include "xmlobjectmapping.h"

// The language pair and the folder a user exchanged translations with last ("traductor.xml").
class TranslatorSession : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit TranslatorSession(QObject *parent = nullptr);

    void mapFields(XmlObjectMappingContext &ctx) override;

    QString sourceLocale;
    QString targetLocale;
    QString importExportFolder;
};

#endif // TRANSLATORSESSION_H
