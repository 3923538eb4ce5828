#include "thirdpartyreaderinfo.h"

#include <QHash>

bool ThirdPartyReaderInfo::operator==(const ThirdPartyReaderInfo &other) const
{
    return type == other.type && name == other.name && icon.cacheKey() == other.icon.cacheKey() &&
           frenchDescription == other.frenchDescription && englishDescription == other.englishDescription &&
           thematics == other.thematics;
}

uint qHash(const ThirdPartyReaderInfo &info, uint seed)
{
    return qHash(QString::number(info.type) + QString::number(info.icon.cacheKey()) + info.name, seed);
}
