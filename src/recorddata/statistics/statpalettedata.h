#ifndef STATPALETTEDATA_H
#define STATPALETTEDATA_H

#include "xmlobjectmapping.h"

#include <QColor>
#include <QList>
#include <QString>

// One colour palette of the statistics: a name and its colours, written as one text of
// colour names joined by blanks. Held by value in a value vector, so it has no meta-object
// of its own and is written with the class "XmlObjectMapping".
class StatPaletteData : public XmlObjectMapping
{
public:
    StatPaletteData();
    StatPaletteData(const StatPaletteData &other);
    StatPaletteData &operator=(const StatPaletteData &other);

    void mapFields(XmlObjectMappingContext &context) override;

    // The valid colours of the text, in order.
    QList<QColor> colorList() const;
    void setColorList(const QList<QColor> &colours);

    // The palette the distributions use while their set names none.
    static StatPaletteData defaultPalette();

    QString name;
    QString colors;
};

#endif // STATPALETTEDATA_H
