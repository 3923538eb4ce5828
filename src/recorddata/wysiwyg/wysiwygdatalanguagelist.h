#ifndef WYSIWYGDATALANGUAGELIST_H
#define WYSIWYGDATALANGUAGELIST_H

#include "xmlobjectmapping.h"
#include "xmlobjectmappinglist.h"

#include <QStringList>

class WysiwygDataLanguage;

// The per-language records of a design component; owns its items. The items are not part
// of the written form: the list maps them under no element name.
class WysiwygDataLanguageList : public XmlObjectMapping
{
    Q_OBJECT
public:
    WysiwygDataLanguageList();
    WysiwygDataLanguageList(const WysiwygDataLanguageList &other);
    WysiwygDataLanguageList &operator=(const WysiwygDataLanguageList &other);

    void mapFields(XmlObjectMappingContext &context) override;

    XmlObjectMappingList &list() { return m_list; }
    const XmlObjectMappingList &list() const { return m_list; }
    int count() const;
    void clear();
    QStringList languages() const;
    // Replaces the items by clones (made by class name) of the other list's items.
    void assign(const WysiwygDataLanguageList &other);

    // The first item for the language; with create and a registered class name, a new item
    // of that class is appended when none exists. Null otherwise.
    WysiwygDataLanguage *languageData(const QString &language, bool create, const QString &className);

private:
    XmlObjectMappingList m_list;
};

#endif // WYSIWYGDATALANGUAGELIST_H
