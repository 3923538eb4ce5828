#ifndef FIELDVALUEFIXTURE_H
#define FIELDVALUEFIXTURE_H

#include "abstractsearchresult.h"
#include "masklayoutdata.h"

#include <QStringList>

#include <memory>
#include <vector>

class AbstractSearchDriver;
class MaskLayoutItemData;

// What the tests of the drivers' field values share: real items of a shipped mask by kind,
// results made of "path=value" entries, and a result imported into a mask the way the web
// import asks for it.
class FieldValueFixture
{
public:
    FieldValueFixture();
    ~FieldValueFixture();

    // Loads the template's mask (a path below the templates folder) and the book mask, which
    // alone holds a date and a cotation item; false with the reason.
    bool load(const QString &mask, QString *error);
    // "none" (no item); "date", "cotation" (the book mask's); "number", "ean", "rank", "image"
    // (the mask's first of that kind); "normal", "multivalued", "predefined", "free" (the mask's
    // "title" in each kind of text).
    const MaskLayoutItemData *item(const QString &kind) const;

    // "path=value" entries; the values of one path come back in the order listed.
    static AbstractSearchResult resultOf(const QString &thematic, const QStringList &entries);
    static QString templatesFolder();
    // The value as the tests write it: the text, "date:yyyy-MM-dd" for a date item's day,
    // "double:", "int:" for numbers, "invalid" for no value.
    static QString written(const QVariant &value, const MaskLayoutItemData *item);
    // "code=value" of each field of the mask with a path, in the mask's order, then
    // "column=value" of each text tab with a path, sorted. A field without a path must get
    // nothing (an empty text, a date of 0): *failure names one that got something.
    static QStringList imported(const AbstractSearchDriver &driver, const MaskLayoutData &mask,
                                const AbstractSearchResult &result, QString *failure);

private:
    MaskLayoutData m_mask;
    MaskLayoutData m_book;
    std::vector<std::unique_ptr<MaskLayoutItemData>> m_texts;
};

#endif // FIELDVALUEFIXTURE_H
