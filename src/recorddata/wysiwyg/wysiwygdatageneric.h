#ifndef WYSIWYGDATAGENERIC_H
#define WYSIWYGDATAGENERIC_H

#include "wysicompgeometricdata.h"
#include "wysiwygdatalanguagelist.h"
#include "xmlobjectmapping.h"

#include <QSize>
#include <QString>

class WysiwygClipboardDataGenericContext;
class WysiwygDataLanguage;
class WysiwygModuleGeneric;

// The data record of one design component: its geometry and its per-language records.
// A concrete designer derives from it, creates its controller in createModule and adds its
// own fields in mapExtraFields.
class WysiwygDataGeneric : public XmlObjectMapping
{
    Q_OBJECT
public:
    WysiwygDataGeneric();

    void mapFields(XmlObjectMappingContext &context) override;

    // Reads the other record's dump text into this one.
    virtual void copyFromRecord(const WysiwygDataGeneric *other);
    // A new controller owned by the caller; the generic record has none.
    virtual WysiwygModuleGeneric *createModule();
    virtual void pasted();
    virtual bool isCopyable();
    virtual bool adaptToClipboardContext(const WysiwygClipboardDataGenericContext *source,
                                         const WysiwygClipboardDataGenericContext *target);
    // Called last by mapFields, in both directions.
    virtual void mapExtraFields(XmlObjectMappingContext &context);

    void setSize(const QSize &size);
    WysiwygDataLanguage *languageData(const QString &language, bool create, const QString &className);

    WysiwygDataLanguageList languageList;
    WysiCompGeometricData geometry;
};

#endif // WYSIWYGDATAGENERIC_H
