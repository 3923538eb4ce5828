#include "wysiwygclipboarddatagenericcontext.h"

WysiwygClipboardDataGenericContext::WysiwygClipboardDataGenericContext() : XmlObjectMapping(nullptr) {}

WysiwygClipboardDataGenericContext::WysiwygClipboardDataGenericContext(const WysiwygClipboardDataGenericContext &other)
    : XmlObjectMapping(other), key(other.key), path_resources(other.path_resources), key_page(other.key_page)
{
}

WysiwygClipboardDataGenericContext &
WysiwygClipboardDataGenericContext::operator=(const WysiwygClipboardDataGenericContext &other)
{
    XmlObjectMapping::operator=(other);
    key = other.key;
    path_resources = other.path_resources;
    key_page = other.key_page;
    return *this;
}

void WysiwygClipboardDataGenericContext::mapFields(XmlObjectMappingContext &context)
{
    mapString(context, QStringLiteral("key"), &key);
    mapString(context, QStringLiteral("path_resources"), &path_resources);
    mapString(context, QStringLiteral("key_page"), &key_page);
}

void WysiwygClipboardDataGenericContext::setValues(const QString &key, const QString &pathResources,
                                                   const QString &keyPage)
{
    this->key = key;
    path_resources = pathResources;
    key_page = keyPage;
}

const QString &WysiwygClipboardDataGenericContext::pathResources() const
{
    return path_resources;
}

const QString &WysiwygClipboardDataGenericContext::keyPage() const
{
    return key_page;
}
