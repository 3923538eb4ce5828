/*
 * Finds, creates and deep-copies the per-language records of one component. A search that finds
 * nothing can append a record built by class name, and both the copy constructor and the
 * assignment go through assign, so two lists do not share items. Records handed out remain the
 * property of the list.
 */
#include "wysiwygdatalanguagelist.h"

#include "wysiwygdatalanguage.h"
#include "xmlobjectmappingregistry.h"

WysiwygDataLanguageList::WysiwygDataLanguageList() = default;

// The base is built afresh because a QObject cannot be copied; only the items are taken over.
WysiwygDataLanguageList::WysiwygDataLanguageList(const WysiwygDataLanguageList &other) : XmlObjectMapping()
{
    assign(other);
}

WysiwygDataLanguageList &WysiwygDataLanguageList::operator=(const WysiwygDataLanguageList &other)
{
    if (this != &other)
        assign(other);
    return *this;
}

void WysiwygDataLanguageList::mapFields(XmlObjectMappingContext &context)
{
    // Under an empty key the mapping resolves to no element: the items stay out of the file.
    mapList(context, QString(), &m_list);
}

int WysiwygDataLanguageList::count() const
{
    return m_list.items.count();
}

void WysiwygDataLanguageList::clear()
{
    m_list.clear();
}

QStringList WysiwygDataLanguageList::languages() const
{
    QStringList codes;
    for (XmlObjectMapping *item : m_list.items) {
        // Items of another class are skipped, so the result can be shorter than count(). Repeated
        // codes are kept.
        if (auto *data = qobject_cast<WysiwygDataLanguage *>(item))
            codes.append(data->lang);
    }
    return codes;
}

void WysiwygDataLanguageList::assign(const WysiwygDataLanguageList &other)
{
    m_list.setAutoDelete(true);
    m_list.copyFrom(other.m_list, true);
    // The deep copies belong to this list.
    m_list.setAutoDelete(true);
}

WysiwygDataLanguage *WysiwygDataLanguageList::languageData(const QString &language, bool create,
                                                           const QString &className)
{
    for (XmlObjectMapping *item : m_list.items) {
        auto *data = qobject_cast<WysiwygDataLanguage *>(item);
        if (data && data->hasLanguage(language))
            return data;
    }
    if (!create || className.isEmpty())
        return nullptr;
    XmlObjectMapping *created = XmlObjectMappingRegistry::create(className);
    auto *data = qobject_cast<WysiwygDataLanguage *>(created);
    if (!data) {
        // The cast fails for a null result as well as for an object of an unrelated class, and
        // delete accepts both.
        delete created;
        return nullptr;
    }
    // The code is set so that the next search for this language finds this record instead of
    // creating a second one.
    data->lang = language;
    m_list.append(data);
    return data;
}
