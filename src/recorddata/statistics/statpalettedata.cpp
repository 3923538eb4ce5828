/*
 * Keeps a palette as one text and converts it to colours and back on demand. colorList() parses
 * the text anew on each call and setColorList() replaces it whole, so nothing has to be kept in
 * step.
 */
#include "statpalettedata.h"

#include <QStringList>

StatPaletteData::StatPaletteData() = default;

// A QObject cannot be copied: the base is built afresh and only the two texts are taken over. A
// new field must be added here and in the assignment.
StatPaletteData::StatPaletteData(const StatPaletteData &other)
    : XmlObjectMapping(), name(other.name), colors(other.colors)
{
}

StatPaletteData &StatPaletteData::operator=(const StatPaletteData &other)
{
    name = other.name;
    colors = other.colors;
    return *this;
}

void StatPaletteData::mapFields(XmlObjectMappingContext &context)
{
    mapString(context, QStringLiteral("name"), &name);
    mapString(context, QStringLiteral("colors"), &colors);
}

QList<QColor> StatPaletteData::colorList() const
{
    QList<QColor> result;
    // "#ff0000  nocolour blue" gives red and blue: the doubled blank and the unknown word are
    // skipped.
    for (const QString &word : colors.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QColor colour(word);
        if (colour.isValid())
            result.append(colour);
    }
    return result;
}

void StatPaletteData::setColorList(const QList<QColor> &colours)
{
    QStringList words;
    // name() gives "#rrggbb", so transparency is not kept.
    for (const QColor &colour : colours)
        words << colour.name();
    colors = words.join(QLatin1Char(' '));
}

StatPaletteData StatPaletteData::defaultPalette()
{
    StatPaletteData palette;
    palette.name = QStringLiteral("default");
    palette.colors = QStringLiteral("#3875d7 #e8a23a #5fb14a #d2463c #8d5fc4 #2fb1b3 #c9c23b #d36aa8 #7f8c99 "
                                    "#a0522d");
    return palette;
}
