#ifndef PHRASE_H
#define PHRASE_H

#include <QString>

// One entry of a phrase book. The number orders phrases in the editor only (-1: none) and
// takes no part in equality.
class Phrase
{
public:
    Phrase() = default;
    Phrase(const QString &source, const QString &target, const QString &definition, int number = -1)
        : number(number), source(source), target(target), definition(definition)
    {
    }

    bool operator==(const Phrase &other) const
    {
        return source == other.source && target == other.target && definition == other.definition;
    }
    bool operator!=(const Phrase &other) const { return !(*this == other); }

    int number = -1;
    QString source;
    QString target;
    QString definition;
};

#endif // PHRASE_H
