// A web reply from outside, as a search driver reads it: parsed within the depth bound, turned
// into a variant tree, walked along paths made of its own tag names, and dumped. None of it may
// crash or run out of stack, whatever the nesting, entities or bytes.
#include "abstractsearchresult.h"
#include "fuzzsupport.h"
#include "varianttree.h"

#include <QDomDocument>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(FuzzSupport::bytes(data, size));
    QDomDocument document;
    if (!VariantTree::parseDocument(text, &document, nullptr))
        return 0;
    const AbstractSearchResult result(QStringLiteral("book"), document.documentElement());
    // Paths of the document's own names, two and three deep, with the walk's repeats.
    QStringList names;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull() && names.size() < 4;
         e = e.firstChildElement().isNull() ? e.nextSiblingElement() : e.firstChildElement())
        names << e.tagName();
    for (int i = 0; i < names.size(); ++i) {
        result.variantTreeValues(names.at(i));
        for (int j = 0; j < names.size(); ++j)
            result.variantTreeValues(names.at(i) + QLatin1Char('/') + names.at(j) + QLatin1Char('/') + names.at(i));
    }
    result.dump();
    return 0;
}
