/*
 * Holds the common part of a design component's record and the defaults that concrete records
 * override. Geometry, language list and subclass fields go through mapFields, and copyFromRecord
 * sends another record through that same mapping as text. What the mapping leaves out, such as the
 * items of the language list, is therefore not copied.
 */
#include "wysiwygdatageneric.h"

#include "xmlobjectmappingcontext.h"

WysiwygDataGeneric::WysiwygDataGeneric() = default;

void WysiwygDataGeneric::mapFields(XmlObjectMappingContext &context)
{
    mapObject(context, QStringLiteral("geometry"), &geometry);
    // An empty list leaves no "lang_datas" element behind.
    if (context.isReading() || languageList.count() >= 1)
        mapObject(context, QStringLiteral("lang_datas"), &languageList);
    mapExtraFields(context);
}

// The other record must not be null. Subclass fields are carried over only if mapExtraFields maps
// them.
void WysiwygDataGeneric::copyFromRecord(const WysiwygDataGeneric *other)
{
    // Without a declaration, which would cost a regular expression compiled per copy.
    const QString xml = other->toXml(QStringLiteral("dump"), false, false);
    fromXml(xml, QStringLiteral("dump"), nullptr);
}

WysiwygModuleGeneric *WysiwygDataGeneric::createModule()
{
    return nullptr;
}

void WysiwygDataGeneric::pasted() {}

bool WysiwygDataGeneric::isCopyable()
{
    return true;
}

bool WysiwygDataGeneric::adaptToClipboardContext(const WysiwygClipboardDataGenericContext *,
                                                 const WysiwygClipboardDataGenericContext *)
{
    return true;
}

void WysiwygDataGeneric::mapExtraFields(XmlObjectMappingContext &) {}

void WysiwygDataGeneric::setSize(const QSize &size)
{
    geometry.size = size;
}

// The returned record stays owned by languageList.
WysiwygDataLanguage *WysiwygDataGeneric::languageData(const QString &language, bool create, const QString &className)
{
    return languageList.languageData(language, create, className);
}
